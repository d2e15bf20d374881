package org.tidyrooms.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The host's activity as far as the game sees it: the receiver of host
 * commands. This host only collects them, in the order they came.
 */
public final class GameActivity {
    private static final List<String> received = new ArrayList<>();

    private GameActivity() {}

    /** Called by the native library with each host command. */
    public static synchronized void openURL(String command) {
        received.add(command);
    }

    /** Every command received so far, oldest first. */
    public static synchronized List<String> commands() {
        return new ArrayList<>(received);
    }
}
