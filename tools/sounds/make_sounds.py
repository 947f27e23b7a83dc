#!/usr/bin/env python3
"""Synthesises the program's six sounds into resources/sounds/ as mono 44.1 kHz MP3 files.

Needs python3, sox, lame and espeak-ng (Debian: apt-get install sox lame espeak-ng). The
build does not run this: the MP3 files it writes are committed. Run it again after changing
a sound, then listen and commit the result.

    tools/sounds/make_sounds.py [--out DIR] [--keep-wav]

Every sound is made as floating-point samples, given short raised-cosine fades at both ends
(no clicks), brought to one common loudness (K-weighted, gated like ITU BS.1770 but with
short blocks, since these sounds are shorter than its 400 ms block) with the peak kept below
-1 dBFS, and encoded by lame at a constant bit rate.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TARGET_LOUDNESS = -20.0   # dB, K-weighted gated mean square
PEAK_CEILING = -1.5       # dBFS; headroom for the encoder's overshoot
BITRATE_KBPS = 64


def zeros(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(dest, src, at_seconds, gain=1.0):
    start = int(round(at_seconds * RATE))
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += gain * v


def fade(samples, fade_in, fade_out):
    """Raised-cosine ramps at both ends, so the sound starts and ends at exactly zero."""
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    n = len(samples)
    for i in range(min(n_in, n)):
        samples[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, n)):
        samples[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return samples


def tone(freq, seconds, partials=((1.0, 1.0, None),), attack=0.004, decay=None):
    """A tone made of partials (ratio, amplitude, decay time constant or None for the
    tone's own decay); exponential decay, a short raised-cosine attack."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = freq * ratio
        if f >= RATE / 2 * 0.9:
            continue
        t_c = tau if tau is not None else decay
        w = 2.0 * math.pi * f / RATE
        for i in range(n):
            env = amp if t_c is None else amp * math.exp(-i / (t_c * RATE))
            out[i] += env * math.sin(w * i)
    n_att = max(1, int(attack * RATE))
    for i in range(min(n_att, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_att)
    return out


class Biquad:
    """Direct form I biquad with the usual cookbook designs."""

    def __init__(self, b, a):
        self.b = [c / a[0] for c in b]
        self.a = [c / a[0] for c in a]

    @staticmethod
    def bandpass(f0, q):
        w = 2 * math.pi * f0 / RATE
        alpha = math.sin(w) / (2 * q)
        return Biquad([alpha, 0.0, -alpha], [1 + alpha, -2 * math.cos(w), 1 - alpha])

    @staticmethod
    def lowpass(f0, q=0.7071):
        w = 2 * math.pi * f0 / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        return Biquad([(1 - c) / 2, 1 - c, (1 - c) / 2], [1 + alpha, -2 * c, 1 - alpha])

    @staticmethod
    def highpass(f0, q=0.7071):
        w = 2 * math.pi * f0 / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        return Biquad([(1 + c) / 2, -(1 + c), (1 + c) / 2], [1 + alpha, -2 * c, 1 - alpha])

    @staticmethod
    def highshelf(f0, gain_db, q):
        a_ = 10 ** (gain_db / 40)
        w = 2 * math.pi * f0 / RATE
        alpha = math.sin(w) / (2 * q)
        c = math.cos(w)
        s = 2 * math.sqrt(a_) * alpha
        return Biquad([a_ * ((a_ + 1) + (a_ - 1) * c + s), -2 * a_ * ((a_ - 1) + (a_ + 1) * c),
                       a_ * ((a_ + 1) + (a_ - 1) * c - s)],
                      [(a_ + 1) - (a_ - 1) * c + s, 2 * ((a_ - 1) - (a_ + 1) * c),
                       (a_ + 1) - (a_ - 1) * c - s])

    def run(self, x):
        b0, b1, b2 = self.b
        _, a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        y = [0.0] * len(x)
        for i, v in enumerate(x):
            out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, out
            y[i] = out
        return y


# ---- the sounds -------------------------------------------------------------------------

def make_beep5():
    """Soft short chime after a move: a fundamental and its octave, the octave dying first."""
    s = tone(987.77, 0.36, partials=((1.0, 1.0, 0.10), (2.0, 0.30, 0.04)), attack=0.006)
    return fade(s, 0.0, 0.05)


def make_error():
    """Refused move: two low, rounded buzzes, the second a little lower."""
    def buzz(freq):
        # A few odd harmonics (a rounded square wave), then a gentle low pass.
        s = tone(freq, 0.14, partials=((1, 1.0, None), (3, 0.33, None), (5, 0.16, None),
                                       (7, 0.08, None)), attack=0.012)
        s = Biquad.lowpass(900).run(s)
        return fade(s, 0.012, 0.035)
    out = zeros(0.0)
    mix_into(out, buzz(196.0), 0.0)
    mix_into(out, buzz(174.6), 0.20)
    out.extend(zeros(0.02))
    return out


def make_kills():
    """A piece taken: a crisp wooden clack (a short strike that sets a few wood modes ringing
    briefly), then the softer knock of the taken piece lifted against the board."""
    rng = random.Random(20240607)

    def clack(modes, level):
        n = int(0.12 * RATE)
        out = [0.0] * n
        for f, tau, amp in modes:
            w = 2 * math.pi * f / RATE
            for i in range(n):
                out[i] += amp * math.exp(-i / (tau * RATE)) * math.sin(w * i)
        # The strike itself: 1.5 ms of softened noise gives the crisp edge.
        n_strike = int(0.0015 * RATE)
        strike = [rng.uniform(-1, 1) * (1 - i / n_strike) for i in range(n_strike)] + [0.0] * 64
        strike = Biquad.lowpass(6000).run(strike)
        mix_into(out, strike, 0.0, 0.35)
        fade(out, 0.0006, 0.04)
        return [level * v for v in out]

    wood = ((760, 0.020, 1.0), (1390, 0.015, 0.65), (2210, 0.010, 0.45), (3480, 0.006, 0.25),
            (5200, 0.004, 0.12))
    knock = ((610, 0.016, 1.0), (1130, 0.011, 0.55), (1870, 0.007, 0.30))
    out = zeros(0.0)
    mix_into(out, clack(wood, 1.0), 0.0)
    mix_into(out, clack(knock, 0.38), 0.075)
    out.extend(zeros(0.01))
    return fade(out, 0.0, 0.02)


def make_tada():
    """The user wins: a bright rising C major arpeggio ending on a held octave."""
    notes = (523.25, 659.26, 783.99, 1046.50)
    bright = ((1, 1.0, None), (2, 0.45, 0.18), (3, 0.22, 0.10), (4, 0.10, 0.06))
    out = zeros(0.0)
    step = 0.085
    for k, f in enumerate(notes):
        last = k == len(notes) - 1
        length = 0.80 if last else 0.55
        t = tone(f, length, partials=bright, attack=0.005, decay=0.35 if last else 0.16)
        mix_into(out, fade(t, 0.0, 0.12), k * step, 0.8 if last else 0.6)
    return fade(out, 0.0, 0.15)


def make_oops():
    """The user loses: a soft tone that glides down a fifth and fades."""
    seconds = 0.55
    n = int(seconds * RATE)
    f_hi, f_lo = 587.33, 392.0
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        x = i / n
        # Hold briefly, then an eased exponential glide down.
        g = 0.0 if x < 0.12 else 0.5 - 0.5 * math.cos(math.pi * min(1.0, (x - 0.12) / 0.7))
        f = f_hi * (f_lo / f_hi) ** g
        phase += 2 * math.pi * f / RATE
        env = math.exp(-i / (0.45 * RATE))
        out[i] = env * (math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.08 * math.sin(3 * phase))
    return fade(out, 0.015, 0.12)


def make_hello(workdir):
    """The greeting: a spoken "Hello" from espeak-ng in a soft voice, warmed a little."""
    raw = os.path.join(workdir, "hello-raw.wav")
    warm = os.path.join(workdir, "hello-warm.wav")
    # A female voice variant with some breath; slow and a little low for a calm greeting.
    subprocess.run(["espeak-ng", "-v", "en-us+f2", "-s", "135", "-p", "42", "-a", "120",
                    "-w", raw, "Hello!"], check=True)
    # Resample, trim the silence around the word, soften the buzz of the formant synthesis
    # and add a short, small room.
    subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-b", "16", warm,
                    "silence", "1", "0.005", "0.2%", "reverse", "silence", "1", "0.005", "0.2%",
                    "reverse",
                    "highpass", "90", "lowpass", "5200", "equalizer", "250", "1.2q", "+2",
                    "treble", "-3", "4000",
                    "reverb", "18", "50", "30", "100", "0", "0"], check=True)
    # The trim cuts the word's tail at a small but non-zero level: fade over the tail, then
    # leave a little silence after it.
    s = fade(read_wav(warm), 0.01, 0.08)
    return s + zeros(0.05)


# ---- loudness, files ---------------------------------------------------------------------

def k_weighted(samples):
    # The two filters of ITU BS.1770, designed for this sample rate.
    s = Biquad.highshelf(1681.97, 4.0, 0.7072).run(samples)
    return Biquad.highpass(38.1355, 0.5003).run(s)


def loudness_db(samples):
    """Mean square of the K-weighted signal over 50 ms blocks (10 ms hop) that lie within
    20 dB of the loudest block, in dB."""
    k = k_weighted(samples)
    size, hop = int(0.05 * RATE), int(0.01 * RATE)
    blocks = []
    for start in range(0, max(1, len(k) - size + 1), hop):
        seg = k[start:start + size]
        blocks.append(sum(v * v for v in seg) / len(seg))
    top = max(blocks)
    kept = [b for b in blocks if b >= top * 0.01]
    return 10 * math.log10(sum(kept) / len(kept))


def peak_db(samples):
    return 20 * math.log10(max(abs(v) for v in samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1 and w.getframerate() == RATE
        data = w.readframes(w.getnframes())
    return [v / 32768.0 for v in struct.unpack("<%dh" % (len(data) // 2), data)]


def write_wav(path, samples):
    rng = random.Random(1)
    frames = bytearray()
    for v in samples:
        # TPDF dither to 16 bits.
        q = int(round(v * 32767 + rng.random() - rng.random()))
        frames += struct.pack("<h", max(-32768, min(32767, q)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def encode_mp3(wav, mp3):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(BITRATE_KBPS), "--cbr", "-q", "0",
                    "--resample", "44.1", "--noreplaygain", wav, mp3], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "resources", "sounds"))
    parser.add_argument("--keep-wav", action="store_true", help="keep the WAV files beside the MP3s")
    args = parser.parse_args()
    for tool in ("sox", "lame", "espeak-ng"):
        if shutil.which(tool) is None:
            sys.exit("make_sounds: %s is missing (apt-get install sox lame espeak-ng)" % tool)
    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="zuvel-sounds-") as work:
        sounds = {
            "beep5": make_beep5(),
            "error": make_error(),
            "kills": make_kills(),
            "tada": make_tada(),
            "oops": make_oops(),
            "hello": make_hello(work),
        }
        measured = {name: (loudness_db(s), peak_db(s)) for name, s in sounds.items()}
        # One target for all: the wanted loudness, or lower if a sound would otherwise peak
        # above the ceiling.
        target = min([TARGET_LOUDNESS] + [PEAK_CEILING - (pk - ld) for ld, pk in measured.values()])
        for name, s in sounds.items():
            ld, _ = measured[name]
            gain = 10 ** ((target - ld) / 20)
            s = [v * gain for v in s]
            wav = os.path.join(work, name + ".wav")
            write_wav(wav, s)
            mp3 = os.path.join(out_dir, name + ".mp3")
            encode_mp3(wav, mp3)
            if args.keep_wav:
                shutil.copy(wav, os.path.join(out_dir, name + ".wav"))
            print("%-6s %.2f s  loudness %.1f dB  peak %.1f dBFS  %d bytes"
                  % (name, len(s) / RATE, loudness_db(s), peak_db(s), os.path.getsize(mp3)))


if __name__ == "__main__":
    main()
