package org.tidyrooms.host;

import android.graphics.Rect;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.RoundedCorner;
import android.view.WindowInsets;
import java.util.List;

/** The safe area from the cutout and the rounded corners, and the rectangles kept from the back gesture. */
final class SafeAreaChecks {
    private SafeAreaChecks() {}

    private static String text(SafeArea.Area area) {
        return area == null ? "none" : area.left + "," + area.top + " " + area.width + "x" + area.height;
    }

    static void run() {
        Check.begin("safe area: the cutout's insets and the corners' arcs");
        List<SafeArea.Corner> none = List.of();
        // Radius 100 about (100, 100) at the top left: the arc's midpoint is 71 px along each axis (ceil of 70.7).
        List<SafeArea.Corner> roundTopLeft = List.of(new SafeArea.Corner(RoundedCorner.POSITION_TOP_LEFT, 100, 100, 100));
        List<SafeArea.Corner> allRound = List.of(
            new SafeArea.Corner(RoundedCorner.POSITION_TOP_LEFT, 100, 100, 100),
            new SafeArea.Corner(RoundedCorner.POSITION_TOP_RIGHT, 100, 2300, 100),
            // A larger corner: radius 140 about (2260, 940) reaches 99 px from its centre.
            new SafeArea.Corner(RoundedCorner.POSITION_BOTTOM_RIGHT, 140, 2260, 940),
            new SafeArea.Corner(RoundedCorner.POSITION_BOTTOM_LEFT, 100, 100, 980));
        Object[][] cases = {
            {"nothing hides any of it", 0, 0, 0, 0, none, "0,0 2400x1080"},
            {"a cutout on the left short edge", 120, 0, 0, 0, none, "120,0 2280x1080"},
            {"a cutout on the right", 0, 0, 96, 0, none, "0,0 2304x1080"},
            {"one rounded corner", 0, 0, 0, 0, roundTopLeft, "29,29 2371x1051"},
            {"every corner rounded", 0, 0, 0, 0, allRound, "29,29 2330x1010"},
            {"a cutout deeper than the corner", 120, 0, 0, 0, allRound, "120,29 2239x1010"},
            {"nothing left", 1300, 0, 1300, 0, none, "none"},
        };
        for (Object[] c : cases) {
            @SuppressWarnings("unchecked")
            List<SafeArea.Corner> corners = (List<SafeArea.Corner>) c[5];
            SafeArea.Area area = SafeArea.within(2400, 1080, (int) c[1], (int) c[2], (int) c[3], (int) c[4], corners);
            Check.equal(c[6], text(area), (String) c[0]);
        }
        Check.that(SafeArea.within(0, 1080, 0, 0, 0, 0, none) == null, "an empty surface has none");

        Check.begin("safe area: from the window's insets, as far as the API level has them");
        WindowInsets insets = new WindowInsets(new DisplayCutout(120, 0, 0, 0),
            new RoundedCorner(RoundedCorner.POSITION_TOP_RIGHT, 100, 2300, 100));
        String expected = Build.VERSION.SDK_INT >= 31 ? "120,29 2251x1051"
                        : Build.VERSION.SDK_INT >= 28 ? "120,0 2280x1080" : "0,0 2400x1080";
        SafeArea.Area fromInsets = SafeArea.of(2400, 1080, insets);
        Check.equal(expected, text(fromInsets), "at API " + Build.VERSION.SDK_INT);
        Check.that(fromInsets.isFor(2400, 1080) && !fromInsets.isFor(1080, 2400), "for its surface only");
        Check.equal("0,0 2400x1080", text(SafeArea.of(2400, 1080, null)), "without insets");

        Check.begin("gesture exclusions: each side edge, at most 200 dp tall, centred on the play area");
        SafeArea.Area area = SafeArea.within(2400, 1080, 120, 0, 0, 0, none);
        List<Rect> kept = SafeArea.gestureExclusions(area, 2.75f);
        // 200 dp at 2.75 is 550 px; 48 dp is 132 px.
        Check.equal(List.of(new Rect(0, 265, 252, 815), new Rect(2268, 265, 2400, 815)), kept, "at density 2.75");
        for (Rect rect : kept) Check.that(rect.height() <= 200 * 2.75f, "no taller than the system honours: " + rect);
        SafeArea.Area low = SafeArea.within(800, 300, 0, 0, 0, 0, none);
        Check.equal(List.of(new Rect(0, 0, 144, 300), new Rect(656, 0, 800, 300)),
            SafeArea.gestureExclusions(low, 3f), "a play area lower than 200 dp is kept whole");
        Check.that(SafeArea.gestureExclusions(null, 2f).isEmpty(), "none without a safe area");
    }
}
