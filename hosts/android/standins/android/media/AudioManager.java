package android.media;

/**
 * Behaves: grants the focus unless told not to, keeps who holds it, and
 * hands a focus change to the holder's listener on another thread, as the
 * system calls it on the application's main thread.
 */
public class AudioManager {
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK = -3;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public static final int AUDIOFOCUS_REQUEST_DELAYED = 2;
    public static final int STREAM_MUSIC = 3;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    private boolean grants = true;
    private boolean delays;
    private OnAudioFocusChangeListener holder;
    private int requests;
    private int abandons;

    public int requestAudioFocus(AudioFocusRequest request) {
        synchronized (this) {
            if (delays && request.acceptsDelayedFocusGain()) {
                ++requests;
                holder = request.listener();
                return AUDIOFOCUS_REQUEST_DELAYED;
            }
        }
        return request(request.listener());
    }

    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        return abandon(request.listener());
    }

    @Deprecated
    public int requestAudioFocus(OnAudioFocusChangeListener listener, int streamType, int durationHint) {
        return request(listener);
    }

    @Deprecated
    public int abandonAudioFocus(OnAudioFocusChangeListener listener) {
        return abandon(listener);
    }

    private synchronized int request(OnAudioFocusChangeListener listener) {
        ++requests;
        if (!grants) return AUDIOFOCUS_REQUEST_FAILED;
        holder = listener;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    private synchronized int abandon(OnAudioFocusChangeListener listener) {
        ++abandons;
        if (holder == listener) holder = null;
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    // What the checks drive and read; not in the SDK.
    public synchronized void standInGrants(boolean grants) { this.grants = grants; }
    /** Answers a request that accepts it with a delayed grant, told later by standInChange(AUDIOFOCUS_GAIN). */
    public synchronized void standInDelays(boolean delays) { this.delays = delays; }
    public synchronized boolean standInHeld() { return holder != null; }
    public synchronized int standInRequests() { return requests; }
    public synchronized int standInAbandons() { return abandons; }

    /** Tells the holder of the focus of a change, on another thread, and waits for it. */
    public void standInChange(int focusChange) throws InterruptedException {
        OnAudioFocusChangeListener listener;
        synchronized (this) {
            listener = holder;
            if (focusChange == AUDIOFOCUS_LOSS) holder = null;
        }
        if (listener == null) return;
        Thread main = new Thread(() -> listener.onAudioFocusChange(focusChange), "stand-in main");
        main.start();
        main.join();
    }
}
