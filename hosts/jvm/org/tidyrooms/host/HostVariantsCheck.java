package org.tidyrooms.host;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.lang.reflect.InvocationTargetException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Hosts that lack what the library calls, each in a VM of its own (a VM
 * loads the library once): no activity and no sound class at all; a sound
 * class with a method of the wrong signature; a sound class whose every
 * method throws. Each must play the game to its end with no JNI warning
 * under -Xcheck:jni, the library saying once what the host lacks.
 *
 * Usage: HostVariantsCheck JAVA LIBRARY ASSET_FOLDER SCRATCH CORE_JAR
 * WRONG_SIGNATURE_JAR THROWING_JAR. Each host runs this class again as
 * "HostVariantsCheck --play LIBRARY ASSET_FOLDER" with its own class path.
 */
public final class HostVariantsCheck extends HostDriver {
    private static final String PLAYED = "played to the end";
    private static final String CALLS = "sound calls: ";

    private HostVariantsCheck(GameRenderer renderer) {
        super(renderer);
    }

    public static void main(String[] args) {
        try {
            if (args.length == 3 && args[0].equals("--play")) {
                new HostVariantsCheck(GameRenderer.load(args[1])).play(args[2]);
            } else if (args.length == 7) {
                checkEveryHost(args);
            } else {
                System.err.println("usage: HostVariantsCheck JAVA LIBRARY ASSET_FOLDER SCRATCH CORE_JAR "
                    + "WRONG_SIGNATURE_JAR THROWING_JAR");
                System.exit(2);
            }
        } catch (CheckFailed failure) {
            System.err.println("HostVariantsCheck FAILED: " + failure.getMessage());
            System.exit(1);
        }
    }

    // A host's whole game: the level selection, Level 3 with a scored task,
    // the background, the way home and the end.
    private void play(String assetFolder) {
        renderer.nativeSetAssetFolder(assetFolder);
        renderer.nativeInit(WIDTH, HEIGHT);
        frames(72);
        tap(PLAY);
        frames(100);
        expectEqual("Select_Levels", renderer.nativeRunningScene(), "the scene after Play");
        tap(LEVEL_3);
        frames(100);
        expectEqual("Level_Screen_3", renderer.nativeRunningScene(), "the scene after the Level 3 button");
        tap(TOY);
        frames(3);
        renderer.nativePause();
        renderer.nativeResume();
        renderer.nativeBackKey();
        frames(1);
        expectEqual("HelloWorld", renderer.nativeRunningScene(), "the scene after the back key");
        renderer.nativeBackKey();
        frames(1);
        expect(renderer.nativeRunningScene() == null, "the back key on the main menu ends the game");
        System.out.println(CALLS + recordedCalls());
        System.out.println(PLAYED);
    }

    // What the host's sound class recorded, if it has one.
    private static List<String> recordedCalls() {
        try {
            Object calls = Class.forName("org.tidyrooms.host.GameAudio").getMethod("calls").invoke(null);
            List<String> list = new ArrayList<>();
            for (Object call : (List<?>) calls) list.add((String) call);
            return list;
        } catch (ClassNotFoundException e) {
            return List.of();
        } catch (NoSuchMethodException | IllegalAccessException | InvocationTargetException e) {
            throw new CheckFailed("the host's GameAudio.calls(): " + e);
        }
    }

    private static void checkEveryHost(String[] args) {
        String java = args[0];
        String library = args[1];
        Path scratch = Paths.get(args[3]);
        Path assets = HostFiles.assetFolderWithSounds(Paths.get(args[2]), scratch.resolve("assets"));
        String core = args[4];

        List<String> noClasses = run(java, core, library, assets);
        expectLines(noClasses, "the host has no class org/tidyrooms/host/GameActivity; host commands are not sent", 1);
        expectLines(noClasses, "the host has no class org/tidyrooms/host/GameAudio; the game is silent", 1);

        List<String> wrongSignature = run(java, args[5] + ":" + core, library, assets);
        expectLines(wrongSignature,
            "the host's org/tidyrooms/host/GameAudio has no static void playEffect(String); the game is silent", 1);
        expectEqual(CALLS + "[]", lineStartingWith(wrongSignature, CALLS), "the calls a host with a wrong signature hears");

        List<String> throwing = run(java, args[6] + ":" + core, library, assets);
        List<String> expected = expectedCalls(assets);
        expectEqual(CALLS + expected, lineStartingWith(throwing, CALLS),
            "the calls a host whose methods throw hears (every one, in order)");
        expectLines(throwing, "threw java.lang.IllegalStateException: no player for ", expected.size());
        System.out.println("HostVariantsCheck passed");
    }

    // Every sound call of play(): the launch, Play and the level selection,
    // the Level 3 button and the level, the toy, the background and back,
    // the main menu again.
    private static List<String> expectedCalls(Path assets) {
        String start = "playMusic " + assets.resolve("Start.mp3") + " loop";
        String click = "playEffect " + assets.resolve("Button.mp3");
        return List.of("resumeAllEffects", start, click, "resumeAllEffects", click, "resumeAllEffects",
            "playMusic " + assets.resolve("Levels.mp3") + " loop", "playEffect " + assets.resolve("Tap.wav"),
            "pauseMusic", "pauseAllEffects", "resumeMusic", "resumeAllEffects", "resumeAllEffects", start);
    }

    // Runs one host's game in a VM of its own; its output, once it played to the end.
    private static List<String> run(String java, String classPath, String library, Path assets) {
        // A VM that dies writes its report beside the assets, not where the test runs.
        String report = "-XX:ErrorFile=" + assets.resolveSibling("hs_err_%p.log");
        List<String> command = Arrays.asList(java, "-Xcheck:jni", report, "-cp", classPath,
            HostVariantsCheck.class.getName(), "--play", library, assets.toString());
        try {
            Process host = new ProcessBuilder(command).redirectErrorStream(true).start();
            String output = new String(host.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
            if (!host.waitFor(60, TimeUnit.SECONDS)) {
                host.destroyForcibly();
                throw new CheckFailed("the host on " + classPath + " did not end");
            }
            List<String> lines = Arrays.asList(output.split("\n"));
            String what = "the host on " + classPath;
            expectEqual(0, host.exitValue(), what + " exits with 0; it said:\n" + output);
            expect(lines.contains(PLAYED), what + " plays to the end; it said:\n" + output);
            expect(!output.contains("WARNING"), what + " has no JNI warning; it said:\n" + output);
            return lines;
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new CheckFailed("interrupted");
        }
    }

    private static void expectLines(List<String> lines, String containing, int count) {
        long found = lines.stream().filter(line -> line.contains(containing)).count();
        expectEqual((long) count, found, "lines saying \"" + containing + "\"");
    }

    private static String lineStartingWith(List<String> lines, String start) {
        return lines.stream().filter(line -> line.startsWith(start)).findFirst().orElse("(none)");
    }
}
