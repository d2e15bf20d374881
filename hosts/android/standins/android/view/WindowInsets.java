package android.view;

/** Behaves for the cutout and the rounded corners; the stand-in is made by the checks. */
public final class WindowInsets {
    public static final class Type {
        public static int systemBars() { throw new UnsupportedOperationException("stand-in"); }
    }

    private final DisplayCutout cutout;
    private final RoundedCorner[] corners;

    /** Not in the SDK. Corners by position; null where the display has none. */
    public WindowInsets(DisplayCutout cutout, RoundedCorner... corners) {
        this.cutout = cutout;
        this.corners = corners;
    }

    /** From API 28 on; null without a cutout. */
    public DisplayCutout getDisplayCutout() { return cutout; }

    /** From API 31 on; null where the corner is square. */
    public RoundedCorner getRoundedCorner(int position) {
        for (RoundedCorner corner : corners) {
            if (corner != null && corner.getPosition() == position) return corner;
        }
        return null;
    }
}
