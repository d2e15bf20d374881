package org.tidyrooms.host;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Locale;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound. The native library calls the eight public static methods
 * on its rendering thread, a file being its full path in the asset folder;
 * their names and signatures are the ones the library looks up when it is
 * loaded. The players' listeners come on the application's main thread; the
 * asset copy's thread preloads the effects. Every method holds the class's
 * lock, so each sees the others' changes whole.
 *
 *   - Music: one MediaPlayer at a time, looped when asked, prepared in the
 *     background; it starts when prepared, if the game still wants it then
 *     and the application holds the audio focus. The focus is asked for when
 *     music is to play and given up when it stops; while another
 *     application has it, the music is paused. A player that reports an
 *     error is logged and released.
 *   - Effects: a SoundPool; the asset folder's short sounds are loaded when
 *     the copy of the assets is done, any other file on its first play.
 *     While effects are paused (the game is in the background) nothing
 *     starts: a play is skipped, and a load that completes plays nothing.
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
    // Effects are short: larger sound files are music, which the pool would
    // hold decoded in memory for nothing.
    private static final long MAX_PRELOADED_BYTES = 512 * 1024;
    private static final int MAX_PRELOADED_EFFECTS = 64;
    private static final String[] SOUND_SUFFIXES = {".wav", ".ogg", ".mp3"};

    private static AudioManager audioManager;
    // One listener for the whole process: the focus is given up by naming the
    // listener it was asked with.
    private static final AudioManager.OnAudioFocusChangeListener focusListener = GameAudio::focusChanged;
    private static AudioFocusRequest focusRequest;
    private static boolean focusHeld;
    private static boolean focusLostForAWhile;

    private static MediaPlayer music;
    private static boolean musicPrepared;
    private static boolean musicWanted;
    private static boolean musicEnded;

    private static SoundPool effects;
    private static boolean effectsPaused;
    private static final Map<String, Integer> effectIds = new HashMap<>();
    private static final Set<Integer> loadedEffects = new HashSet<>();
    private static final Set<Integer> failedEffects = new HashSet<>();
    private static final Set<Integer> playWhenLoaded = new HashSet<>();
    private static final ArrayDeque<Integer> streams = new ArrayDeque<>();

    private GameAudio() {}

    /** The application's audio manager, for the focus; called once the application has a context. */
    static synchronized void attach(Context context) {
        audioManager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
    }

    public static synchronized void playMusic(String file, boolean loop) {
        stopMusic();
        MediaPlayer player = new MediaPlayer();
        try {
            player.setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC));
            player.setOnPreparedListener(GameAudio::musicPrepared);
            player.setOnErrorListener(GameAudio::musicFailed);
            player.setOnCompletionListener(GameAudio::musicCompleted);
            player.setDataSource(file);
            player.setLooping(loop);
            player.prepareAsync();
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "music " + file + " cannot be played", e);
            player.release();
            return;
        }
        music = player;
        musicWanted = true;
        applyMusicState();
    }

    public static synchronized void stopMusic() {
        if (music == null) return;
        music.release();
        music = null;
        musicPrepared = false;
        musicWanted = false;
        musicEnded = false;
        giveUpFocus();
    }

    public static synchronized void pauseMusic() {
        if (music == null || musicEnded || !musicWanted) return;
        musicWanted = false;
        applyMusicState();
    }

    public static synchronized void resumeMusic() {
        if (music == null || musicEnded || musicWanted) return;
        musicWanted = true;
        applyMusicState();
    }

    public static synchronized void playEffect(String file) {
        if (effectsPaused) return;
        Integer id = effectIds.get(file);
        if (id == null) {
            id = load(file);
            if (id != 0) playWhenLoaded.add(id);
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
        effectsPaused = true;
        // A pending play would otherwise start when its load completes.
        playWhenLoaded.clear();
        if (effects != null) effects.autoPause();
    }

    public static synchronized void resumeAllEffects() {
        effectsPaused = false;
        if (effects != null) effects.autoResume();
    }

    /** Loads the folder's short sound files (not its subfolders), so that their first play is not late. */
    static synchronized void preloadEffects(File folder) {
        File[] files = folder.listFiles();
        if (files == null) return;
        Arrays.sort(files);
        int loaded = 0;
        for (File file : files) {
            if (loaded == MAX_PRELOADED_EFFECTS) break;
            if (!isShortSound(file) || effectIds.containsKey(file.getPath())) continue;
            load(file.getPath());
            ++loaded;
        }
    }

    private static boolean isShortSound(File file) {
        String name = file.getName().toLowerCase(Locale.ROOT);
        if (!file.isFile() || file.length() > MAX_PRELOADED_BYTES) return false;
        for (String suffix : SOUND_SUFFIXES) {
            if (name.endsWith(suffix)) return true;
        }
        return false;
    }

    // Loaded once: a file that fails stays silent without being tried again.
    private static int load(String file) {
        int id = pool().load(file, 1);
        effectIds.put(file, id);
        if (id == 0) Log.w(TAG, "effect " + file + " cannot be loaded");
        return id;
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

    // Music sounds when the game wants it, it is prepared and has not ended,
    // and the application holds the focus.
    private static void applyMusicState() {
        if (music == null) return;
        boolean shouldSound = musicWanted && !musicEnded;
        if (shouldSound && !focusHeld) focusHeld = askForFocus();
        shouldSound = shouldSound && focusHeld && !focusLostForAWhile;
        if (!musicPrepared) return;
        if (shouldSound && !music.isPlaying()) {
            music.start();
        } else if (!shouldSound && music.isPlaying()) {
            music.pause();
        }
    }

    private static synchronized void musicPrepared(MediaPlayer player) {
        // A player stopped or replaced before it was prepared is released already.
        if (player != music) return;
        musicPrepared = true;
        applyMusicState();
    }

    private static synchronized boolean musicFailed(MediaPlayer player, int what, int extra) {
        Log.w(TAG, "the music player failed (" + what + ", " + extra + "); the music stops");
        if (player == music) {
            stopMusic();
        } else {
            player.release();
        }
        return true;
    }

    private static synchronized void musicCompleted(MediaPlayer player) {
        if (player == music) musicEnded = true;
    }

    private static synchronized void focusChanged(int change) {
        switch (change) {
            case AudioManager.AUDIOFOCUS_GAIN:
                focusLostForAWhile = false;
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                focusLostForAWhile = true;
                break;
            case AudioManager.AUDIOFOCUS_LOSS:
                // For good: the focus is asked for again when the game next wants music.
                giveUpFocus();
                musicWanted = false;
                break;
            default:
                return;
        }
        applyMusicState();
    }

    private static boolean askForFocus() {
        if (audioManager == null) return true;
        focusLostForAWhile = false;
        int result;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC))
                .setOnAudioFocusChangeListener(focusListener)
                .build();
            result = audioManager.requestAudioFocus(focusRequest);
        } else {
            result = askForFocusBeforeApi26();
        }
        if (result != AudioManager.AUDIOFOCUS_REQUEST_GRANTED) {
            Log.i(TAG, "no audio focus for the music; it stays silent");
            return false;
        }
        return true;
    }

    @SuppressWarnings("deprecation")
    private static int askForFocusBeforeApi26() {
        return audioManager.requestAudioFocus(focusListener, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
    }

    private static void giveUpFocus() {
        focusLostForAWhile = false;
        if (!focusHeld || audioManager == null) {
            focusHeld = false;
            return;
        }
        focusHeld = false;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            if (focusRequest != null) audioManager.abandonAudioFocusRequest(focusRequest);
            focusRequest = null;
        } else {
            giveUpFocusBeforeApi26();
        }
    }

    @SuppressWarnings("deprecation")
    private static void giveUpFocusBeforeApi26() {
        audioManager.abandonAudioFocus(focusListener);
    }

    private static AudioAttributes attributes(int contentType) {
        return new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(contentType)
            .build();
    }
}
