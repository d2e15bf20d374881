package android.view;

/** Behaves: the safe insets a cutout asks for (API 28). */
public final class DisplayCutout {
    private final int left, top, right, bottom;

    /** Not in the SDK, which makes it from the display's shape. */
    public DisplayCutout(int left, int top, int right, int bottom) {
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
    }

    public int getSafeInsetLeft() { return left; }
    public int getSafeInsetTop() { return top; }
    public int getSafeInsetRight() { return right; }
    public int getSafeInsetBottom() { return bottom; }
}
