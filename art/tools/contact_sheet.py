#!/usr/bin/python3
"""Writes the contact sheet: one HTML page showing every picture of the
placeholder table at its own size with its name, grouped as the table groups
them, over a chequered ground so transparency shows. A picture not yet drawn
is a dashed box of its size.

    contact_sheet.py --table assets/placeholders.tsv --assets assets --out out/art/contact_sheet.html
"""

import argparse
import html
import os
import sys
from pathlib import Path

from picture_table import read_table

STYLE = """
body { font-family: Andika, 'DejaVu Sans', sans-serif; background: #fff4dc; color: #5b4636; margin: 24px; }
h2 { margin-top: 40px; border-bottom: 3px solid #5b4636; }
.row { display: flex; flex-wrap: wrap; gap: 18px; align-items: flex-end; }
figure { margin: 0; }
figcaption { font-size: 13px; margin-top: 4px; }
img, .missing { display: block; background-color: #ffffff;
  background-image: linear-gradient(45deg, #ced4da 25%, transparent 25%, transparent 75%, #ced4da 75%),
                    linear-gradient(45deg, #ced4da 25%, transparent 25%, transparent 75%, #ced4da 75%);
  background-size: 16px 16px; background-position: 0 0, 8px 8px; outline: 1px solid #868e96; }
.missing { background: none; outline: 2px dashed #f25f5c; display: flex; align-items: center; justify-content: center; }
"""


def figure(name, w, h, assets, out_folder):
    picture = assets / name
    caption = f"<figcaption>{html.escape(name)} ({w}x{h})</figcaption>"
    if not picture.exists():
        return f'<figure><div class="missing" style="width:{w}px;height:{h}px">not drawn yet</div>{caption}</figure>'
    source = html.escape(os.path.relpath(picture, out_folder))
    return f'<figure><img src="{source}" width="{w}" height="{h}" alt="{html.escape(name)}">{caption}</figure>'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--table", type=Path, required=True)
    parser.add_argument("--assets", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    args.out.parent.mkdir(parents=True, exist_ok=True)
    parts = ["<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tidy Rooms: every picture</title>",
             f"<style>{STYLE}</style></head><body><h1>Tidy Rooms: every picture</h1>"]
    drawn = total = 0
    for group, rows in read_table(args.table):
        parts.append(f"<h2>{html.escape(group)}</h2><div class=\"row\">")
        for name, w, h in rows:
            parts.append(figure(name, w, h, args.assets.resolve(), args.out.parent.resolve()))
            total += 1
            drawn += (args.assets / name).exists()
        parts.append("</div>")
    parts.append("</body></html>\n")
    args.out.write_text("\n".join(parts), encoding="utf-8")
    print(f"contact_sheet: {drawn} of {total} pictures drawn; {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
