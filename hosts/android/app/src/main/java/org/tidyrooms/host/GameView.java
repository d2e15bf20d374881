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
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                hand(GameRenderer.TouchPhase.BEGAN, Touches.changed(event));
                return true;
            case MotionEvent.ACTION_MOVE:
                // A move event batches the positions since the last one; the
                // game sees each of them, oldest first, so a quick drag or rub
                // misses nothing on its way.
                for (int sample = 0; sample < event.getHistorySize(); ++sample) {
                    hand(GameRenderer.TouchPhase.MOVED, Touches.historical(event, sample));
                }
                hand(GameRenderer.TouchPhase.MOVED, Touches.all(event));
                return true;
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP:
                hand(GameRenderer.TouchPhase.ENDED, Touches.changed(event));
                return true;
            case MotionEvent.ACTION_CANCEL:
                hand(GameRenderer.TouchPhase.CANCELLED, Touches.all(event));
                return true;
            default:
                return super.onTouchEvent(event);
        }
    }

    private void hand(GameRenderer.TouchPhase phase, Touches touches) {
        queueEvent(() -> renderer.touches(phase, touches));
    }
}
