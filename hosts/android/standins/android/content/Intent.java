package android.content;

import android.net.Uri;

public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";

    public Intent(String action) { throw new UnsupportedOperationException("stand-in"); }
    public Intent(String action, Uri uri) { throw new UnsupportedOperationException("stand-in"); }
    public Intent setType(String type) { throw new UnsupportedOperationException("stand-in"); }
    public Intent putExtra(String name, String value) { throw new UnsupportedOperationException("stand-in"); }
    public static Intent createChooser(Intent target, CharSequence title) { throw new UnsupportedOperationException("stand-in"); }
}
