package android.opengl;

public class GLES20 {
    public static final int GL_COLOR_BUFFER_BIT = 0x00004000;

    public static void glClearColor(float red, float green, float blue, float alpha) { throw new UnsupportedOperationException("stand-in"); }
    public static void glClear(int mask) { throw new UnsupportedOperationException("stand-in"); }
}
