package org.tidyrooms.host;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Drives the native library the way a phone's host does, in a real Java VM,
 * and checks what reaches the host: the first scene, the host commands, every
 * sound call, the stored hint count in the data folder; that a second
 * renderer initialisation, bad input, a huge frame step, calls from a wrong
 * thread and a stay in the background change nothing they must not; and that
 * a host re-made on a new rendering thread while particles play goes on with
 * the same scene and clock.
 *
 * Usage: HostCheck LIBRARY ASSET_FOLDER AD_UNIT_ID SCRATCH. SCRATCH is a folder
 * of the check's own; HOME (and XDG_DATA_HOME) must name an empty folder,
 * which must stay empty. Exits with 0 when every check holds, otherwise with 1
 * and a message naming the first one that did not.
 */
public final class HostCheck extends HostDriver {
    // The longest step the library takes in one frame, in seconds.
    private static final double LONGEST_STEP = 0.25;
    // A button's delay of 0.5 s is this many frames of 1/60 s.
    private static final int BUTTON_DELAY_FRAMES = 30;

    private final String adUnitId;
    private final Path assetsA;
    private final Path assetsB;
    private final Path data;
    private final Path aFile;
    private final Path missing;
    private final Path home;

    private HostCheck(GameRenderer renderer, String adUnitId, Path assets, Path scratch, Path home) {
        super(renderer);
        this.adUnitId = adUnitId;
        this.assetsA = HostFiles.assetFolderWithSounds(assets, scratch.resolve("assets-a"));
        this.assetsB = HostFiles.assetFolderWithSounds(assets, scratch.resolve("assets-b"));
        this.data = HostFiles.emptyFolder(scratch.resolve("data"));
        this.aFile = scratch.resolve("a-file");
        this.missing = scratch.resolve("no-such-folder");
        this.home = home;
        try {
            Files.write(aFile, "not a folder".getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    public static void main(String[] args) {
        if (args.length != 4) {
            System.err.println("usage: HostCheck LIBRARY ASSET_FOLDER AD_UNIT_ID SCRATCH");
            System.exit(2);
        }
        try {
            String homeVariable = System.getenv("HOME");
            expect(homeVariable != null, "HOME names the empty folder to watch");
            Path home = Paths.get(homeVariable);
            expectEqual(List.of(), HostFiles.names(home), "the home folder before the start (it must be empty)");
            HostCheck check = new HostCheck(GameRenderer.load(args[0]), args[2], Paths.get(args[1]),
                Paths.get(args[3]), home);
            check.nothingRunsBeforeTheSurface();
            check.startsOnceWithTheMainMenu();
            check.aSecondInitialisationKeepsTheGame();
            check.badInputChangesNothing();
            check.aHugeFrameStepIsCutToTheLongestStep();
            check.callsFromAnotherThreadAreRefused();
            check.theSoundSwitchAndTheBackground();
            check.moreReachesTheHostHalfASecondAfterTheTouch();
            check.playSendsTheAdvertisementRequestAndTheBackgroundDoesNotCount();
            check.aLevelPlaysItsMusicAndStoresAHint();
            check.theHostIsRemadeWhileParticlesPlay();
            check.theFilesAreWhereTheHostSaid();
        } catch (CheckFailed failure) {
            System.err.println("HostCheck FAILED: " + failure.getMessage());
            System.exit(1);
        }
        System.out.println("HostCheck passed");
    }

    private void nothingRunsBeforeTheSurface() {
        // No rendering thread yet: refused.
        expect(renderer.nativeRunningScene() == null, "no scene before the renderer is initialised");
        renderer.nativeFrame(1);
        renderer.nativeSetDataFolder(data.toString());
        // A bad folder changes nothing: the settings stay in `data` (see the end).
        renderer.nativeSetDataFolder(null);
        renderer.nativeSetDataFolder("");
        renderer.nativeSetDataFolder(missing.toString());
        renderer.nativeSetDataFolder(aFile.toString());
        renderer.nativeSetDataFolder("/proc");  // no file can be made there, whoever runs this
        renderer.nativeSetAssetFolder(assetsA.toString());
        renderer.nativeFrame(1);  // the rendering thread's, but the game has not started
        int[][] refused = {{0, HEIGHT}, {WIDTH, 0}, {-5, HEIGHT}, {4097, HEIGHT}, {WIDTH, 4097}, {16384, 16384}};
        for (int[] size : refused) {
            renderer.nativeInit(size[0], size[1]);
            expect(renderer.nativeRunningScene() == null,
                "a surface of " + size[0] + "x" + size[1] + " does not start the game");
        }
        expectAudio("no sound before the start");
    }

    private void startsOnceWithTheMainMenu() {
        renderer.nativeInit(WIDTH, HEIGHT);
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the first scene");
        expectEqual(0.0, time(), "the clock at the start (frames before it are ignored)");
        expectCommands("nothing is sent at the start");
        expectAudio("the launch", "resumeAllEffects", "playMusic " + sound(assetsA, "Start.mp3") + " loop");
        frames(72);  // 1.2 s: the entrance moves of 0.8 s are over
    }

    private void aSecondInitialisationKeepsTheGame() {
        String before = renderer.nativeSceneDump();
        expect(before.contains("\"HelloWorld\""), "the dump names the scene: " + before);
        renderer.nativeInit(800, 600);
        renderer.nativeInit(8000, 8000);
        renderer.nativeInit(0, 0);
        expectEqual(before, renderer.nativeSceneDump(), "the scene (window size, nodes, time) after later nativeInit calls");
        // The surface back at the window's size: touches are the window's points again.
        renderer.nativeInit(WIDTH, HEIGHT);
        expectCommands("nothing is re-sent by a second nativeInit");
        expectAudio("nothing is re-played by a second nativeInit");
    }

    private void badInputChangesNothing() {
        String before = renderer.nativeSceneDump();
        float[] x = {MORE[0]};
        float[] y = {HEIGHT - MORE[1]};
        renderer.nativeTouchesBegan(null, x, y);
        renderer.nativeTouchesBegan(new int[] {0}, null, y);
        renderer.nativeTouchesBegan(new int[] {0}, x, null);
        renderer.nativeTouchesBegan(new int[] {0, 1}, x, y);
        renderer.nativeTouchesBegan(new int[] {0}, x, new float[0]);
        renderer.nativeTouchesBegan(new int[] {0}, new float[] {Float.NaN}, y);
        renderer.nativeTouchesEnded(new int[0], new float[0], new float[0]);
        renderer.nativeFrame(-1);
        renderer.nativeFrame(Float.NaN);
        renderer.nativeFrame(Float.POSITIVE_INFINITY);
        renderer.nativeSetAssetFolder(null);
        renderer.nativeSetAssetFolder("/no/such/folder");
        renderer.nativeSetAssetFolder(aFile.toString());
        expectEqual(before, renderer.nativeSceneDump(), "the scene after bad input");
        frames(2 * BUTTON_DELAY_FRAMES);
        expectCommands("bad touches on the More button send nothing");
        expectAudio("bad touches on the More button play nothing");
    }

    private void aHugeFrameStepIsCutToTheLongestStep() {
        for (float step : new float[] {1e20f, 1e8f, Float.MAX_VALUE, 0.5f}) {
            double before = time();
            long start = System.nanoTime();
            renderer.nativeFrame(step);
            double tookSeconds = (System.nanoTime() - start) / 1e9;
            expect(tookSeconds < 1, "nativeFrame(" + step + ") took " + tookSeconds + " s");
            expectClose(before + LONGEST_STEP, time(), "the clock after nativeFrame(" + step + ")");
        }
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the scene after huge steps");
    }

    private void callsFromAnotherThreadAreRefused() {
        String scene = renderer.nativeRunningScene();
        double before = time();
        AtomicInteger answered = new AtomicInteger();
        CountDownLatch running = new CountDownLatch(1);
        Thread intruder = new Thread(() -> {
            running.countDown();
            for (int round = 0; round < 25; ++round) {
                if (renderer.nativeSceneDump() != null) answered.incrementAndGet();
                if (renderer.nativeRunningScene() != null) answered.incrementAndGet();
                renderer.nativeFrame(FRAME);
                renderer.nativePause();
                renderer.nativeBackKey();  // would end the game on the main menu
                tap(PLAY);
            }
        }, "not-the-rendering-thread");
        intruder.start();
        await(running);
        int frames = 0;
        for (; intruder.isAlive() || frames < 60; ++frames) renderer.nativeFrame(FRAME);
        join(intruder);
        expectEqual(0, answered.get(), "answers to a thread that is not the rendering thread");
        expectEqual(scene, renderer.nativeRunningScene(), "the scene after another thread's back key and Play touch");
        expectClose(before + frames * (double) FRAME, time(), "the clock after " + frames + " frames of the rendering thread");
        frames(2 * BUTTON_DELAY_FRAMES);
        expectCommands("another thread's touches send nothing");
        expectAudio("another thread's pause and touches play nothing");
    }

    private void theSoundSwitchAndTheBackground() {
        String start = "playMusic " + sound(assetsA, "Start.mp3") + " loop";
        renderer.nativePause();
        expectAudio("the background with sound on", "pauseMusic", "pauseAllEffects");
        renderer.nativeResume();
        expectAudio("the foreground with sound on", "resumeMusic", "resumeAllEffects");
        tap(SOUND);
        frames(1);
        expectAudio("the sound switch off", "stopAllEffects", "stopMusic");
        renderer.nativePause();
        frames(10);
        renderer.nativeResume();
        expectAudio("the background and the foreground with sound off");
        tap(SOUND);
        frames(1);
        expectAudio("the sound switch on", "resumeAllEffects", start);
        frames(60);  // the sound button's squash is over
    }

    private void moreReachesTheHostHalfASecondAfterTheTouch() {
        tap(MORE);
        expectAudio("the More button's click", "playEffect " + sound(assetsA, "Button.mp3"));
        int waited = framesUntilCommands(1, 2 * BUTTON_DELAY_FRAMES);
        expectEqual(BUTTON_DELAY_FRAMES, waited, "frames from the More touch to \"more\"");
        expectCommands("after the More button", "more");
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the scene after \"more\"");
    }

    private void playSendsTheAdvertisementRequestAndTheBackgroundDoesNotCount() {
        tap(PLAY);
        int half = BUTTON_DELAY_FRAMES / 2;
        frames(half);
        renderer.nativePause();
        String paused = renderer.nativeSceneDump();
        frames(4 * BUTTON_DELAY_FRAMES);
        expectEqual(paused, renderer.nativeSceneDump(), "the scene after frames in the background");
        expectCommands("nothing is sent in the background", "more");
        renderer.nativeResume();
        int waited = framesUntilCommands(2, 2 * BUTTON_DELAY_FRAMES);
        expectEqual(BUTTON_DELAY_FRAMES - half, waited, "frames after coming back until the advertisement request");
        expectCommands("after the Play button", "more", adUnitId);
        frames(1);
        expectEqual("Select_Levels", renderer.nativeRunningScene(), "the scene after the Play button");
        // The menu's music runs on into the level selection: only the effects are resumed.
        expectAudio("the Play button, a stay in the background and the level selection",
            "playEffect " + sound(assetsA, "Button.mp3"), "pauseMusic", "pauseAllEffects", "resumeMusic",
            "resumeAllEffects", "resumeAllEffects");
    }

    private void aLevelPlaysItsMusicAndStoresAHint() {
        frames(70);  // the slide of 1 s is over
        tap(LEVEL_3);
        frames(20);  // the button's delay of 0.3 s
        expectEqual("Level_Screen_3", renderer.nativeRunningScene(), "the scene after the Level 3 button");
        expectAudio("the Level 3 button and the level", "playEffect " + sound(assetsA, "Button.mp3"),
            "resumeAllEffects", "playMusic " + sound(assetsA, "Levels.mp3") + " loop");
        frames(70);  // the slide is over
        tap(HINT);
        expectEqual(List.of("get_Hints=9999999"), settingsLines(), "the stored settings after a hint");
        frames(130);  // the hint is hidden after 2 s, and touches come back
        expectAudio("a hint plays nothing");
    }

    // A host re-made after its activity was re-created names its folders and
    // initialises again while the level runs, a scored task's particles in
    // flight; then it does so once more from a new rendering thread, which
    // plays the rest of the game.
    private void theHostIsRemadeWhileParticlesPlay() {
        tap(TOY);
        expectAudio("a tap item found", "playEffect " + sound(assetsA, "Tap.wav"));
        frames(3);
        String before = renderer.nativeSceneDump();
        expect(before.contains("\"Stars.plist\""), "the found toy's particles play: " + before);
        double clock = time();
        renderer.nativeSetAssetFolder(assetsA.toString());
        renderer.nativeInit(WIDTH, HEIGHT);
        expectEqual(before, renderer.nativeSceneDump(), "the scene after the same asset folder and nativeInit again");
        renderer.nativeSetAssetFolder(assetsB.toString());
        renderer.nativeSetDataFolder(data.toString());
        renderer.nativeInit(WIDTH, HEIGHT);
        expectEqual(before, renderer.nativeSceneDump(), "the scene after another asset folder and nativeInit again");
        frames(10);
        expectClose(clock + 10 * (double) FRAME, time(), "the clock after ten frames of the re-made host");
        expectEqual("Level_Screen_3", renderer.nativeRunningScene(), "the scene of the re-made host");
        expectAudio("re-making the host plays nothing");

        String handedOver = renderer.nativeSceneDump();
        CountDownLatch madeAnew = new CountDownLatch(1);
        CountDownLatch oldThreadTried = new CountDownLatch(1);
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread next = new Thread(() -> {
            try {
                renderer.nativeSetAssetFolder(assetsB.toString());
                renderer.nativeInit(WIDTH, HEIGHT);
                madeAnew.countDown();
                await(oldThreadTried);
                theNewRenderingThreadGoesOn(handedOver);
            } catch (Throwable t) {
                failure.set(t);
            } finally {
                madeAnew.countDown();
            }
        }, "new-rendering-thread");
        next.start();
        await(madeAnew);
        expect(renderer.nativeSceneDump() == null, "the old rendering thread's dump is refused after the hand-over");
        renderer.nativeFrame(FRAME);
        renderer.nativeBackKey();
        oldThreadTried.countDown();
        join(next);
        Throwable failed = failure.get();
        if (failed instanceof CheckFailed) throw (CheckFailed) failed;
        if (failed != null) throw new CheckFailed("the new rendering thread: " + failed);
    }

    private void theNewRenderingThreadGoesOn(String handedOver) {
        expectEqual(handedOver, renderer.nativeSceneDump(),
            "the scene on the new rendering thread (the old thread's frame and back key refused)");
        double clock = time();
        frames(10);
        expectClose(clock + 10 * (double) FRAME, time(), "the clock after ten frames of the new rendering thread");
        drag(LITTER, DUSTBIN, 12);
        frames(30);
        expectAudio("litter in the dustbin, its sound from the new asset folder",
            "playEffect " + sound(assetsB, "Recycle.wav"));
        renderer.nativeBackKey();
        frames(1);
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the scene after the back key in the level");
        expectAudio("the main menu again", "resumeAllEffects", "playMusic " + sound(assetsB, "Start.mp3") + " loop");
        renderer.nativeBackKey();
        frames(1);
        expect(renderer.nativeRunningScene() == null, "the back key on the main menu ends the game");
        expectCommands("the way home sends nothing", "more", adUnitId);
    }

    private void theFilesAreWhereTheHostSaid() {
        expectEqual(List.of("get_Hints=9999999"), settingsLines(), "the stored settings at the end");
        expectEqual(List.of("settings.txt"), HostFiles.names(data), "the data folder's files");
        expect(!Files.exists(missing), "a missing data folder is not made");
        try {
            expectEqual("not a folder", Files.readString(aFile), "a file named as the data folder");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        expect(!HostFiles.names(assetsA).contains("settings.txt"), "no settings in the asset folder");
        expectEqual(List.of(), HostFiles.names(home), "the home folder at the end");
    }

    private List<String> settingsLines() {
        try {
            return Files.readAllLines(data.resolve("settings.txt"), StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new CheckFailed("no settings file in the data folder: " + e);
        }
    }

    // The path the host is handed for a sound of an asset folder.
    private static String sound(Path folder, String name) {
        return folder.resolve(name).toString();
    }

    // Runs frames until `count` commands have come; returns how many frames that took.
    private int framesUntilCommands(int count, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            renderer.nativeFrame(FRAME);
            if (GameActivity.commands().size() >= count) return frame;
        }
        throw new CheckFailed("no host command " + count + " within " + limit + " frames; got " + GameActivity.commands());
    }

    private static void await(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new CheckFailed("interrupted");
        }
    }

    private static void join(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new CheckFailed("interrupted");
        }
    }

    private static void expectCommands(String what, String... expected) {
        expectEqual(List.of(expected), GameActivity.commands(), what);
    }

    // The sound calls since the last look.
    private static void expectAudio(String what, String... expected) {
        expectEqual(List.of(expected), GameAudio.takeCalls(), "sound calls: " + what);
    }
}
