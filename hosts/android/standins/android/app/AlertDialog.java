package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;

/**
 * Behaves as far as the host uses it: a dialog with a title, a message, a
 * view and two buttons; a button's press calls its listener and dismisses
 * the dialog, as a cancel (the back key, a touch outside) does without a
 * listener, and the dismiss listener hears of each once. The dialog shown
 * last is kept for the checks.
 */
public class AlertDialog implements DialogInterface {
    public static class Builder {
        private final AlertDialog dialog = new AlertDialog();

        public Builder(Context context) {}
        public Builder setTitle(CharSequence title) { dialog.title = title; return this; }
        public Builder setMessage(CharSequence message) { dialog.message = message; return this; }
        public Builder setView(View view) { dialog.view = view; return this; }
        public Builder setCancelable(boolean cancelable) { dialog.cancelable = cancelable; return this; }
        public Builder setPositiveButton(CharSequence text, OnClickListener listener) { dialog.positive = listener; return this; }
        public Builder setNegativeButton(CharSequence text, OnClickListener listener) { dialog.negative = listener; return this; }
        public Builder setOnDismissListener(OnDismissListener listener) { dialog.onDismiss = listener; return this; }
        public AlertDialog create() { return dialog; }
        public AlertDialog show() { dialog.show(); return dialog; }
    }

    private static AlertDialog lastShown;

    private CharSequence title;
    private CharSequence message;
    private View view;
    private boolean cancelable = true;
    private OnClickListener positive;
    private OnClickListener negative;
    private OnDismissListener onDismiss;
    private boolean showing;

    public void show() {
        showing = true;
        synchronized (AlertDialog.class) {
            lastShown = this;
        }
    }

    public boolean isShowing() { return showing; }

    @Override
    public void cancel() {
        if (cancelable) dismiss();
    }

    @Override
    public void dismiss() {
        if (!showing) return;
        showing = false;
        if (onDismiss != null) onDismiss.onDismiss(this);
    }

    // What the checks drive and read; not in the SDK.
    public static synchronized AlertDialog standInLastShown() { return lastShown; }
    public CharSequence standInTitle() { return title; }
    public CharSequence standInMessage() { return message; }
    public View standInView() { return view; }

    /** Presses a button (BUTTON_POSITIVE or BUTTON_NEGATIVE). */
    public void standInPress(int which) {
        OnClickListener listener = which == BUTTON_POSITIVE ? positive : negative;
        if (listener != null) listener.onClick(this, which);
        dismiss();
    }
}
