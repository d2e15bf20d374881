package org.tidyrooms.host;

import java.util.ArrayList;
import java.util.List;

/**
 * The host's sound as far as the game sees it: the native library calls these
 * static methods on its rendering thread, a file being its path in the asset
 * folder. This host plays nothing; it records each call, in order, as one
 * line ("playMusic FILE loop", "stopAllEffects", ...).
 */
public final class GameAudio {
    private static final List<String> received = new ArrayList<>();

    private GameAudio() {}

    public static synchronized void playMusic(String file, boolean loop) {
        received.add("playMusic " + file + (loop ? " loop" : " once"));
    }

    public static synchronized void stopMusic() {
        received.add("stopMusic");
    }

    public static synchronized void pauseMusic() {
        received.add("pauseMusic");
    }

    public static synchronized void resumeMusic() {
        received.add("resumeMusic");
    }

    public static synchronized void playEffect(String file) {
        received.add("playEffect " + file);
    }

    public static synchronized void stopAllEffects() {
        received.add("stopAllEffects");
    }

    public static synchronized void pauseAllEffects() {
        received.add("pauseAllEffects");
    }

    public static synchronized void resumeAllEffects() {
        received.add("resumeAllEffects");
    }

    /** The calls received since the last take, oldest first; forgets them. */
    public static synchronized List<String> takeCalls() {
        List<String> calls = new ArrayList<>(received);
        received.clear();
        return calls;
    }
}
