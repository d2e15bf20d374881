package org.tidyrooms.host;

import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/** The Java checks' assertions: each failure is kept with what was being checked. */
final class Check {
    private static final List<String> failures = new ArrayList<>();
    private static String current = "";
    private static int checked;

    private Check() {}

    static void begin(String what) {
        current = what;
    }

    static void that(boolean holds, String claim) {
        ++checked;
        if (!holds) failures.add(current + ": " + claim);
    }

    static void equal(Object expected, Object actual, String what) {
        ++checked;
        if (!Objects.equals(expected, actual)) failures.add(current + ": " + what + ": expected " + expected + ", got " + actual);
    }

    static List<String> failures() {
        return failures;
    }

    static int checked() {
        return checked;
    }
}
