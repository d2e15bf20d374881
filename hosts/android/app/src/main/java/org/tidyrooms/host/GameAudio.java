package org.tidyrooms.host;

import android.content.Context;
import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.os.Build;
import android.util.Log;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The game's sound. The native library calls the eight public static methods
 * on its rendering thread, a file being its packed path among the
 * application's assets ("game/Tap.wav"); their names and signatures are the
 * ones the library looks up when it is loaded. The players read the files
 * where the application carries them, through an AssetFileDescriptor: the
 * build packs sounds uncompressed (noCompress), as a descriptor needs. The
 * players' listeners come on the application's main thread. Every method
 * holds the class's lock, so each sees the others' changes whole.
 *
 *   - Music: one MediaPlayer at a time, looped when asked, prepared in the
 *     background; it starts when prepared, if the game still wants it then
 *     and the application holds the audio focus. The focus is asked for when
 *     music is to play and given up when it stops; a focus granted later
 *     (delayed) starts the music then, and one refused is asked for again at
 *     the next music call. While another application has it for a while,
 *     the music and the effects are paused; lost for good, the music waits
 *     for the game to want music again. A player that reports an error is
 *     logged and released.
 *   - Effects: a SoundPool; the game's effects ({@link #GAME_EFFECTS}, the
 *     sound rules' list in shell/sound.hpp) are loaded at the start, any other
 *     file on its first play. While effects are paused (the game is in the
 *     background, or another application has the focus for a while) nothing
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
    /** The game's effects, as shell/sound.hpp names them (the CI compile compares the two). */
    static final String[] GAME_EFFECTS = {"Button.mp3", "Tap.wav", "Tap2.wav", "Recycle.wav", "Complete.wav"};

    private static AssetManager assets;
    // The pool reads a sample from its descriptor; each stays open as long as the pool.
    private static final ArrayDeque<AssetFileDescriptor> effectFiles = new ArrayDeque<>();

    private static AudioManager audioManager;
    // One listener for the whole process: the focus is given up by naming the
    // listener it was asked with.
    private static final AudioManager.OnAudioFocusChangeListener focusListener = GameAudio::focusChanged;
    private static AudioFocusRequest focusRequest;
    private static boolean focusHeld;
    private static boolean focusDelayed;
    private static boolean focusLostForAWhile;

    private static MediaPlayer music;
    private static boolean musicPrepared;
    private static boolean musicWanted;
    private static boolean musicEnded;

    private static SoundPool effects;
    private static boolean effectsPaused;
    private static boolean effectsPausedByFocus;
    private static final Map<String, Integer> effectIds = new HashMap<>();
    private static final Set<Integer> loadedEffects = new HashSet<>();
    private static final Set<Integer> failedEffects = new HashSet<>();
    private static final Set<Integer> playWhenLoaded = new HashSet<>();
    private static final ArrayDeque<Integer> streams = new ArrayDeque<>();

    private GameAudio() {}

    /** The application's audio manager, for the focus, and its packed assets; called once the application has a context. */
    static synchronized void attach(Context context) {
        audioManager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        assets = context.getAssets();
    }

    public static synchronized void playMusic(String file, boolean loop) {
        stopMusic();
        MediaPlayer player = new MediaPlayer();
        // The player takes its own copy of the descriptor: it is closed at once.
        try (AssetFileDescriptor packed = open(file)) {
            player.setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC));
            player.setOnPreparedListener(GameAudio::musicPrepared);
            player.setOnErrorListener(GameAudio::musicFailed);
            player.setOnCompletionListener(GameAudio::musicCompleted);
            player.setDataSource(packed.getFileDescriptor(), packed.getStartOffset(), packed.getLength());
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
        if (effectsPaused || effectsPausedByFocus) return;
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
        if (effects != null && !effectsPausedByFocus) effects.autoResume();
    }

    /** Loads the game's effects from the packed folder, under the names the library plays them by, so that their first play is not late. */
    static synchronized void preloadEffects(String packedFolder) {
        for (String effect : GAME_EFFECTS) {
            String file = packedFolder + "/" + effect;
            if (!effectIds.containsKey(file)) load(file);
        }
    }

    private static AssetFileDescriptor open(String file) throws IOException {
        if (assets == null) throw new IOException("no packed assets attached");
        return assets.openFd(file);
    }

    // Loaded once: a file that fails stays silent without being tried again.
    private static int load(String file) {
        int id = 0;
        try {
            AssetFileDescriptor packed = open(file);
            id = pool().load(packed, 1);
            if (id != 0) effectFiles.add(packed);
            else packed.close();
        } catch (IOException e) {
            Log.w(TAG, "effect " + file + " cannot be opened (" + e.getMessage() + ")");
        }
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
                // A delayed request granted now, or the focus back after a while.
                if (focusDelayed) focusHeld = true;
                focusDelayed = false;
                focusLostForAWhile = false;
                resumeEffectsAfterFocus();
                break;
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT:
            case AudioManager.AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK:
                focusLostForAWhile = true;
                pauseEffectsForFocus();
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

    private static void pauseEffectsForFocus() {
        if (effectsPausedByFocus) return;
        effectsPausedByFocus = true;
        playWhenLoaded.clear();
        if (effects != null && !effectsPaused) effects.autoPause();
    }

    private static void resumeEffectsAfterFocus() {
        if (!effectsPausedByFocus) return;
        effectsPausedByFocus = false;
        if (effects != null && !effectsPaused) effects.autoResume();
    }

    // A request that waits for a delayed grant is not made again meanwhile;
    // one refused is made again at the next music call.
    private static boolean askForFocus() {
        if (audioManager == null) return true;
        if (focusDelayed) return false;
        focusLostForAWhile = false;
        int result;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            focusRequest = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                .setAudioAttributes(attributes(AudioAttributes.CONTENT_TYPE_MUSIC))
                .setAcceptsDelayedFocusGain(true)
                .setOnAudioFocusChangeListener(focusListener)
                .build();
            result = audioManager.requestAudioFocus(focusRequest);
        } else {
            result = askForFocusBeforeApi26();
        }
        if (result == AudioManager.AUDIOFOCUS_REQUEST_DELAYED) {
            Log.i(TAG, "the audio focus comes later; the music waits for it");
            focusDelayed = true;
            return false;
        }
        if (result != AudioManager.AUDIOFOCUS_REQUEST_GRANTED) {
            Log.i(TAG, "no audio focus for the music; it stays silent until the next music call");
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
        resumeEffectsAfterFocus();
        boolean asked = focusHeld || focusDelayed;
        focusDelayed = false;
        if (!asked || audioManager == null) {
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
