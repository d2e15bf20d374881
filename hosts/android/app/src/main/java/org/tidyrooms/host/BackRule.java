package org.tidyrooms.host;

import android.os.Build;
import android.view.KeyEvent;

/**
 * How the back key reaches the game, once a press: up to API 32 as
 * KEYCODE_BACK to onKeyDown; from API 33 on only through the back callback.
 * From API 33 the key still comes to onKeyDown on some versions (Android 16
 * hands it to the views after the callback has run), and passing it on then
 * would be a second back for one press.
 */
final class BackRule {
    private BackRule() {}

    /** Whether the activity registers a back callback on a device of this API level. */
    static boolean usesBackCallback(int sdk) {
        return sdk >= Build.VERSION_CODES.TIRAMISU;
    }

    /** Whether a key that onKeyDown receives on a device of this API level is the game's back. */
    static boolean keyReachesGame(int sdk, int keyCode, int repeatCount) {
        return keyCode == KeyEvent.KEYCODE_BACK && repeatCount == 0 && !usesBackCallback(sdk);
    }
}
