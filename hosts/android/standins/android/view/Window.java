package android.view;

public abstract class Window {
    public void addFlags(int flags) { throw new UnsupportedOperationException("stand-in"); }
    public abstract View getDecorView();
    public WindowInsetsController getInsetsController() { throw new UnsupportedOperationException("stand-in"); }
}
