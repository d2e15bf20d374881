package android.util;

import java.util.ArrayList;
import java.util.List;

/** Behaves: writes each line to standard error and keeps it for the checks. */
public final class Log {
    private static final List<String> lines = new ArrayList<>();

    private Log() {}

    public static int i(String tag, String msg) { return keep("I", tag, msg, null); }
    public static int w(String tag, String msg) { return keep("W", tag, msg, null); }
    public static int w(String tag, String msg, Throwable tr) { return keep("W", tag, msg, tr); }
    public static int e(String tag, String msg, Throwable tr) { return keep("E", tag, msg, tr); }

    private static synchronized int keep(String level, String tag, String msg, Throwable tr) {
        String line = level + "/" + tag + ": " + msg + (tr == null ? "" : " (" + tr + ")");
        lines.add(line);
        System.err.println(line);
        return line.length();
    }

    /** The lines logged so far; not in the SDK. */
    public static synchronized List<String> standInLines() { return new ArrayList<>(lines); }
    public static synchronized void standInClear() { lines.clear(); }
}
