package org.tidyrooms.host;

import java.util.ArrayList;
import java.util.List;

/**
 * A host's sound class with one method of the wrong signature: playEffect
 * answers a boolean. The library must find it unfit and call none of the
 * others either, since a half-heard game is worse than a silent one.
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

    public static synchronized boolean playEffect(String file) {
        received.add("playEffect " + file);
        return true;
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

    /** Every call received, oldest first. */
    public static synchronized List<String> calls() {
        return new ArrayList<>(received);
    }
}
