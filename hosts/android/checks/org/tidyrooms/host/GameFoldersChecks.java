package org.tidyrooms.host;

import android.content.res.AssetManager;
import android.util.Log;
import java.io.File;
import java.io.FileOutputStream;
import java.io.FilterOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicLong;

/**
 * The copy of the packed assets: a first copy, the same installation again,
 * an update, a full disk, a copy cut short by the end of the process, a
 * runtime error, and the copy earlier versions left in the backed-up folder.
 */
final class GameFoldersChecks {
    private GameFoldersChecks() {}

    /** The process ended in the middle of a write. */
    private static final class ProcessEnded extends Error {
        private static final long serialVersionUID = 1L;
    }

    /** Writes files, until a budget of bytes runs out; then fails as the given failure does. */
    private static GameFolders.FileWriter writerWithRoomFor(long bytes, Runnable whenFull) {
        AtomicLong left = new AtomicLong(bytes);
        return file -> new FilterOutputStream(new FileOutputStream(file)) {
            @Override
            public void write(byte[] buffer, int offset, int length) throws IOException {
                if (left.addAndGet(-length) < 0) {
                    whenFull.run();
                    throw new IOException("write failed: ENOSPC (No space left on device)");
                }
                out.write(buffer, offset, length);
            }
        };
    }

    private static final GameFolders.FileWriter PLAIN = FileOutputStream::new;

    private static final class Device {
        final File root;
        final File packed;
        final File files;
        final File noBackup;
        final AssetManager assets;

        Device() throws IOException {
            root = Files.createTempDirectory("tidyrooms-folders").toFile();
            packed = new File(root, "apk");
            files = new File(root, "files");
            noBackup = new File(root, "no_backup");
            if (!files.mkdirs()) throw new IOException("cannot make " + files);
            assets = new AssetManager(packed);
        }

        void pack(String path, String content) throws IOException {
            File file = new File(packed, "game/" + path);
            if (!file.getParentFile().isDirectory() && !file.getParentFile().mkdirs()) throw new IOException("mkdirs");
            Files.write(file.toPath(), content.getBytes(StandardCharsets.UTF_8));
        }

        // A package holds no empty folders: one left empty goes too.
        void unpack(String path) throws IOException {
            File file = new File(packed, "game/" + path);
            Files.delete(file.toPath());
            String[] rest = file.getParentFile().list();
            if (rest != null && rest.length == 0) Files.delete(file.getParentFile().toPath());
        }

        GameFolders folders(String stamp, GameFolders.FileWriter writer) {
            return new GameFolders(assets, files, noBackup, () -> stamp, writer);
        }

        /** Every file under the asset folder with its content, sorted: "a.png=A". */
        List<String> installed() throws IOException {
            List<String> found = new ArrayList<>();
            File top = new File(noBackup, "assets");
            if (!top.isDirectory()) return found;
            try (var paths = Files.walk(top.toPath())) {
                paths.filter(Files::isRegularFile).sorted().forEach(path -> {
                    try {
                        found.add(top.toPath().relativize(path) + "=" + new String(Files.readAllBytes(path), StandardCharsets.UTF_8));
                    } catch (IOException e) {
                        found.add(path + " unreadable");
                    }
                });
            }
            return found;
        }

        List<String> leftovers() {
            List<String> found = new ArrayList<>();
            for (String name : new String[] {"assets.partial", "assets.old"}) {
                if (new File(noBackup, name).exists()) found.add(name);
            }
            return found;
        }

        boolean stamped() {
            return new File(noBackup, "assets.installed").isFile();
        }
    }

    static void run() throws IOException {
        Device device = new Device();
        device.pack("a.png", "A");
        device.pack("sounds/b.wav", "B");

        Check.begin("assets: the first start copies every packed file into the no-backup folder");
        Check.that(device.folders("1", PLAIN).installAssets(), "the copy is complete");
        Check.equal(List.of("a.png=A", "sounds/b.wav=B"), device.installed(), "installed files");
        Check.equal(new File(device.noBackup, "assets"), device.folders("1", PLAIN).assetFolder(), "asset folder");
        Check.equal(device.files, device.folders("1", PLAIN).dataFolder(), "data folder (backed up)");
        Check.equal(0, device.files.list().length, "nothing written to the backed-up folder");

        Check.begin("assets: the same installation copies nothing");
        int opened = device.assets.standInOpened();
        Check.that(device.folders("1", PLAIN).installAssets(), "the copy is there");
        Check.equal(opened, device.assets.standInOpened(), "packed files opened");

        Check.begin("assets: an update replaces the copy, and files it no longer packs go");
        device.pack("a.png", "A2");
        device.unpack("sounds/b.wav");
        device.pack("c.plist", "C");
        Check.that(device.folders("2", PLAIN).installAssets(), "the copy is complete");
        Check.equal(List.of("a.png=A2", "c.plist=C"), device.installed(), "installed files");
        Check.that(!new File(device.noBackup, "assets/sounds").exists(), "the folder of the file that went is gone");
        Check.equal(List.of(), device.leftovers(), "staging folders left");

        Check.begin("assets: a full disk keeps the last complete copy, and the next start copies again");
        device.pack("a.png", "A3");
        Log.standInClear();
        Check.that(!device.folders("3", writerWithRoomFor(1, () -> {})).installAssets(), "the copy is not complete");
        Check.equal(List.of("a.png=A2", "c.plist=C"), device.installed(), "the copy of installation 2, whole");
        Check.equal(List.of(), device.leftovers(), "staging folders left");
        Check.that(!device.stamped(), "no stamp claims a copy");
        Check.that(logged("made again at the next start"), "the failure is logged");
        Check.that(device.folders("3", PLAIN).installAssets(), "the next start copies");
        Check.equal(List.of("a.png=A3", "c.plist=C"), device.installed(), "installed files");

        Check.begin("assets: a copy cut short by the end of the process is made again, and the old copy stays whole");
        device.pack("c.plist", "C4");
        try {
            device.folders("4", writerWithRoomFor(2, () -> { throw new ProcessEnded(); })).installAssets();
            Check.that(false, "the process went on");
        } catch (ProcessEnded ended) {
            Check.equal(List.of("a.png=A3", "c.plist=C"), device.installed(), "what a new process finds in the asset folder");
        }
        Check.that(device.folders("4", PLAIN).installAssets(), "the next process copies");
        Check.equal(List.of("a.png=A3", "c.plist=C4"), device.installed(), "installed files");
        Check.equal(List.of(), device.leftovers(), "staging folders left");

        Check.begin("assets: a runtime error is logged and the copy is not used");
        Log.standInClear();
        GameFolders.FileWriter broken = file -> { throw new IllegalStateException("stand-in storage error"); };
        Check.that(!device.folders("5", broken).installAssets(), "the copy is not complete");
        Check.that(logged("stand-in storage error"), "the error is logged");
        Check.that(!device.stamped(), "no stamp claims a copy");

        Check.begin("assets: a full disk at the first start leaves an empty asset folder, never a part");
        Device fresh = new Device();
        fresh.pack("a.png", "AAAA");
        fresh.pack("b.png", "BBBB");
        Check.that(!fresh.folders("1", writerWithRoomFor(6, () -> {})).installAssets(), "the copy is not complete");
        Check.that(new File(fresh.noBackup, "assets").isDirectory(), "the asset folder exists");
        Check.equal(List.of(), fresh.installed(), "installed files");

        Check.begin("assets: the copy an earlier version made in the backed-up folder goes; the settings stay");
        Device earlier = new Device();
        earlier.pack("a.png", "A");
        Files.createDirectories(new File(earlier.files, "assets/sounds").toPath());
        Files.write(new File(earlier.files, "assets/sounds/old.wav").toPath(), new byte[] {1});
        Files.write(new File(earlier.files, "assets.installed").toPath(), "0".getBytes(StandardCharsets.UTF_8));
        Files.write(new File(earlier.files, "settings.json").toPath(), "{}".getBytes(StandardCharsets.UTF_8));
        Check.that(earlier.folders("1", PLAIN).installAssets(), "the copy is complete");
        Check.equal(List.of("settings.json"), List.of(earlier.files.list()), "the backed-up folder");

        Check.begin("assets: packed folders nested past the bound are refused, not followed");
        Device deep = new Device();
        deep.pack("1/2/3/4/5/6/7/8/9/10/deep.png", "D");
        Check.that(!deep.folders("1", PLAIN).installAssets(), "the copy is refused");
        Check.equal(List.of(), deep.installed(), "installed files");
    }

    private static boolean logged(String text) {
        for (String line : Log.standInLines()) if (line.contains(text)) return true;
        return false;
    }
}
