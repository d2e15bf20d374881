package org.tidyrooms.host;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's surface: an OpenGL ES 2 surface drawn continuously by
 * {@link GameRenderer}, which keeps its GL context over a pause where the
 * device allows it. Touches arrive on the interface thread; each is copied
 * into arrays there and handed to the rendering thread with queueEvent.
 */
final class GameView extends GLSurfaceView {
    private static final int GLES_VERSION = 2;

    private final GameRenderer renderer;

    GameView(Context context, GameRenderer renderer) {
        super(context);
        this.renderer = renderer;
        setEGLContextClientVersion(GLES_VERSION);
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        return Touches.dispatch(event, this::hand) || super.onTouchEvent(event);
    }

    private void hand(Touches.Phase phase, Touches touches) {
        queueEvent(() -> renderer.touches(phase, touches));
    }
}
