#!/usr/bin/python3
"""The web page's figures, in headless Chromium (WebGL on SwiftShader):

    web_page.py WEB_FOLDER

  - page load to the first frame drawn at a pixel ratio of 1 and of 2 (the
    median of 5 loads each, cache warm), each fetching its own set of pictures;
  - Level 1's frame in the page, at its start: the median of 5 runs of 120 frames of
    1/60 s in a row, the last made to finish with a one-pixel read-back;
  - the download: each of the page's files, gzipped, and what a page at each
    pixel ratio fetches (the page and the one set of pictures it draws).
"""

import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser  # noqa: E402
from page_test import HEIGHT, PLAY, WIDTH, Page, load, serve  # noqa: E402

FRAMES = 120


def main():
    folder = sys.argv[1]
    server = serve(folder)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = Browser()
    try:
        firsts = {}
        for ratio in (2, 1):
            browser.send("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=ratio,
                         mobile=False)
            firsts[ratio] = []
            for _ in range(5):
                load(browser, base)
                browser.wait_for("globalThis.tidyFirstFrameMs !== undefined", what="the first frame")
                firsts[ratio].append(browser.evaluate("globalThis.tidyFirstFrameMs"))
        load(browser, base + "?manual")
        page = Page(browser)
        # Into Level 1 as the page tests go, through the tips.
        for step in PLAY[:PLAY.index(("scene", "Level_Screen_1"))]:
            if step[0] == "wait":
                page.frames(step[1])
            elif step[0] in ("tap", "click"):
                getattr(page, step[0])(*step[1:])
        frame_ms = []
        for _ in range(5):
            frame_ms.append(browser.evaluate(f"""(() => {{
                const gl = Module.canvas.getContext('webgl');
                const pixel = new Uint8Array(4);
                const start = performance.now();
                Module._tidy_run_frames({FRAMES}, 1 / 60);
                gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
                return (performance.now() - start) / {FRAMES};
            }})()"""))
        scene = page.scene()
    finally:
        browser.close()
        server.shutdown()

    for ratio, times in sorted(firsts.items()):
        print(f"page load to the first frame drawn at a pixel ratio of {ratio}: {statistics.median(times):.0f} ms "
              f"(median of 5; fastest {min(times):.0f} ms)")
    print(f"{scene} frame in the page: {statistics.median(frame_ms):.2f} ms (median of 5 runs of {FRAMES}; fastest {min(frame_ms):.2f} ms)")
    sizes = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
        print(f"  {name}: {sizes[name] / 1024:.0f} KiB gzipped")
    for ratio in (1, 2):
        other = "pictures-2x." if ratio == 1 else "pictures-1x."
        fetched = sum(size for name, size in sizes.items() if not name.startswith(other))
        print(f"download at a pixel ratio of {ratio}: {fetched / 1048576:.2f} MiB gzipped")


if __name__ == "__main__":
    main()
