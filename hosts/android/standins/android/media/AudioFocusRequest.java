package android.media;

/** Behaves: a plain value that keeps its listener, for the stand-in AudioManager. */
public final class AudioFocusRequest {
    private final int focusGain;
    private final AudioManager.OnAudioFocusChangeListener listener;

    private AudioFocusRequest(int focusGain, AudioManager.OnAudioFocusChangeListener listener) {
        this.focusGain = focusGain;
        this.listener = listener;
    }

    public int getFocusGain() { return focusGain; }
    AudioManager.OnAudioFocusChangeListener listener() { return listener; }

    public static final class Builder {
        private final int focusGain;
        private AudioManager.OnAudioFocusChangeListener listener;

        public Builder(int focusGain) { this.focusGain = focusGain; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public Builder setOnAudioFocusChangeListener(AudioManager.OnAudioFocusChangeListener listener) { this.listener = listener; return this; }
        public AudioFocusRequest build() { return new AudioFocusRequest(focusGain, listener); }
    }
}
