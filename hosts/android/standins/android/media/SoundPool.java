package android.media;

import android.content.res.AssetFileDescriptor;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * Behaves: a load returns its sample id at once and completes later, on
 * another thread, when the check calls {@link #standInCompleteLoads()}: with
 * status 0 for a file that exists (or a descriptor still open), 1 otherwise. Only loaded samples play;
 * streams are numbered from 1. Keeps what it played and its pause state.
 */
public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder() {}
        public Builder setMaxStreams(int maxStreams) { return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() {
            SoundPool pool = new SoundPool();
            synchronized (SoundPool.class) {
                lastBuilt = pool;
            }
            return pool;
        }
    }

    private static SoundPool lastBuilt;

    private OnLoadCompleteListener listener;
    private final List<String> paths = new ArrayList<>();
    private final List<Boolean> present = new ArrayList<>();
    private final List<Integer> pending = new ArrayList<>();
    private final List<Integer> loaded = new ArrayList<>();
    private final List<Integer> played = new ArrayList<>();
    private final List<Integer> stopped = new ArrayList<>();
    private boolean autoPaused;
    private int nextStream = 1;

    private SoundPool() {}

    public synchronized int load(String path, int priority) {
        paths.add(path);
        present.add(new File(path).isFile());
        pending.add(paths.size());
        return paths.size();
    }

    /** Reads the descriptor's bytes; the stand-in keeps the packed name it was opened by. */
    public synchronized int load(AssetFileDescriptor afd, int priority) {
        paths.add(afd.standInName());
        present.add(!afd.standInClosed());
        pending.add(paths.size());
        return paths.size();
    }

    public synchronized void setOnLoadCompleteListener(OnLoadCompleteListener listener) { this.listener = listener; }

    public final synchronized int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        if (!loaded.contains(soundID)) return 0;
        played.add(soundID);
        return nextStream++;
    }

    public final synchronized void stop(int streamID) { stopped.add(streamID); }
    public final synchronized void autoPause() { autoPaused = true; }
    public final synchronized void autoResume() { autoPaused = false; }

    // What the checks drive and read; not in the SDK.

    /** The pool the last Builder made. */
    public static synchronized SoundPool standInLastBuilt() { return lastBuilt; }

    /** Completes every pending load on another thread, as the system does, and waits for the listener. */
    public void standInCompleteLoads() throws InterruptedException {
        List<Integer> ids;
        OnLoadCompleteListener to;
        synchronized (this) {
            ids = new ArrayList<>(pending);
            pending.clear();
            to = listener;
        }
        Thread main = new Thread(() -> {
            for (int id : ids) {
                boolean exists = presentAt(id);
                if (exists) markLoaded(id);
                if (to != null) to.onLoadComplete(this, id, exists ? 0 : 1);
            }
        }, "stand-in main");
        main.start();
        main.join();
    }

    private synchronized boolean presentAt(int id) { return present.get(id - 1); }
    private synchronized void markLoaded(int id) { loaded.add(id); }

    public synchronized List<String> standInLoadedPaths() { return new ArrayList<>(paths); }
    /** The paths of the samples played, in order. */
    public synchronized List<String> standInPlayed() {
        List<String> files = new ArrayList<>();
        for (int id : played) files.add(paths.get(id - 1));
        return files;
    }
    public synchronized boolean standInAutoPaused() { return autoPaused; }
    public synchronized int standInPendingLoads() { return pending.size(); }
}
