package org.tidyrooms.host;

import android.content.Context;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.List;

/**
 * The sound as the library drives it, with the players' answers coming later
 * on another thread: effects loaded late while paused, preloaded effects,
 * music prepared in the background, its errors, and the audio focus.
 */
final class GameAudioChecks {
    private GameAudioChecks() {}

    private static final class AudioContext extends Context {
        final AudioManager audio = new AudioManager();
        final AssetManager packed;

        AudioContext(File root) {
            packed = new AssetManager(root);
        }

        @Override
        public AssetManager getAssets() {
            return packed;
        }

        @Override
        public Object getSystemService(String name) {
            return AUDIO_SERVICE.equals(name) ? audio : null;
        }
    }

    private static File folder;

    // A packed sound file, by the name the library plays it by.
    private static String sound(String name, int bytes) throws IOException {
        File file = new File(folder, PACKED + "/" + name);
        Files.createDirectories(file.getParentFile().toPath());
        Files.write(file.toPath(), new byte[bytes]);
        return PACKED + "/" + name;
    }

    private static final String PACKED = "game";

    private static SoundPool pool() {
        return SoundPool.standInLastBuilt();
    }

    private static MediaPlayer lastPlayer() {
        List<MediaPlayer> made = MediaPlayer.standInMade();
        return made.isEmpty() ? null : made.get(made.size() - 1);
    }

    private static boolean logged(String text) {
        for (String line : Log.standInLines()) if (line.contains(text)) return true;
        return false;
    }

    static void run() throws Exception {
        folder = Files.createTempDirectory("tidyrooms-audio").toFile();
        AudioContext context = new AudioContext(folder);
        GameAudio.attach(context);
        effects(context.packed);
        music(context.audio, context.packed);
    }

    private static void effects(AssetManager packed) throws Exception {
        Check.begin("effects: a load that completes while paused plays nothing, then or later");
        String tap = sound("Tap.wav", 100);
        GameAudio.playEffect(tap);
        GameAudio.pauseAllEffects();
        Check.that(pool().standInAutoPaused(), "the pool's streams are paused");
        pool().standInCompleteLoads();
        Check.equal(List.of(), pool().standInPlayed(), "played while paused");
        GameAudio.resumeAllEffects();
        Check.equal(List.of(), pool().standInPlayed(), "played after the resume");
        GameAudio.playEffect(tap);
        Check.equal(List.of(tap), pool().standInPlayed(), "a play after the resume starts at once");

        Check.begin("effects: a play while paused starts nothing, loaded or not");
        String button = sound("Button.mp3", 100);
        GameAudio.pauseAllEffects();
        GameAudio.playEffect(tap);
        GameAudio.playEffect(button);
        pool().standInCompleteLoads();
        GameAudio.resumeAllEffects();
        Check.equal(List.of(tap), pool().standInPlayed(), "played");
        Check.that(!pool().standInLoadedPaths().contains(button), "a play while paused does not even load");

        Check.begin("effects: a load that completes while playing plays once");
        GameAudio.playEffect(button);
        GameAudio.playEffect(button);
        pool().standInCompleteLoads();
        Check.equal(List.of(tap, button), pool().standInPlayed(), "played");

        Check.begin("effects: exactly the game's effects are loaded at start, from the package, and play at once");
        for (String effect : GameAudio.GAME_EFFECTS) sound(effect, 2000);
        sound("Start.mp3", 100 * 1024);  // the menu's music, small enough to pass for an effect
        sound("Stars.wav", 10);          // a sound no rule plays
        int before = pool().standInLoadedPaths().size();
        GameAudio.preloadEffects(PACKED);
        List<String> loaded = pool().standInLoadedPaths();
        List<String> preloaded = loaded.subList(before, loaded.size());
        Check.equal(List.of("game/Tap2.wav", "game/Recycle.wav", "game/Complete.wav"), preloaded,
            "loaded now (Button.mp3 and Tap.wav were loaded by their plays above)");
        String recycle = PACKED + "/Recycle.wav";
        pool().standInCompleteLoads();
        GameAudio.playEffect(recycle);
        Check.equal(recycle, last(pool().standInPlayed()), "played at once");
        GameAudio.preloadEffects(PACKED);
        Check.equal(loaded.size(), pool().standInLoadedPaths().size(), "loads asked again by a second preload");

        Check.begin("effects: a sound packed compressed cannot be opened as a descriptor: logged, silent");
        String squeezed = sound("Squeezed.wav", 100);
        packed.standInCompressed(squeezed);
        Log.standInClear();
        GameAudio.playEffect(squeezed);
        pool().standInCompleteLoads();
        Check.that(logged("effect game/Squeezed.wav cannot be opened"), "logged");
        Check.that(!pool().standInPlayed().contains(squeezed), "played");

        Check.begin("effects: a file that does not load stays silent and is not tried again");
        String missing = PACKED + "/Missing.wav";
        GameAudio.playEffect(missing);
        pool().standInCompleteLoads();
        GameAudio.playEffect(missing);
        Check.equal(0, pool().standInPendingLoads(), "loads asked again");
        Check.that(!pool().standInPlayed().contains(missing), "played");
    }

    private static void music(AudioManager audio, AssetManager packed) throws Exception {
        String menu = sound("Menu.mp3", 1000);
        String level = sound("Level.mp3", 1000);

        Check.begin("music: prepared in the background, started when prepared, with the focus held");
        GameAudio.playMusic(menu, true);
        MediaPlayer first = lastPlayer();
        Check.equal(MediaPlayer.StandInState.PREPARING, first.standInState(), "state when playMusic returns");
        Check.that(first.standInLooping(), "looped");
        Check.equal(menu, first.standInSource(), "the packed file it plays");
        Check.that(audio.standInHeld(), "the focus is asked for");
        first.standInFinishPreparing();
        Check.equal(MediaPlayer.StandInState.STARTED, first.standInState(), "state once prepared");

        Check.begin("music: paused before it is prepared, it starts only on the resume");
        GameAudio.playMusic(level, false);
        MediaPlayer second = lastPlayer();
        Check.equal(MediaPlayer.StandInState.END, first.standInState(), "the music before is released");
        GameAudio.pauseMusic();
        second.standInFinishPreparing();
        Check.equal(MediaPlayer.StandInState.PREPARED, second.standInState(), "state once prepared while paused");
        GameAudio.resumeMusic();
        Check.equal(MediaPlayer.StandInState.STARTED, second.standInState(), "state after the resume");

        Check.begin("music: played to its end, a pause and resume do not start it again");
        second.standInComplete();
        GameAudio.pauseMusic();
        GameAudio.resumeMusic();
        Check.equal(MediaPlayer.StandInState.COMPLETED, second.standInState(), "state");

        Check.begin("music: replaced before it is prepared, the old player never starts");
        GameAudio.playMusic(menu, true);
        MediaPlayer replaced = lastPlayer();
        GameAudio.playMusic(level, true);
        MediaPlayer current = lastPlayer();
        replaced.standInFinishPreparing();
        current.standInFinishPreparing();
        Check.equal(MediaPlayer.StandInState.END, replaced.standInState(), "the replaced player");
        Check.equal(MediaPlayer.StandInState.STARTED, current.standInState(), "the current player");

        Check.begin("music: an error is logged and releases the player and the focus");
        Log.standInClear();
        current.standInFail(MediaPlayer.MEDIA_ERROR_SERVER_DIED, 0);
        Check.equal(MediaPlayer.StandInState.END, current.standInState(), "state after the error");
        Check.that(logged("music player failed (100"), "the error is logged");
        Check.that(!audio.standInHeld(), "the focus is given up");
        GameAudio.pauseMusic();
        GameAudio.resumeMusic();
        GameAudio.playMusic(menu, true);
        lastPlayer().standInFinishPreparing();
        Check.equal(MediaPlayer.StandInState.STARTED, lastPlayer().standInState(), "the next music plays");

        Check.begin("music: a passing loss of the focus pauses it, the gain resumes it");
        MediaPlayer playing = lastPlayer();
        audio.standInChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
        Check.equal(MediaPlayer.StandInState.PAUSED, playing.standInState(), "state during the loss");
        GameAudio.pauseMusic();
        GameAudio.resumeMusic();
        Check.equal(MediaPlayer.StandInState.PAUSED, playing.standInState(), "the game's resume waits for the focus");
        audio.standInChange(AudioManager.AUDIOFOCUS_GAIN);
        Check.equal(MediaPlayer.StandInState.STARTED, playing.standInState(), "state after the gain");

        Check.begin("music: a passing loss pauses the effects too, and a play meanwhile starts nothing");
        int played = pool().standInPlayed().size();
        audio.standInChange(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
        Check.that(pool().standInAutoPaused(), "the pool's streams are paused");
        GameAudio.playEffect(PACKED + "/Recycle.wav");
        Check.equal(played, pool().standInPlayed().size(), "effects played during the loss");
        GameAudio.pauseAllEffects();
        GameAudio.resumeAllEffects();
        Check.that(pool().standInAutoPaused(), "the game's resume of its effects waits for the focus");
        audio.standInChange(AudioManager.AUDIOFOCUS_GAIN);
        Check.that(!pool().standInAutoPaused(), "the effects go on with the focus");
        GameAudio.playEffect(PACKED + "/Recycle.wav");
        Check.equal(played + 1, pool().standInPlayed().size(), "effects played after the gain");

        Check.begin("music: a loss for good pauses it until the game next wants music");
        audio.standInChange(AudioManager.AUDIOFOCUS_LOSS);
        Check.equal(MediaPlayer.StandInState.PAUSED, playing.standInState(), "state after the loss");
        GameAudio.resumeMusic();
        Check.equal(MediaPlayer.StandInState.STARTED, playing.standInState(), "state after the game's resume");
        Check.that(audio.standInHeld(), "the focus is asked for again");

        Check.begin("music: stopped, the focus is given up");
        int abandons = audio.standInAbandons();
        GameAudio.stopMusic();
        Check.equal(MediaPlayer.StandInState.END, playing.standInState(), "state");
        Check.that(!audio.standInHeld() && audio.standInAbandons() == abandons + 1, "the focus is given up once");

        Check.begin("music: without the focus it stays silent");
        audio.standInGrants(false);
        Log.standInClear();
        GameAudio.playMusic(level, true);
        lastPlayer().standInFinishPreparing();
        Check.equal(MediaPlayer.StandInState.PREPARED, lastPlayer().standInState(), "state");
        Check.that(logged("no audio focus"), "logged");
        audio.standInGrants(true);
        GameAudio.pauseMusic();
        GameAudio.resumeMusic();
        Check.equal(MediaPlayer.StandInState.STARTED, lastPlayer().standInState(), "asked again at the next music call");
        GameAudio.stopMusic();

        if (android.os.Build.VERSION.SDK_INT >= 26) {
            Check.begin("music: a delayed grant of the focus starts it when it comes, without asking again");
            audio.standInDelays(true);
            int asked = audio.standInRequests();
            GameAudio.playMusic(level, true);
            lastPlayer().standInFinishPreparing();
            GameAudio.pauseMusic();
            GameAudio.resumeMusic();
            Check.equal(MediaPlayer.StandInState.PREPARED, lastPlayer().standInState(), "state while the grant waits");
            Check.equal(asked + 1, audio.standInRequests(), "focus requests while the grant waits");
            audio.standInChange(AudioManager.AUDIOFOCUS_GAIN);
            Check.equal(MediaPlayer.StandInState.STARTED, lastPlayer().standInState(), "state once granted");
            audio.standInDelays(false);
            GameAudio.stopMusic();
        }

        Check.begin("music: a file that cannot be played is logged, and nothing is asked of the focus");
        int requests = audio.standInRequests();
        Log.standInClear();
        GameAudio.playMusic(PACKED + "/Missing.mp3", true);
        Check.that(logged("cannot be played"), "logged");
        Check.equal(MediaPlayer.StandInState.END, lastPlayer().standInState(), "the player is released");
        Check.equal(requests, audio.standInRequests(), "focus requests");
        GameAudio.pauseMusic();
        GameAudio.resumeMusic();
        GameAudio.stopMusic();
    }

    private static String last(List<String> list) {
        return list.isEmpty() ? null : list.get(list.size() - 1);
    }
}
