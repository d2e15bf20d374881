package android.opengl;

public class GLES20 {
    public static final int GL_COLOR_BUFFER_BIT = 0x00004000;

    // Behave: the renderer's checks draw frames before the start, which only clear.
    public static void glClearColor(float red, float green, float blue, float alpha) {}
    public static void glClear(int mask) {}
}
