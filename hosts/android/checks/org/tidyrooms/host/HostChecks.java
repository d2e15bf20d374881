package org.tidyrooms.host;

import android.os.Build;

/**
 * Runs the Android host's Java checks against the stand-in SDK classes that
 * behave (hosts/android/standins): the sound, the earlier asset copies, the
 * touches, the start of the game, the renderer's calls, the grown-up gate,
 * the back key, the safe area and the advertisements' rules. The API level the stand-ins report is
 * the system property android.standin.sdk.
 *   java -Dandroid.standin.sdk=35 -cp CLASSES org.tidyrooms.host.HostChecks
 */
public final class HostChecks {
    private HostChecks() {}

    interface Group {
        void run() throws Exception;
    }

    // A group that throws is a failure of its own; the others still run.
    private static void group(String name, Group checks) {
        try {
            checks.run();
        } catch (Exception | Error e) {
            Check.that(false, name + " threw " + e);
            e.printStackTrace();
        }
    }

    public static void main(String[] args) {
        group("touches", TouchesChecks::run);
        group("start gate", StartGateChecks::run);
        group("folders", GameFoldersChecks::run);
        group("renderer", GameRendererChecks::run);
        group("grown-up gate", GrownUpGateChecks::run);
        group("back key", BackRuleChecks::run);
        group("safe area", SafeAreaChecks::run);
        group("advertisements", AdvertisementsChecks::run);
        group("audio", GameAudioChecks::run);
        if (!Check.failures().isEmpty()) {
            for (String failure : Check.failures()) System.out.println("FAILED: " + failure);
            System.out.println("android host java checks FAILED at API " + Build.VERSION.SDK_INT + ": "
                + Check.failures().size() + " of " + Check.checked());
            System.exit(1);
        }
        System.out.println("android host java checks passed at API " + Build.VERSION.SDK_INT + " (" + Check.checked() + " checks)");
    }
}
