package android.os;

public class Build {
    public static class VERSION {
        /**
         * The device's API level: known only when the application runs. The
         * Java checks choose it with the system property android.standin.sdk.
         */
        public static final int SDK_INT = deviceLevel();

        private static int deviceLevel() {
            Integer level = Integer.getInteger("android.standin.sdk");
            if (level == null) throw new UnsupportedOperationException("stand-in: no device (set android.standin.sdk)");
            return level;
        }
    }

    public static class VERSION_CODES {
        public static final int M = 23;
        public static final int O = 26;
        public static final int P = 28;
        public static final int Q = 29;
        public static final int R = 30;
        public static final int S = 31;
        public static final int TIRAMISU = 33;
    }
}
