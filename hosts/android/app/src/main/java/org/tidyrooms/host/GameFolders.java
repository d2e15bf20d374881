package org.tidyrooms.host;

import android.content.Context;
import android.util.Log;
import java.io.File;
import java.io.IOException;

/**
 * The folder the native library keeps the stored settings in (the files
 * folder, which is backed up), and the removal of the asset copies that
 * earlier versions of the application made. The game now reads its assets
 * where the application carries them; a copy an update leaves behind would
 * only take the phone's storage twice.
 *
 * Earlier versions copied the packed folder to no_backup/assets (with a
 * staging folder, a retired folder and a stamp beside it) and, before that,
 * to files/assets. Those copies nested folders at most {@link #COPY_DEPTH}
 * deep under the copy, so their files lie one level deeper; the removal goes
 * that deep and no deeper, and leaves, logged, whatever lies beyond.
 *
 * {@link #removeEarlierCopies()} reads and deletes files for a while: it runs
 * on a background thread, never on the interface or the rendering thread.
 */
final class GameFolders {
    private static final String TAG = "tidyrooms";
    // The folders and files the earlier copies were made of.
    private static final String[] EARLIER_COPIES = {"assets", "assets.partial", "assets.old", "assets.installed"};
    // How deep the earlier copies nested their folders under the copy.
    static final int COPY_DEPTH = 8;
    // A copy's files lie one level below its deepest folder.
    private static final int DEEPEST_ENTRY = COPY_DEPTH + 1;
    private static final int MOST_ENTRIES = 20_000;

    private final File dataFolder;
    private final File noBackupFolder;
    private int entriesSeen;

    GameFolders(Context context) {
        this(context.getFilesDir(), context.getNoBackupFilesDir());
    }

    GameFolders(File dataFolder, File noBackupFolder) {
        this.dataFolder = dataFolder;
        this.noBackupFolder = noBackupFolder;
    }

    File dataFolder() {
        return dataFolder;
    }

    /** Removes what earlier versions copied out; returns whether nothing of it is left. */
    boolean removeEarlierCopies() {
        boolean clean = true;
        entriesSeen = 0;
        for (File folder : new File[] {noBackupFolder, dataFolder}) {
            if (folder == null) continue;
            for (String name : EARLIER_COPIES) {
                File copy = new File(folder, name);
                if (!copy.exists()) continue;
                try {
                    deleteTree(copy, 0);
                    Log.i(TAG, "removed " + copy + ", a copy of the assets an earlier version made");
                } catch (IOException e) {
                    Log.w(TAG, "cannot remove " + copy + " whole", e);
                    clean = false;
                }
            }
        }
        return clean;
    }

    private void deleteTree(File file, int depth) throws IOException {
        if (++entriesSeen > MOST_ENTRIES) throw new IOException("more than " + MOST_ENTRIES + " entries");
        File[] children = file.isDirectory() ? file.listFiles() : null;
        if (children != null && children.length > 0) {
            if (depth >= DEEPEST_ENTRY) throw new IOException("a folder nested deeper than a copy's at " + file);
            for (File child : children) deleteTree(child, depth + 1);
        }
        if (!file.delete()) throw new IOException("cannot remove " + file);
    }
}
