package org.tidyrooms.host;

import java.util.Arrays;

/**
 * Checks the native library's drawing in a real Java VM: with a GL ES 2.0
 * context current on this thread, the renderer-initialisation entry starts
 * the game and every frame is drawn; after the surface and its context are
 * made again and the entry is called again, the same picture is drawn and
 * the game goes on where it was. A surface made again in portrait shows the
 * game's first window at 3/4 of its size with the screen's background,
 * dimmed, above and below it, and a tap on
 * the Play button where it is drawn takes it.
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

    /** Whether every pixel of rows [from, to) of a picture `width` pixels wide is black. */
    /** The surround's brightest channel must stay at the dimmed white (170, and one of rounding). */
    private static final int DIMMED_WHITE = 171;

    /** Whether the rows show the screen's background dimmed: some pixel lit, none brighter than the dimmed white. */
    private static boolean rowsDimmed(byte[] rgba, int width, int from, int to) {
        boolean lit = false;
        for (int i = from * width * 4; i < to * width * 4; i += 4) {
            for (int c = 0; c < 3; c++) {
                int v = rgba[i + c] & 0xff;
                if (v > DIMMED_WHITE) return false;
                lit |= v != 0;
            }
        }
        return lit;
    }

    private static int channel(byte[] rgba, int width, int x, int y, int c) {
        return rgba[(y * width + x) * 4 + c] & 0xff;
    }

    /** The share of sampled points of the box that show the window's pixel at the same place, scaled. */
    private static double shareLikeWindow(byte[] shown, int shownWidth, int top, int boxWidth, int boxHeight,
                                          byte[] window) {
        int sampled = 0, like = 0;
        for (int y = 1; y < boxHeight; y += 13) {
            for (int x = 1; x < boxWidth; x += 17) {
                int wx = x * WIDTH / boxWidth, wy = y * HEIGHT / boxHeight;
                // Filtering moves an edge by up to a pixel: a neighbour of the window's pixel will do.
                boolean near = false;
                for (int dy = -1; dy <= 1 && !near; dy++) {
                    for (int dx = -1; dx <= 1 && !near; dx++) {
                        int nx = Math.min(Math.max(wx + dx, 0), WIDTH - 1), ny = Math.min(Math.max(wy + dy, 0), HEIGHT - 1);
                        boolean all = true;
                        for (int c = 0; c < 3; c++) {
                            all &= Math.abs(channel(shown, shownWidth, x, top + y, c) - channel(window, WIDTH, nx, ny, c)) <= 32;
                        }
                        near = all;
                    }
                }
                sampled++;
                if (near) like++;
            }
        }
        return (double) like / sampled;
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

        // The phone turned on its side: a portrait surface, the entry again.
        // The window keeps its 1024 x 768 points, shown at 3/4 (768 x 576)
        // with 224 rows of the dimmed background above and below.
        byte[] window = TestSurface.pixels();
        check(TestSurface.renewSized(HEIGHT, WIDTH), "a portrait surface and context are made");
        renderer.nativeInit(HEIGHT, WIDTH);
        renderer.nativeFrame(0);
        byte[] portrait = TestSurface.pixels();
        check(portrait.length == WIDTH * HEIGHT * 4, "the portrait surface is read whole");
        check(rowsDimmed(portrait, HEIGHT, 0, 224) && rowsDimmed(portrait, HEIGHT, 800, WIDTH),
            "the screen's background, dimmed, above and below the window");
        double like = shareLikeWindow(portrait, HEIGHT, 224, 768, 576, window);
        check(like >= 0.95, "the window's picture fills the box between the surround's rows, scaled (" + like + " alike)");
        check(renderer.nativeSceneDump().replaceAll("\\s", "").contains("\"window\":[1024.0,768.0]"), "the game keeps its window's size");
        // The Play button, at (902, 295) of the window from its lower left, is drawn at (676.5, 578.75) from the top left.
        int[] finger = {0};
        float[] x = {676.5f};
        float[] y = {578.75f};
        renderer.nativeTouchesBegan(finger, x, y);
        frames(renderer, 1);
        renderer.nativeTouchesEnded(finger, x, y);
        frames(renderer, 60);
        check("Select_Levels".equals(renderer.nativeRunningScene()),
            "a tap on the drawn Play button opens the level selection: " + renderer.nativeRunningScene());
        check(TestSurface.glError() == 0, "no GL error on the portrait surface");
        TestSurface.release();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("drawing check passed");
    }
}
