package org.tidyrooms.host;

import android.opengl.GLES20;
import android.opengl.GLSurfaceView;
import android.util.Log;
import java.util.concurrent.Future;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer of the game's surface and the native library's entry points.
 * Everything here runs on the surface's rendering thread: the surface
 * callbacks, and the touches, back key, pause and resume that {@link GameView}
 * and {@link GameActivity} hand over with queueEvent. The library serves its
 * entries on that one thread.
 *
 * The game starts (the folders handed over, then the first nativeInit) once
 * the asset copy is done and a surface the game can be laid out for is
 * there ({@link StartGate}); until then every frame only clears the surface,
 * so the interface thread, which waits for the rendering thread's frames,
 * never waits for the disk.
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
    // Whether any renderer of this process has started the game: its size is
    // fixed then, and a later renderer's surfaces are announced at once.
    private static final AtomicBoolean gameStarted = new AtomicBoolean();
    private static final String TAG = "tidyrooms";

    private final GameFolders folders;
    private final Future<Boolean> assetCopy;
    private final EndListener endListener;
    private final StartGate startGate = new StartGate();
    // The window's size (width in the high half, height in the low), set on
    // the interface thread as the window is laid out.
    private final AtomicLong windowSize = new AtomicLong();
    private int surfaceWidth;
    private int surfaceHeight;
    private boolean foldersGiven;
    // This renderer has called nativeInit: the library serves its thread.
    private boolean started;
    private boolean activityPaused;
    private boolean ended;
    private long lastFrameNanos;
    private int framesToWatchForTheEnd;

    GameRenderer(GameFolders folders, Future<Boolean> assetCopy, EndListener endListener) {
        this.folders = folders;
        this.assetCopy = assetCopy;
        this.endListener = endListener;
    }

    /** The window's size in pixels; called on the interface thread whenever it is laid out. */
    void windowSized(int width, int height) {
        windowSize.set(((long) width << 32) | (height & 0xffffffffL));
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
        // Nothing to make here: the library makes its GL objects in nativeInit.
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        // Once started, every new surface is announced; the library remakes
        // its GL objects on it if the context was lost, and shows the game
        // scaled to fit it.
        if (started) {
            nativeInit(width, height);
            lastFrameNanos = 0;
        } else {
            startWhenReady();
        }
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        if (!started) startWhenReady();
        if (!started) {
            GLES20.glClearColor(0f, 0f, 0f, 1f);
            GLES20.glClear(GLES20.GL_COLOR_BUFFER_BIT);
            return;
        }
        // Frames that come while the game is in the background (before its
        // resume has run) change nothing.
        if (activityPaused || ended) return;
        long now = System.nanoTime();
        // The first frame after the start or a stay in the background takes no
        // time: the time away must never count.
        float seconds = lastFrameNanos == 0 ? 0f : (now - lastFrameNanos) / NANOSECONDS;
        lastFrameNanos = now;
        nativeFrame(seconds);
        watchForTheEnd();
    }

    // The folders are given once the copy is done (whole or failed, the asset
    // folder is never a copy in part); the first nativeInit of the process
    // waits for a surface the game can be laid out for.
    private void startWhenReady() {
        if (activityPaused || !assetCopy.isDone()) return;
        if (!foldersGiven) {
            // A renderer gives the folders once, before its first nativeInit;
            // a new renderer (the activity was made anew) gives them again,
            // which also tells the library that its rendering thread is this one.
            nativeSetAssetFolder(folders.assetFolder().getPath());
            nativeSetDataFolder(folders.dataFolder().getPath());
            foldersGiven = true;
        }
        if (!gameStarted.get()) {
            long window = windowSize.get();
            int windowWidth = (int) (window >>> 32);
            int windowHeight = (int) window;
            if (!startGate.mayStart(surfaceWidth, surfaceHeight, windowWidth, windowHeight, System.nanoTime())) return;
            if (startGate.waitedOut(surfaceWidth, surfaceHeight, windowWidth, windowHeight)) {
                Log.w(TAG, "no landscape surface filled the window (" + windowWidth + " x " + windowHeight
                    + "); the game starts on " + surfaceWidth + " x " + surfaceHeight);
            }
        } else if (surfaceWidth <= 0 || surfaceHeight <= 0) {
            return;
        }
        nativeInit(surfaceWidth, surfaceHeight);
        gameStarted.set(true);
        started = true;
        lastFrameNanos = 0;
        if (libraryInBackground.getAndSet(false)) nativeResume();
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

    /** Touches reach the game once it has started here; before, there is nothing to touch. */
    void touches(Touches.Phase phase, Touches touches) {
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
