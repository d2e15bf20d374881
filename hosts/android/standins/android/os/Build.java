package android.os;

public class Build {
    public static class VERSION {
        /** The device's API level: known only when the application runs. */
        public static final int SDK_INT = deviceLevel();

        private static int deviceLevel() { throw new UnsupportedOperationException("stand-in"); }
    }

    public static class VERSION_CODES {
        public static final int R = 30;
        public static final int TIRAMISU = 33;
    }
}
