package android.widget;

import android.content.Context;
import android.view.View;

/** Behaves: holds its text. */
public class TextView extends View {
    private CharSequence text = "";

    public TextView(Context context) { super(context); }
    public CharSequence getText() { return text; }
    public void setText(CharSequence text) { this.text = text; }
    public void setInputType(int type) {}
    public void setHint(CharSequence hint) {}
    public void setTextSize(float size) {}
    public void setPadding(int left, int top, int right, int bottom) {}
}
