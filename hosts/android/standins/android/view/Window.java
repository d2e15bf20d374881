package android.view;

public abstract class Window {
    public void addFlags(int flags) { throw new UnsupportedOperationException("stand-in"); }
    public abstract View getDecorView();
    public WindowInsetsController getInsetsController() { throw new UnsupportedOperationException("stand-in"); }
    public final WindowManager.LayoutParams getAttributes() { throw new UnsupportedOperationException("stand-in"); }
    public void setAttributes(WindowManager.LayoutParams a) { throw new UnsupportedOperationException("stand-in"); }
    /** From API 30 on. */
    public void setDecorFitsSystemWindows(boolean decorFitsSystemWindows) { throw new UnsupportedOperationException("stand-in"); }
}
