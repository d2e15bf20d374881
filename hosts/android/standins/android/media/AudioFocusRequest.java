package android.media;

/** Behaves: a plain value that keeps its listener and whether it waits for a delayed grant, for the stand-in AudioManager. */
public final class AudioFocusRequest {
    private final int focusGain;
    private final AudioManager.OnAudioFocusChangeListener listener;
    private final boolean acceptsDelay;

    private AudioFocusRequest(int focusGain, AudioManager.OnAudioFocusChangeListener listener, boolean acceptsDelay) {
        this.focusGain = focusGain;
        this.listener = listener;
        this.acceptsDelay = acceptsDelay;
    }

    public int getFocusGain() { return focusGain; }
    public boolean acceptsDelayedFocusGain() { return acceptsDelay; }
    AudioManager.OnAudioFocusChangeListener listener() { return listener; }

    public static final class Builder {
        private final int focusGain;
        private AudioManager.OnAudioFocusChangeListener listener;
        private boolean acceptsDelay;

        public Builder(int focusGain) { this.focusGain = focusGain; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public Builder setAcceptsDelayedFocusGain(boolean accepts) { acceptsDelay = accepts; return this; }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener listener) { this.listener = listener; return this; }
        public AudioFocusRequest build() { return new AudioFocusRequest(focusGain, listener, acceptsDelay); }
    }
}
