package android.media;

public class SoundPool {
    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder() { throw new UnsupportedOperationException("stand-in"); }
        public Builder setMaxStreams(int maxStreams) { throw new UnsupportedOperationException("stand-in"); }
        public Builder setAudioAttributes(AudioAttributes attributes) { throw new UnsupportedOperationException("stand-in"); }
        public SoundPool build() { throw new UnsupportedOperationException("stand-in"); }
    }

    public int load(String path, int priority) { throw new UnsupportedOperationException("stand-in"); }
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) { throw new UnsupportedOperationException("stand-in"); }
    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { throw new UnsupportedOperationException("stand-in"); }
    public final void stop(int streamID) { throw new UnsupportedOperationException("stand-in"); }
    public final void autoPause() { throw new UnsupportedOperationException("stand-in"); }
    public final void autoResume() { throw new UnsupportedOperationException("stand-in"); }
}
