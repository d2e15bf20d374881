package android.media;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

/**
 * Behaves as the SDK's state machine for the calls the host makes: idle,
 * initialized (a data source that exists), preparing (prepareAsync), prepared
 * when the check calls {@link #standInFinishPreparing()} (on another thread,
 * as the system calls listeners on the main thread), started, paused,
 * completed, and released; a call in a state that does not allow it throws
 * IllegalStateException, as on a device. {@link #standInFail} reports an
 * error the way a media server that died does: the player is in its error
 * state until released. Every player made is kept for the checks.
 */
public class MediaPlayer {
    public interface OnPreparedListener {
        void onPrepared(MediaPlayer mp);
    }

    public interface OnErrorListener {
        boolean onError(MediaPlayer mp, int what, int extra);
    }

    public interface OnCompletionListener {
        void onCompletion(MediaPlayer mp);
    }

    public static final int MEDIA_ERROR_SERVER_DIED = 100;

    /** The states of the SDK's documentation that the host can reach. */
    public enum StandInState { IDLE, INITIALIZED, PREPARING, PREPARED, STARTED, PAUSED, COMPLETED, ERROR, END }

    private static final List<MediaPlayer> made = new ArrayList<>();

    private StandInState state = StandInState.IDLE;
    private String source;
    private boolean looping;
    private OnPreparedListener onPrepared;
    private OnErrorListener onError;
    private OnCompletionListener onCompletion;

    public MediaPlayer() {
        synchronized (MediaPlayer.class) {
            made.add(this);
        }
    }

    public synchronized void setDataSource(String path) throws IOException {
        require(StandInState.IDLE);
        if (!new File(path).isFile()) throw new IOException("stand-in: no file " + path);
        source = path;
        state = StandInState.INITIALIZED;
    }

    /** The stand-in plays a descriptor of a packed file, and reports it by its packed name. */
    public synchronized void setDataSource(java.io.FileDescriptor fd, long offset, long length) throws IOException {
        require(StandInState.IDLE);
        if (fd == null || !fd.valid()) throw new IOException("stand-in: no open descriptor");
        source = android.content.res.AssetFileDescriptor.standInNameOf(fd);
        state = StandInState.INITIALIZED;
    }

    public synchronized void setAudioAttributes(AudioAttributes attributes) { requireNot(StandInState.END); }
    public synchronized void setLooping(boolean looping) { requireNot(StandInState.END); this.looping = looping; }
    public synchronized void setOnPreparedListener(OnPreparedListener listener) { onPrepared = listener; }
    public synchronized void setOnErrorListener(OnErrorListener listener) { onError = listener; }
    public synchronized void setOnCompletionListener(OnCompletionListener listener) { onCompletion = listener; }

    public synchronized void prepareAsync() {
        require(StandInState.INITIALIZED);
        state = StandInState.PREPARING;
    }

    public synchronized void start() {
        if (state != StandInState.PREPARED && state != StandInState.PAUSED && state != StandInState.COMPLETED
            && state != StandInState.STARTED) {
            throw new IllegalStateException("stand-in: start in state " + state);
        }
        state = StandInState.STARTED;
    }

    public synchronized void pause() {
        if (state != StandInState.STARTED && state != StandInState.PAUSED) throw new IllegalStateException("stand-in: pause in state " + state);
        state = StandInState.PAUSED;
    }

    public synchronized boolean isPlaying() {
        if (state == StandInState.ERROR || state == StandInState.END) throw new IllegalStateException("stand-in: isPlaying in state " + state);
        return state == StandInState.STARTED;
    }

    public synchronized void release() { state = StandInState.END; }

    private void require(StandInState wanted) {
        if (state != wanted) throw new IllegalStateException("stand-in: needs state " + wanted + ", is " + state);
    }

    private void requireNot(StandInState unwanted) {
        if (state == unwanted) throw new IllegalStateException("stand-in: call in state " + state);
    }

    // What the checks drive and read; not in the SDK.

    public static synchronized List<MediaPlayer> standInMade() { return new ArrayList<>(made); }
    public static synchronized void standInForget() { made.clear(); }
    public synchronized StandInState standInState() { return state; }
    public synchronized String standInSource() { return source; }
    public synchronized boolean standInLooping() { return looping; }

    /** Finishes preparing, if it is preparing, and tells the listener on another thread. */
    public void standInFinishPreparing() throws InterruptedException {
        OnPreparedListener listener;
        synchronized (this) {
            if (state != StandInState.PREPARING) return;
            state = StandInState.PREPARED;
            listener = onPrepared;
        }
        onMainThread(() -> { if (listener != null) listener.onPrepared(this); });
    }

    /** Plays to the end (a player that does not loop). */
    public void standInComplete() throws InterruptedException {
        OnCompletionListener listener;
        synchronized (this) {
            if (state != StandInState.STARTED || looping) return;
            state = StandInState.COMPLETED;
            listener = onCompletion;
        }
        onMainThread(() -> { if (listener != null) listener.onCompletion(this); });
    }

    /** Goes to the error state and tells the listener on another thread. */
    public void standInFail(int what, int extra) throws InterruptedException {
        OnErrorListener listener;
        synchronized (this) {
            if (state == StandInState.END) return;
            state = StandInState.ERROR;
            listener = onError;
        }
        onMainThread(() -> { if (listener != null) listener.onError(this, what, extra); });
    }

    private static void onMainThread(Runnable call) throws InterruptedException {
        Thread main = new Thread(call, "stand-in main");
        main.start();
        main.join();
    }
}
