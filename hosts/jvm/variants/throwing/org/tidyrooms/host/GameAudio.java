package org.tidyrooms.host;

import java.util.ArrayList;
import java.util.List;

/**
 * A host's sound class whose every method records its call and then throws,
 * as a host whose player broke would. The library must clear each exception
 * and go on calling.
 */
public final class GameAudio {
    private static final List<String> received = new ArrayList<>();

    private GameAudio() {}

    private static synchronized void fail(String call) {
        received.add(call);
        throw new IllegalStateException("no player for " + call);
    }

    public static void playMusic(String file, boolean loop) {
        fail("playMusic " + file + (loop ? " loop" : " once"));
    }

    public static void stopMusic() {
        fail("stopMusic");
    }

    public static void pauseMusic() {
        fail("pauseMusic");
    }

    public static void resumeMusic() {
        fail("resumeMusic");
    }

    public static void playEffect(String file) {
        fail("playEffect " + file);
    }

    public static void stopAllEffects() {
        fail("stopAllEffects");
    }

    public static void pauseAllEffects() {
        fail("pauseAllEffects");
    }

    public static void resumeAllEffects() {
        fail("resumeAllEffects");
    }

    /** Every call received, oldest first. */
    public static synchronized List<String> calls() {
        return new ArrayList<>(received);
    }
}
