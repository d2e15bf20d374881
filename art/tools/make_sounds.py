#!/usr/bin/python3
"""Makes the game's sounds from their score (art/sounds/score.txt).

A voice on a General MIDI instrument is written into a Standard MIDI File
(midi_file.py) and played by FluidSynth with the FluidR3 General MIDI sound
font (Debian's fluid-soundfont-gm), with neither reverb nor chorus, at a
fixed rate, into floating-point samples, so the same score makes the same
samples. A voice on one of sox's waves is synthesised note by note by sox
with its instrument's fades. The voices of a sound are mixed in mono and the
sound brought to its kind's loudness: the tunes' RMS level well below the
effects', each lowered where a peak would pass the ceiling. A tune is played
three times over and its middle time kept, so that where it loops the notes
of its end ring on into its start as they do in the middle. Tunes are encoded
to MP3 by lame (its header carries the encoder's delay and padding, which a
gapless decoder trims), and so is any effect whose name ends in .mp3; the
rest are 16-bit WAV files. sox runs with its repeatable random numbers.

    make_sounds.py [--score FILE] [--out DIR]
"""

import argparse
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

from midi_file import DRUM_CHANNEL, TICKS_PER_QUARTER, midi_file

RATE = 44100
# Music sits under the effects: a sound played over a tune is heard clearly.
TARGET_RMS_DB = {"tune": -24.0, "effect": -15.0}
PEAK_CEILING_DB = -1.0
TUNE_SECONDS = (30.0, 90.0)
EFFECT_MAX_SECONDS = 3.0
EFFECT_TAIL_SECONDS = 0.35     # an effect's last notes ring on at most this long past its score, a short one less
SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
SYNTH_GAIN = 0.5
MAX_SCORE_BYTES = 1 << 20
MAX_NOTES = 20000
WAVES = {"sine", "triangle", "square", "sawtooth", "pluck", "pinknoise", "whitenoise", "brownnoise"}
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class ScoreError(Exception):
    pass


@dataclass
class Instrument:
    wave: str                  # a sox wave, or "gm" for a General MIDI instrument
    attack: float
    release: float
    effects: list
    program: int = -1          # gm: the General MIDI program (0..127), -1 for the drum kit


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


def keys_of(pitch, where):
    """MIDI keys of a note, a chord (C4+E4+G4) or a drum's key (k42)."""
    keys = []
    for part in pitch.split("+"):
        if re.fullmatch(r"k\d{1,3}", part) and int(part[1:]) <= 127:
            keys.append(int(part[1:]))
            continue
        m = re.fullmatch(r"([A-G])([#b]?)(\d)", part)
        if not m:
            raise ScoreError(f"{where}: cannot read the pitch {part!r}")
        keys.append(12 * (int(m.group(3)) + 1) + NOTE_STEPS[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)])
    return keys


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
        if words[0] == "instrument" and len(words) >= 3 and words[2] in ("gm", "drums"):
            if (words[2] == "gm" and (len(words) != 4 or not words[3].isdigit() or int(words[3]) > 127)) or \
                    (words[2] == "drums" and len(words) != 3):
                raise ScoreError(f"{where}: expected: instrument NAME gm PROGRAM, or instrument NAME drums")
            instruments[words[1]] = Instrument("gm", 0, 0, [], int(words[3]) if words[2] == "gm" else -1)
        elif words[0] == "instrument":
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


def notes_of(voice, sound, as_keys=False):
    where = f"{sound.name}, voice {voice.instrument}"
    notes = []
    for token in expand_repeats(voice.tokens, where):
        pitch, slash, length = token.partition("/")
        if not slash:
            raise ScoreError(f"{where}: a note is PITCH/LENGTH, not {token!r}")
        seconds = seconds_of(length, sound.tempo, where)
        if pitch == "R":
            notes.append((None, seconds))
        elif as_keys:
            notes.append((keys_of(pitch, where), seconds))
        else:
            notes.append(("x" if pitch == "x" else frequency_of(pitch, where), seconds))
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


def midi_voice(channel, instrument, voice, sound, passes, pass_seconds, ticks_a_second):
    """The voice's notes as MIDI notes, played `passes` times one after another."""
    velocity = max(1, min(127, round(voice.loudness * 127)))
    notes, length = [], 0.0
    for keys, seconds in notes_of(voice, sound, as_keys=True):
        if keys:
            for n in range(passes):
                start = round((n * pass_seconds + length) * ticks_a_second)
                end = round((n * pass_seconds + length + seconds) * ticks_a_second)
                notes.extend((start, max(1, end - start), key, velocity) for key in keys)
        length += seconds
    program = None if instrument.program < 0 else instrument.program
    return (DRUM_CHANNEL if instrument.program < 0 else channel, program, notes), length


def render_midi_voices(folder, voices, instruments, sound, length):
    """The sound's General MIDI voices played by FluidSynth, in mono: a tune's
    middle pass of three, an effect from its start with its last notes' tail."""
    tempo = sound.tempo or 120.0
    ticks_a_second = TICKS_PER_QUARTER * tempo / 60.0
    passes = 3 if sound.kind == "tune" else 1
    melodic = iter(c for c in range(16) if c != DRUM_CHANNEL)
    tracks = []
    for voice in voices:
        instrument = instruments[voice.instrument]
        channel = next(melodic, None) if instrument.program >= 0 else DRUM_CHANNEL
        if channel is None:
            raise ScoreError(f"{sound.name}: more melodic voices than MIDI channels")
        tracks.append(midi_voice(channel, instrument, voice, sound, passes, length, ticks_a_second)[0])
    tail = 0.0 if sound.kind == "tune" else min(EFFECT_TAIL_SECONDS, max(0.05, length / 2))
    end_tick = round((passes * length + tail + 0.5) * ticks_a_second)
    score = folder / "voices.mid"
    score.write_bytes(midi_file(tempo, tracks, end_tick))
    played = folder / "played.wav"
    subprocess.run(["fluidsynth", "-n", "-i", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-g", str(SYNTH_GAIN),
                    "-o", "synth.cpu-cores=1", "-O", "float", "-T", "wav", "-F", played, SOUND_FONT, score],
                   check=True, capture_output=True)
    path = folder / "midi.wav"
    if sound.kind == "tune":
        samples = round(length * RATE)
        sox(played, "-c", 1, "-e", "floating-point", "-b", 32, path, "trim", f"{samples}s", f"{samples}s")
        return path, length
    total = min(length + tail, EFFECT_MAX_SECONDS)
    fade = min(tail, total / 4) if tail else 0.01
    sox(played, "-c", 1, "-e", "floating-point", "-b", 32, path, "trim", "0", f"{total:.6f}",
        "fade", "q", "0", f"{total:.6f}", f"{fade:.6f}")
    return path, total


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
    if sound.kind == "tune" and min(lengths) <= 0:
        raise ScoreError(f"{sound.name}: a voice of a tune is empty")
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
    synthesised = [v for v in sound.voices.values() if instruments[v.instrument].wave != "gm"]
    played = [v for v in sound.voices.values() if instruments[v.instrument].wave == "gm"]
    for index, voice in enumerate(synthesised):
        rendered.append(render_voice(folder, cache, index, voice, instruments, sound))
    score_lengths = [length for _, length in rendered] + \
        [sum(s for _, s in notes_of(v, sound, as_keys=True)) for v in played]
    check_length(sound, score_lengths)
    if played:
        rendered.append(render_midi_voices(folder, played, instruments, sound, max(score_lengths)))
    mixed = folder / "mixed.wav"
    files = [path for path, _ in rendered]
    sox("-m", *files, mixed) if len(files) > 1 else sox(files[0], mixed)
    if sound.kind == "effect":
        # A quick soft-knee squeeze of the strike of each hit, so that an
        # effect is loud without its first peak deciding its level.
        squeezed = folder / "squeezed.wav"
        sox(mixed, "-e", "floating-point", "-b", 32, squeezed, "gain", "-n", "-6",
            "compand", "0.001,0.06", "6:-24,-24,-6,-12,0,-15", "0", "-90", "0.001")
        mixed = squeezed
    rms, peak = levels(mixed)
    gain = min(TARGET_RMS_DB[sound.kind] - rms, PEAK_CEILING_DB - peak)
    level = folder / "level.wav"
    sox(mixed, "-b", 16, level, "gain", f"{gain:.3f}")
    target = out / sound.name
    if target.suffix == ".mp3":
        # Mono at 64 kbit/s keeps the two tunes' download as small as before; 44.1 kHz as every host plays it.
        subprocess.run(["lame", "--silent", "--noreplaygain", "-q", "2", "-m", "m", "-b", "64", "--resample", "44.1",
                        level, target], check=True)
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
