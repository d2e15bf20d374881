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
 * The two folders the native library is given:
 *   - the asset folder: the game's pictures, sounds, particle definitions and
 *     font, packed into the application under "game/" and copied out on the
 *     first start and after every update of the application, so the library
 *     and the players read plain files. It lives in the no-backup files
 *     folder: the application carries these files anyway, and with real art
 *     and music they would pass the backup's quota and take the settings'
 *     backup down with them;
 *   - the data folder: the files folder, where the stored settings live, and
 *     which is backed up.
 *
 * The library never sees a copy in part. A copy is made in a staging folder
 * and put in place whole by a rename, and the stamp that says which
 * installation it came from is written last; a copy that fails (a full
 * disk, a runtime error) or is cut short (the process ends) leaves the last
 * complete copy, or an empty folder, and is made again at the next start.
 *
 * {@link #installAssets()} reads and writes files for a while: it runs on a
 * background thread ({@link AssetInstall}), never on the interface or the
 * rendering thread.
 */
final class GameFolders {
    /** Which installation of the application this is: a new one means new assets. */
    interface Installation {
        String stamp() throws IOException;
    }

    /** Opens a file for writing; the application's is FileOutputStream. */
    interface FileWriter {
        OutputStream open(File file) throws IOException;
    }

    private static final String TAG = "tidyrooms";
    // Where the build packs the game's files among the application's assets.
    private static final String PACKED_FOLDER = "game";
    private static final String INSTALLED_FOLDER = "assets";
    private static final String STAGING_FOLDER = "assets.partial";
    private static final String RETIRED_FOLDER = "assets.old";
    // Written last: its content says which installation the copy came from.
    private static final String STAMP_FILE = "assets.installed";
    private static final int MAX_DEPTH = 8;
    private static final int MAX_FILES = 10_000;
    private static final int BUFFER_BYTES = 64 * 1024;
    private static final int MAX_STAMP_BYTES = 64;

    private final AssetManager packed;
    private final File dataFolder;
    private final File installFolder;
    private final Installation installation;
    private final FileWriter writer;
    private int filesCopied;

    GameFolders(Context context) {
        this(context.getAssets(), context.getFilesDir(), context.getNoBackupFilesDir(),
             new PackageInstallation(context.getPackageManager(), context.getPackageName()), FileOutputStream::new);
    }

    GameFolders(AssetManager packed, File dataFolder, File installFolder, Installation installation, FileWriter writer) {
        this.packed = packed;
        this.dataFolder = dataFolder;
        this.installFolder = installFolder;
        this.installation = installation;
        this.writer = writer;
    }

    File assetFolder() {
        return new File(installFolder, INSTALLED_FOLDER);
    }

    File dataFolder() {
        return dataFolder;
    }

    /**
     * Copies the packed assets out unless this installation's copy is already
     * there. Returns whether the asset folder holds this installation's
     * complete copy; either way the asset folder exists afterwards.
     */
    boolean installAssets() {
        File target = assetFolder();
        File stampFile = new File(installFolder, STAMP_FILE);
        File staging = new File(installFolder, STAGING_FOLDER);
        try {
            String wanted = installation.stamp();
            if (wanted.equals(readStamp(stampFile)) && target.isDirectory()) return true;
            removeCopyOfEarlierVersions();
            if (!installFolder.isDirectory() && !installFolder.mkdirs()) throw new IOException("cannot make " + installFolder);
            // From here until the new stamp is written, no stamp claims a copy.
            if (!stampFile.delete() && stampFile.exists()) throw new IOException("cannot remove " + stampFile);
            deleteTree(staging, 0);
            filesCopied = 0;
            copyTree(PACKED_FOLDER, staging, 0);
            putInPlace(staging, target);
            writeFile(stampFile, wanted.getBytes(StandardCharsets.UTF_8));
            Log.i(TAG, "assets copied to " + target + " (" + filesCopied + " files)");
            return true;
        } catch (IOException | RuntimeException e) {
            Log.w(TAG, "assets could not be copied to " + target + "; the copy is made again at the next start", e);
            deleteQuietly(staging);
            if (!target.isDirectory() && !target.mkdirs()) Log.w(TAG, "cannot make the asset folder " + target);
            return false;
        }
    }

    // The new copy replaces the old one in two renames; between them (if the
    // process ends there) there is no copy, and no stamp, so the next start
    // copies again.
    private void putInPlace(File staging, File target) throws IOException {
        File retired = new File(installFolder, RETIRED_FOLDER);
        deleteTree(retired, 0);
        if (target.exists() && !target.renameTo(retired)) throw new IOException("cannot move " + target + " aside");
        if (!staging.renameTo(target)) throw new IOException("cannot rename " + staging + " to " + target);
        deleteQuietly(retired);
    }

    // Earlier versions of the application copied the assets into the files
    // folder, which is backed up: the copy and its stamp go from there.
    private void removeCopyOfEarlierVersions() throws IOException {
        if (dataFolder.equals(installFolder)) return;
        deleteTree(new File(dataFolder, INSTALLED_FOLDER), 0);
        File oldStamp = new File(dataFolder, STAMP_FILE);
        if (!oldStamp.delete() && oldStamp.exists()) throw new IOException("cannot remove " + oldStamp);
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
        if (++filesCopied > MAX_FILES) throw new IOException("more than " + MAX_FILES + " packed assets");
        byte[] buffer = new byte[BUFFER_BYTES];
        try (InputStream in = packed.open(from); OutputStream out = writer.open(to)) {
            for (int read = in.read(buffer); read >= 0; read = in.read(buffer)) out.write(buffer, 0, read);
        }
    }

    private void writeFile(File file, byte[] content) throws IOException {
        try (OutputStream out = writer.open(file)) {
            out.write(content);
        }
    }

    private static void deleteQuietly(File file) {
        try {
            deleteTree(file, 0);
        } catch (IOException e) {
            Log.w(TAG, "cannot remove " + file + "; it is removed at the next copy", e);
        }
    }

    private static void deleteTree(File file, int depth) throws IOException {
        if (!file.exists()) return;
        if (depth > MAX_DEPTH) throw new IOException("a folder nested deeper than " + MAX_DEPTH + " at " + file);
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child, depth + 1);
        }
        if (!file.delete()) throw new IOException("cannot remove " + file);
    }

    /** The time the application was installed or last updated. */
    private static final class PackageInstallation implements Installation {
        private final PackageManager packages;
        private final String packageName;

        PackageInstallation(PackageManager packages, String packageName) {
            this.packages = packages;
            this.packageName = packageName;
        }

        @Override
        public String stamp() {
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
    }
}
