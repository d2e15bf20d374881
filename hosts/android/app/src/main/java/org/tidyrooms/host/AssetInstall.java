package org.tidyrooms.host;

import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;

/**
 * The one copy of the assets a process makes, on a background thread of its
 * own, so that neither the interface thread nor the rendering thread waits
 * for the disk. An activity made anew (a configuration change) finds the copy
 * already running or done and waits for the same one; two copies never write
 * the same folders at once. A copy that failed is tried again by the next
 * activity that starts. When it is done the asset folder's short sounds are
 * loaded, so that an effect's first play is not late.
 */
final class AssetInstall {
    private static final ExecutorService copier = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "tidyrooms-assets");
        thread.setDaemon(true);
        return thread;
    });
    private static Future<Boolean> current;

    private AssetInstall() {}

    /** The copy for this process: the running or finished one, or a new one. */
    static synchronized Future<Boolean> start(GameFolders folders) {
        if (current != null && !failed(current)) return current;
        current = copier.submit(() -> {
            boolean complete = folders.installAssets();
            GameAudio.preloadEffects(folders.assetFolder());
            return complete;
        });
        return current;
    }

    private static boolean failed(Future<Boolean> copy) {
        if (!copy.isDone()) return false;
        try {
            return !copy.get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            return true;
        } catch (ExecutionException e) {
            return true;
        }
    }
}
