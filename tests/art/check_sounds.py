#!/usr/bin/python3
"""Checks the committed sounds: each one in step with its score (the score
is made again and the decoded samples compared), decodes, lasts as long as
its kind may, is not silent, does not clip, the tunes sit well below every
effect, and a tune's end meets its start without a jump or a gap (it loops).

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
# The longest a tune may be, and the least each must last.
TUNE_MAX_SECONDS = 90.0
TUNE_MIN_SECONDS = {"Start.mp3": 30.0, "Levels.mp3": 60.0}
EFFECT_MAX_SECONDS = 3.0
FANFARE, FANFARE_SECONDS = "Complete.wav", (2.0, 3.0)
SILENT_RMS_DB = -45.0
CLIP_PEAK = 0.99               # of full scale
MUSIC_UNDER_EFFECTS_DB = 6.0   # every tune's RMS at least this far below every effect's
SEAM_JUMP = 0.02               # largest step from a tune's last sample to its first, of full scale
SEAM_WINDOW = 441              # 10 ms at either end of a tune, where the loop joins
SEAM_GAP_DB = -50.0            # quieter than this there is a gap at the join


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
    if name in TUNES and not TUNE_MIN_SECONDS[name] <= seconds <= TUNE_MAX_SECONDS:
        failures.append(f"{name}: lasts {seconds:.2f} s, it must last {TUNE_MIN_SECONDS[name]:g} to {TUNE_MAX_SECONDS:g} s")
    if name in EFFECTS and seconds > EFFECT_MAX_SECONDS:
        failures.append(f"{name}: lasts {seconds:.2f} s, an effect at most {EFFECT_MAX_SECONDS:g} s")
    if name == FANFARE and not FANFARE_SECONDS[0] <= seconds <= FANFARE_SECONDS[1]:
        failures.append(f"{name}: lasts {seconds:.2f} s, the fanfare {FANFARE_SECONDS[0]:g} to {FANFARE_SECONDS[1]:g} s")
    level = rms_db(values)
    if level < SILENT_RMS_DB:
        failures.append(f"{name}: silent (RMS {level:.1f} dBFS)")
    peak = max((abs(v) for v in values), default=0)
    if peak >= CLIP_PEAK:
        failures.append(f"{name}: clips (peak {peak:.3f} of full scale)")
    # sox decodes an MP3's every frame: the encoder's delay in front and its
    # padding behind, which a gapless decoder trims by the LAME header (as
    # SDL_mixer's does). The seam of an MP3 tune is checked as SDL_mixer
    # decodes it, by art_mixer_check.
    if name in TUNES and name.endswith(".mp3"):
        return level
    if name in TUNES and values and abs(values[-1] - values[0]) > SEAM_JUMP:
        failures.append(f"{name}: jumps by {abs(values[-1] - values[0]):.3f} where it loops")
    if name in TUNES and len(values) > 2 * SEAM_WINDOW:
        # The music plays on through the join: neither end is a stretch of silence.
        for end, part in (("start", values[:SEAM_WINDOW]), ("end", values[-SEAM_WINDOW:])):
            if rms_db(part) < SEAM_GAP_DB:
                failures.append(f"{name}: its {end} is silent ({rms_db(part):.1f} dBFS over 10 ms), a gap where it loops")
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
    effects = [(level, name) for name, level in levels.items() if name in EFFECTS]
    for tune, level in ((n, l) for n, l in levels.items() if n in TUNES):
        if effects and level > min(effects)[0] - MUSIC_UNDER_EFFECTS_DB:
            failures.append(f"{tune}: RMS {level:.1f} dBFS, less than {MUSIC_UNDER_EFFECTS_DB:g} dB under "
                            f"{min(effects)[1]}'s {min(effects)[0]:.1f}")
    for name, level in sorted(levels.items()):
        print(f"{name}: RMS {level:.1f} dBFS")
    for failure in failures:
        print(f"FAILED {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
