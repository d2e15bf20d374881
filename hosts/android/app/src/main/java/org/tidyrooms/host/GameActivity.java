package org.tidyrooms.host;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import java.lang.ref.WeakReference;

/**
 * The game's one activity: full screen in landscape, showing the game's
 * surface ({@link GameView}). It hands the back key, pause and resume to the
 * rendering thread, and receives the game's host commands through the static
 * {@link #openURL(String)}, which the native library calls.
 *
 * When the game ends (the back key on the main menu) the activity finishes
 * and the process ends with it, so that the next start begins anew, as the
 * game expects of a new process.
 */
public final class GameActivity extends Activity implements GameRenderer.EndListener {
    private static final String TAG = "tidyrooms";
    private static final String MORE = "more";
    private static final String SHARE = "share";

    // The activity on screen, for the static openURL; the library knows no instance.
    private static volatile WeakReference<GameActivity> onScreen = new WeakReference<>(null);

    private GameRenderer renderer;
    private GameView view;
    private OnBackInvokedCallback backCallback;
    private boolean ended;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        useTheWholeScreen();
        GameAudio.attach(getApplicationContext());
        GameFolders folders = new GameFolders(getApplicationContext());
        renderer = new GameRenderer(folders, AssetInstall.start(folders), this);
        view = new GameView(this, renderer);
        setContentView(view);
        // The renderer starts the game only on a surface that fills the window.
        getWindow().getDecorView().addOnLayoutChangeListener(
            (decor, left, top, right, bottom, oldLeft, oldTop, oldRight, oldBottom) ->
                renderer.windowSized(right - left, bottom - top));
        onScreen = new WeakReference<>(this);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) {
            backCallback = this::backKey;
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, backCallback);
        }
    }

    @Override
    protected void onResume() {
        super.onResume();
        hideSystemBars();
        // Queued first: the resume runs on the rendering thread before its next frame.
        view.queueEvent(renderer::resume);
        view.onResume();
    }

    @Override
    protected void onPause() {
        view.queueEvent(renderer::pause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (backCallback != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
        if (onScreen.get() == this) onScreen = new WeakReference<>(null);
        super.onDestroy();
        if (ended) System.exit(0);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // A dialog or the share sheet brings the system bars back.
        if (hasFocus) hideSystemBars();
    }

    /** Before API 33 the back key arrives as a key; from API 33 on as a back callback. */
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        if (event.getRepeatCount() == 0) backKey();
        return true;
    }

    @Override
    public void gameEnded() {
        runOnUiThread(() -> {
            ended = true;
            finishAndRemoveTask();
        });
    }

    /**
     * A host command of the game, called by the native library on its
     * rendering thread: "more", "share", or else the advertisement request
     * (the ad-unit identifier). It is carried out on the interface thread.
     */
    public static void openURL(String command) {
        if (command == null || command.isEmpty()) {
            Log.w(TAG, "an empty host command; ignored");
            return;
        }
        GameActivity activity = onScreen.get();
        if (activity == null) {
            Log.w(TAG, "host command \"" + command + "\" with no activity on screen; ignored");
            return;
        }
        activity.runOnUiThread(() -> activity.carryOut(command));
    }

    private void carryOut(String command) {
        try {
            switch (command) {
                case MORE:
                    startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(getString(R.string.more_page_url))));
                    break;
                case SHARE:
                    Intent text = new Intent(Intent.ACTION_SEND).setType("text/plain")
                        .putExtra(Intent.EXTRA_TEXT, getString(R.string.share_text));
                    startActivity(Intent.createChooser(text, getString(R.string.share_title)));
                    break;
                default:
                    Log.i(TAG, "advertisement request: " + command);
                    Advertisements.show(this, command);
                    break;
            }
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "host command \"" + command + "\": nothing on this device can show it", e);
        }
    }

    private void backKey() {
        view.queueEvent(renderer::backKey);
    }

    // The game's surface takes the whole window, under the system bars and
    // into a display cutout's short edges, so that its size does not change
    // when the bars come and go.
    private void useTheWholeScreen() {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) getWindow().setDecorFitsSystemWindows(false);
    }

    private void hideSystemBars() {
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.R) {
            WindowInsetsController controller = getWindow().getInsetsController();
            if (controller == null) return;
            controller.hide(WindowInsets.Type.systemBars());
            controller.setSystemBarsBehavior(WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            hideSystemBarsBeforeApi30();
        }
    }

    @SuppressWarnings("deprecation")
    private void hideSystemBarsBeforeApi30() {
        getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
            | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
            | View.SYSTEM_UI_FLAG_LAYOUT_STABLE | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN
            | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION);
    }
}
