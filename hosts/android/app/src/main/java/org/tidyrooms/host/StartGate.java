package org.tidyrooms.host;

/**
 * Decides when the game may start on a surface. The game fixes its design
 * size from the surface of its first start and shows every later surface
 * scaled to fit, so that first surface must be the one the game is meant for:
 * landscape (not narrower than it is tall) and filling the whole window
 * (not yet inset by system bars that are about to hide, not a passing size
 * of a window being laid out). A device that never gives such a surface (a
 * window kept in portrait by the system, a window of its own size in a
 * free-form mode) must not leave the child before an empty screen: after
 * {@link #LONGEST_WAIT_NANOS} of surfaces the game starts on the one it has.
 */
final class StartGate {
    static final long LONGEST_WAIT_NANOS = 2_000_000_000L;

    private long firstSurfaceNanos = -1;

    /**
     * Whether the game may start on a surface of surfaceWidth x surfaceHeight
     * in a window of windowWidth x windowHeight (0 x 0 while the window's
     * size is not known yet), asked at nowNanos.
     */
    boolean mayStart(int surfaceWidth, int surfaceHeight, int windowWidth, int windowHeight, long nowNanos) {
        if (surfaceWidth <= 0 || surfaceHeight <= 0) return false;
        if (firstSurfaceNanos < 0) firstSurfaceNanos = nowNanos;
        boolean landscape = surfaceWidth >= surfaceHeight;
        boolean fillsTheWindow = surfaceWidth == windowWidth && surfaceHeight == windowHeight;
        return (landscape && fillsTheWindow) || nowNanos - firstSurfaceNanos >= LONGEST_WAIT_NANOS;
    }

    /** Whether the last yes came only because the wait was over. */
    boolean waitedOut(int surfaceWidth, int surfaceHeight, int windowWidth, int windowHeight) {
        return !(surfaceWidth >= surfaceHeight && surfaceWidth == windowWidth && surfaceHeight == windowHeight);
    }
}
