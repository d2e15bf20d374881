package org.tidyrooms.host;

import android.content.res.AssetManager;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * The renderer against a library that records its calls: the library hears
 * of a surface only on the next frame (the interface thread waits for
 * onSurfaceChanged), the packed assets before the first nativeInit, the safe
 * area of the surface there is, and the grown-up gate's cover as the
 * background, once, whatever the activity does meanwhile.
 */
final class GameRendererChecks {
    private GameRendererChecks() {}

    private static final class RecordingLibrary implements GameLibrary {
        final List<String> calls = new ArrayList<>();
        String scene = "HelloWorld";

        public void nativeSetAssetManager(AssetManager assets, String folder) { calls.add("assets " + folder); }
        public void nativeSetDataFolder(String folder) { calls.add("data"); }
        public void nativeSetSafeArea(int left, int top, int width, int height) {
            calls.add("safe " + left + "," + top + " " + width + "x" + height);
        }
        public void nativeUseWindowShape(boolean keep) { calls.add(keep ? "shape keep" : "shape fill"); }
        public void nativeInit(int width, int height) { calls.add("init " + width + "x" + height); }
        Runnable duringFrame;  // what the game does within the next frame, once
        String sceneAfterFrame;  // the scene put on screen at the next frame's start, if any

        public void nativeFrame(float seconds) {
            calls.add("frame");
            if (sceneAfterFrame != null) {
                scene = sceneAfterFrame;
                sceneAfterFrame = null;
            }
            Runnable work = duringFrame;
            duringFrame = null;
            if (work != null) work.run();
        }
        public void nativeTouchesBegan(int[] ids, float[] xs, float[] ys) { calls.add("began"); }
        public void nativeTouchesMoved(int[] ids, float[] xs, float[] ys) { calls.add("moved"); }
        public void nativeTouchesEnded(int[] ids, float[] xs, float[] ys) { calls.add("ended"); }
        public void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys) { calls.add("cancelled"); }
        public void nativeBackKey() { calls.add("back"); }
        public void nativePause() { calls.add("pause"); }
        public void nativeResume() { calls.add("resume"); }
        public String nativeRunningScene() { return scene; }

        List<String> take() {
            List<String> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    private static SafeArea.Area area(int surfaceWidth, int surfaceHeight, int left, int width) {
        return new SafeArea.Area(surfaceWidth, surfaceHeight, left, 0, width, surfaceHeight);
    }

    static void run() {
        GameRenderer.forgetTheProcess();
        RecordingLibrary library = new RecordingLibrary();
        List<String> ends = new ArrayList<>();
        GameRenderer renderer = new GameRenderer(library, new AssetManager(new File(".")), new File("files"),
            () -> ends.add("ended"));

        Check.begin("renderer: the surface reaches the library on the next frame, not while the interface thread waits");
        renderer.windowSized(2400, 1080);
        renderer.safeAreaChanged(area(2400, 1080, 120, 2280));
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, 2400, 1080);
        Check.equal(List.of(), library.take(), "calls in onSurfaceChanged");
        renderer.onDrawFrame(null);
        Check.equal(List.of("assets game", "data", "safe 120,0 2280x1080", "shape keep", "init 2400x1080", "frame"),
            library.take(), "the first frame: the packed assets, the safe area waiting for the surface, the game's shape kept, the start");
        renderer.onDrawFrame(null);
        Check.equal(List.of("frame"), library.take(), "the next frame");

        Check.begin("renderer: a new surface size, then its own safe area");
        renderer.onSurfaceChanged(null, 2000, 1000);
        Check.equal(List.of(), library.take(), "calls in onSurfaceChanged");
        renderer.onDrawFrame(null);
        Check.equal(List.of("init 2000x1000", "frame"), library.take(), "the old size's safe area is not handed");
        renderer.safeAreaChanged(area(2000, 1000, 90, 1910));
        renderer.onDrawFrame(null);
        Check.equal(List.of("safe 90,0 1910x1000", "frame"), library.take(), "handed once, on the next frame");
        renderer.onDrawFrame(null);
        Check.equal(List.of("frame"), library.take(), "not again");

        Check.begin("renderer: the gate is the background; the activity's pause and resume beneath it change nothing more");
        renderer.gateShown(true);
        renderer.onDrawFrame(null);
        renderer.pause();
        renderer.resume();
        renderer.backKey();
        renderer.onDrawFrame(null);
        Check.equal(List.of("pause"), library.take(), "while the gate shows: one pause, no frames, no back key");
        renderer.gateShown(false);
        renderer.onDrawFrame(null);
        Check.equal(List.of("resume", "frame"), library.take(), "the gate gone: the game goes on as it was");
        renderer.pause();
        renderer.gateShown(true);
        renderer.gateShown(false);
        Check.equal(List.of("pause"), library.take(), "the gate closing while the activity is away resumes nothing");
        renderer.resume();
        Check.equal(List.of("resume"), library.take(), "the activity's resume");

        Check.begin("renderer: a host command's scene is the one on screen after the next frame");
        List<String> heard = new ArrayList<>();
        library.scene = "Level_Screen_1";
        // The level's popup sends its request, then the level selection is built and sends its own,
        // while the level runs; the level selection is on screen from the next frame.
        library.duringFrame = () -> {
            renderer.whenSceneSettles(heard::add);
            library.sceneAfterFrame = "Select_Levels";
        };
        renderer.onDrawFrame(null);
        Check.equal(List.of(), heard, "nothing told within the frame that asked");
        renderer.onDrawFrame(null);
        Check.equal(List.of("Select_Levels"), heard, "told after the next frame, with the screen that sent it");
        renderer.onDrawFrame(null);
        Check.equal(List.of("Select_Levels"), heard, "told once");
        library.duringFrame = () -> renderer.whenSceneSettles(heard::add);
        renderer.onDrawFrame(null);
        renderer.onDrawFrame(null);
        Check.equal(List.of("Select_Levels", "Select_Levels"), heard, "a request from a screen that stays");
        library.take();
        library.scene = "HelloWorld";

        Check.begin("renderer: the end, and a new renderer of the process waits for its own surface");
        renderer.backKey();
        library.scene = null;
        renderer.onDrawFrame(null);
        Check.equal(List.of("back", "frame"), library.take(), "calls");
        Check.equal(List.of("ended"), ends, "the end told");
        RecordingLibrary next = new RecordingLibrary();
        GameRenderer again = new GameRenderer(next, new AssetManager(new File(".")), new File("files"), () -> {});
        again.onSurfaceChanged(null, 1000, 2000);
        again.onDrawFrame(null);
        Check.equal(List.of("assets game", "data"), next.take(), "a portrait surface does not start the new game");
        GameRenderer.forgetTheProcess();
    }
}
