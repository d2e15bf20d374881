#!/usr/bin/python3
"""Makes the game's sounds from their score (art/sounds/score.txt).

Every note is synthesised by sox with its instrument's wave and fades, the
notes of a voice are joined, the voices of a sound mixed, and the sound
brought to one loudness for all: the same RMS level, lowered where that would
put a peak above the ceiling. Tunes are encoded to MP3 by lame, and so is any
effect whose name ends in .mp3; the rest are 16-bit WAV files. sox runs with
its repeatable random numbers, so the same score makes the same samples.

    make_sounds.py [--score FILE] [--out DIR]
"""

import argparse
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

RATE = 44100
TARGET_RMS_DB = -20.0
PEAK_CEILING_DB = -1.0
TUNE_SECONDS = (20.0, 60.0)
EFFECT_MAX_SECONDS = 2.0
MAX_SCORE_BYTES = 1 << 20
MAX_NOTES = 20000
WAVES = {"sine", "triangle", "square", "sawtooth", "pluck", "pinknoise", "whitenoise", "brownnoise"}
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class ScoreError(Exception):
    pass


@dataclass
class Instrument:
    wave: str
    attack: float
    release: float
    effects: list


@dataclass
class Voice:
    instrument: str
    loudness: float
    tokens: list = field(default_factory=list)


@dataclass
class Sound:
    name: str
    kind: str
    tempo: float
    line: int
    voices: dict = field(default_factory=dict)


def frequency_of(pitch, where):
    """Hz of a note name (A4 = 440) or a written frequency; a sweep stays as text."""
    if re.fullmatch(r"\d+(\.\d+)?hz", pitch):
        return pitch[:-2]
    if re.fullmatch(r"\d+(\.\d+)?-\d+(\.\d+)?hz", pitch):
        return pitch[:-2]
    m = re.fullmatch(r"([A-G])([#b]?)(\d)", pitch)
    if not m:
        raise ScoreError(f"{where}: cannot read the pitch {pitch!r}")
    step = NOTE_STEPS[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    midi = 12 * (int(m.group(3)) + 1) + step
    return f"{440.0 * 2 ** ((midi - 69) / 12):.3f}"


def seconds_of(length, tempo, where):
    if re.fullmatch(r"\d+(\.\d+)?s", length):
        return float(length[:-1])
    m = re.fullmatch(r"(1|2|4|8|16|32)(\.?)", length)
    if not m:
        raise ScoreError(f"{where}: cannot read the length {length!r}")
    if tempo <= 0:
        raise ScoreError(f"{where}: a length in note values needs the sound's tempo")
    beats = 4.0 / int(m.group(1)) * (1.5 if m.group(2) else 1.0)
    return beats * 60.0 / tempo


def expand_repeats(tokens, where):
    """Expands ( ... )xN groups, one level deep, and drops the bar lines."""
    out, group = [], None
    for token in tokens:
        if token == "|":
            continue
        if token == "(":
            if group is not None:
                raise ScoreError(f"{where}: repeats do not nest")
            group = []
        elif re.fullmatch(r"\)x\d+", token):
            if group is None:
                raise ScoreError(f"{where}: {token} closes no group")
            count = int(token[2:])
            if not 1 <= count <= 64:
                raise ScoreError(f"{where}: a group repeats 1 to 64 times, not {count}")
            out.extend(group * count)
            group = None
        elif group is not None:
            group.append(token)
        else:
            out.append(token)
        if len(out) > MAX_NOTES:
            raise ScoreError(f"{where}: more than {MAX_NOTES} notes")
    if group is not None:
        raise ScoreError(f"{where}: a group is not closed")
    return out


def read_score(path):
    text = path.read_bytes()
    if len(text) > MAX_SCORE_BYTES:
        raise ScoreError(f"{path}: larger than {MAX_SCORE_BYTES} bytes")
    instruments, sounds, current = {}, [], None
    for number, line in enumerate(text.decode("utf-8").splitlines(), 1):
        where = f"{path.name}:{number}"
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "instrument":
            sound_part, _, extra = line.partition("|")
            w = sound_part.split()
            if len(w) != 5 or w[2] not in WAVES:
                raise ScoreError(f"{where}: expected: instrument NAME WAVE ATTACK RELEASE [| effects]")
            instruments[w[1]] = Instrument(w[2], float(w[3]), float(w[4]), extra.split())
        elif words[0] == "sound":
            if len(words) not in (3, 5) or words[2] not in ("tune", "effect") or (len(words) == 5 and words[3] != "tempo"):
                raise ScoreError(f"{where}: expected: sound FILE tune|effect [tempo N]")
            current = Sound(words[1], words[2], float(words[4]) if len(words) == 5 else 0.0, number)
            sounds.append(current)
        elif words[0] == "voice":
            head, colon, notes = line.partition(":")
            h = head.split()
            if current is None or not colon or len(h) != 3:
                raise ScoreError(f"{where}: expected, inside a sound: voice INSTRUMENT LOUDNESS: NOTES")
            if h[1] not in instruments:
                raise ScoreError(f"{where}: no instrument {h[1]!r}")
            key = (h[1], h[2])
            voice = current.voices.setdefault(key, Voice(h[1], float(h[2])))
            voice.tokens.extend(notes.replace("(", " ( ").split())
        else:
            raise ScoreError(f"{where}: a line starts with instrument, sound or voice, not {words[0]!r}")
    return instruments, sounds


def notes_of(voice, sound):
    where = f"{sound.name}, voice {voice.instrument}"
    notes = []
    for token in expand_repeats(voice.tokens, where):
        pitch, slash, length = token.partition("/")
        if not slash:
            raise ScoreError(f"{where}: a note is PITCH/LENGTH, not {token!r}")
        seconds = seconds_of(length, sound.tempo, where)
        notes.append((None if pitch == "R" else ("x" if pitch == "x" else frequency_of(pitch, where)), seconds))
    return notes


def sox(*args):
    done = subprocess.run(["sox", "-R", *map(str, args)], check=True, capture_output=True, text=True)
    if "clipped" in done.stderr:
        raise ScoreError(f"sox clipped samples in {' '.join(map(str, args))}: {done.stderr.strip()}")


def note_file(folder, cache, instrument, frequency, seconds):
    key = (instrument.wave, frequency, round(seconds, 6), instrument.attack, instrument.release, tuple(instrument.effects))
    if key not in cache:
        path = folder / f"note{len(cache)}.wav"
        synth = ["synth", f"{seconds:.6f}", instrument.wave]
        if frequency not in (None, "x"):
            synth.append(frequency)
        if frequency is None:
            synth = ["trim", "0", f"{seconds:.6f}"]
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, *synth)
        else:
            attack = min(instrument.attack, seconds / 2)
            release = min(instrument.release, seconds - attack)
            # Headroom first, so that a filter's ringing cannot clip before the level is set.
            sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, *synth, "gain", "-6", *instrument.effects,
                "fade", "q", f"{attack:.6f}", f"{seconds:.6f}", f"{release:.6f}")
        cache[key] = path
    return cache[key]


def render_voice(folder, cache, index, voice, instruments, sound):
    instrument = instruments[voice.instrument]
    notes = notes_of(voice, sound)
    files = [note_file(folder, cache, instrument, f, s) for f, s in notes]
    path = folder / f"voice{index}.wav"
    sox(*files, path, "vol", voice.loudness) if len(files) > 1 else sox(files[0], path, "vol", voice.loudness)
    return path, sum(s for _, s in notes)


def levels(path):
    """RMS and peak level in dBFS, from sox's stats."""
    out = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True).stderr
    rms = float(re.search(r"RMS lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    peak = float(re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", out).group(1))
    return rms, peak


def check_length(sound, lengths):
    longest = max(lengths)
    if sound.kind == "tune":
        if max(lengths) - min(lengths) > 1e-3:
            raise ScoreError(f"{sound.name}: a tune's voices must last the same time, not {sorted(set(round(x, 3) for x in lengths))} s")
        if not TUNE_SECONDS[0] <= longest <= TUNE_SECONDS[1]:
            raise ScoreError(f"{sound.name}: a tune lasts {TUNE_SECONDS[0]:g} to {TUNE_SECONDS[1]:g} s, not {longest:.2f} s")
    elif longest > EFFECT_MAX_SECONDS:
        raise ScoreError(f"{sound.name}: an effect lasts at most {EFFECT_MAX_SECONDS:g} s, not {longest:.2f} s")


def make_sound(sound, instruments, out, work):
    folder = work / Path(sound.name).stem
    folder.mkdir()
    if not sound.voices:
        raise ScoreError(f"{sound.name}: no voices")
    cache, rendered = {}, []
    for index, voice in enumerate(sound.voices.values()):
        rendered.append(render_voice(folder, cache, index, voice, instruments, sound))
    check_length(sound, [length for _, length in rendered])
    mixed = folder / "mixed.wav"
    files = [path for path, _ in rendered]
    sox("-m", *files, mixed) if len(files) > 1 else sox(files[0], mixed)
    rms, peak = levels(mixed)
    gain = min(TARGET_RMS_DB - rms, PEAK_CEILING_DB - peak)
    level = folder / "level.wav"
    sox(mixed, "-b", 16, level, "gain", f"{gain:.3f}")
    target = out / sound.name
    if target.suffix == ".mp3":
        subprocess.run(["lame", "--silent", "--noreplaygain", "-q", "2", "-b", "128", level, target], check=True)
    else:
        sox(level, target)
    rms, peak = levels(target)
    print(f"{sound.name}: {max(length for _, length in rendered):.2f} s, RMS {rms:.1f} dBFS, peak {peak:.1f} dBFS")


def main():
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--score", type=Path, default=here / "sounds" / "score.txt")
    parser.add_argument("--out", type=Path, default=here.parent / "assets")
    args = parser.parse_args()
    try:
        instruments, sounds = read_score(args.score)
        args.out.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="tidyrooms-sounds-") as work:
            for sound in sounds:
                make_sound(sound, instruments, args.out, Path(work))
    except (ScoreError, OSError, ValueError) as error:
        print(f"make_sounds: {error}", file=sys.stderr)
        return 1
    except subprocess.CalledProcessError as error:
        print(f"make_sounds: {error.cmd[0]} failed ({error})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
