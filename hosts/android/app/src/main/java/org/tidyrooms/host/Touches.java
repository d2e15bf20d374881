package org.tidyrooms.host;

import android.os.Build;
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
     * went down or up, and no other, so that a second finger landing or
     * lifting never stands for the first (the game follows the first finger
     * down and hears the others not at all); every finger where it was at
     * each batched sample of a move, oldest first, then where it is now, so
     * that a quick drag or rub misses nothing on its way; every finger at a
     * cancel. A finger the system lifts as an unintended touch (a palm or a
     * grip, flagged canceled from API 33) is cancelled, not lifted: its lift
     * must not click a button or drop a carried item where it is. Returns
     * whether the event was a touch the game takes.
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
                receiver.receive(unintended(event) ? Phase.CANCELLED : Phase.ENDED, changed(event));
                return true;
            case MotionEvent.ACTION_CANCEL:
                receiver.receive(Phase.CANCELLED, all(event));
                return true;
            default:
                return false;
        }
    }

    /** Whether the system says the finger going up was never meant to touch. */
    static boolean unintended(MotionEvent event) {
        return Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU
            && (event.getFlags() & MotionEvent.FLAG_CANCELED) != 0;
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
