package org.tidyrooms.host;

import android.view.KeyEvent;

/** The back key reaches the game once a press: as a key below API 33, through the callback from 33 on. */
final class BackRuleChecks {
    private BackRuleChecks() {}

    static void run() {
        Check.begin("back: by API level");
        // API level, whether the callback is registered, whether KEYCODE_BACK in onKeyDown reaches the game.
        int[][] levels = {{21, 0, 1}, {29, 0, 1}, {32, 0, 1}, {33, 1, 0}, {35, 1, 0}, {36, 1, 0}};
        for (int[] level : levels) {
            int sdk = level[0];
            boolean callback = level[1] == 1;
            boolean key = level[2] == 1;
            Check.equal(callback, BackRule.usesBackCallback(sdk), "the callback at API " + sdk);
            Check.equal(key, BackRule.keyReachesGame(sdk, KeyEvent.KEYCODE_BACK, 0), "the key at API " + sdk);
            // One press, one back: exactly one of the two ways carries it.
            Check.that(callback != key, "one way at API " + sdk);
            Check.that(!BackRule.keyReachesGame(sdk, KeyEvent.KEYCODE_BACK, 1), "a repeat at API " + sdk);
            Check.that(!BackRule.keyReachesGame(sdk, KeyEvent.KEYCODE_BACK + 1, 0), "another key at API " + sdk);
        }
    }
}
