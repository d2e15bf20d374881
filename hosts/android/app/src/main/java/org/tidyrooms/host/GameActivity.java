package org.tidyrooms.host;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.graphics.Rect;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.util.Log;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.widget.TextView;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import java.lang.ref.WeakReference;
import java.security.SecureRandom;
import java.util.List;
import java.util.Random;

/**
 * The game's one activity: full screen in landscape, showing the game's
 * surface ({@link GameView}). It hands the back key, pause and resume to the
 * rendering thread, the safe area of the display to the renderer, and
 * receives the game's host commands through the static
 * {@link #openURL(String)}, which the native library calls. Every way out of
 * the game ("more", "share") stands behind the {@link GrownUpGate}.
 *
 * When the game ends (the back key on the main menu) the activity finishes;
 * the process may live on, and the library starts the game anew for the
 * next activity.
 */
public final class GameActivity extends Activity implements GameRenderer.EndListener {
    private static final String TAG = "tidyrooms";
    private static final String MORE = "more";
    private static final String SHARE = "share";
    private static final String LIBRARY = "tidyrooms";

    // The activity on screen, for the static openURL; the library knows no instance.
    private static volatile WeakReference<GameActivity> onScreen = new WeakReference<>(null);

    private final Random gateQuestions = new SecureRandom();
    private GameRenderer renderer;
    private GameView view;
    private OnBackInvokedCallback backCallback;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (!loadLibrary()) return;
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        useTheWholeScreen();
        GameAudio.attach(getApplicationContext());
        GameAudio.preloadEffects(GameRenderer.PACKED_FOLDER);
        GameFolders folders = new GameFolders(getApplicationContext());
        new Thread(folders::removeEarlierCopies, "tidyrooms-old-copies").start();
        renderer = new GameRenderer(getAssets(), folders.dataFolder(), this);
        view = new GameView(this, renderer);
        setContentView(view);
        // The renderer starts the game only on a surface that fills the window.
        getWindow().getDecorView().addOnLayoutChangeListener(
            (decor, left, top, right, bottom, oldLeft, oldTop, oldRight, oldBottom) ->
                renderer.windowSized(right - left, bottom - top));
        view.setOnApplyWindowInsetsListener((surface, insets) -> {
            safeAreaFrom(insets);
            return insets;
        });
        view.addOnLayoutChangeListener((surface, left, top, right, bottom, oldLeft, oldTop, oldRight, oldBottom) ->
            safeAreaFrom(Build.VERSION.SDK_INT >= Build.VERSION_CODES.M ? surface.getRootWindowInsets() : null));
        onScreen = new WeakReference<>(this);
        if (BackRule.usesBackCallback(Build.VERSION.SDK_INT)) {
            backCallback = this::backKey;
            getOnBackInvokedDispatcher().registerOnBackInvokedCallback(OnBackInvokedDispatcher.PRIORITY_DEFAULT, backCallback);
        }
    }

    // A library that cannot be loaded (a device whose processor the package
    // has no library for, a damaged installation) gets a message, not a crash.
    private boolean loadLibrary() {
        try {
            System.loadLibrary(LIBRARY);
            return true;
        } catch (UnsatisfiedLinkError | SecurityException e) {
            Log.e(TAG, "lib" + LIBRARY + ".so cannot be loaded; the game cannot start", e);
            TextView message = new TextView(this);
            message.setText(getString(R.string.library_missing));
            setContentView(message);
            return false;
        }
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view == null) return;
        hideSystemBars();
        // Queued first: the resume runs on the rendering thread before its next frame.
        view.queueEvent(renderer::resume);
        view.onResume();
    }

    @Override
    protected void onPause() {
        if (view != null) {
            view.queueEvent(renderer::pause);
            view.onPause();
        }
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (backCallback != null) getOnBackInvokedDispatcher().unregisterOnBackInvokedCallback(backCallback);
        if (onScreen.get() == this) onScreen = new WeakReference<>(null);
        super.onDestroy();
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // A dialog or the share sheet brings the system bars back.
        if (hasFocus && view != null) hideSystemBars();
    }

    /** The back key's rule by API level: {@link BackRule}. */
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        if (view != null && BackRule.keyReachesGame(Build.VERSION.SDK_INT, keyCode, event.getRepeatCount())) backKey();
        return true;
    }

    @Override
    public void gameEnded() {
        runOnUiThread(this::finish);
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
        if (command.equals(MORE) || command.equals(SHARE)) {
            activity.runOnUiThread(() -> activity.carryOut(command, null));
            return;
        }
        // The advertisement's rules ask which screen the request came from:
        // the screen that sends it is on screen from the next frame on.
        activity.renderer.whenSceneSettles(
            scene -> activity.runOnUiThread(() -> activity.carryOut(command, scene)));
    }

    private void carryOut(String command, String scene) {
        switch (command) {
            case MORE:
                GrownUpGate.ask(this, gateQuestions, this::gateShown, this::openStorePage);
                break;
            case SHARE:
                GrownUpGate.ask(this, gateQuestions, this::gateShown, this::openShareSheet);
                break;
            default:
                Log.i(TAG, "advertisement request: " + command);
                Advertisements.request(this, command, scene);
                break;
        }
    }

    private void gateShown(boolean shown) {
        view.queueEvent(() -> renderer.gateShown(shown));
    }

    // The studio's page in the store application, not a web site.
    private void openStorePage() {
        start(new Intent(Intent.ACTION_VIEW, Uri.parse(getString(R.string.studio_store_page))), MORE);
    }

    private void openShareSheet() {
        Intent text = new Intent(Intent.ACTION_SEND).setType("text/plain")
            .putExtra(Intent.EXTRA_TEXT, getString(R.string.share_text));
        start(Intent.createChooser(text, getString(R.string.share_title)), SHARE);
    }

    private void start(Intent intent, String command) {
        try {
            startActivity(intent);
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "host command \"" + command + "\": nothing on this device can show it", e);
        }
    }

    private void backKey() {
        view.queueEvent(renderer::backKey);
    }

    // The safe area for the renderer, and the play area's side edges kept
    // from the back gesture (API 29 on), each time the insets or the size change.
    private void safeAreaFrom(WindowInsets insets) {
        int width = view.getWidth();
        int height = view.getHeight();
        if (width <= 0 || height <= 0) return;
        SafeArea.Area area = SafeArea.of(width, height, insets);
        renderer.safeAreaChanged(area);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q) {
            List<Rect> kept = SafeArea.gestureExclusions(area, getResources().getDisplayMetrics().density);
            view.setSystemGestureExclusionRects(kept);
        }
    }

    // The game's surface takes the whole window, under the system bars and
    // into a display cutout's short edges, so that its size does not change
    // when the bars come and go; the safe area keeps the game clear of the cutout.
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
