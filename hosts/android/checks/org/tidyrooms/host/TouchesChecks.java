package org.tidyrooms.host;

import android.os.Build;
import android.view.MotionEvent;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** What the game receives for each touch event: the phase, and the fingers in order. */
final class TouchesChecks {
    private TouchesChecks() {}

    private static List<String> received(MotionEvent event) {
        List<String> seen = new ArrayList<>();
        boolean taken = Touches.dispatch(event, (phase, touches) -> {
            StringBuilder line = new StringBuilder(phase.name());
            for (int i = 0; i < touches.ids.length; ++i) {
                line.append(' ').append(touches.ids[i]).append('@').append((int) touches.xs[i]).append(',').append((int) touches.ys[i]);
            }
            seen.add(line.toString());
        });
        if (!taken) seen.add("not taken");
        return seen;
    }

    private static MotionEvent event(int action, int index, int[] ids, float[] xs, float[] ys) {
        return MotionEvent.standIn(action, index, ids, xs, ys);
    }

    static void run() {
        Check.begin("a second finger goes down and the first goes up among moves");
        List<String> all = new ArrayList<>();
        all.addAll(received(event(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {10}, new float[] {20})));
        all.addAll(received(event(MotionEvent.ACTION_POINTER_DOWN, 1, new int[] {0, 7}, new float[] {11, 300}, new float[] {21, 40})));
        all.addAll(received(event(MotionEvent.ACTION_MOVE, 0, new int[] {0, 7}, new float[] {14, 306}, new float[] {24, 46})
            .standInAddSample(new float[] {12, 302}, new float[] {22, 42})
            .standInAddSample(new float[] {13, 304}, new float[] {23, 44})));
        all.addAll(received(event(MotionEvent.ACTION_POINTER_UP, 0, new int[] {0, 7}, new float[] {15, 307}, new float[] {25, 47})));
        all.addAll(received(event(MotionEvent.ACTION_MOVE, 0, new int[] {7}, new float[] {310}, new float[] {50})));
        all.addAll(received(event(MotionEvent.ACTION_UP, 0, new int[] {7}, new float[] {311}, new float[] {51})));
        Check.equal(Arrays.asList(
            "BEGAN 0@10,20",
            "BEGAN 7@300,40",
            "MOVED 0@12,22 7@302,42",
            "MOVED 0@13,23 7@304,44",
            "MOVED 0@14,24 7@306,46",
            "ENDED 0@15,25",
            "MOVED 7@310,50",
            "ENDED 7@311,51"), all, "what the game received");

        Check.begin("a second finger's down and up name it alone: the first, still down, is neither begun again nor lifted");
        List<String> second = new ArrayList<>();
        second.addAll(received(event(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {10}, new float[] {20})));
        second.addAll(received(event(MotionEvent.ACTION_POINTER_DOWN, 1, new int[] {0, 3}, new float[] {10, 500}, new float[] {20, 90})));
        second.addAll(received(event(MotionEvent.ACTION_POINTER_UP, 1, new int[] {0, 3}, new float[] {11, 501}, new float[] {21, 91})));
        second.addAll(received(event(MotionEvent.ACTION_MOVE, 0, new int[] {0}, new float[] {12}, new float[] {22})));
        second.addAll(received(event(MotionEvent.ACTION_UP, 0, new int[] {0}, new float[] {13}, new float[] {23})));
        Check.equal(Arrays.asList(
            "BEGAN 0@10,20",
            "BEGAN 3@500,90",
            "ENDED 3@501,91",
            "MOVED 0@12,22",
            "ENDED 0@13,23"), second, "what the game received");

        Check.begin("a finger the system lifts as unintended (a palm) is cancelled, not lifted, where the flag exists");
        boolean flagExists = Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU;
        Check.equal(Arrays.asList((flagExists ? "CANCELLED" : "ENDED") + " 3@501,91"),
            received(event(MotionEvent.ACTION_POINTER_UP, 1, new int[] {0, 3}, new float[] {11, 501}, new float[] {21, 91})
                .standInSetFlags(MotionEvent.FLAG_CANCELED)), "received");
        Check.equal(Arrays.asList("ENDED 0@13,23"),
            received(event(MotionEvent.ACTION_UP, 0, new int[] {0}, new float[] {13}, new float[] {23})
                .standInSetFlags(0x1)), "a lift with another flag");

        Check.begin("a cancel ends every finger still down, where it is");
        Check.equal(Arrays.asList("CANCELLED 2@5,6 4@7,8"),
            received(event(MotionEvent.ACTION_CANCEL, 0, new int[] {2, 4}, new float[] {5, 7}, new float[] {6, 8})), "received");

        Check.begin("the finger an up names is the one at the action's index, not the first");
        Check.equal(Arrays.asList("ENDED 9@3,4"),
            received(event(MotionEvent.ACTION_POINTER_UP, 2, new int[] {1, 5, 9}, new float[] {1, 2, 3}, new float[] {2, 3, 4})), "received");

        Check.begin("events that are not touches are left to the view");
        Check.equal(Arrays.asList("not taken"),
            received(event(MotionEvent.ACTION_HOVER_MOVE, 0, new int[] {0}, new float[] {1}, new float[] {1})), "hover");
        Check.equal(Arrays.asList("not taken"),
            received(event(MotionEvent.ACTION_OUTSIDE, 0, new int[] {0}, new float[] {1}, new float[] {1})), "outside");
    }
}
