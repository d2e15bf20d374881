package android.media;

import java.io.IOException;

public class MediaPlayer {
    public MediaPlayer() { throw new UnsupportedOperationException("stand-in"); }
    public void setDataSource(String path) throws IOException { throw new UnsupportedOperationException("stand-in"); }
    public void setAudioAttributes(AudioAttributes attributes) { throw new UnsupportedOperationException("stand-in"); }
    public void setLooping(boolean looping) { throw new UnsupportedOperationException("stand-in"); }
    public void prepare() throws IOException { throw new UnsupportedOperationException("stand-in"); }
    public void start() { throw new UnsupportedOperationException("stand-in"); }
    public void pause() { throw new UnsupportedOperationException("stand-in"); }
    public boolean isPlaying() { throw new UnsupportedOperationException("stand-in"); }
    public void release() { throw new UnsupportedOperationException("stand-in"); }
}
