package android.app;

import android.content.Context;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) { throw new UnsupportedOperationException("stand-in"); }
    protected void onResume() { throw new UnsupportedOperationException("stand-in"); }
    protected void onPause() { throw new UnsupportedOperationException("stand-in"); }
    protected void onDestroy() { throw new UnsupportedOperationException("stand-in"); }
    public void setContentView(View view) { throw new UnsupportedOperationException("stand-in"); }
    public Window getWindow() { throw new UnsupportedOperationException("stand-in"); }
    public final void runOnUiThread(Runnable action) { throw new UnsupportedOperationException("stand-in"); }
    public void finish() { throw new UnsupportedOperationException("stand-in"); }
    public void finishAndRemoveTask() { throw new UnsupportedOperationException("stand-in"); }
    public boolean onKeyDown(int keyCode, KeyEvent event) { throw new UnsupportedOperationException("stand-in"); }
    public void onWindowFocusChanged(boolean hasFocus) { throw new UnsupportedOperationException("stand-in"); }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { throw new UnsupportedOperationException("stand-in"); }
}
