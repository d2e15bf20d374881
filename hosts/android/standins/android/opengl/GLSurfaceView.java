package android.opengl;

import android.content.Context;
import android.view.View;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends View {
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    public GLSurfaceView(Context context) { super(context); throw new UnsupportedOperationException("stand-in"); }
    public void setEGLContextClientVersion(int version) { throw new UnsupportedOperationException("stand-in"); }
    public void setPreserveEGLContextOnPause(boolean preserveOnPause) { throw new UnsupportedOperationException("stand-in"); }
    public void setRenderer(Renderer renderer) { throw new UnsupportedOperationException("stand-in"); }
    public void setRenderMode(int renderMode) { throw new UnsupportedOperationException("stand-in"); }
    public void queueEvent(Runnable r) { throw new UnsupportedOperationException("stand-in"); }
    public void onPause() { throw new UnsupportedOperationException("stand-in"); }
    public void onResume() { throw new UnsupportedOperationException("stand-in"); }
}
