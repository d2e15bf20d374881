#!/usr/bin/python3
"""The web page in headless Chromium, against the desktop runner.

    page_test.py WEB_FOLDER RUNNER

Serves WEB_FOLDER (index.html, tidyrooms.js/.wasm/.data) on 127.0.0.1, opens
it in headless Chromium with frames run by the test ("?manual"), and checks:
the main menu is drawn like the desktop runner's GL ES screenshot of the same
moment; a touch on Play opens the level selection; a mouse click opens a
level; a drag in Level 1 scores; background and foreground pause and resume
the game; a hint's stored setting survives a reload; the sound calls reach
the page's audio in the runner's order; no WebGL or console error.

Then pages of their own, each on an origin of its own (so with a store of
its own): one opened upright or in a hidden frame waits for a landscape
viewport; one wider than the game's bound maps touches by the canvas's real
size; one without IndexedDB plays with its settings in memory; a store that
refuses writes or holds records of another shape never stops saving; the
main menu's back key leaves the page on its main menu; two copies under two
paths keep two stores; text at a pixel ratio of 2 is as sharp as at 1; a
second finger in a level leaves the toy with the first.
Prints one line a check and "N passed, N failed"; exits 1 if any failed."""

import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading

from PIL import Image, ImageChops

sys.path.insert(0, os.path.dirname(__file__))
from cdp import Browser  # noqa: E402
from page_cases import Cases  # noqa: E402

WIDTH, HEIGHT = 1024, 768
STEP = 1 / 60

# The same play, as runner script lines and as page actions (points from the
# lower left, as the runner takes them).
PLAY = [
    ("wait", 1.0), ("screenshot", "menu"),
    ("tap", 902, 295), ("wait", 2.0), ("scene", "Select_Levels"),
    ("click", 210, 395), ("wait", 0.5),
    ("tap", 516, 143), ("wait", 1.0), ("tap", 516, 143), ("wait", 1.0),
    ("tap", 516, 143), ("wait", 1.0), ("tap", 516, 143), ("wait", 1.5), ("scene", "Level_Screen_1"),
    ("drag", 700, 426, 146, 303, 12), ("wait", 0.5),
    ("tap", 945, 90), ("wait", 0.5),
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def runner_script(screenshot):
    lines = []
    for step in PLAY:
        kind = step[0]
        if kind == "wait":
            lines.append(f"wait {step[1]}")
        elif kind == "screenshot":
            lines.append(f"screenshot {screenshot}")
        elif kind in ("tap", "click"):
            lines.append(f"tap {step[1]} {step[2]}")
        elif kind == "drag":
            lines.append("drag " + " ".join(str(v) for v in step[1:]))
    return "\n".join(lines) + "\n"


def run_runner(runner, scratch):
    script = os.path.join(scratch, "play.script")
    shot = os.path.join(scratch, "runner-menu.png")
    with open(script, "w") as f:
        f.write(runner_script(shot))
    done = subprocess.run([runner, "--headless", "--size", f"{WIDTH}x{HEIGHT}", "--renderer", "gles",
                           "--trace", "--script", script], capture_output=True, text=True, timeout=120,
                          env={**os.environ, "XDG_DATA_HOME": scratch})
    if done.returncode != 0:
        raise RuntimeError(f"the runner failed: {done.stderr}")
    sounds = []
    for line in done.stdout.splitlines():
        parts = line.split(" ", 3)
        if len(parts) >= 3 and parts[1] == "audio":
            sounds.append(" ".join(parts[2:]))
    return shot, sounds


class Page:
    def __init__(self, browser, height=HEIGHT):
        self.browser = browser
        self.height = height

    def frames(self, seconds):
        count = round(seconds / STEP)
        return self.browser.evaluate(f"Module._tidy_run_frames({count}, {STEP})")

    def scene(self):
        return self.browser.evaluate("UTF8ToString(Module._tidy_scene_name())")

    def dump(self):
        return json.loads(self.browser.evaluate("UTF8ToString(Module._tidy_scene_dump())"))

    def tap(self, x, y):
        point = (x, self.height - y)
        self.browser.touch("touchStart", [(0, point)])
        self.frames(STEP)
        self.browser.touch("touchEnd", [])
        self.frames(STEP)

    def click(self, x, y):
        self.browser.mouse("mousePressed", x, self.height - y)
        self.frames(STEP)
        self.browser.mouse("mouseReleased", x, self.height - y)
        self.frames(STEP)

    def drag(self, x1, y1, x2, y2, moves):
        self.browser.touch("touchStart", [(0, (x1, self.height - y1))])
        self.frames(STEP)
        for i in range(1, moves + 1):
            x = x1 + (x2 - x1) * i / moves
            y = y1 + (y2 - y1) * i / moves
            self.browser.touch("touchMove", [(0, (x, self.height - y))])
            self.frames(STEP)
        self.browser.touch("touchEnd", [])
        self.frames(STEP)

    def set_hidden(self, hidden):
        state = "hidden" if hidden else "visible"
        self.browser.evaluate(
            f"Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});"
            f"Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});"
            "document.dispatchEvent(new Event('visibilitychange'))")


def load(browser, url, seconds=30):
    browser.navigate(url)
    browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && "
                     "typeof Module._tidy_scene_name === 'function'", seconds=seconds, what="the page to start the game")


def differing_share(a_path, b_path, tolerance=24):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    if a.size != b.size:
        return 1.0
    difference = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > tolerance else 0)
    return sum(1 for v in difference.getdata() if v) / (a.size[0] * a.size[1])


def main():
    folder, runner = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp(prefix="tidyrooms-page-")
    results = []

    def check(name, ok, detail=""):
        results.append(ok)
        print(f"{'ok  ' if ok else 'FAIL'} {name}{': ' + detail if detail and not ok else ''}", flush=True)

    runner_shot, runner_sounds = run_runner(runner, scratch)
    print(f"scratch folder: {scratch}")
    server = serve(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html?manual"
    browser = Browser()
    try:
        load(browser, url)
        page = Page(browser)
        check("the page starts on the main menu", page.scene() == "HelloWorld", page.scene())

        # A tune loops from its end straight into its start as the browser
        # decodes it: no encoder delay left as silence at its head, nothing
        # missing at its tail, no step between the two.
        seams = browser.evaluate("""(async () => {
          const out = {};
          for (const tune of ['Start.mp3', 'Levels.mp3']) {
            const bytes = FS.readFile('/assets/' + tune);
            const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
            const buffer = await new OfflineAudioContext(1, 44100, 44100).decodeAudioData(copy);
            const samples = buffer.getChannelData(0), n = Math.round(buffer.sampleRate / 100);
            const rms = (from, to) => {
              let sum = 0;
              for (let i = from; i < to; ++i) sum += samples[i] * samples[i];
              return 20 * Math.log10(Math.sqrt(sum / (to - from)) || 1e-9);
            };
            out[tune] = {seconds: buffer.duration, head: rms(0, n), tail: rms(samples.length - n, samples.length),
                         whole: rms(0, samples.length), step: Math.abs(samples[samples.length - 1] - samples[0])};
          }
          return out;
        })()""", await_promise=True)
        for tune, seam in seams.items():
            print(f"     {tune} as the browser decodes it: {seam['seconds']:.4f} s, first 10 ms {seam['head']:.1f} dBFS, "
                  f"last 10 ms {seam['tail']:.1f} dBFS, whole {seam['whole']:.1f} dBFS, step {seam['step']:.4f}")
            check(f"{tune} loops without a gap as the browser decodes it",
                  seam["head"] > seam["whole"] - 30 and seam["tail"] > seam["whole"] - 30 and seam["step"] < 0.05,
                  str(seam))
        for step in PLAY:
            kind = step[0]
            if kind == "wait":
                page.frames(step[1])
            elif kind == "screenshot":
                shot = os.path.join(scratch, "page-menu.png")
                browser.screenshot(shot)
                share = differing_share(shot, runner_shot)
                print(f"     {share:.2%} of the main menu's pixels differ from the runner's by more than 24 levels")
                # WebGL (SwiftShader) and Mesa filter the same pictures a little differently.
                check("the main menu is drawn as the desktop draws it", share < 0.02,
                      f"{share:.2%} of the pixels differ by more than 24 levels ({shot} against {runner_shot})")
            elif kind == "scene":
                check(f"the scene is {step[1]}", page.scene() == step[1], page.scene())
            else:
                getattr(page, kind)(*step[1:])

        check("a drag in Level 1 scores", any("score is 10" in text for _, text in browser.console),
              "no 'score is 10' in the console")

        before = page.dump()["time"]
        page.set_hidden(True)
        page.frames(1.0)
        hidden = page.dump()["time"]
        page.set_hidden(False)
        page.frames(1.0)
        after = page.dump()["time"]
        check("a hidden page does not advance the game", hidden == before, f"{before} -> {hidden}")
        check("a shown page goes on", after > hidden, f"{hidden} -> {after}")

        page_sounds = browser.evaluate(
            "tidyAudio.calls.map(c => c.op + (c.file ? ' ' + c.file + "
            "(c.op === 'music-play' ? (c.loop ? ' loop' : ' once') : '') : ''))")
        played = len(runner_sounds)
        check("the sound calls come in the runner's order", page_sounds[:played] == runner_sounds,
              f"page {page_sounds[:played]} runner {runner_sounds}")

        browser.wait_for("!tidySyncData.running", what="the settings to be saved")
        stored = browser.evaluate("FS.readFile('/data/settings.txt', {encoding: 'utf8'})")
        check("the hint was stored", "get_Hints=" in stored, stored)
        load(browser, url)
        reloaded = browser.evaluate("(() => { try { return FS.readFile('/data/settings.txt', "
                                    "{encoding: 'utf8'}); } catch (e) { return ''; } })()")
        check("the stored hint survives a reload", reloaded == stored, f"{stored!r} -> {reloaded!r}")

        # A wider viewport keeps the game's window, fitted with the screen's
        # background, dimmed, at the sides (never black), and a touch on the
        # drawn Play button still reaches it.
        page.frames(1.0)
        wide = WIDTH + 2 * 88
        browser.send("Emulation.setDeviceMetricsOverride", width=wide, height=HEIGHT, deviceScaleFactor=1, mobile=False)
        browser.wait_for(f"Module.canvas.width === {wide}", what="the canvas to follow the viewport")
        page.frames(STEP)
        shot = os.path.join(scratch, "page-wide.png")
        browser.screenshot(shot)
        wide_image = Image.open(shot).convert("RGB")
        bar, inside = wide_image.getpixel((40, HEIGHT // 2)), wide_image.getpixel((88 + 40, HEIGHT // 2))
        check("a wider viewport shows the game fitted in its dimmed background",
              bar != (0, 0, 0) and max(bar) <= 171 and inside != (0, 0, 0), f"beside {bar}, inside {inside}")
        browser.touch("touchStart", [(0, (88 + 902, HEIGHT - 295))])
        page.frames(STEP)
        browser.touch("touchEnd", [])
        page.frames(2.0)
        check("a touch on the fitted Play button opens the level selection", page.scene() == "Select_Levels",
              page.scene())

        # The browser takes the WebGL context away and gives it back: the game
        # draws again as before.
        page.frames(0.5)
        before_loss = os.path.join(scratch, "page-before-loss.png")
        browser.screenshot(before_loss)
        browser.evaluate("globalThis.tidyLoseContext = Module.canvas.getContext('webgl')"
                         ".getExtension('WEBGL_lose_context'); tidyLoseContext.loseContext()")
        browser.wait_for("Module.canvas.getContext('webgl').isContextLost()", what="the context to be lost")
        browser.evaluate("tidyLoseContext.restoreContext()")
        browser.wait_for("!Module.canvas.getContext('webgl').isContextLost()", what="the context to come back")
        page.frames(STEP)
        after_loss = os.path.join(scratch, "page-after-loss.png")
        browser.screenshot(after_loss)
        share = differing_share(before_loss, after_loss)
        check("a lost WebGL context comes back drawing the same", share < 0.01,
              f"{share:.2%} of the pixels differ")
        browser.console[:] = [entry for entry in browser.console if "context was lost" not in entry[1]]

        # "more" opens nothing until a grown-up answers the gate's sum.
        gate_words = "zero one two three four five six seven eight nine".split()
        opened = browser.evaluate(
            "globalThis.tidyOpened = []; window.open = url => { tidyOpened.push(url); return null; };"
            "globalThis.tidyRoomsConfig = {moreUrl: 'https://example.com/studio'};"
            "tidyHostCommand('more');"
            "document.querySelector('#grown-up-gate input').value = '7';"
            "document.querySelectorAll('#grown-up-gate button')[0].click();"
            "[tidyOpened.length, !!document.getElementById('grown-up-gate')]")
        check("a wrong answer at the gate opens no tab and closes it", opened == [0, False], str(opened))
        question = browser.evaluate("tidyHostCommand('more'); document.querySelector('#grown-up-gate p').textContent")
        asked = question.split("what is ")[1].split("?")[0].split(" plus ")
        answer = gate_words.index(asked[0]) + gate_words.index(asked[1])
        check("the gate's question has no figures", not any(c.isdigit() for c in question), question)
        before_answer = browser.evaluate("tidyOpened.length")
        opened = browser.evaluate(
            f"document.querySelector('#grown-up-gate input').value = '{answer}';"
            "document.querySelectorAll('#grown-up-gate button')[0].click(); tidyOpened")
        check("More opens its tab only once the gate is passed",
              before_answer == 0 and opened == ["https://example.com/studio"], f"{before_answer}, {opened}")

        # While the gate shows the game is in the background, even if the page
        # is hidden and shown again under it; closing it lets the game go on.
        before = page.dump()["time"]
        browser.evaluate("tidyHostCommand('share')")
        page.frames(1.0)
        page.set_hidden(True)
        page.set_hidden(False)
        page.frames(1.0)
        under_gate = page.dump()["time"]
        browser.evaluate("document.querySelectorAll('#grown-up-gate button')[1].click()")
        page.frames(1.0)
        after = page.dump()["time"]
        check("the game stands still while the gate shows", under_gate == before, f"{before} -> {under_gate}")
        check("closing the gate lets the game go on", after > under_gate, f"{under_gate} -> {after}")

        Cases(browser, check, serve, os.path.realpath(folder), scratch, Page, load).all()

        errors = [text for level, text in browser.console if level in ("error", "assert")]
        errors += [text for _, text in browser.console if "WebGL" in text or "GL_" in text]
        errors += browser.exceptions
        check("no WebGL error and no console error", not errors, "; ".join(errors[:5]))
    finally:
        browser.close()
        server.shutdown()

    passed = sum(results)
    print(f"{passed} passed, {len(results) - passed} failed")
    return 0 if passed == len(results) else 1


if __name__ == "__main__":
    sys.exit(main())
