package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;

/**
 * Behaves over a folder of the machine, as the SDK's over the application's
 * packed assets: list gives an entry's children (none for a file or a
 * missing entry), open reads a file, openFd opens one uncompressed.
 */
public final class AssetManager implements AutoCloseable {
    private final File root;
    private int opened;

    /** Not in the SDK, where only the system makes an AssetManager. */
    public AssetManager(File root) { this.root = root; }

    public String[] list(String path) throws IOException {
        String[] names = new File(root, path).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public InputStream open(String fileName) throws IOException {
        File file = new File(root, fileName);
        if (!file.isFile()) throw new FileNotFoundException(fileName);
        synchronized (this) {
            ++opened;
        }
        return new FileInputStream(file);
    }

    /**
     * As the SDK's: a file packed uncompressed opens as a descriptor; one the
     * build compressed (the check names it with standInCompressed) cannot.
     */
    public AssetFileDescriptor openFd(String fileName) throws IOException {
        File file = new File(root, fileName);
        if (!file.isFile()) throw new FileNotFoundException(fileName);
        synchronized (this) {
            if (compressed.contains(fileName)) {
                throw new FileNotFoundException("This file can not be opened as a file descriptor; it is probably compressed");
            }
            ++opened;
        }
        return new AssetFileDescriptor(new FileInputStream(file), file.length(), fileName);
    }

    @Override
    public void close() {}

    private final java.util.Set<String> compressed = new java.util.HashSet<>();

    /** Packs the file compressed; not in the SDK. */
    public synchronized void standInCompressed(String fileName) { compressed.add(fileName); }

    /** How many files were opened; not in the SDK. */
    public synchronized int standInOpened() { return opened; }
}
