package org.tidyrooms.host;

import android.app.AlertDialog;
import android.content.Context;
import android.text.InputType;
import android.widget.EditText;
import java.util.Random;

/**
 * What stands before every way out of the game (the store page, the share
 * sheet): a sum written out in words, "What is seven plus five?", whose
 * answer a grown-up types in figures. A grown-up passes it in a few seconds;
 * a child who cannot read does not know what is asked, and the question
 * shows no figure a child could copy by matching shapes. The two numbers are
 * from two to nine and add up to ten or more, so the answer is two figures:
 * typing at random passes once in a hundred tries, and a wrong answer closes
 * the gate (a new question comes with the next try).
 *
 * A "hold for three seconds" button was the other common choice; it was
 * left, because a small child presses and holds things by chance.
 *
 * While the gate shows, the game is in the background ({@link Cover}); a
 * cancel, a wrong answer or the back key returns to it as it was.
 */
final class GrownUpGate {
    /** Told on the interface thread when the gate comes and goes. */
    interface Cover {
        void covered(boolean covered);
    }

    private static final String[] NUMBER_WORDS = {
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    };
    private static final int SMALLEST = 2;
    private static final int LARGEST = 9;
    private static final int LEAST_SUM = 10;

    /** A sum to ask: two numbers from two to nine that add up to ten or more. */
    static final class Question {
        final int first;
        final int second;

        Question(int first, int second) {
            this.first = first;
            this.second = second;
        }

        static Question drawn(Random random) {
            int first = SMALLEST + random.nextInt(LARGEST - SMALLEST + 1);
            // The second is drawn from those that make the sum two figures.
            int leastSecond = Math.max(SMALLEST, LEAST_SUM - first);
            int second = leastSecond + random.nextInt(LARGEST - leastSecond + 1);
            return new Question(first, second);
        }

        /** The question in words only. */
        String words() {
            return "For grown-ups: what is " + NUMBER_WORDS[first] + " plus " + NUMBER_WORDS[second]
                + "? Type the answer in figures.";
        }

        /** Whether the text typed is the answer, figures only (spaces around it allowed). */
        boolean answeredBy(CharSequence typed) {
            String text = typed == null ? "" : typed.toString().trim();
            return !text.isEmpty() && text.length() <= 3 && text.chars().allMatch(Character::isDigit)
                && Integer.parseInt(text) == first + second;
        }
    }

    private GrownUpGate() {}

    /**
     * Shows the gate over the activity; `passed` runs once on the right
     * answer, after the gate is gone. Every other way out changes nothing.
     */
    static void ask(Context context, Random random, Cover cover, Runnable passed) {
        Question question = Question.drawn(random);
        EditText answer = new EditText(context);
        answer.setInputType(InputType.TYPE_CLASS_NUMBER);
        boolean[] right = {false};
        cover.covered(true);
        new AlertDialog.Builder(context)
            .setTitle("Ask a grown-up")
            .setMessage(question.words())
            .setView(answer)
            .setPositiveButton("Go on", (dialog, which) -> right[0] = question.answeredBy(answer.getText()))
            .setNegativeButton("Back to the game", (dialog, which) -> dialog.cancel())
            .setOnDismissListener(dialog -> closed(cover, right[0], passed))
            .show();
    }

    private static void closed(Cover cover, boolean right, Runnable passed) {
        cover.covered(false);
        if (right) passed.run();
    }
}
