package org.tidyrooms.host;

/** An interstitial: none before a level is played, none on the level selection, one per few minutes. */
final class AdvertisementsChecks {
    private AdvertisementsChecks() {}

    private static final long MINUTE = 60_000_000_000L;

    static void run() {
        Check.begin("advertisements: the rules a game for children keeps");
        Advertisements.Pacing pacing = new Advertisements.Pacing();
        Check.that(!pacing.mayShow("HelloWorld", 0), "on the main menu");
        Check.that(!pacing.mayShow("Select_Levels", MINUTE), "on the level selection, before any level");
        Check.that(!pacing.mayShow(null, MINUTE), "with no scene on screen");
        Check.that(!pacing.levelPlayed(), "no level played yet");
        Check.that(pacing.mayShow("Level_1", 2 * MINUTE), "after the first level");
        Check.that(!pacing.mayShow("Level_2", 3 * MINUTE), "one minute later");
        Check.that(!pacing.mayShow("Select_Levels", 10 * MINUTE), "on the level selection, later");
        long apart = Advertisements.LEAST_MINUTES_APART * MINUTE;
        Check.that(!pacing.mayShow("Level_3", 2 * MINUTE + apart - 1), "just before the minutes are over");
        Check.that(pacing.mayShow("Level_3", 2 * MINUTE + apart), "once they are over");
        Check.that(Advertisements.LEAST_MINUTES_APART >= 3, "at most one every few minutes");
    }
}
