package android.view;

import android.content.Context;

public class View {
    @Deprecated public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 0x00000002;
    @Deprecated public static final int SYSTEM_UI_FLAG_FULLSCREEN = 0x00000004;
    @Deprecated public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 0x00000100;
    @Deprecated public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 0x00000200;
    @Deprecated public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 0x00000400;
    @Deprecated public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 0x00001000;

    public interface OnLayoutChangeListener {
        void onLayoutChange(View v, int left, int top, int right, int bottom,
                            int oldLeft, int oldTop, int oldRight, int oldBottom);
    }

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    /** Behaves: a view of nothing, for the widgets the checks make. */
    public View(Context context) {}
    public int getWidth() { throw new UnsupportedOperationException("stand-in"); }
    public int getHeight() { throw new UnsupportedOperationException("stand-in"); }
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) { throw new UnsupportedOperationException("stand-in"); }
    /** From API 23 on. */
    public WindowInsets getRootWindowInsets() { throw new UnsupportedOperationException("stand-in"); }
    /** From API 29 on. */
    public void setSystemGestureExclusionRects(java.util.List<android.graphics.Rect> rects) { throw new UnsupportedOperationException("stand-in"); }
    public boolean onTouchEvent(MotionEvent event) { throw new UnsupportedOperationException("stand-in"); }
    public void addOnLayoutChangeListener(OnLayoutChangeListener listener) { throw new UnsupportedOperationException("stand-in"); }
    /** Deprecated from API 30 on, in favour of WindowInsetsController. */
    @Deprecated
    public void setSystemUiVisibility(int visibility) { throw new UnsupportedOperationException("stand-in"); }
}
