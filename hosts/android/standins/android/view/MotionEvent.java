package android.view;

import java.util.ArrayList;
import java.util.List;

/**
 * Behaves: an event made by {@link #standIn} with its action, the index of
 * the finger it is about, every finger's id and position, and for a move the
 * earlier samples the system batched into it ({@link #standInAddSample}),
 * and its flags ({@link #standInSetFlags}).
 */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_OUTSIDE = 4;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;
    public static final int ACTION_HOVER_MOVE = 7;
    public static final int FLAG_CANCELED = 0x20;

    private final int actionMasked;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;
    private final List<float[][]> history = new ArrayList<>();
    private int flags;

    private MotionEvent(int actionMasked, int actionIndex, int[] ids, float[] xs, float[] ys) {
        if (ids.length == 0 || xs.length != ids.length || ys.length != ids.length) throw new IllegalArgumentException("stand-in: fingers");
        this.actionMasked = actionMasked;
        this.actionIndex = actionIndex;
        this.ids = ids.clone();
        this.xs = xs.clone();
        this.ys = ys.clone();
    }

    /** Not in the SDK (whose events come from the system). */
    public static MotionEvent standIn(int actionMasked, int actionIndex, int[] ids, float[] xs, float[] ys) {
        return new MotionEvent(actionMasked, actionIndex, ids, xs, ys);
    }

    /** An earlier sample of every finger, batched into a move; oldest first. Not in the SDK. */
    public MotionEvent standInAddSample(float[] sampleXs, float[] sampleYs) {
        if (sampleXs.length != ids.length || sampleYs.length != ids.length) throw new IllegalArgumentException("stand-in: sample");
        history.add(new float[][] {sampleXs.clone(), sampleYs.clone()});
        return this;
    }

    /** The event's flags, as the system sets them. Not in the SDK. */
    public MotionEvent standInSetFlags(int eventFlags) {
        flags = eventFlags;
        return this;
    }

    public final int getActionMasked() { return actionMasked; }
    public final int getFlags() { return flags; }
    public final int getActionIndex() { return actionIndex; }
    public final int getPointerCount() { return ids.length; }
    public final int getPointerId(int pointerIndex) { return ids[pointerIndex]; }
    public final float getX(int pointerIndex) { return xs[pointerIndex]; }
    public final float getY(int pointerIndex) { return ys[pointerIndex]; }
    public final int getHistorySize() { return history.size(); }
    public final float getHistoricalX(int pointerIndex, int pos) { return history.get(pos)[0][pointerIndex]; }
    public final float getHistoricalY(int pointerIndex, int pos) { return history.get(pos)[1][pointerIndex]; }
}
