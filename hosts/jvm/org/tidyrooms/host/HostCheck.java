package org.tidyrooms.host;

import java.util.List;
import java.util.Objects;

/**
 * Drives the native library the way a phone's host does, in a real Java VM,
 * and checks what reaches the host: the first scene, the More button's
 * "more", the advertisement request of the level selection, and that a
 * second renderer initialisation, bad input and a stay in the background
 * change nothing.
 *
 * Usage: HostCheck LIBRARY ASSET_FOLDER AD_UNIT_ID. Exits with 0 when every
 * check holds, otherwise with 1 and a message naming the first one that did not.
 */
public final class HostCheck {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final float FRAME = 1.0f / 60;
    // A button's delay of 0.5 s is this many frames of 1/60 s.
    private static final int BUTTON_DELAY_FRAMES = 30;
    // Design points of the main menu's buttons once their entrance is over (origin at the lower left).
    private static final float[] MORE = {902, 115};
    private static final float[] PLAY = {902, 295};

    private final GameRenderer renderer;
    private final String adUnitId;

    private HostCheck(GameRenderer renderer, String adUnitId) {
        this.renderer = renderer;
        this.adUnitId = adUnitId;
    }

    public static void main(String[] args) {
        if (args.length != 3) {
            System.err.println("usage: HostCheck LIBRARY ASSET_FOLDER AD_UNIT_ID");
            System.exit(2);
        }
        try {
            HostCheck check = new HostCheck(GameRenderer.load(args[0]), args[2]);
            check.startsOnceWithTheMainMenu(args[1]);
            check.aSecondInitialisationChangesNothing();
            check.badInputChangesNothing();
            check.moreReachesTheHostHalfASecondAfterTheTouch();
            check.playSendsTheAdvertisementRequestAndTheBackgroundDoesNotCount();
            check.theBackKeyLeadsHomeAndThenEndsTheGame();
        } catch (CheckFailed failure) {
            System.err.println("HostCheck FAILED: " + failure.getMessage());
            System.exit(1);
        }
        System.out.println("HostCheck passed");
    }

    private void startsOnceWithTheMainMenu(String assetFolder) {
        expect(renderer.nativeRunningScene() == null, "no scene before the renderer is initialised");
        renderer.nativeInit(0, HEIGHT);
        expect(renderer.nativeRunningScene() == null, "a surface of no width does not start the game");
        renderer.nativeSetAssetFolder(assetFolder);
        renderer.nativeInit(WIDTH, HEIGHT);
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the first scene");
        expectCommands("nothing is sent at the start");
        frames(72);  // 1.2 s: the entrance moves of 0.8 s are over
    }

    private void aSecondInitialisationChangesNothing() {
        String before = renderer.nativeSceneDump();
        expect(before.contains("\"HelloWorld\""), "the dump names the scene: " + before);
        renderer.nativeInit(800, 600);
        expectEqual(before, renderer.nativeSceneDump(), "the scene (window size, nodes, time) after nativeInit(800, 600)");
        expectCommands("nothing is re-sent by a second nativeInit");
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
        renderer.nativeSetAssetFolder(null);
        renderer.nativeSetAssetFolder("/no/such/folder");
        expectEqual(before, renderer.nativeSceneDump(), "the scene after bad input");
        frames(2 * BUTTON_DELAY_FRAMES);
        expectCommands("bad touches on the More button send nothing");
    }

    private void moreReachesTheHostHalfASecondAfterTheTouch() {
        tap(MORE);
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
    }

    private void theBackKeyLeadsHomeAndThenEndsTheGame() {
        frames(70);  // the slide of 1 s is over
        renderer.nativeBackKey();
        frames(1);
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the scene after the back key on the level selection");
        renderer.nativeBackKey();
        frames(1);
        expect(renderer.nativeRunningScene() == null, "the back key on the main menu ends the game");
        expectCommands("the way home sends nothing", "more", adUnitId);
    }

    // A touch down and up at a design point, given to the library in view coordinates.
    private void tap(float[] designPoint) {
        int[] ids = {0};
        float[] xs = {designPoint[0]};
        float[] ys = {HEIGHT - designPoint[1]};
        renderer.nativeTouchesBegan(ids, xs, ys);
        renderer.nativeTouchesEnded(ids, xs, ys);
    }

    private void frames(int count) {
        for (int i = 0; i < count; ++i) renderer.nativeFrame(FRAME);
    }

    // Runs frames until `count` commands have come; returns how many frames that took.
    private int framesUntilCommands(int count, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            renderer.nativeFrame(FRAME);
            if (GameActivity.commands().size() >= count) return frame;
        }
        throw new CheckFailed("no host command " + count + " within " + limit + " frames; got " + GameActivity.commands());
    }

    private static void expectCommands(String what, String... expected) {
        expectEqual(List.of(expected), GameActivity.commands(), what);
    }

    private static void expect(boolean condition, String what) {
        if (!condition) throw new CheckFailed(what);
    }

    private static void expectEqual(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new CheckFailed(what + ": expected <" + expected + "> but got <" + actual + ">");
        }
    }

    private static final class CheckFailed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        CheckFailed(String message) {
            super(message);
        }
    }
}
