#!/usr/bin/env python3
"""Runs the desktop program headless on a script with --trace and compares
what it prints, asset warnings left out, with an expected trace line by line.

usage: shell_trace_check.py PROGRAM SCRIPT EXPECTED AD_UNIT_ID

Blank lines and lines starting with "#" in EXPECTED are skipped; "@AD_UNIT@"
stands for the build's ad-unit identifier.
"""

import difflib
import re
import subprocess
import sys

TRACE_LINE = re.compile(r"^\d+\.\d{3} \S+( .*)?$")
# A missing asset is the engine's matter: a placeholder and one warning.
ASSET_WARNING = re.compile(r"^\d+\.\d{3} log warning: ")


def expected_lines(path, ad_unit):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f]
    return [line.replace("@AD_UNIT@", ad_unit) for line in lines if line.strip() and not line.startswith("#")]


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, script, expected_path, ad_unit = argv[1:]
    run = subprocess.run([program, "--headless", "--trace", "--script", script],
                         capture_output=True, text=True, timeout=120, check=False)
    if run.returncode != 0:
        print(f"{program} exited with {run.returncode}\n{run.stdout}{run.stderr}", file=sys.stderr)
        return 1
    printed = run.stdout.splitlines()
    malformed = [line for line in printed if not TRACE_LINE.match(line)]
    if malformed:
        print("lines that are not trace lines:\n  " + "\n  ".join(malformed), file=sys.stderr)
        return 1
    actual = [line for line in printed if not ASSET_WARNING.match(line)]
    expected = expected_lines(expected_path, ad_unit)
    if actual != expected:
        diff = difflib.unified_diff(expected, actual, "expected", "printed", lineterm="")
        print("the trace differs from the expected one:\n" + "\n".join(diff), file=sys.stderr)
        return 1
    print("the trace is as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
