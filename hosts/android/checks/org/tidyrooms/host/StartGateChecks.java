package org.tidyrooms.host;

/** When the game may start: which surfaces, in which window, and how long it waits for a better one. */
final class StartGateChecks {
    private StartGateChecks() {}

    private static final long SECOND = 1_000_000_000L;

    private static final class Case {
        final String what;
        final int surfaceWidth, surfaceHeight, windowWidth, windowHeight;
        final long at;
        final boolean mayStart;

        Case(String what, int surfaceWidth, int surfaceHeight, int windowWidth, int windowHeight, long at, boolean mayStart) {
            this.what = what;
            this.surfaceWidth = surfaceWidth;
            this.surfaceHeight = surfaceHeight;
            this.windowWidth = windowWidth;
            this.windowHeight = windowHeight;
            this.at = at;
            this.mayStart = mayStart;
        }
    }

    static void run() {
        // Each case asks a fresh gate twice: first at time 0 (the first surface), then at the case's time.
        Case[] cases = {
            new Case("a landscape surface that fills the window", 2400, 1080, 2400, 1080, 0, true),
            new Case("a square surface that fills the window", 1800, 1800, 1800, 1800, 0, true),
            new Case("a portrait surface, at once", 1080, 2400, 1080, 2400, 0, false),
            new Case("a portrait surface, just before the wait is over", 1080, 2400, 1080, 2400, 2 * SECOND - 1, false),
            new Case("a portrait surface, once the wait is over", 1080, 2400, 1080, 2400, 2 * SECOND, true),
            new Case("a landscape surface inset by system bars", 2400, 960, 2400, 1080, 0, false),
            new Case("a landscape surface before the window's size is known", 2400, 1080, 0, 0, SECOND, false),
            new Case("no surface yet, even after the wait", 0, 0, 2400, 1080, 5 * SECOND, false),
        };
        for (Case c : cases) {
            Check.begin("start gate: " + c.what);
            StartGate gate = new StartGate();
            gate.mayStart(c.surfaceWidth, c.surfaceHeight, c.windowWidth, c.windowHeight, 0);
            Check.equal(c.mayStart, gate.mayStart(c.surfaceWidth, c.surfaceHeight, c.windowWidth, c.windowHeight, c.at), "may start");
        }

        Check.begin("start gate: the wait counts from the first surface, not from the first question");
        StartGate gate = new StartGate();
        Check.that(!gate.mayStart(0, 0, 2400, 1080, 0), "no surface");
        Check.that(!gate.mayStart(1080, 2400, 2400, 1080, 5 * SECOND), "a first portrait surface at 5 s");
        Check.that(!gate.mayStart(1080, 2400, 2400, 1080, 6 * SECOND), "one second later");
        Check.that(gate.mayStart(1080, 2400, 2400, 1080, 7 * SECOND), "two seconds later");
        Check.that(gate.waitedOut(1080, 2400, 2400, 1080), "the start came from the wait");
        Check.that(!gate.waitedOut(2400, 1080, 2400, 1080), "a surface that fills the window is no waiting out");
    }
}
