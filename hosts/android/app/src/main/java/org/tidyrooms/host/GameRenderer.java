package org.tidyrooms.host;

import android.opengl.GLSurfaceView;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer of the game's surface and the native library's entry points.
 * Everything here runs on the surface's rendering thread: the surface
 * callbacks, and the touches, back key, pause and resume that {@link GameView}
 * and {@link GameActivity} hand over with queueEvent. The library serves its
 * entries on that one thread.
 *
 * The native methods are the same, one for one, as those of the Java host
 * that checks the library in a plain Java VM (hosts/jvm); the CI compile of
 * this project compares the two.
 */
public final class GameRenderer implements GLSurfaceView.Renderer {
    static {
        System.loadLibrary("tidyrooms");
    }

    /** Told on the rendering thread when the game has ended (the back key on the main menu). */
    interface EndListener {
        void gameEnded();
    }

    // The back key on the main menu ends the game on one of the frames after it.
    private static final int FRAMES_WATCHED_AFTER_BACK = 2;
    private static final float NANOSECONDS = 1e9f;

    // Whether the library was told of a pause and not yet of the resume. The
    // library lives as long as the process, longer than an activity: a
    // renderer made for a new activity resumes what an earlier one paused.
    private static final AtomicBoolean libraryInBackground = new AtomicBoolean();

    private final GameFolders folders;
    private final EndListener endListener;
    private boolean foldersGiven;
    // This renderer has called nativeInit: the library serves its thread.
    private boolean started;
    private boolean activityPaused;
    private boolean ended;
    private long lastFrameNanos;
    private int framesToWatchForTheEnd;

    GameRenderer(GameFolders folders, EndListener endListener) {
        this.folders = folders;
        this.endListener = endListener;
    }

    /** The folder the game's pictures, sounds and font are read from; call before {@link #nativeInit}. */
    public native void nativeSetAssetFolder(String folder);

    /**
     * The folder the stored settings live in (the application's own files
     * folder on a phone); call before {@link #nativeInit}. Without it they are
     * kept in memory only.
     */
    public native void nativeSetDataFolder(String folder);

    /** The drawing surface exists (width x height pixels): the first call starts the game, later calls change nothing. */
    public native void nativeInit(int width, int height);

    /** One frame of the given length: schedules, actions and scene changes advance. */
    public native void nativeFrame(float seconds);

    public native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    public native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The device's back key. */
    public native void nativeBackKey();

    /** The application goes to the background. */
    public native void nativePause();

    /** The application comes back. */
    public native void nativeResume();

    /** The name of the scene on screen, or null when there is none (before the start, after the end). */
    public native String nativeRunningScene();

    /** The scene on screen as JSON: its name, the time, the window size and every node. */
    public native String nativeSceneDump();

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        // A renderer gives the folders once, before its first nativeInit;
        // a new renderer (the activity was made anew) gives them again, which
        // also tells the library that its rendering thread is this one.
        if (foldersGiven) return;
        folders.installAssets();
        nativeSetAssetFolder(folders.assetFolder().getPath());
        nativeSetDataFolder(folders.dataFolder().getPath());
        foldersGiven = true;
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        // Every new surface is announced; the library starts the game on the
        // first and remakes its GL objects on later ones if the context was lost.
        nativeInit(width, height);
        started = true;
        lastFrameNanos = 0;
        if (!activityPaused && libraryInBackground.getAndSet(false)) nativeResume();
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        // Frames that come while the game is in the background (before its
        // resume has run) change nothing.
        if (!started || activityPaused || ended) return;
        long now = System.nanoTime();
        // The first frame after the start or a stay in the background takes no
        // time: the time away must never count.
        float seconds = lastFrameNanos == 0 ? 0f : (now - lastFrameNanos) / NANOSECONDS;
        lastFrameNanos = now;
        nativeFrame(seconds);
        watchForTheEnd();
    }

    /** The activity went to the background: frames stop, the game is told once. */
    void pause() {
        activityPaused = true;
        if (started && !libraryInBackground.getAndSet(true)) nativePause();
    }

    /**
     * The activity came back: the game is told once, and the clock starts
     * afresh. A renderer that has not started yet tells it after its nativeInit.
     */
    void resume() {
        activityPaused = false;
        lastFrameNanos = 0;
        if (started && libraryInBackground.getAndSet(false)) nativeResume();
    }

    /** What a touch event did to its fingers. */
    enum TouchPhase { BEGAN, MOVED, ENDED, CANCELLED }

    /** Touches reach the game once it has started here; before, there is nothing to touch. */
    void touches(TouchPhase phase, Touches touches) {
        if (!started || ended) return;
        switch (phase) {
            case BEGAN:
                nativeTouchesBegan(touches.ids, touches.xs, touches.ys);
                break;
            case MOVED:
                nativeTouchesMoved(touches.ids, touches.xs, touches.ys);
                break;
            case ENDED:
                nativeTouchesEnded(touches.ids, touches.xs, touches.ys);
                break;
            case CANCELLED:
                nativeTouchesCancelled(touches.ids, touches.xs, touches.ys);
                break;
        }
    }

    void backKey() {
        if (!started || ended) return;
        nativeBackKey();
        framesToWatchForTheEnd = FRAMES_WATCHED_AFTER_BACK;
    }

    // Asking for the scene's name makes a string, so it is asked only on the
    // few frames after a back key, the one way the game ends.
    private void watchForTheEnd() {
        if (framesToWatchForTheEnd == 0) return;
        --framesToWatchForTheEnd;
        if (nativeRunningScene() != null) return;
        ended = true;
        framesToWatchForTheEnd = 0;
        endListener.gameEnded();
    }
}
