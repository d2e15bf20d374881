package org.tidyrooms.host;

import android.app.Activity;
import android.util.Log;

/**
 * Where the studio connects its advertisement network. The game asks for an
 * advertisement by sending its ad-unit identifier (a build setting of the
 * native library, TIDYROOMS_AD_UNIT_ID) each time the level selection is
 * built and when a level-complete popup opens; {@link GameActivity} logs the
 * request and passes it here, on the interface thread.
 *
 * No network is connected in this project: the request is only logged.
 */
final class Advertisements {
    private static final String TAG = "tidyrooms";

    private Advertisements() {}

    static void show(Activity host, String adUnitId) {
        // The studio's network shows (or loads and shows) the advertisement for adUnitId over host here.
        Log.i(TAG, "no advertisement network is connected; the request for " + adUnitId + " is not shown");
    }
}
