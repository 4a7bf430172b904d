#!/usr/bin/env python3
"""Makes logo.wav, the sound of the logo window: a fire catching, roaring with crackles, and dying down.

Standard library only, and deterministic: the same seed gives the same file on every run.
Run: python3 assets/sound/make_sound.py
"""
import math
import pathlib
import random
import struct

TARGET = pathlib.Path(__file__).resolve().parent / "logo.wav"

RATE = 11025
SAMPLES = 75982  # 6.89 s
SEED = 1613
PEAK = 0.89  # of full scale, so nothing clips

# Shape of the fire over time, in seconds.
CATCH_END = 0.6  # a few sparks and a small flame
CATCH_LEVEL = 0.15
SWELL_END = 2.6  # grown to full roar
FADE_START = 5.3  # dying down to silence at the last sample


def smoothstep(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3.0 - 2.0 * x)


def one_pole(cutoff_hz):
    """Coefficient of a one-pole low-pass filter for the given cutoff."""
    return 1.0 - math.exp(-2.0 * math.pi * cutoff_hz / RATE)


def low_pass(signal, cutoff_hz, poles=1):
    a = one_pole(cutoff_hz)
    for _ in range(poles):
        state = 0.0
        filtered = []
        for x in signal:
            state += a * (x - state)
            filtered.append(state)
        signal = filtered
    return signal


def high_pass(signal, cutoff_hz):
    return [x - y for x, y in zip(signal, low_pass(signal, cutoff_hz))]


def normalised(signal):
    rms = math.sqrt(sum(x * x for x in signal) / len(signal))
    return [x / rms for x in signal]


def noise(rng, length=SAMPLES):
    return [rng.random() * 2.0 - 1.0 for _ in range(length)]


def gusts(rng, rate_hz, depth):
    """Slow random swaying of the flame's strength around 1."""
    sway = normalised(low_pass(noise(rng), rate_hz, poles=2))
    return [1.0 + depth * max(-2.5, min(2.5, s)) for s in sway]


def intensity():
    """How strongly the fire burns at each sample, 0 to 1."""
    level = []
    fade_length = SAMPLES / RATE - FADE_START
    for n in range(SAMPLES):
        t = n / RATE
        catching = CATCH_LEVEL * smoothstep(t / CATCH_END)
        swell = smoothstep((t - CATCH_END) / (SWELL_END - CATCH_END))
        fade = math.cos(0.5 * math.pi * smoothstep((t - FADE_START) / fade_length)) ** 2
        level.append((catching + (1.0 - CATCH_LEVEL) * swell) * fade)
    return level


def roar(rng, level):
    """The hiss of the flames: noise whose band opens upwards as the fire grows."""
    sway = gusts(rng, 3.0, 0.25)
    state1 = state2 = 0.0
    out = []
    for x, i, g in zip(noise(rng), level, sway):
        a = one_pole(250.0 + 2200.0 * i)
        state1 += a * (x - state1)
        state2 += a * (state1 - state2)
        out.append(state2 * i * g)
    return normalised(high_pass(out, 120.0))


def rumble(rng, level):
    """The deep body of a large fire, swaying slowly."""
    sway = gusts(rng, 1.2, 0.35)
    body = normalised(low_pass(noise(rng), 70.0, poles=3))
    return normalised([b * i ** 1.5 * g for b, i, g in zip(body, level, sway)])


def crack(rng):
    """One burst: a dry click of noise, or a snapping pop with a short ring."""
    loudness = 0.15 + 0.85 * rng.random() ** 3
    if rng.random() < 0.7:
        decay = 0.0004 + 0.0025 * rng.random()
        ring_hz = 0.0
    else:
        decay = 0.002 + 0.008 * rng.random()
        ring_hz = 400.0 + 2000.0 * rng.random()
    length = int(6 * decay * RATE) + 1
    burst = []
    for n in range(length):
        t = n / RATE
        tone = math.sin(2.0 * math.pi * ring_hz * t) if ring_hz else 0.0
        burst.append(loudness * math.exp(-t / decay) * (0.6 * tone + (rng.random() * 2.0 - 1.0)))
    return burst


def crackles(rng, level):
    """Pops at random times, more of them the stronger the fire burns (a thinned Poisson process)."""
    most_per_second = 28.0
    out = [0.0] * SAMPLES
    t = 0.0
    while True:
        t += rng.expovariate(most_per_second)
        start = int(t * RATE)
        if start >= SAMPLES:
            break
        if rng.random() >= 0.1 + 0.9 * level[start]:
            continue
        for n, x in enumerate(crack(rng)[: SAMPLES - start]):
            out[start + n] += x * (0.2 + 0.8 * level[start])
    return out


def fire():
    rng = random.Random(SEED)
    level = intensity()
    mix = [
        0.30 * r + 0.45 * b + 3.0 * c
        for r, b, c in zip(roar(rng, level), rumble(rng, level), crackles(rng, level))
    ]
    mix = high_pass(mix, 20.0)  # no offset from the rumble
    peak = max(abs(x) for x in mix)
    return [round(PEAK * 32767 * x / peak) for x in mix]


def wave_file(samples):
    """RIFF WAVE, 16-bit mono PCM, with the 18-byte format chunk (extra size 0)."""
    data = struct.pack(f"<{len(samples)}h", *samples)
    fmt = struct.pack("<HHIIHHH", 1, 1, RATE, RATE * 2, 2, 16, 0)
    chunks = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(chunks)) + chunks


def main():
    TARGET.write_bytes(wave_file(fire()))
    print(f"{TARGET}: {TARGET.stat().st_size} bytes")


if __name__ == "__main__":
    main()
