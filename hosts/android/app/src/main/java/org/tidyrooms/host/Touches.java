package org.tidyrooms.host;

import android.view.MotionEvent;

/**
 * The fingers of one touch event as the native library takes them: three
 * arrays of equal length (ids, x, y) in view pixels, origin at the top left.
 * Copied out of the event, which the system reuses once its handler returns.
 */
final class Touches {
    final int[] ids;
    final float[] xs;
    final float[] ys;

    private Touches(int count) {
        ids = new int[count];
        xs = new float[count];
        ys = new float[count];
    }

    /** The one finger that went down or up. */
    static Touches changed(MotionEvent event) {
        int index = event.getActionIndex();
        Touches touches = new Touches(1);
        touches.ids[0] = event.getPointerId(index);
        touches.xs[0] = event.getX(index);
        touches.ys[0] = event.getY(index);
        return touches;
    }

    /** Every finger on the screen, where it is now. */
    static Touches all(MotionEvent event) {
        Touches touches = new Touches(event.getPointerCount());
        for (int i = 0; i < touches.ids.length; ++i) {
            touches.ids[i] = event.getPointerId(i);
            touches.xs[i] = event.getX(i);
            touches.ys[i] = event.getY(i);
        }
        return touches;
    }

    /** Every finger on the screen, where it was at an earlier sample of a move. */
    static Touches historical(MotionEvent event, int sample) {
        Touches touches = new Touches(event.getPointerCount());
        for (int i = 0; i < touches.ids.length; ++i) {
            touches.ids[i] = event.getPointerId(i);
            touches.xs[i] = event.getHistoricalX(i, sample);
            touches.ys[i] = event.getHistoricalY(i, sample);
        }
        return touches;
    }
}
