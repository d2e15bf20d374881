#!/usr/bin/python3
"""Renders every SVG source in the given folders to assets/<name>.png at the
size of its row in the placeholder table, and to assets/2x/<name>.qoi at
twice it, with librsvg's rsvg-convert (the 2x picture turned into QOI by
qoiconv: a tablet's first screen decodes four times the pixels, and QOI
decodes several times faster than PNG). Beside the 2x set it writes
assets/2x/made_beside.tsv: for each picture the 1x file its 2x was made
beside (its width, height, byte count and FNV-1a 64 hash of its bytes), by
which the engine knows a studio's own 1x file from ours and then never
draws our 2x in its place.

A source's file name is the picture's name with .svg for .png; its width and
height must be its row's and its viewBox "0 0 width height". A source that
breaks this is named, with what is wrong, and nothing is rendered.

    render_pictures.py --table assets/placeholders.tsv --out assets FOLDER...
"""

import argparse
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from picture_table import sizes

MAX_SOURCE_BYTES = 4 << 20
DENSE_FOLDER = "2x"
RECORD_NAME = "made_beside.tsv"
RECORD_HEADING = ("# The 1x file each 2x picture was made beside: name, width, height, bytes, FNV-1a 64 of the bytes.\n"
                  "# Written by make art (art/tools/render_pictures.py); a 2x picture is drawn only beside that very file.\n")
FNV_OFFSET, FNV_PRIME, MASK64 = 0xcbf29ce484222325, 0x100000001b3, (1 << 64) - 1


def fnv1a64(data):
    h = FNV_OFFSET
    for byte in data:
        h = ((h ^ byte) * FNV_PRIME) & MASK64
    return h


def render(source, width, height, out):
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", str(out), str(source)],
                   check=True)


def render_qoi(source, width, height, out):
    with tempfile.TemporaryDirectory() as scratch:
        png = Path(scratch) / "rendered.png"
        render(source, width, height, png)
        subprocess.run(["qoiconv", str(png), str(out)], check=True, stdout=subprocess.DEVNULL)


def record_line(name, w, h, png):
    data = png.read_bytes()
    return f"{name}\t{w}\t{h}\t{len(data)}\t{fnv1a64(data):016x}\n"


def number(text):
    text = (text or "").strip()
    return float(text[:-2]) if text.endswith("px") else float(text)


def problem_of(source, listed):
    """What is wrong with a source against the table, or None."""
    name = source.with_suffix(".png").name
    if name not in listed:
        return f"{source.name}: {name} has no row in the placeholder table"
    if source.stat().st_size > MAX_SOURCE_BYTES:
        return f"{source.name}: larger than {MAX_SOURCE_BYTES} bytes"
    try:
        root = ET.parse(source).getroot()
        width, height = number(root.get("width")), number(root.get("height"))
        view = [float(v) for v in (root.get("viewBox") or "").replace(",", " ").split()]
    except (ET.ParseError, ValueError) as error:
        return f"{source.name}: cannot read its size ({error})"
    w, h = listed[name]
    if (width, height) != (w, h):
        return f"{source.name}: is {width:g}x{height:g}, its row says {w}x{h}"
    if view != [0, 0, w, h]:
        return f"{source.name}: viewBox must be \"0 0 {w} {h}\""
    return None


def sources_in(folders):
    """Every source by name; a later folder's source stands in for an earlier
    one's of the same name (a room drawn with its homes for the bare room)."""
    by_name = {s.name: s for folder in folders for s in sorted(Path(folder).glob("*.svg"))}
    return [by_name[name] for name in sorted(by_name)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("folders", nargs="+", type=Path)
    args = parser.parse_args()
    listed = sizes(args.table)
    sources = sources_in(args.folders)
    problems = [p for p in (problem_of(s, listed) for s in sources) if p]
    if problems:
        print("\n".join(f"render_pictures: {p}" for p in problems), file=sys.stderr)
        return 1
    dense = args.out / DENSE_FOLDER
    dense.mkdir(exist_ok=True)
    # The set is made whole each time: a file of a source gone, or of an older format, goes.
    for old in list(dense.glob("*.png")) + list(dense.glob("*.qoi")):
        old.unlink()

    def render_both(source):
        name = source.with_suffix(".png").name
        w, h = listed[name]
        render(source, w, h, args.out / name)
        render_qoi(source, 2 * w, 2 * h, dense / source.with_suffix(".qoi").name)
        return record_line(name, w, h, args.out / name)

    with ThreadPoolExecutor(max_workers=6) as pool:
        lines = list(pool.map(render_both, sources))
    (dense / RECORD_NAME).write_text(RECORD_HEADING + "".join(lines), encoding="utf-8")
    print(f"render_pictures: {len(sources)} pictures rendered into {args.out} and {dense}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
