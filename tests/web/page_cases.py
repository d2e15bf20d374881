"""The page's cases beyond the main play (tests/web/page_test.py): each opens
its page on an origin of its own, so that each has a store of its own, and
puts the viewport back to 1024 x 768 at a pixel ratio of 1 after it."""

import json
import os
import subprocess
import time

from PIL import Image

STEP = 1 / 60
WIDTH, HEIGHT = 1024, 768
# Entering Level 1 from the main menu, as the main play does (points from the lower left).
TO_LEVEL_1 = [("tap", 902, 295), ("wait", 2.0), ("click", 210, 395), ("wait", 0.5),
              ("tap", 516, 143), ("wait", 1.0), ("tap", 516, 143), ("wait", 1.0),
              ("tap", 516, 143), ("wait", 1.0), ("tap", 516, 143), ("wait", 1.5)]
SETTINGS = "/data/settings.txt"


class Cases:
    def __init__(self, browser, check, serve, folder, scratch, page_class, load):
        self.browser = browser
        self.check = check
        self.serve = serve
        self.folder = folder
        self.scratch = scratch
        self.Page = page_class
        self.load = load
        self.servers = []

    # ---- helpers ---------------------------------------------------------

    def run(self, name, case):
        """Runs one case; an exception (a page that never starts, a wait that
        never ends) is that case's failure, and the next case goes on."""
        try:
            case()
        except Exception as error:  # noqa: BLE001 - every fault of a case is its failure
            self.check(name, False, f"{type(error).__name__}: {error}")
        finally:
            # The page leaves before its server goes, so that nothing of it is left loading.
            self.browser.navigate("about:blank")
            self.browser.wait_for("location.href === 'about:blank'", what="the page to leave")
            for server in self.servers:
                server.shutdown()
            self.servers.clear()
            self.metrics(WIDTH, HEIGHT, 1)

    def origin(self, root=None):
        """A server of its own for `root` (the page's folder by default): an origin of its own."""
        server = self.serve(root or self.folder)
        self.servers.append(server)
        return f"http://127.0.0.1:{server.server_address[1]}"

    def metrics(self, width, height, ratio, mobile=False):
        self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                          deviceScaleFactor=ratio, mobile=mobile)

    def console_since(self, start, words):
        return [text for _, text in self.browser.console[start:] if words in text]

    def save(self, text):
        """Writes the settings file as the game's save does and saves the folder;
        returns once the save has ended, or raises if it never does."""
        self.browser.evaluate(f"FS.writeFile('{SETTINGS}', {json.dumps(text)}); tidySyncData()")
        self.browser.wait_for("!tidySyncData.running && !tidySyncData.again", seconds=20,
                              what="the save to end")

    def stored(self):
        return self.browser.evaluate(f"(() => {{ try {{ return FS.readFile('{SETTINGS}', {{encoding: 'utf8'}}); }}"
                                     " catch (e) { return ''; } })()")

    def play(self, page, steps):
        for step in steps:
            if step[0] == "wait":
                page.frames(step[1])
            else:
                getattr(page, step[0])(*step[1:])

    # ---- the cases -------------------------------------------------------

    def all(self):
        self.run("an upright page waits and starts when turned", self.upright_start)
        self.run("a page in a hidden frame starts when the frame grows", self.hidden_frame)
        self.run("touches on a viewport beyond the game's bound", self.huge_viewport)
        self.run("a page without IndexedDB plays", self.no_indexeddb)
        self.run("a full store never stops saving", self.full_store)
        self.run("a record of another shape never stops saving", self.odd_records)
        self.run("a stored folder where the settings file goes", self.settings_folder)
        self.run("the main menu's back key", self.back_key)
        self.run("two copies under two paths", self.two_paths)
        self.run("text at a pixel ratio of 2", self.dense_text)
        self.run("pictures at a pixel ratio of 2", self.dense_pictures)
        self.run("a second finger in a level", self.second_finger)

    def upright_start(self):
        base = self.origin()
        self.metrics(390, 844, 3, mobile=True)
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser, 390)
        page.frames(0.5)
        turn = self.browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
        self.check("a page opened upright does not start the game", page.scene() == "", page.scene())
        self.check("a page opened upright shows the turn-the-device picture", turn == "flex", turn)
        self.metrics(844, 390, 3, mobile=True)
        self.browser.wait_for("UTF8ToString(Module._tidy_scene_name()) !== ''", seconds=10,
                              what="the game to start once turned")
        page.frames(0.5)
        window = page.dump()["window"]
        # The page keeps the game's 4:3 shape: the largest such window in the viewport.
        self.check("turned on its side it starts in the landscape viewport, its shape kept", window == [520, 390],
                   str(window))
        canvas = self.browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        self.check("its canvas has the viewport's pixels", canvas == [844 * 3, 390 * 3], str(canvas))
        turn = self.browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
        self.check("the turn-the-device picture is gone", turn == "none", turn)

    def hidden_frame(self):
        root = os.path.join(self.scratch, "framed")
        os.makedirs(root, exist_ok=True)
        if not os.path.exists(os.path.join(root, "game")):
            os.symlink(self.folder, os.path.join(root, "game"))
        with open(os.path.join(root, "frame.html"), "w") as f:
            f.write('<!doctype html><link rel="icon" href="data:,"><body style="margin:0">'
                    '<iframe id="f" src="game/index.html?manual" '
                    'style="border:0;position:fixed;left:0;top:0;width:0;height:0"></iframe></body>\n')
        base = self.origin(root)
        frame = "document.getElementById('f')"
        game = f"{frame}.contentWindow"
        scene = f"{game}.UTF8ToString({game}.Module._tidy_scene_name())"
        self.browser.navigate(f"{base}/frame.html")
        self.browser.wait_for(f"(() => {{ const f = {frame}; const m = f && f.contentWindow && f.contentWindow.Module;"
                              " return Boolean(m && m.calledRun === true && typeof m._tidy_scene_name === 'function');"
                              " })()", what="the framed page to load")
        self.browser.evaluate(f"{game}.Module._tidy_run_frames(30, {STEP})")
        self.check("a frame of 0 x 0 does not start the game", self.browser.evaluate(scene) == "",
                   self.browser.evaluate(scene))
        self.browser.evaluate(f"{frame}.style.width = '1px'; {frame}.style.height = '1px'")
        time.sleep(0.3)
        self.browser.evaluate(f"{game}.Module._tidy_run_frames(30, {STEP})")
        self.check("nor does one of 1 x 1", self.browser.evaluate(scene) == "", self.browser.evaluate(scene))
        self.browser.evaluate(f"{frame}.style.width = '{WIDTH}px'; {frame}.style.height = '{HEIGHT}px'")
        self.browser.wait_for(f"{scene} !== ''", seconds=10, what="the game to start in the grown frame")
        self.browser.evaluate(f"{game}.Module._tidy_run_frames(30, {STEP})")
        window = json.loads(self.browser.evaluate(f"{game}.UTF8ToString({game}.Module._tidy_scene_dump())"))["window"]
        self.check("grown to 1024 x 768 it starts in a window of that size", window == [WIDTH, HEIGHT], str(window))

    def huge_viewport(self):
        # 5120 x 3840 CSS pixels: the window is held to 4096 x 3072 and drawn
        # fitted, 1.25 CSS pixels a point. Play is at (3608, 1180) of it from
        # the lower left, drawn at (4510, 2365) CSS pixels from the top left.
        base = self.origin()
        self.metrics(5120, 3840, 1)
        for share, opens in ((0.8, False), (1.0, True)):
            self.load(self.browser, f"{base}/index.html?manual")
            page = self.Page(self.browser, 3840)
            page.frames(1.0)
            if opens:
                window = page.dump()["window"]
                self.check("a viewport of 5120 x 3840 holds the window to 4096 x 3072", window == [4096, 3072],
                           str(window))
            x, y = 4510 * share, 2365 * share
            self.browser.touch("touchStart", [(0, (x, y))])
            page.frames(STEP)
            self.browser.touch("touchEnd", [])
            page.frames(2.0)
            got = page.scene()
            if opens:
                self.check("a touch on the drawn Play opens the level selection", got == "Select_Levels", got)
            else:
                self.check("a touch at 80 % of Play's drawn place misses it", got == "HelloWorld", got)

    def no_indexeddb(self):
        base = self.origin()
        script = self.browser.send("Page.addScriptToEvaluateOnNewDocument",
                                   source="Object.defineProperty(window, 'indexedDB', "
                                          "{value: undefined, configurable: true});")["identifier"]
        try:
            start = len(self.browser.console)
            self.load(self.browser, f"{base}/index.html?manual", seconds=15)
            page = self.Page(self.browser)
            page.frames(0.5)
            self.check("without IndexedDB the game starts on the main menu", page.scene() == "HelloWorld", page.scene())
            said = self.console_since(start, "no IndexedDB")
            self.check("without IndexedDB the console says so once", len(said) == 1, str(said))
            self.save("get_Hints=5\n")
            self.check("without IndexedDB the settings are kept for the visit", self.stored() == "get_Hints=5\n",
                       self.stored())
            self.check("without IndexedDB nothing more is said", len(self.console_since(start, "storage:")) == 1,
                       str(self.console_since(start, "storage:")))
        finally:
            self.browser.send("Page.removeScriptToEvaluateOnNewDocument", identifier=script)

    def full_store(self):
        base = self.origin()
        origin = base
        try:
            self.load(self.browser, f"{base}/index.html?manual")
            self.Page(self.browser).frames(0.5)
            self.browser.send("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
            start = len(self.browser.console)
            self.save("get_Hints=7\n")
            failed = self.console_since(start, "could not be saved")
            self.check("a save into a full store ends and says so once", len(failed) == 1, str(failed))
            # Two saves at once: the second is folded into one more, which runs.
            start = len(self.browser.console)
            self.browser.evaluate(f"FS.writeFile('{SETTINGS}', 'get_Hints=8\\n'); tidySyncData(); tidySyncData()")
            self.browser.wait_for("!tidySyncData.running && !tidySyncData.again", seconds=20,
                                  what="both saves to end")
            failed = self.console_since(start, "could not be saved")
            self.check("the next saves try again, each failure said once", len(failed) == 2, str(failed))
            self.browser.send("Storage.overrideQuotaForOrigin", origin=origin)
            start = len(self.browser.console)
            self.save("get_Hints=9\n")
            self.check("once there is room the save succeeds", not self.console_since(start, "could not be saved"),
                       str(self.console_since(start, "storage:")))
            self.load(self.browser, f"{base}/index.html?manual")
            self.check("and the saved settings come back on a reload", self.stored() == "get_Hints=9\n", self.stored())
        finally:
            self.browser.send("Storage.overrideQuotaForOrigin", origin=origin)

    def edit_every_store(self, per_store):
        """Runs the script `per_store` on every object store of every database
        of the origin, in a read-write transaction (`store`, `request`)."""
        self.browser.evaluate("""(async () => {
          const request = (r) => new Promise((ok, no) => { r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
          for (const info of await indexedDB.databases()) {
            const db = await request(indexedDB.open(info.name));
            for (const name of db.objectStoreNames) {
              const tx = db.transaction([name], 'readwrite');
              const store = tx.objectStore(name);
              """ + per_store + """
              await new Promise(ok => { tx.oncomplete = ok; tx.onabort = ok; tx.onerror = ok; });
            }
            db.close();
          }
        })()""", await_promise=True)

    def odd_records(self):
        base = self.origin()
        self.load(self.browser, f"{base}/index.html?manual")
        self.save("get_Hints=3\n")
        # Every record of every store of the origin gets a timestamp that is
        # a number, and each store a record that is no file at all.
        self.edit_every_store("""
          const keys = await request(store.getAllKeys());
          for (const key of keys) {
            const value = await request(store.get(key));
            if (value && typeof value === 'object') { value.timestamp = 5; store.put(value, key); }
          }
          if (!store.keyPath) store.put(42, '/data/junk');
        """)
        start = len(self.browser.console)
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(0.5)
        self.check("a store with odd records starts the game", page.scene() == "HelloWorld", page.scene())
        self.check("the settings file is read from it", self.stored() == "get_Hints=3\n", self.stored())
        self.save("get_Hints=4\n")
        self.check("a save over odd records succeeds", not self.console_since(start, "could not be saved"),
                   str(self.console_since(start, "storage:")))
        self.load(self.browser, f"{base}/index.html?manual")
        self.check("and comes back on a reload", self.stored() == "get_Hints=4\n", self.stored())

    def settings_folder(self):
        # Every store of the origin gets a folder where the settings file goes,
        # as a folder's own record and as a file inside it.
        base = self.origin()
        self.load(self.browser, f"{base}/index.html?manual")
        self.save("get_Hints=3\n")
        self.edit_every_store("""
          if (!store.keyPath) {
            store.put({timestamp: new Date(), mode: 16877}, '/data/settings.txt');
            store.put({timestamp: new Date(), mode: 33206, contents: new Uint8Array([65])}, '/data/settings.txt/inner');
          }
        """)
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(1.0)
        self.play(page, TO_LEVEL_1 + [("tap", 945, 90), ("wait", 0.5)])
        self.browser.wait_for("!tidySyncData.running && !tidySyncData.again", seconds=20, what="the save to end")
        self.check("the game's save after a hint stores the settings file", "get_Hints=" in self.stored(),
                   repr(self.stored()))
        self.load(self.browser, f"{base}/index.html?manual")
        self.check("and it comes back on a reload", "get_Hints=" in self.stored(), repr(self.stored()))

    def back_key(self):
        base = self.origin()
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(1.0)
        start = len(self.browser.console)
        for key, code in (("Escape", 27), ("Backspace", 8)):
            self.browser.send("Input.dispatchKeyEvent", type="keyDown", key=key, code=key,
                              windowsVirtualKeyCode=code)
            self.browser.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=key,
                              windowsVirtualKeyCode=code)
            page.frames(1.0)
            self.check(f"{key} on the main menu leaves the page on its main menu", page.scene() == "HelloWorld",
                       page.scene())
        said = self.console_since(start, "main menu opens again")
        self.check("each end is one line in the log", len(said) == 2, str(said))
        page.tap(902, 295)
        page.frames(2.0)
        self.check("the main menu goes on: Play opens the level selection", page.scene() == "Select_Levels",
                   page.scene())
        self.browser.send("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape",
                          windowsVirtualKeyCode=27)
        page.frames(2.0)
        self.check("Escape on the level selection goes back to the main menu", page.scene() == "HelloWorld",
                   page.scene())
        self.check("which is no end", len(self.console_since(start, "main menu opens again")) == 2,
                   str(self.console_since(start, "main menu opens again")))

    def two_paths(self):
        root = os.path.join(self.scratch, "two-paths")
        os.makedirs(root, exist_ok=True)
        for name in ("a", "b"):
            if not os.path.exists(os.path.join(root, name)):
                os.symlink(self.folder, os.path.join(root, name))
        base = self.origin(root)
        for name, hints in (("a", 1), ("b", 2)):
            self.load(self.browser, f"{base}/{name}/index.html?manual")
            self.save(f"get_Hints={hints}\n")
        for name, hints in (("a", 1), ("b", 2)):
            self.load(self.browser, f"{base}/{name}/index.html?manual")
            self.check(f"the copy under /{name}/ keeps its own settings", self.stored() == f"get_Hints={hints}\n",
                       self.stored())

    def level_1_clock(self, ratio, name):
        """Level 1 at a pixel ratio of `ratio`: the clock's sharpness."""
        base = self.origin()
        self.metrics(WIDTH, HEIGHT, ratio)
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(1.0)
        self.play(page, TO_LEVEL_1)
        if page.scene() != "Level_Screen_1":
            raise AssertionError(f"Level 1 did not open: {page.scene()}")
        fetched = self.browser.evaluate(
            "performance.getEntriesByType('resource').map(e => e.name.split('/').pop())"
            ".filter(n => n.startsWith('pictures-'))")
        wanted = "pictures-2x.data" if ratio >= 2 else "pictures-1x.data"
        other = "pictures-1x.data" if ratio >= 2 else "pictures-2x.data"
        self.check(f"at a pixel ratio of {ratio} the page fetches {wanted} and not {other}",
                   wanted in fetched and other not in fetched, str(fetched))
        shot = os.path.join(self.scratch, name)
        self.browser.screenshot(shot)
        image = Image.open(shot).convert("RGB")
        if image.size != (WIDTH * ratio, HEIGHT * ratio):
            raise AssertionError(f"a screenshot of {image.size} at a pixel ratio of {ratio}")
        return clock_sharpness(image, ratio)

    def dense_text(self):
        single = self.level_1_clock(1, "level-1-ratio-1.png")
        double = self.level_1_clock(2, "level-1-ratio-2.png")
        print(f"     the clock's sharpness: {single:.2f} at a pixel ratio of 1, {double:.2f} at 2")
        self.check("at a pixel ratio of 2 the clock's digits are as sharp as at 1",
                   single > 0.3 and double >= 0.85 * single, f"{double:.2f} against {single:.2f}")

    def dense_pictures(self):
        # At a pixel ratio of 2 the main menu's room is its 2x picture: the top
        # strip of the page, where the room is opaque and nothing lies over it,
        # is nearer its source rendered at 2048 x 1536 than the 1x picture
        # enlarged twice over is.
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "pictures", "main_Bg.svg")
        renders = {}
        for width, height in ((2 * WIDTH, 2 * HEIGHT), (WIDTH, HEIGHT)):
            out = os.path.join(self.scratch, f"room-{width}.png")
            subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", out, source], check=True)
            renders[width] = Image.open(out).convert("RGBA")
        sharp = renders[2 * WIDTH]
        enlarged = renders[WIDTH].resize((2 * WIDTH, 2 * HEIGHT), Image.BILINEAR)
        base = self.origin()
        self.metrics(WIDTH, HEIGHT, 2)
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(3.0)
        shot = os.path.join(self.scratch, "menu-ratio-2.png")
        self.browser.screenshot(shot)
        image = Image.open(shot).convert("RGB")
        strip = [(x, y) for y in range(64) for x in range(0, 2 * WIDTH, 3) if sharp.getpixel((x, y))[3] == 255]

        def mean_difference(picture):
            total = sum(abs(a - b) for p in strip for a, b in zip(picture.getpixel(p)[:3], sharp.getpixel(p)[:3]))
            return total / (3 * len(strip))

        drawn, stretched = mean_difference(image), mean_difference(enlarged)
        print(f"     the room's top strip at a pixel ratio of 2: {drawn:.2f} levels from its source at that size "
              f"(the 1x picture enlarged: {stretched:.2f})")
        self.check("at a pixel ratio of 2 the room is drawn from its 2x picture",
                   len(strip) > 20000 and drawn < 0.5 * stretched, f"{drawn:.2f} against {stretched:.2f}")

    def second_finger(self):
        # The bottle, at (700, 426) from the lower left, follows finger 0; finger 1
        # goes down on the floor, moves and lifts meanwhile.
        base = self.origin()
        self.load(self.browser, f"{base}/index.html?manual")
        page = self.Page(self.browser)
        page.frames(1.0)
        self.play(page, TO_LEVEL_1)
        if page.scene() != "Level_Screen_1":
            raise AssertionError(f"Level 1 did not open: {page.scene()}")

        def at(x, y):
            return (x, HEIGHT - y)

        finger0 = [700, 426]
        self.browser.touch("touchStart", [(0, at(*finger0))])
        page.frames(STEP)
        for _ in range(5):
            finger0 = [finger0[0] - 10, finger0[1] - 5]
            self.browser.touch("touchMove", [(0, at(*finger0))])
            page.frames(STEP)
        start = bottle(page.dump(), finger0)
        offset = (start["x"] - finger0[0], start["y"] - finger0[1])
        offsets = []

        def note(moment):
            held = bottle(page.dump(), finger0)
            offsets.append((moment, round(held["x"] - finger0[0], 1), round(held["y"] - finger0[1], 1)))

        finger1 = [620, 130]
        self.browser.touch("touchStart", [(0, at(*finger0)), (1, at(*finger1))])
        page.frames(STEP)
        note("finger 1 down")
        for _ in range(5):
            finger1 = [finger1[0] - 30, finger1[1] + 10]
            self.browser.touch("touchMove", [(0, at(*finger0)), (1, at(*finger1))])
            page.frames(STEP)
        note("finger 1 moved")
        # A touch move without finger 1 lifts it alone (a touch end lifts every finger).
        self.browser.touch("touchMove", [(0, at(*finger0))])
        page.frames(STEP)
        note("finger 1 up")
        finger0 = [finger0[0] - 20, finger0[1] - 10]
        self.browser.touch("touchMove", [(0, at(*finger0))])
        page.frames(STEP)
        note("finger 0 moved on")
        self.browser.touch("touchEnd", [])
        page.frames(0.5)
        self.check("the bottle stays with the first finger",
                   all(abs(x - offset[0]) < 1.5 and abs(y - offset[1]) < 1.5 for _, x, y in offsets),
                   f"offset from finger 0 {offset} before finger 1, then {offsets}")


def bottle(dump, near):
    """The visible bottle of Level 1 nearest `near` (points from the lower left)."""
    found = []

    def walk(node):
        if node.get("picture") == "Level_1_Obj_BOTAL.png" and node.get("visible"):
            found.append(node)
        for child in node.get("children", []):
            walk(child)
    walk(dump["root"])
    if not found:
        raise AssertionError("no bottle in Level 1")
    return min(found, key=lambda n: (n["x"] - near[0]) ** 2 + (n["y"] - near[1]) ** 2)


def clock_sharpness(image, scale):
    """How sharp the level's clock (at 698, 52 of the window, 94 x 56) is on a
    picture `scale` times the window (tests/hosts/jvm_drawing's DrawingCheck
    measures the same): each pixel's whiteness (0 below a light grey, 1 at
    white), and of the steps between neighbours the sum of squares over the
    sum. An edge made in one step scores 1, one spread over n pixels 1/n,
    whatever the text's size: text stretched to twice its size scores about
    half of text drawn at that size."""
    left, top = (698 - 47) * scale, (HEIGHT - 52 - 28) * scale
    right, bottom = (698 + 47) * scale, (HEIGHT - 52 + 28) * scale
    pixels = image.load()

    def whiteness(x, y):
        return min(max((min(pixels[x, y]) - 190) / 65, 0), 1)

    squares = total = 0.0
    for y in range(top, bottom):
        for x in range(left, right):
            here = whiteness(x, y)
            for d in (abs(whiteness(x + 1, y) - here), abs(whiteness(x, y + 1) - here)):
                squares += d * d
                total += d
    return squares / total if total else 0.0
