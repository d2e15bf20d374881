package org.tidyrooms.host;

import android.content.res.AssetManager;

/**
 * The native library's entries the renderer calls: {@link GameRenderer}'s
 * native methods, which implement them; the checks put a recording library
 * in their place.
 */
interface GameLibrary {
    void nativeSetAssetManager(AssetManager assets, String folder);

    void nativeSetDataFolder(String folder);

    void nativeSetSafeArea(int left, int top, int width, int height);

    void nativeUseWindowShape(boolean keep);

    void nativeInit(int width, int height);

    void nativeFrame(float seconds);

    void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);

    void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);

    void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);

    void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);

    void nativeBackKey();

    void nativePause();

    void nativeResume();

    String nativeRunningScene();
}
