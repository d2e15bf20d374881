package org.tidyrooms.host;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;

/**
 * The copies of the assets earlier versions made are removed whole, as deep
 * as those copies could nest, and the stored settings stay.
 */
final class GameFoldersChecks {
    private GameFoldersChecks() {}

    private static void write(File file) throws IOException {
        Files.createDirectories(file.getParentFile().toPath());
        Files.write(file.toPath(), new byte[] {1, 2, 3});
    }

    // A file under `depth` folders below `top`.
    private static File nested(File top, int depth) {
        File folder = top;
        for (int i = 1; i <= depth; ++i) folder = new File(folder, "level" + i);
        return new File(folder, "Deep.png");
    }

    static void run() throws Exception {
        File root = Files.createTempDirectory("tidyrooms-folders").toFile();
        File files = new File(root, "files");
        File noBackup = new File(root, "no_backup");

        Check.begin("folders: every earlier copy goes, nested as deep as a copy could be; the settings stay");
        write(new File(files, "settings.txt"));
        write(new File(files, "assets/Start.png"));
        write(new File(files, "assets.installed"));
        write(new File(noBackup, "assets/Start.png"));
        // The copy nested folders eight deep; their files lie one deeper.
        write(nested(new File(noBackup, "assets.partial"), GameFolders.COPY_DEPTH));
        write(new File(noBackup, "assets.old/fonts/DejaVuSans.ttf"));
        write(new File(noBackup, "assets.installed"));
        GameFolders folders = new GameFolders(files, noBackup);
        Check.that(folders.removeEarlierCopies(), "reported clean");
        Check.equal(0, noBackup.list().length, "left in no_backup");
        Check.equal(java.util.List.of("settings.txt"), java.util.List.of(files.list()), "left in files");
        Check.equal(files, folders.dataFolder(), "the data folder");

        Check.begin("folders: nesting deeper than any copy's is left, and said so");
        File tooDeep = nested(new File(noBackup, "assets"), GameFolders.COPY_DEPTH + 1);
        write(tooDeep);
        Check.that(!folders.removeEarlierCopies(), "reported clean");
        Check.that(tooDeep.isFile(), "the deepest file is left");
        Check.that(folders.removeEarlierCopies() == false && new File(files, "settings.txt").isFile(), "the settings stay");

        Check.begin("folders: nothing to remove is clean");
        GameFolders fresh = new GameFolders(new File(root, "new-files"), new File(root, "new-no-backup"));
        Check.that(fresh.removeEarlierCopies(), "reported clean");
    }
}
