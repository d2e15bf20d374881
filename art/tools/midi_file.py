"""A writer of Standard MIDI Files (format 1), enough for our scores: one
track of tempo, then one track per voice, each on its own channel with its
program, holding notes as (start tick, length in ticks, key, velocity)."""

import struct

TICKS_PER_QUARTER = 480
DRUM_CHANNEL = 9
MAX_TICK = 0x0FFFFFFF  # the largest a variable-length quantity holds


def variable_length(value):
    if not 0 <= value <= MAX_TICK:
        raise ValueError(f"a MIDI time of {value} ticks is out of range")
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(groups))


def chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body


def track(events, end_tick):
    """events: (tick, order, bytes); sorted by tick, note-offs before note-ons at one tick."""
    body, now = bytearray(), 0
    for tick, _, data in sorted(events, key=lambda e: (e[0], e[1])):
        body += variable_length(tick - now) + data
        now = tick
    body += variable_length(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return chunk(b"MTrk", bytes(body))


def midi_file(tempo_bpm, voices, end_tick):
    """voices: [(channel, program or None, [(start, length, key, velocity), ...])].
    The file ends at end_tick, so that a renderer plays the notes' tails out."""
    microseconds = round(60_000_000 / tempo_bpm)
    tempo = [(0, 0, b"\xff\x51\x03" + microseconds.to_bytes(3, "big"))]
    tracks = [track(tempo, end_tick)]
    for channel, program, notes in voices:
        if not 0 <= channel <= 15:
            raise ValueError(f"channel {channel} is not 0..15")
        events = []
        if program is not None:
            events.append((0, 0, bytes([0xC0 | channel, program & 0x7F])))
        for start, length, key, velocity in notes:
            if not (0 <= key <= 127 and 1 <= velocity <= 127 and length > 0):
                raise ValueError(f"a note of key {key}, velocity {velocity}, length {length} cannot be written")
            events.append((start, 2, bytes([0x90 | channel, key, velocity])))
            events.append((start + length, 1, bytes([0x80 | channel, key, 0])))
        tracks.append(track(events, end_tick))
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(tracks), TICKS_PER_QUARTER))
    return header + b"".join(tracks)
