package org.tidyrooms.host;

/**
 * The host's renderer: the native game library's entry points. A phone's
 * renderer calls them from its rendering thread. The folder entries and
 * {@link #nativeInit} make their calling thread the rendering thread (a host
 * re-made after its activity was re-created renders on a new thread); the
 * library refuses every other entry called from any other thread.
 *
 * Touches are given as three arrays of equal length (ids, x and y), in view
 * coordinates: pixels of the drawing surface, origin at the top left, y
 * growing downwards.
 */
public final class GameRenderer {
    private GameRenderer() {}

    /** Loads the native library from its path and returns the renderer that drives it. */
    public static GameRenderer load(String libraryPath) {
        System.load(libraryPath);
        return new GameRenderer();
    }

    /** The folder the game's pictures, sounds and font are read from; call before {@link #nativeInit}. */
    public native void nativeSetAssetFolder(String folder);

    /**
     * A phone's packed assets (an android.content.res.AssetManager, which a
     * desktop's VM has not: declared with Object) and the packed folder of
     * the game's files. A library built here has no asset manager to read
     * and says so.
     */
    public native void nativeSetAssetManager(Object assets, String folder);

    /** The part of the surface no cutout or rounded corner hides, in pixels from the top left. */
    public native void nativeSetSafeArea(int left, int top, int width, int height);

    /** The shape the game's window starts in: its own 4:3 kept, or the surface's (fill); before the first nativeInit. */
    public native void nativeUseWindowShape(boolean keep);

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
}
