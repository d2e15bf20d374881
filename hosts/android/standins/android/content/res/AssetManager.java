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
 * missing entry), open reads a file.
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

    @Override
    public void close() {}

    /** How many files were opened; not in the SDK. */
    public synchronized int standInOpened() { return opened; }
}
