package org.tidyrooms.host;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Build;
import android.util.Log;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * The two folders the native library is given, both inside the application's
 * own files folder:
 *   - the asset folder: the game's pictures, sounds, particle definitions and
 *     font, packed into the application under "game/" and copied out on the
 *     first start and after every update of the application, so the library
 *     and the players read plain files;
 *   - the data folder: the files folder itself, where the stored settings live.
 * A failed copy is logged; the game then starts with what it has (a missing
 * picture is drawn as a placeholder, a missing sound is silent) and the copy
 * is tried again at the next start.
 */
final class GameFolders {
    private static final String TAG = "tidyrooms";
    // Where the build packs the game's files among the application's assets.
    private static final String PACKED_FOLDER = "game";
    private static final String INSTALLED_FOLDER = "assets";
    // Written last: its content says which installation of the application the copy came from.
    private static final String STAMP_FILE = "assets.installed";
    private static final int MAX_DEPTH = 8;
    private static final int BUFFER_BYTES = 64 * 1024;
    private static final int MAX_STAMP_BYTES = 64;

    private final AssetManager packed;
    private final PackageManager packages;
    private final String packageName;
    private final File filesFolder;

    GameFolders(Context context) {
        packed = context.getAssets();
        packages = context.getPackageManager();
        packageName = context.getPackageName();
        filesFolder = context.getFilesDir();
    }

    File assetFolder() {
        return new File(filesFolder, INSTALLED_FOLDER);
    }

    File dataFolder() {
        return filesFolder;
    }

    /** Copies the packed assets out unless this installation's copy is already there. */
    void installAssets() {
        String wanted = installationStamp();
        File stampFile = new File(filesFolder, STAMP_FILE);
        if (wanted.equals(readStamp(stampFile))) return;
        File target = assetFolder();
        try {
            deleteTree(target, 0);
            copyTree(PACKED_FOLDER, target, 0);
            try (OutputStream out = new FileOutputStream(stampFile)) {
                out.write(wanted.getBytes(StandardCharsets.UTF_8));
            }
            Log.i(TAG, "assets copied to " + target);
        } catch (IOException e) {
            Log.w(TAG, "assets could not be copied to " + target + "; the game goes on with what is there", e);
        }
    }

    // The time the application was installed or last updated: a new one means new assets.
    private String installationStamp() {
        try {
            if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) {
                return Long.toString(packages.getPackageInfo(packageName, PackageManager.PackageInfoFlags.of(0)).lastUpdateTime);
            }
            return Long.toString(legacyPackageInfoTime());
        } catch (PackageManager.NameNotFoundException e) {
            // Cannot happen for the application's own package; copy every time rather than never.
            Log.w(TAG, "the application's own package is unknown; assets are copied anew", e);
            return "unknown " + System.nanoTime();
        }
    }

    @SuppressWarnings("deprecation")
    private long legacyPackageInfoTime() throws PackageManager.NameNotFoundException {
        return packages.getPackageInfo(packageName, 0).lastUpdateTime;
    }

    // The stamp of the copy that is there, or "" when there is none (a stamp is a few digits).
    private static String readStamp(File stampFile) {
        byte[] bytes = new byte[MAX_STAMP_BYTES];
        int length = 0;
        try (InputStream in = new FileInputStream(stampFile)) {
            int read;
            while (length < bytes.length && (read = in.read(bytes, length, bytes.length - length)) > 0) length += read;
        } catch (IOException e) {
            return "";
        }
        return new String(bytes, 0, length, StandardCharsets.UTF_8);
    }

    // A packed entry with entries of its own is a folder; one without is a file.
    private void copyTree(String from, File to, int depth) throws IOException {
        if (depth > MAX_DEPTH) throw new IOException("packed assets nested deeper than " + MAX_DEPTH + " at " + from);
        String[] names = packed.list(from);
        if (names == null) names = new String[0];
        if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
        for (String name : names) {
            String child = from + "/" + name;
            String[] grandchildren = packed.list(child);
            if (grandchildren != null && grandchildren.length > 0) {
                copyTree(child, new File(to, name), depth + 1);
            } else {
                copyFile(child, new File(to, name));
            }
        }
    }

    private void copyFile(String from, File to) throws IOException {
        byte[] buffer = new byte[BUFFER_BYTES];
        try (InputStream in = packed.open(from); OutputStream out = new FileOutputStream(to)) {
            for (int read = in.read(buffer); read >= 0; read = in.read(buffer)) out.write(buffer, 0, read);
        }
    }

    private static void deleteTree(File file, int depth) throws IOException {
        if (!file.exists()) return;
        if (depth > MAX_DEPTH) throw new IOException("an old asset folder nested deeper than " + MAX_DEPTH + " at " + file);
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child, depth + 1);
        }
        if (!file.delete()) throw new IOException("cannot remove " + file);
    }
}
