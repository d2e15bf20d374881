package android.widget;

import android.content.Context;

/** Behaves: text the check types in with setText. */
public class EditText extends TextView {
    public EditText(Context context) { super(context); }
}
