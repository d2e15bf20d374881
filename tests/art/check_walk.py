#!/usr/bin/python3
"""Plays scripted walks through the game on the real asset folder and fails
for every "not found" warning of a picture, a sound, a font or a particle
definition.

    check_walk.py PROGRAM ASSETS-FOLDER SOURCE-FOLDERS(:-separated) SCRIPT...
"""

import re
import subprocess
import sys
import tempfile
from pathlib import Path

WARNING = re.compile(r'warning: (picture|sound|font|particle definition) "([^"]+)" not found')
TIMEOUT_SECONDS = 300


def warnings_of(program, assets, script):
    with tempfile.TemporaryDirectory(prefix="tidyrooms-walk-") as work:
        run = subprocess.run([program, "--headless", "--script", str(script), "--assets", str(assets), "--trace"],
                             cwd=work, capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    if run.returncode != 0:
        raise RuntimeError(f"{script.name}: the walk ended with {run.returncode}: {run.stderr.strip()}")
    return {match.groups() for match in WARNING.finditer(run.stdout + run.stderr)}


def main():
    program, assets, folders, scripts = sys.argv[1], Path(sys.argv[2]), sys.argv[3], [Path(s) for s in sys.argv[4:]]
    with_source = {svg.with_suffix(".png").name for folder in folders.split(":") for svg in Path(folder).glob("*.svg")}
    failures = []
    for script in scripts:
        for kind, name in sorted(warnings_of(program, assets, script)):
            hint = ""
            if kind == "picture":
                hint = ": run make art" if name in with_source else ": it has no source in art/pictures"
            failures.append(f"{script.name}: {kind} {name!r} not found{hint}")
    for failure in failures:
        print(f"FAILED {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
