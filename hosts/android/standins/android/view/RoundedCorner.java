package android.view;

import android.graphics.Point;

/** Behaves: a rounded corner of the display, its radius and its circle's centre in window pixels (API 31). */
public final class RoundedCorner {
    public static final int POSITION_TOP_LEFT = 0;
    public static final int POSITION_TOP_RIGHT = 1;
    public static final int POSITION_BOTTOM_RIGHT = 2;
    public static final int POSITION_BOTTOM_LEFT = 3;

    private final int position, radius, centerX, centerY;

    public RoundedCorner(int position, int radius, int centerX, int centerY) {
        this.position = position;
        this.radius = radius;
        this.centerX = centerX;
        this.centerY = centerY;
    }

    public int getPosition() { return position; }
    public int getRadius() { return radius; }
    public Point getCenter() { return new Point(centerX, centerY); }
}
