package org.tidyrooms.host;

import java.util.Arrays;

/**
 * Checks the native library's drawing in a real Java VM: with a GL ES 2.0
 * context current on this thread, the renderer-initialisation entry starts
 * the game and every frame is drawn; after the surface and its context are
 * made again and the entry is called again, the same picture is drawn and
 * the game goes on where it was. A surface made again in portrait shows the
 * game's first window at 3/4 of its size with the screen's background,
 * dimmed, above and below it, and a tap on the Play button where it is drawn
 * takes it. In a level, a surface twice the window's size draws the clock's
 * digits with edges as sharp as the window's own size does: its text is laid
 * out at two pixels a point, not stretched.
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

    /** A tap at a window point from the lower left on a surface `scale` times the window's size, then frames. */
    private static void tap(GameRenderer renderer, float scale, float x, float y, int framesAfter) {
        int[] finger = {0};
        float[] xs = {x * scale};
        float[] ys = {(HEIGHT - y) * scale};
        renderer.nativeTouchesBegan(finger, xs, ys);
        frames(renderer, 1);
        renderer.nativeTouchesEnded(finger, xs, ys);
        frames(renderer, framesAfter);
    }

    /**
     * How sharp the white text in a box of the picture is: each pixel's
     * whiteness (0 below a light grey, 1 at white), and of the steps between
     * neighbours the sum of squares over the sum. An edge made in one step
     * scores 1, one spread over n pixels 1/n, whatever the text's size: text
     * stretched to twice its size scores about half of text drawn at that size.
     */
    static double textSharpness(byte[] rgba, int width, int left, int top, int right, int bottom) {
        double squares = 0, sum = 0;
        for (int y = top; y < bottom; y++) {
            for (int x = left; x < right; x++) {
                double here = whiteness(rgba, width, x, y);
                double[] steps = {Math.abs(whiteness(rgba, width, x + 1, y) - here),
                                  Math.abs(whiteness(rgba, width, x, y + 1) - here)};
                for (double d : steps) {
                    squares += d * d;
                    sum += d;
                }
            }
        }
        return sum > 0 ? squares / sum : 0;
    }

    private static double whiteness(byte[] rgba, int width, int x, int y) {
        int least = Math.min(channel(rgba, width, x, y, 0), Math.min(channel(rgba, width, x, y, 1), channel(rgba, width, x, y, 2)));
        return Math.min(Math.max((least - 190) / 65.0, 0), 1);
    }

    /** The sharpness of the level's clock (at 698, 52 of the window, 94 x 56) on a surface `scale` times the window. */
    private static double clockSharpness(byte[] rgba, int scale) {
        return textSharpness(rgba, WIDTH * scale, (698 - 47) * scale, (HEIGHT - 52 - 28) * scale, (698 + 47) * scale,
                             (HEIGHT - 52 + 28) * scale);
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

        // Level 1 on a surface of the window's size, then on one twice as large:
        // the clock's digits keep edges as sharp, as a window of that size draws them.
        check(TestSurface.renewSized(WIDTH, HEIGHT), "a surface of the window's size is made again");
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(renderer, 60);  // the level selection's entrance ends
        tap(renderer, 1, 210, 395, 30);
        for (int i = 0; i < 4; i++) tap(renderer, 1, 516, 143, 60);
        frames(renderer, 30);
        check("Level_Screen_1".equals(renderer.nativeRunningScene()), "Level 1 is open: " + renderer.nativeRunningScene());
        renderer.nativeFrame(0);
        double windowSharpness = clockSharpness(TestSurface.pixels(), 1);
        check(TestSurface.renewSized(2 * WIDTH, 2 * HEIGHT), "a surface twice the window's size is made");
        renderer.nativeInit(2 * WIDTH, 2 * HEIGHT);
        renderer.nativeFrame(0);
        byte[] doubled = TestSurface.pixels();
        check(doubled.length == 4 * WIDTH * HEIGHT * 4, "the doubled surface is read whole");
        double doubledSharpness = clockSharpness(doubled, 2);
        check(windowSharpness > 0.3 && doubledSharpness >= 0.85 * windowSharpness,
            "the clock's digits are as sharp on the doubled surface (" + doubledSharpness + ") as at the window's size ("
                + windowSharpness + ")");
        check(TestSurface.glError() == 0, "no GL error on the doubled surface");
        TestSurface.release();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("drawing check passed");
    }
}
