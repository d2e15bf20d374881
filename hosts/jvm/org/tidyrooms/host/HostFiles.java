package org.tidyrooms.host;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Collectors;
import java.util.stream.Stream;

/** The folders the host checks make for the library: asset folders with sound files, scratch folders. */
final class HostFiles {
    /** Every sound file the game names. */
    static final List<String> SOUNDS =
        List.of("Start.mp3", "Levels.mp3", "Button.mp3", "Tap.wav", "Tap2.wav", "Recycle.wav", "Complete.wav");

    private HostFiles() {}

    /**
     * A new asset folder at {@code to}: the files of {@code from} (the
     * repository's assets) and a stand-in for every sound, so that the
     * library finds the sounds and hands them to the host.
     */
    static Path assetFolderWithSounds(Path from, Path to) {
        emptyFolder(to);
        try (Stream<Path> files = Files.list(from)) {
            for (Path file : files.filter(Files::isRegularFile).collect(Collectors.toList())) {
                Files.copy(file, to.resolve(file.getFileName()));
            }
            for (String sound : SOUNDS) {
                Files.write(to.resolve(sound), ("stand-in for " + sound).getBytes(StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        return to;
    }

    /** {@code folder}, made anew and empty. */
    static Path emptyFolder(Path folder) {
        try {
            if (Files.exists(folder)) {
                try (Stream<Path> walk = Files.walk(folder)) {
                    for (Path p : walk.sorted(Comparator.reverseOrder()).collect(Collectors.toList())) Files.delete(p);
                }
            }
            return Files.createDirectories(folder);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** The names in a folder, sorted; empty when it is not there. */
    static List<String> names(Path folder) {
        if (!Files.isDirectory(folder)) return List.of();
        try (Stream<Path> files = Files.list(folder)) {
            return files.map(p -> p.getFileName().toString()).sorted().collect(Collectors.toList());
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
