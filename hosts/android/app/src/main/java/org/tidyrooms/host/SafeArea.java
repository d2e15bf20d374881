package org.tidyrooms.host;

import android.graphics.Rect;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.WindowInsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The part of the game's surface that no display cutout or rounded corner
 * hides, and the edges of it that the system's back gesture must leave to
 * the game. The surface takes the whole window, into the cutout (the
 * application targets API 35, where that is the rule), so the library is
 * handed this rectangle and keeps the game's window inside it.
 *
 * A rounded corner of radius r about a centre c hides what lies beyond its
 * arc; the rectangle keeps its corner on the arc's midpoint, c - r/sqrt(2)
 * along both axes, the least it can give up on both sides alike.
 */
final class SafeArea {
    /** A rectangle of a surface of surfaceWidth x surfaceHeight pixels, origin top left. */
    static final class Area {
        final int surfaceWidth;
        final int surfaceHeight;
        final int left;
        final int top;
        final int width;
        final int height;

        Area(int surfaceWidth, int surfaceHeight, int left, int top, int width, int height) {
            this.surfaceWidth = surfaceWidth;
            this.surfaceHeight = surfaceHeight;
            this.left = left;
            this.top = top;
            this.width = width;
            this.height = height;
        }

        boolean isFor(int width, int height) {
            return surfaceWidth == width && surfaceHeight == height;
        }

        @Override
        public String toString() {
            return left + "," + top + " " + width + "x" + height + " of " + surfaceWidth + "x" + surfaceHeight;
        }
    }

    /** A rounded corner: its position (RoundedCorner.POSITION_*), radius and centre. */
    static final class Corner {
        final int position;
        final int radius;
        final int centerX;
        final int centerY;

        Corner(int position, int radius, int centerX, int centerY) {
            this.position = position;
            this.radius = radius;
            this.centerX = centerX;
            this.centerY = centerY;
        }
    }

    // The system honours at most this much exclusion along each side edge.
    static final int LONGEST_EXCLUSION_DP = 200;
    // How far in from the play area's edge a finger's drag is kept from the
    // back gesture: wider than the gesture's own strip at every setting.
    static final int EXCLUSION_DEPTH_DP = 48;
    private static final double HALF_DIAGONAL = Math.sqrt(0.5);

    private SafeArea() {}

    /**
     * The safe area of a width x height surface that the cutout's safe
     * insets and the rounded corners leave; the whole surface when nothing
     * hides any of it, null when nothing is left.
     */
    static Area within(int width, int height, int cutLeft, int cutTop, int cutRight, int cutBottom, List<Corner> corners) {
        if (width <= 0 || height <= 0) return null;
        int left = Math.max(0, cutLeft);
        int top = Math.max(0, cutTop);
        int right = width - Math.max(0, cutRight);
        int bottom = height - Math.max(0, cutBottom);
        for (Corner corner : corners) {
            if (corner.radius <= 0) continue;
            int reach = (int) Math.ceil(corner.radius * HALF_DIAGONAL);
            switch (corner.position) {
                case RoundedCorner.POSITION_TOP_LEFT:
                    left = Math.max(left, corner.centerX - reach);
                    top = Math.max(top, corner.centerY - reach);
                    break;
                case RoundedCorner.POSITION_TOP_RIGHT:
                    right = Math.min(right, corner.centerX + reach);
                    top = Math.max(top, corner.centerY - reach);
                    break;
                case RoundedCorner.POSITION_BOTTOM_RIGHT:
                    right = Math.min(right, corner.centerX + reach);
                    bottom = Math.min(bottom, corner.centerY + reach);
                    break;
                case RoundedCorner.POSITION_BOTTOM_LEFT:
                    left = Math.max(left, corner.centerX - reach);
                    bottom = Math.min(bottom, corner.centerY + reach);
                    break;
                default:
                    break;
            }
        }
        if (right <= left || bottom <= top) return null;
        return new Area(width, height, left, top, right - left, bottom - top);
    }

    /** The safe area of a surface of width x height from the window's insets, as the device's API level gives them. */
    static Area of(int width, int height, WindowInsets insets) {
        int cutLeft = 0, cutTop = 0, cutRight = 0, cutBottom = 0;
        List<Corner> corners = new ArrayList<>();
        if (insets != null && Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                cutLeft = cutout.getSafeInsetLeft();
                cutTop = cutout.getSafeInsetTop();
                cutRight = cutout.getSafeInsetRight();
                cutBottom = cutout.getSafeInsetBottom();
            }
        }
        if (insets != null && Build.VERSION.SDK_INT >= Build.VERSION_CODES.S) {
            int[] positions = {RoundedCorner.POSITION_TOP_LEFT, RoundedCorner.POSITION_TOP_RIGHT,
                               RoundedCorner.POSITION_BOTTOM_RIGHT, RoundedCorner.POSITION_BOTTOM_LEFT};
            for (int position : positions) {
                RoundedCorner corner = insets.getRoundedCorner(position);
                if (corner != null) {
                    corners.add(new Corner(position, corner.getRadius(), corner.getCenter().x, corner.getCenter().y));
                }
            }
        }
        return within(width, height, cutLeft, cutTop, cutRight, cutBottom, corners);
    }

    /**
     * The rectangles the back gesture leaves to the game: along each side
     * edge of the surface, from the edge to EXCLUSION_DEPTH_DP inside the
     * play area, and at most LONGEST_EXCLUSION_DP tall, centred on the play
     * area, where the system stops honouring more.
     */
    static List<Rect> gestureExclusions(Area area, float density) {
        List<Rect> rects = new ArrayList<>();
        if (area == null || density <= 0) return rects;
        int depth = Math.round(EXCLUSION_DEPTH_DP * density);
        int tallest = (int) Math.floor(LONGEST_EXCLUSION_DP * density);
        int tall = Math.min(area.height, tallest);
        int top = area.top + (area.height - tall) / 2;
        int areaRight = area.left + area.width;
        rects.add(new Rect(0, top, Math.min(area.surfaceWidth, area.left + depth), top + tall));
        rects.add(new Rect(Math.max(0, areaRight - depth), top, area.surfaceWidth, top + tall));
        return rects;
    }
}
