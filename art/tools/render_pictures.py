#!/usr/bin/python3
"""Renders every SVG source in the given folders to assets/<name>.png at the
size of its row in the placeholder table, with librsvg's rsvg-convert.

A source's file name is the picture's name with .svg for .png; its width and
height must be its row's and its viewBox "0 0 width height". A source that
breaks this is named, with what is wrong, and nothing is rendered.

    render_pictures.py --table assets/placeholders.tsv --out assets FOLDER...
"""

import argparse
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from picture_table import sizes

MAX_SOURCE_BYTES = 4 << 20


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
    for source in sources:
        name = source.with_suffix(".png").name
        w, h = listed[name]
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", str(args.out / name), str(source)],
                       check=True)
    print(f"render_pictures: {len(sources)} pictures rendered into {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
