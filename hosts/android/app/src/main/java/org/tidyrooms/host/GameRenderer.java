package org.tidyrooms.host;

import android.content.res.AssetManager;
import android.opengl.GLES20;
import android.opengl.GLSurfaceView;
import android.util.Log;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The renderer of the game's surface and the native library's entry points.
 * Everything here runs on the surface's rendering thread: the surface
 * callbacks, and the touches, back key, pause, resume and the grown-up
 * gate's cover that {@link GameView} and {@link GameActivity} hand over with
 * queueEvent. The library serves its entries on that one thread.
 *
 * The interface thread waits for the rendering thread while a surface
 * changes (GLSurfaceView's surfaceChanged waits for onSurfaceChanged), so
 * onSurfaceChanged only notes the size; the library is handed its assets
 * and the surface on the next frame. The game reads its assets where the
 * application carries them (nativeSetAssetManager), so nothing is copied
 * before it starts; its first nativeInit waits for a surface the game can be
 * laid out for ({@link StartGate}).
 *
 * The native methods are the same, one for one, as those of the Java host
 * that checks the library in a plain Java VM (hosts/jvm); the CI compile of
 * this project compares the two. The library is loaded by
 * {@link GameActivity} before a renderer is made.
 */
public final class GameRenderer implements GLSurfaceView.Renderer, GameLibrary {
    /** Told on the rendering thread when the game has ended (the back key on the main menu). */
    interface EndListener {
        void gameEnded();
    }

    /** Where the build packs the game's files among the application's assets. */
    static final String PACKED_FOLDER = "game";

    // The back key on the main menu ends the game on one of the frames after it.
    private static final int FRAMES_WATCHED_AFTER_BACK = 2;
    private static final float NANOSECONDS = 1e9f;
    private static final String TAG = "tidyrooms";

    // Whether the library was told of a pause and not yet of the resume. The
    // library lives as long as the process, longer than an activity: a
    // renderer made for a new activity resumes what an earlier one paused.
    private static final AtomicBoolean libraryInBackground = new AtomicBoolean();
    // Whether a renderer of this process has started the game (and it has
    // not ended since): its size is fixed then, and a later renderer's
    // surfaces are announced at once.
    private static final AtomicBoolean gameStarted = new AtomicBoolean();

    // The game keeps its 4:3 shape on a screen of another shape (a 20:9
    // phone), the running screen's background dimmed around it; false
    // stretches it to the screen's shape instead.
    static final boolean KEEP_THE_GAMES_SHAPE = true;

    private final GameLibrary library;
    private final AssetManager assets;
    private final File dataFolder;
    private final EndListener endListener;
    private final StartGate startGate = new StartGate();
    // The window's size (width in the high half, height in the low), set on
    // the interface thread as the window is laid out.
    private final AtomicLong windowSize = new AtomicLong();
    // The safe area of the latest insets, set on the interface thread.
    private final AtomicReference<SafeArea.Area> safeArea = new AtomicReference<>();
    private SafeArea.Area safeAreaHanded;
    private int surfaceWidth;
    private int surfaceHeight;
    // A surface came (or changed) that the library has not been told of.
    private boolean surfaceToAnnounce;
    private boolean assetsGiven;
    // This renderer has called nativeInit: the library serves its thread.
    private boolean started;
    private boolean activityPaused;
    private boolean gateShown;
    private boolean ended;
    private long lastFrameNanos;
    private int framesToWatchForTheEnd;
    // Who waits for the scene a frame's host command was sent from (see
    // whenSceneSettles): asked during the frame that runs, and due after the next.
    private List<SceneListener> askedThisFrame = new ArrayList<>();
    private List<SceneListener> dueAfterThisFrame = new ArrayList<>();

    GameRenderer(AssetManager assets, File dataFolder, EndListener endListener) {
        this(null, assets, dataFolder, endListener);
    }

    /** With another library than this class's native methods (the checks). */
    GameRenderer(GameLibrary library, AssetManager assets, File dataFolder, EndListener endListener) {
        this.library = library != null ? library : this;
        this.assets = assets;
        this.dataFolder = dataFolder;
        this.endListener = endListener;
    }

    /** The window's size in pixels; called on the interface thread whenever it is laid out. */
    void windowSized(int width, int height) {
        windowSize.set(((long) width << 32) | (height & 0xffffffffL));
    }

    /** The safe area of the surface from the latest insets; called on the interface thread. */
    void safeAreaChanged(SafeArea.Area area) {
        safeArea.set(area);
    }

    /** The folder the game's pictures, sounds and font are read from; the Java host's way (hosts/jvm). */
    public native void nativeSetAssetFolder(String folder);

    /** The application's packed assets and the packed folder of the game's files; call before {@link #nativeInit}. */
    @Override
    public native void nativeSetAssetManager(AssetManager assets, String folder);

    /**
     * The folder the stored settings live in (the application's own files
     * folder on a phone); call before {@link #nativeInit}. Without it they are
     * kept in memory only.
     */
    @Override
    public native void nativeSetDataFolder(String folder);

    /** The part of the surface no cutout or rounded corner hides, in pixels from the top left. */
    @Override
    public native void nativeSetSafeArea(int left, int top, int width, int height);

    /** The shape the game's window starts in: its own 4:3 kept, or the surface's (fill); before the first nativeInit. */
    @Override
    public native void nativeUseWindowShape(boolean keep);

    /** The drawing surface exists (width x height pixels): the first call starts the game, later calls change nothing. */
    @Override
    public native void nativeInit(int width, int height);

    /** One frame of the given length: schedules, actions and scene changes advance. */
    @Override
    public native void nativeFrame(float seconds);

    @Override
    public native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    @Override
    public native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    @Override
    public native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    @Override
    public native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    /** The device's back key. */
    @Override
    public native void nativeBackKey();

    /** The application goes to the background. */
    @Override
    public native void nativePause();

    /** The application comes back. */
    @Override
    public native void nativeResume();

    /** The name of the scene on screen, or null when there is none (before the start, after the end). */
    @Override
    public native String nativeRunningScene();

    /** The scene on screen as JSON: its name, the time, the window size and every node. */
    public native String nativeSceneDump();

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        // Nothing to make here: the library makes its GL objects in nativeInit.
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        // The interface thread waits for this call: the library hears of the
        // surface on the next frame.
        surfaceWidth = width;
        surfaceHeight = height;
        surfaceToAnnounce = true;
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        if (surfaceToAnnounce || !started) announceSurface();
        if (!started) {
            GLES20.glClearColor(0f, 0f, 0f, 1f);
            GLES20.glClear(GLES20.GL_COLOR_BUFFER_BIT);
            return;
        }
        handSafeArea();
        // Frames that come while the game is in the background (before its
        // resume has run, or under the grown-up gate) change nothing.
        if (inBackground() || ended) return;
        long now = System.nanoTime();
        // The first frame after the start or a stay in the background takes no
        // time: the time away must never count.
        float seconds = lastFrameNanos == 0 ? 0f : (now - lastFrameNanos) / NANOSECONDS;
        lastFrameNanos = now;
        List<SceneListener> due = askedThisFrame;
        askedThisFrame = dueAfterThisFrame;
        library.nativeFrame(seconds);
        tellSettledScene(due);
        dueAfterThisFrame = due;
        watchForTheEnd();
    }

    // Once started, every new surface is announced; the library remakes its
    // GL objects on it if the context was lost and shows the game scaled to
    // fit. The first nativeInit of the process waits for a surface the game
    // can be laid out for.
    private void announceSurface() {
        if (started) {
            surfaceToAnnounce = false;
            library.nativeInit(surfaceWidth, surfaceHeight);
            lastFrameNanos = 0;
            return;
        }
        if (activityPaused || ended) return;
        if (!assetsGiven) {
            // A renderer gives the assets and the data folder once, before its
            // first nativeInit; a new renderer (the activity was made anew)
            // gives them again, which also tells the library that its
            // rendering thread is this one.
            library.nativeSetAssetManager(assets, PACKED_FOLDER);
            library.nativeSetDataFolder(dataFolder.getPath());
            assetsGiven = true;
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
        // Before the first start the safe area waits for the surface, and the
        // game's window is made within it, in the game's own shape.
        handSafeArea();
        library.nativeUseWindowShape(KEEP_THE_GAMES_SHAPE);
        surfaceToAnnounce = false;
        library.nativeInit(surfaceWidth, surfaceHeight);
        gameStarted.set(true);
        started = true;
        lastFrameNanos = 0;
        if (inBackground()) {
            if (!libraryInBackground.getAndSet(true)) library.nativePause();
        } else if (libraryInBackground.getAndSet(false)) {
            library.nativeResume();
        }
    }

    // The latest safe area, once, when it is for the surface there is.
    private void handSafeArea() {
        SafeArea.Area area = safeArea.get();
        if (area == null || area == safeAreaHanded || !area.isFor(surfaceWidth, surfaceHeight)) return;
        safeAreaHanded = area;
        library.nativeSetSafeArea(area.left, area.top, area.width, area.height);
    }

    private boolean inBackground() {
        return activityPaused || gateShown;
    }

    /** The activity went to the background: frames stop, the game is told once. */
    void pause() {
        activityPaused = true;
        toBackground();
    }

    /**
     * The activity came back: the game is told once, unless the grown-up
     * gate still covers it, and the clock starts afresh. A renderer that has
     * not started yet tells it after its nativeInit.
     */
    void resume() {
        activityPaused = false;
        toForeground();
    }

    /** The grown-up gate came over the game, or went: the game is in the background meanwhile. */
    void gateShown(boolean shown) {
        gateShown = shown;
        if (shown) {
            toBackground();
        } else {
            toForeground();
        }
    }

    private void toBackground() {
        if (started && !ended && !libraryInBackground.getAndSet(true)) library.nativePause();
    }

    private void toForeground() {
        if (inBackground()) return;
        lastFrameNanos = 0;
        if (started && !ended && libraryInBackground.getAndSet(false)) library.nativeResume();
    }

    /** Touches reach the game once it has started here; before, there is nothing to touch. */
    void touches(Touches.Phase phase, Touches touches) {
        if (!started || ended) return;
        switch (phase) {
            case BEGAN:
                library.nativeTouchesBegan(touches.ids, touches.xs, touches.ys);
                break;
            case MOVED:
                library.nativeTouchesMoved(touches.ids, touches.xs, touches.ys);
                break;
            case ENDED:
                library.nativeTouchesEnded(touches.ids, touches.xs, touches.ys);
                break;
            case CANCELLED:
                library.nativeTouchesCancelled(touches.ids, touches.xs, touches.ys);
                break;
        }
    }

    void backKey() {
        if (!started || ended || gateShown) return;
        library.nativeBackKey();
        framesToWatchForTheEnd = FRAMES_WATCHED_AFTER_BACK;
    }

    /** Hears the name of the scene on screen, or null when there is none. */
    interface SceneListener {
        void scene(String name);
    }

    /**
     * Tells `listener` the scene a host command sent within this frame came
     * from, once the next frame has run: a screen being built sends its
     * command before the game puts it on screen, which happens at the start
     * of the next frame (the level selection asks for its advertisement while
     * the level it was left from still runs). On the rendering thread.
     */
    void whenSceneSettles(SceneListener listener) {
        askedThisFrame.add(listener);
    }

    private void tellSettledScene(List<SceneListener> due) {
        if (due.isEmpty()) return;
        String scene = runningScene();
        for (SceneListener listener : due) listener.scene(scene);
        due.clear();
    }

    /** The scene on screen, for a host command the library sends from within a frame; on the rendering thread. */
    String runningScene() {
        return started && !ended ? library.nativeRunningScene() : null;
    }

    // Asking for the scene's name makes a string, so it is asked only on the
    // few frames after a back key, the one way the game ends. The library
    // starts the game anew for the next renderer of this process.
    private void watchForTheEnd() {
        if (framesToWatchForTheEnd == 0) return;
        --framesToWatchForTheEnd;
        if (library.nativeRunningScene() != null) return;
        ended = true;
        framesToWatchForTheEnd = 0;
        gameStarted.set(false);
        libraryInBackground.set(false);
        endListener.gameEnded();
    }

    /** Forgets what earlier renderers of this process did; only for the checks, which make many. */
    static void forgetTheProcess() {
        gameStarted.set(false);
        libraryInBackground.set(false);
    }
}
