package org.tidyrooms.host;

import java.util.Objects;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Drives the library as a host's rendering thread does, on a surface of
 * 1024 x 768 with frames of 1/60 s, and the checks' ways of saying what did
 * not hold. Points are design points (origin at the lower left); the library
 * is handed them in view coordinates.
 */
class HostDriver {
    static final int WIDTH = 1024;
    static final int HEIGHT = 768;
    static final float FRAME = 1.0f / 60;
    // Design points: the main menu's buttons once their entrance is over, the
    // level selection's Level 3 button, and in Level 3 the hint button, a tap
    // item (a toy to put right) and a litter item with the dustbin.
    static final float[] MORE = {902, 115};
    static final float[] PLAY = {902, 295};
    static final float[] SOUND = {960, 630};
    static final float[] LEVEL_3 = {830, 395};
    static final float[] HINT = {945, 90};
    static final float[] TOY = {300, 258};
    static final float[] LITTER = {138, 308};
    static final float[] DUSTBIN = {55, 165};
    private static final Pattern TIME = Pattern.compile("\"time\":\\s*([-+0-9.eE]+)");

    final GameRenderer renderer;

    HostDriver(GameRenderer renderer) {
        this.renderer = renderer;
    }

    /** The clock of the scene dump. */
    double time() {
        String dump = renderer.nativeSceneDump();
        expect(dump != null, "a scene dump");
        Matcher m = TIME.matcher(dump);
        expect(m.find(), "the dump gives the time: " + dump);
        return Double.parseDouble(m.group(1));
    }

    /** A touch down and up at a design point, with no frame between. */
    void tap(float[] designPoint) {
        int[] ids = {0};
        float[] xs = {designPoint[0]};
        float[] ys = {HEIGHT - designPoint[1]};
        renderer.nativeTouchesBegan(ids, xs, ys);
        renderer.nativeTouchesEnded(ids, xs, ys);
    }

    /** A finger put down, moved in {@code steps} even steps and lifted, a frame after each. */
    void drag(float[] from, float[] to, int steps) {
        int[] ids = {0};
        renderer.nativeTouchesBegan(ids, new float[] {from[0]}, new float[] {HEIGHT - from[1]});
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            float k = (float) i / steps;
            float x = from[0] + (to[0] - from[0]) * k;
            float y = from[1] + (to[1] - from[1]) * k;
            renderer.nativeTouchesMoved(ids, new float[] {x}, new float[] {HEIGHT - y});
            frames(1);
        }
        renderer.nativeTouchesEnded(ids, new float[] {to[0]}, new float[] {HEIGHT - to[1]});
        frames(1);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) renderer.nativeFrame(FRAME);
    }

    static void expect(boolean condition, String what) {
        if (!condition) throw new CheckFailed(what);
    }

    static void expectClose(double expected, double actual, String what) {
        if (Math.abs(expected - actual) > 1e-6) {
            throw new CheckFailed(what + ": expected <" + expected + "> but got <" + actual + ">");
        }
    }

    static void expectEqual(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new CheckFailed(what + ": expected <" + expected + "> but got <" + actual + ">");
        }
    }

    /** A check that did not hold. */
    static final class CheckFailed extends RuntimeException {
        private static final long serialVersionUID = 1L;

        CheckFailed(String message) {
            super(message);
        }
    }
}
