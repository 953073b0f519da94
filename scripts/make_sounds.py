#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Synthesises the game's sounds into resources/sounds/ as 16-bit mono WAV files.

Run it after changing a sound; the WAV files it writes are committed and built into the
program. The output is the same on every run: the noise comes from a fixed-seed generator.
"""

import math
import pathlib
import struct
import sys
import wave

RATE = 44100
# Every sound peaks well below full scale: they accompany play and must never startle. The
# clock's tick, heard ten times running, is quieter still.
PEAK = 0.22
TICK_PEAK = 0.12


class Noise:
    """A small linear congruential generator, so that the files never change by themselves."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def knock(seconds, pitch, decay, noise_share, seed):
    """A short knock of wood on wood: a damped tone with a little filtered noise at its start."""
    noise = Noise(seed)
    smoothed = 0.0
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        body = math.sin(2 * math.pi * pitch * t) + 0.35 * math.sin(2 * math.pi * pitch * 2.7 * t)
        # A one-pole low-pass takes the hiss out of the noise and leaves the thud.
        smoothed += 0.25 * (noise.next() - smoothed)
        click = smoothed * math.exp(-t / 0.004)
        out.append((body * (1 - noise_share) + click * noise_share * 3) * math.exp(-t / decay))
    return out


def bell(seconds, pitch, decay):
    """A soft bell: a few inharmonic partials, the higher ones fading first."""
    partials = ((1.0, 1.0), (2.0, 0.4), (3.01, 0.18), (4.2, 0.08))
    out = []
    for i in range(int(RATE * seconds)):
        t = i / RATE
        v = 0.0
        for ratio, level in partials:
            v += level * math.sin(2 * math.pi * pitch * ratio * t) * math.exp(-t * ratio / decay)
        out.append(v)
    return out


def mix(*parts):
    """Sums (start in seconds, samples) pairs into one track."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, v in enumerate(samples):
            out[offset + i] += v
    return out


def shaped(samples, peak):
    """Scaled to `peak`, with a short fade at each end so that no sound starts or stops with a click."""
    top = max(abs(v) for v in samples) or 1.0
    fade_in = int(RATE * 0.001)
    fade_out = int(RATE * 0.01)
    out = []
    n = len(samples)
    for i, v in enumerate(samples):
        gain = min(1.0, (i + 1) / fade_in, (n - i) / fade_out)
        out.append(v / top * peak * gain)
    return out


SOUNDS = {
    "move": lambda: knock(0.08, 520, 0.018, 0.45, 1),
    # Two knocks, the second lower: the piece lands and the taken one is struck.
    "capture": lambda: mix((0.0, knock(0.07, 560, 0.016, 0.5, 2)),
                           (0.045, knock(0.075, 410, 0.02, 0.55, 3))),
    # Two rising bell notes: the man becomes a king.
    "crowning": lambda: mix((0.0, bell(0.2, 784, 0.09)), (0.07, bell(0.15, 1175, 0.08))),
    # A falling-then-resolving three-note figure that says "the game is over".
    "game_end": lambda: mix((0.0, bell(0.3, 659, 0.12)), (0.09, bell(0.21, 523, 0.11)),
                            (0.18, bell(0.12, 784, 0.1))),
    # The clock's tick: shorter and higher than a move, so the two are never confused.
    "clock_tick": lambda: knock(0.025, 1800, 0.005, 0.3, 4),
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767))))
                      for v in samples)
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "resources" / "sounds"
    folder.mkdir(exist_ok=True)
    for name, make in SOUNDS.items():
        path = folder / f"{name}.wav"
        write(path, shaped(make(), TICK_PEAK if name == "clock_tick" else PEAK))
        print(f"{path.relative_to(folder.parent.parent)}: {path.stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
