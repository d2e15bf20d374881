package org.tidyrooms.host;

import java.util.Arrays;

/**
 * Checks the native library's drawing in a real Java VM: with a GL ES 2.0
 * context current on this thread, the renderer-initialisation entry starts
 * the game and every frame is drawn; after the surface and its context are
 * made again and the entry is called again, the same picture is drawn and
 * the game goes on where it was.
 *
 * Arguments: the native library, the EGL helper library, the asset folder.
 * Prints "skipped: no EGL" and succeeds where no context can be made.
 */
public final class DrawingCheck {
    private static final int WIDTH = 1024;
    private static final int HEIGHT = 768;
    private static final float FRAME = 1f / 60;
    private static int failures = 0;

    private DrawingCheck() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) failures++;
    }

    private static long litPixels(byte[] rgba) {
        long lit = 0;
        for (int i = 0; i + 3 < rgba.length; i += 4) {
            if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0) lit++;
        }
        return lit;
    }

    private static void frames(GameRenderer renderer, int count) {
        for (int i = 0; i < count; i++) renderer.nativeFrame(FRAME);
    }

    public static void main(String[] args) {
        if (args.length != 3) {
            System.err.println("usage: DrawingCheck LIBRARY EGL_HELPER ASSET_FOLDER");
            System.exit(2);
        }
        System.load(args[1]);
        String noContext = TestSurface.make(WIDTH, HEIGHT);
        if (noContext != null) {
            System.out.println("skipped: no EGL (" + noContext + ")");
            return;
        }
        GameRenderer renderer = GameRenderer.load(args[0]);
        renderer.nativeSetAssetFolder(args[2]);
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(renderer, 90);
        byte[] before = TestSurface.pixels();
        String scene = renderer.nativeRunningScene();
        check(litPixels(before) > WIDTH * HEIGHT / 2, "the main menu is drawn on the surface");
        check(TestSurface.glError() == 0, "no GL error after the frames");

        check(TestSurface.renew(), "a new surface and context are made");
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeFrame(0);
        byte[] after = TestSurface.pixels();
        check(Arrays.equals(before, after), "the new context shows the same picture");
        check(scene != null && scene.equals(renderer.nativeRunningScene()), "the same scene is on screen: " + scene);
        check(TestSurface.glError() == 0, "no GL error on the new context");

        // A size change of the same surface: the entry again, on the context it has.
        renderer.nativeInit(WIDTH, HEIGHT);
        renderer.nativeFrame(0);
        check(Arrays.equals(before, TestSurface.pixels()), "a second call on the same context changes nothing");
        frames(renderer, 30);
        check(TestSurface.glError() == 0, "no GL error after more frames");
        TestSurface.release();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("drawing check passed");
    }
}
