package org.tidyrooms.host;

import android.app.AlertDialog;
import android.content.Context;
import android.content.DialogInterface;
import android.widget.EditText;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;

/**
 * The grown-up gate: questions in words only, with two-figure answers; only
 * the right answer passes; every other way out closes the gate and changes
 * nothing; the game is covered while it shows.
 */
final class GrownUpGateChecks {
    private GrownUpGateChecks() {}

    private static final class PlainContext extends Context {}

    static void run() {
        Check.begin("gate: every question is in words, and its answer is two figures");
        Random random = new Random(7);
        boolean everyFirst[] = new boolean[10];
        for (int i = 0; i < 2000; ++i) {
            GrownUpGate.Question q = GrownUpGate.Question.drawn(random);
            String words = q.words();
            if (words.chars().anyMatch(Character::isDigit)) Check.that(false, "a figure in \"" + words + "\"");
            int sum = q.first + q.second;
            if (sum < 10 || sum > 18 || q.first < 2 || q.second < 2) Check.that(false, "the sum " + q.first + " + " + q.second);
            everyFirst[q.first] = true;
        }
        for (int n = 2; n <= 9; ++n) Check.that(everyFirst[n], "the first number is sometimes " + n);

        Check.begin("gate: only the answer in figures passes");
        GrownUpGate.Question seven = new GrownUpGate.Question(7, 5);
        Check.that(seven.words().contains("seven plus five"), "the words: " + seven.words());
        Object[][] answers = {
            {"12", true}, {" 12 ", true}, {"012", true}, {"", false}, {null, false}, {"1", false}, {"2", false},
            {"21", false}, {"13", false}, {"twelve", false}, {"1 2", false}, {"12.0", false}, {"99999999999", false},
        };
        for (Object[] answer : answers) {
            Check.equal(answer[1], seven.answeredBy((String) answer[0]), "the answer \"" + answer[0] + "\"");
        }

        Check.begin("gate: the right answer passes once, after the cover is gone");
        List<String> events = new ArrayList<>();
        GrownUpGate.Cover cover = covered -> events.add(covered ? "covered" : "uncovered");
        Runnable passed = () -> events.add("passed");
        GrownUpGate.ask(new PlainContext(), new Random(3), cover, passed);
        AlertDialog dialog = AlertDialog.standInLastShown();
        Check.equal(List.of("covered"), events, "while it shows");
        Check.that(!dialog.standInMessage().toString().chars().anyMatch(Character::isDigit), "the message has no figures");
        type(dialog, answerTo(dialog));
        dialog.standInPress(DialogInterface.BUTTON_POSITIVE);
        Check.equal(List.of("covered", "uncovered", "passed"), events, "after the right answer");

        Check.begin("gate: a wrong answer, the cancel button and a cancel close it and change nothing");
        String[] ways = {"wrong", "cancel button", "back key"};
        for (String way : ways) {
            events.clear();
            GrownUpGate.ask(new PlainContext(), new Random(5), cover, passed);
            AlertDialog shown = AlertDialog.standInLastShown();
            if (way.equals("wrong")) {
                type(shown, answerTo(shown) + 1);
                shown.standInPress(DialogInterface.BUTTON_POSITIVE);
            } else if (way.equals("cancel button")) {
                type(shown, answerTo(shown));
                shown.standInPress(DialogInterface.BUTTON_NEGATIVE);
            } else {
                shown.cancel();
            }
            Check.equal(List.of("covered", "uncovered"), events, way);
            Check.that(!shown.isShowing(), way + ": the gate is gone");
        }
    }

    // What a grown-up reads: the two number words.
    private static int answerTo(AlertDialog dialog) {
        String[] words = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
        String message = dialog.standInMessage().toString();
        String sum = message.substring(message.indexOf("what is ") + 8, message.indexOf('?'));
        String[] parts = sum.split(" plus ");
        return List.of(words).indexOf(parts[0]) + List.of(words).indexOf(parts[1]);
    }

    private static void type(AlertDialog dialog, int answer) {
        ((EditText) dialog.standInView()).setText(Integer.toString(answer));
    }
}
