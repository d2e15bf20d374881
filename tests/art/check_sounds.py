#!/usr/bin/python3
"""Checks the committed sounds: each one in step with its score (the score
is made again and the decoded samples compared), decodes, lasts as long as
its kind may, is not silent, does not clip, is as loud as the others, and a
tune's end meets its start without a jump (it loops).

    check_sounds.py ASSETS-FOLDER SCORE MAKE-SOUNDS-SCRIPT
"""

import array
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

RATE = 44100
TUNES = {"Start.mp3", "Levels.mp3"}
EFFECTS = {"Button.mp3", "Tap.wav", "Tap2.wav", "Recycle.wav", "Complete.wav"}
TUNE_SECONDS = (20.0, 60.0)
EFFECT_MAX_SECONDS = 2.0
SILENT_RMS_DB = -45.0
CLIP_PEAK = 0.99               # of full scale
EVEN_LOUDNESS_DB = 6.0         # each sound's RMS within this of the median
SEAM_JUMP = 0.02               # largest step from a tune's last sample to its first, of full scale


def samples(path):
    """The file decoded by sox to 16-bit mono at the game's rate, as floats."""
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(RATE), "-"],
                         check=True, capture_output=True).stdout
    values = array.array("h")
    values.frombytes(raw)
    return [v / 32768.0 for v in values]


def rms_db(values):
    power = sum(v * v for v in values) / max(1, len(values))
    return 10 * math.log10(power) if power > 0 else -math.inf


def check(name, values, failures):
    seconds = len(values) / RATE
    if name in TUNES and not TUNE_SECONDS[0] <= seconds <= TUNE_SECONDS[1]:
        failures.append(f"{name}: lasts {seconds:.2f} s, a tune lasts {TUNE_SECONDS[0]:g} to {TUNE_SECONDS[1]:g} s")
    if name in EFFECTS and seconds > EFFECT_MAX_SECONDS:
        failures.append(f"{name}: lasts {seconds:.2f} s, an effect at most {EFFECT_MAX_SECONDS:g} s")
    level = rms_db(values)
    if level < SILENT_RMS_DB:
        failures.append(f"{name}: silent (RMS {level:.1f} dBFS)")
    peak = max((abs(v) for v in values), default=0)
    if peak >= CLIP_PEAK:
        failures.append(f"{name}: clips (peak {peak:.3f} of full scale)")
    if name in TUNES and values and abs(values[-1] - values[0]) > SEAM_JUMP:
        failures.append(f"{name}: jumps by {abs(values[-1] - values[0]):.3f} where it loops")
    return level


def main():
    assets, score, maker = map(Path, sys.argv[1:4])
    failures, levels = [], {}
    with tempfile.TemporaryDirectory(prefix="tidyrooms-sound-check-") as fresh:
        made = subprocess.run([sys.executable, str(maker), "--score", str(score), "--out", fresh],
                              capture_output=True, text=True)
        if made.returncode != 0:
            print(made.stderr, file=sys.stderr)
            return 1
        for name in sorted(TUNES | EFFECTS):
            committed = assets / name
            if not committed.exists():
                failures.append(f"{name}: missing from the asset folder: run make art")
                continue
            try:
                values = samples(committed)
            except subprocess.CalledProcessError as error:
                failures.append(f"{name}: does not decode ({error.stderr.decode(errors='replace').strip()})")
                continue
            if values != samples(Path(fresh) / name):
                failures.append(f"{name}: out of step with art/sounds/score.txt: run make art")
            levels[name] = check(name, values, failures)
    if levels:
        middle = sorted(levels.values())[len(levels) // 2]
        for name, level in levels.items():
            if abs(level - middle) > EVEN_LOUDNESS_DB:
                failures.append(f"{name}: RMS {level:.1f} dBFS, more than {EVEN_LOUDNESS_DB:g} dB from the others' {middle:.1f}")
    for name, level in sorted(levels.items()):
        print(f"{name}: RMS {level:.1f} dBFS")
    for failure in failures:
        print(f"FAILED {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
