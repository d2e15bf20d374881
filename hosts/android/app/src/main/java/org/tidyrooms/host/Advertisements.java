package org.tidyrooms.host;

import android.app.Activity;
import android.util.Log;

/**
 * Where the studio connects its advertisement network, and the rules an
 * interstitial keeps in a game for children (Play's Families policy asks
 * that advertisements do not get in the way of play, and that they never
 * come as a surprise before the child has played at all):
 *
 *   - none before the first level has been played: the game's own requests
 *     come when the level selection is built and when a level-complete
 *     popup opens, so the first level-complete popup is the first time one
 *     may show;
 *   - none on the level selection, where the child chooses what to play;
 *   - at most one every {@link #LEAST_MINUTES_APART} minutes, so a child
 *     finishing short levels in a row is not shown one after each.
 *
 * The game sends its ad-unit identifier (TIDYROOMS_AD_UNIT_ID, a build
 * setting of the native library); {@link GameActivity} passes it here on the
 * interface thread with the screen that sent it: the scene on screen once the
 * frame after the request has run, since the level selection sends its
 * request while it is being built, before it is on screen.
 * No network is connected in this project: a request that the rules let
 * through is only logged. The studio's network must be certified for
 * Families and be told, on every request, that the user is a child (see the
 * README's checklist).
 */
final class Advertisements {
    static final int LEAST_MINUTES_APART = 4;
    static final String LEVEL_SELECTION = "Select_Levels";
    static final String MAIN_MENU = "HelloWorld";
    private static final long LEAST_NANOS_APART = LEAST_MINUTES_APART * 60L * 1_000_000_000L;
    private static final String TAG = "tidyrooms";

    /** Whether an interstitial may show now; one per process, on the interface thread. */
    static final class Pacing {
        private boolean levelPlayed;
        private boolean shownOnce;
        private long lastShownNanos;

        /** Whether a request sent on `scene` (null when none was on screen) at nowNanos may show one; counts it if so. */
        boolean mayShow(String scene, long nowNanos) {
            if (scene == null || scene.equals(MAIN_MENU) || scene.equals(LEVEL_SELECTION)) return false;
            // Only a level's popup asks from a level's own scene: a level was played.
            levelPlayed = true;
            if (shownOnce && nowNanos - lastShownNanos < LEAST_NANOS_APART) return false;
            shownOnce = true;
            lastShownNanos = nowNanos;
            return true;
        }

        boolean levelPlayed() {
            return levelPlayed;
        }
    }

    private static final Pacing pacing = new Pacing();

    private Advertisements() {}

    static void request(Activity host, String adUnitId, String scene) {
        if (!pacing.mayShow(scene, System.nanoTime())) {
            Log.i(TAG, "advertisement request on " + scene + ": not shown (none before a level is played, none on the "
                + "level selection, at most one every " + LEAST_MINUTES_APART + " minutes)");
            return;
        }
        // The studio's network shows (or loads and shows) the interstitial for adUnitId over host here, asking for
        // child-directed treatment and content rated G.
        Log.i(TAG, "no advertisement network is connected; the request for " + adUnitId + " is not shown");
    }
}
