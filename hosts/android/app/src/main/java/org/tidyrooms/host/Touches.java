package org.tidyrooms.host;

import android.view.MotionEvent;

/**
 * The fingers of one touch event as the native library takes them: three
 * arrays of equal length (ids, x, y) in view pixels, origin at the top left.
 * Copied out of the event, which the system reuses once its handler returns.
 */
final class Touches {
    /** What a touch event did to its fingers. */
    enum Phase { BEGAN, MOVED, ENDED, CANCELLED }

    /** Takes each group of fingers an event gives, in order. */
    interface Receiver {
        void receive(Phase phase, Touches touches);
    }

    final int[] ids;
    final float[] xs;
    final float[] ys;

    private Touches(int count) {
        ids = new int[count];
        xs = new float[count];
        ys = new float[count];
    }

    /**
     * Hands what a touch event means to the receiver: the one finger that
     * went down or up; every finger where it was at each batched sample of a
     * move, oldest first, then where it is now, so that a quick drag or rub
     * misses nothing on its way; every finger at a cancel. Returns whether
     * the event was a touch the game takes.
     */
    static boolean dispatch(MotionEvent event, Receiver receiver) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                receiver.receive(Phase.BEGAN, changed(event));
                return true;
            case MotionEvent.ACTION_MOVE:
                for (int sample = 0; sample < event.getHistorySize(); ++sample) {
                    receiver.receive(Phase.MOVED, historical(event, sample));
                }
                receiver.receive(Phase.MOVED, all(event));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                receiver.receive(Phase.ENDED, changed(event));
                return true;
            case MotionEvent.ACTION_CANCEL:
                receiver.receive(Phase.CANCELLED, all(event));
                return true;
            default:
                return false;
        }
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
