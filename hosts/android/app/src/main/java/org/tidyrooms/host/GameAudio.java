package org.tidyrooms.host;

import android.media.AudioAttributes;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound. The native library calls these static methods on its
 * rendering thread, a file being its full path in the asset folder; their
 * names and signatures are the ones the library looks up when it is loaded.
 *
 *   - Music: one MediaPlayer at a time, looped when asked.
 *   - Effects: a SoundPool; each file is loaded once, on its first play, and
 *     played as soon as the load completes; later plays reuse it.
 *
 * A file that cannot be played is logged and stays silent; nothing here
 * throws back into the library.
 */
public final class GameAudio {
    private static final String TAG = "tidyrooms";
    private static final int MAX_EFFECT_STREAMS = 8;
    // Streams remembered for stopAllEffects: the pool plays at most
    // MAX_EFFECT_STREAMS at once, so older ones have ended already.
    private static final int REMEMBERED_STREAMS = 4 * MAX_EFFECT_STREAMS;

    private static MediaPlayer music;
    private static boolean musicPausedHere;
    private static SoundPool effects;
    private static final Map<String, Integer> effectIds = new HashMap<>();
    private static final Set<Integer> loadedEffects = new HashSet<>();
    private static final Set<Integer> failedEffects = new HashSet<>();
    private static final Set<Integer> playWhenLoaded = new HashSet<>();
    private static final ArrayDeque<Integer> streams = new ArrayDeque<>();

    private GameAudio() {}

    public static synchronized void playMusic(String file, boolean loop) {
        stopMusic();
        MediaPlayer player = new MediaPlayer();
        try {
            player.setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC));
            player.setDataSource(file);
            player.setLooping(loop);
            player.prepare();
            player.start();
            music = player;
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "music " + file + " cannot be played", e);
            player.release();
        }
    }

    public static synchronized void stopMusic() {
        if (music == null) return;
        music.release();
        music = null;
        musicPausedHere = false;
    }

    public static synchronized void pauseMusic() {
        if (music == null || !music.isPlaying()) return;
        music.pause();
        musicPausedHere = true;
    }

    public static synchronized void resumeMusic() {
        if (music == null || !musicPausedHere) return;
        music.start();
        musicPausedHere = false;
    }

    public static synchronized void playEffect(String file) {
        Integer id = effectIds.get(file);
        if (id == null) {
            // Loaded once: a file that fails stays silent without being tried again.
            id = pool().load(file, 1);
            effectIds.put(file, id);
            if (id == 0) {
                Log.w(TAG, "effect " + file + " cannot be loaded");
            } else {
                playWhenLoaded.add(id);
            }
            return;
        }
        if (loadedEffects.contains(id)) {
            play(id);
        } else if (id != 0 && !failedEffects.contains(id)) {
            playWhenLoaded.add(id);
        }
    }

    public static synchronized void stopAllEffects() {
        playWhenLoaded.clear();
        if (effects == null) return;
        for (int stream : streams) effects.stop(stream);
        streams.clear();
    }

    public static synchronized void pauseAllEffects() {
        if (effects != null) effects.autoPause();
    }

    public static synchronized void resumeAllEffects() {
        if (effects != null) effects.autoResume();
    }

    private static SoundPool pool() {
        if (effects == null) {
            effects = new SoundPool.Builder()
                .setMaxStreams(MAX_EFFECT_STREAMS)
                .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_SONIFICATION))
                .build();
            effects.setOnLoadCompleteListener(GameAudio::loaded);
        }
        return effects;
    }

    // Called on the application's main thread when a load has finished.
    private static synchronized void loaded(SoundPool pool, int id, int status) {
        if (status != 0) {
            Log.w(TAG, "an effect could not be loaded (status " + status + ")");
            failedEffects.add(id);
            playWhenLoaded.remove(id);
            return;
        }
        loadedEffects.add(id);
        if (playWhenLoaded.remove(id)) play(id);
    }

    private static void play(int id) {
        int stream = effects.play(id, 1f, 1f, 1, 0, 1f);
        if (stream == 0) return;
        streams.addLast(stream);
        if (streams.size() > REMEMBERED_STREAMS) streams.removeFirst();
    }

    private static AudioAttributes attributes(int contentType) {
        return new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(contentType)
            .build();
    }
}
