package android.content.res;

import java.io.Closeable;
import java.io.FileDescriptor;
import java.io.FileInputStream;
import java.io.IOException;
import java.util.Map;
import java.util.WeakHashMap;

/**
 * Behaves: a file of the stand-in AssetManager's folder, open, from offset 0
 * for its whole length (an uncompressed packed file); it remembers the
 * packed name it was opened by, for the players' stand-ins to report.
 */
public final class AssetFileDescriptor implements Closeable {
    private static final Map<FileDescriptor, String> names = new WeakHashMap<>();

    private final FileInputStream in;
    private final long length;
    private final String name;
    private boolean closed;

    AssetFileDescriptor(FileInputStream in, long length, String name) throws IOException {
        this.in = in;
        this.length = length;
        this.name = name;
        synchronized (names) {
            names.put(in.getFD(), name);
        }
    }

    public FileDescriptor getFileDescriptor() {
        try {
            return in.getFD();
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
    }

    public long getStartOffset() { return 0; }
    public long getLength() { return length; }

    @Override
    public synchronized void close() throws IOException {
        closed = true;
        in.close();
    }

    // What the checks read; not in the SDK.
    public String standInName() { return name; }
    public synchronized boolean standInClosed() { return closed; }

    /** The packed name a descriptor was opened by, or null. */
    public static String standInNameOf(FileDescriptor fd) {
        synchronized (names) {
            return names.get(fd);
        }
    }
}
