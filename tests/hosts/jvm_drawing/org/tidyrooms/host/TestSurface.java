package org.tidyrooms.host;

/**
 * An off-screen OpenGL ES 2.0 surface made current on the calling thread, as
 * a phone's surface view makes one for its renderer thread. For the drawing
 * check only; the native helper library must be loaded first.
 */
final class TestSurface {
    private TestSurface() {}

    /** Makes the surface and its context current; null on success, else why there is none. */
    static native String make(int width, int height);

    /** Throws the context and surface away and makes new ones current, as a phone does after a lost surface. */
    static native boolean renew();

    /** The same with a surface of another size, as a phone turned on its side makes. */
    static native boolean renewSized(int width, int height);

    /** The context's pending GL error, 0 when there is none. */
    static native int glError();

    /** The surface's pixels, RGBA rows from the top. */
    static native byte[] pixels();

    static native void release();
}
