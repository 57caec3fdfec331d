"""Sound effects and the music loop, synthesized here (plain Python) and encoded with sox."""
import hashlib
import inspect
import math
import os
import struct
import subprocess
import tempfile
import wave

RATE = 22050


def note(n):
    """Frequency of a note number (0 = C4)."""
    return 261.6256 * 2 ** (n / 12)


def env(t, dur, a=0.005, r=0.08):
    if t < a:
        return t / a
    if t > dur - r:
        return max(0.0, (dur - t) / r)
    return 1.0


class Noise:
    def __init__(self, seed=1):
        self.s = seed

    def __call__(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return self.s / 0x3FFFFFFF - 1.0


def render(length, voices):
    n = int(length * RATE)
    buf = [0.0] * n
    for start, dur, fn in voices:
        i0 = int(start * RATE)
        for i in range(int(dur * RATE)):
            if i0 + i >= n:
                break
            buf[i0 + i] += fn(i / RATE)
    return buf


def write_wav(path, buf, gain=0.9):
    peak = max(1e-6, max(abs(v) for v in buf))
    k = gain / peak
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * k)) * 32767)) for v in buf))


def tone(freq, dur, shape="sine", vib=0.0, a=0.005, r=0.08, vol=1.0, slide=0.0):
    def fn(t):
        fr = freq * (1 + slide * t / dur) * (1 + vib * math.sin(2 * math.pi * 5.5 * t))
        ph = 2 * math.pi * fr * t
        if shape == "sine":
            s = math.sin(ph)
        elif shape == "tri":
            s = 2 / math.pi * math.asin(math.sin(ph))
        else:  # soft square: a few odd harmonics
            s = math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5
            s *= 0.7
        return s * env(t, dur, a, r) * vol
    return fn


def button():
    return render(0.12, [(0, 0.1, tone(note(19), 0.1, "sine", r=0.07, slide=0.5)), (0, 0.05, tone(note(31), 0.05, "sine", vol=0.3))])


def arrow():
    return render(0.16, [(0, 0.07, tone(note(16), 0.07, "tri", r=0.04)), (0.06, 0.09, tone(note(23), 0.09, "tri", r=0.06))])


def particles():
    notes = [24, 28, 31, 36, 40]
    return render(0.5, [(i * 0.055, 0.25, tone(note(n), 0.25, "sine", r=0.2, vol=0.7)) for i, n in enumerate(notes)])


def snapshot():
    nz = Noise(7)
    def click(t):
        return nz() * math.exp(-t * 60)
    return render(0.3, [(0, 0.08, click), (0.11, 0.12, click), (0, 0.04, tone(1800, 0.04, "sine", r=0.03, vol=0.4))])


def age_button():
    return render(0.45, [(0, 0.4, tone(note(16), 0.4, "sine", r=0.3)), (0.12, 0.33, tone(note(24), 0.33, "sine", r=0.28, vol=0.8))])


def theme():
    """40 s loop at 120 bpm: 20 bars of C G Am F with bass, arpeggio, melody and light drums."""
    bar = 2.0
    chords = [(0, 4, 7), (-5, -1, 2), (-3, 0, 4), (-7, -3, 0)]
    melody_bars = [[12, 16, 19, 16], [14, 11, 14, 19], [16, 12, 9, 12], [17, 16, 14, 12],
                   [12, 14, 16, 19], [19, 17, 14, 11], [21, 19, 16, 12], [17, 14, 12, 12]]
    voices = []
    nz = Noise(3)
    bars = 20
    for b in range(bars):
        c = chords[b % 4]
        t0 = b * bar
        voices.append((t0, bar * 0.5, tone(note(c[0] - 24), bar * 0.5, "tri", r=0.1, vol=0.55)))
        voices.append((t0 + bar * 0.5, bar * 0.5, tone(note(c[0] - 24 + 7), bar * 0.5, "tri", r=0.1, vol=0.45)))
        for i in range(8):
            n = c[i % 3] + (12 if i >= 4 else 0)
            voices.append((t0 + i * bar / 8, 0.22, tone(note(n), 0.22, "square", r=0.15, vol=0.12)))
        if 4 <= b < 18:
            mel = melody_bars[(b - 4) % 8]
            for i, n in enumerate(mel):
                voices.append((t0 + i * bar / 4, bar / 4 * 0.95, tone(note(n), bar / 4 * 0.95, "sine", vib=0.004, a=0.01, r=0.12, vol=0.35)))
        for i in range(4):
            tb = t0 + i * bar / 4
            voices.append((tb, 0.15, lambda t: math.sin(2 * math.pi * (110 - 300 * t) * t) * math.exp(-t * 25) * 0.6))
            h = Noise(11 + b * 4 + i)
            voices.append((tb + bar / 8, 0.05, lambda t, h=h: h() * math.exp(-t * 90) * 0.12))
    return render(bars * bar, voices)


def extra(path, fn, encode=None):
    key = hashlib.sha256((inspect.getsource(fn) + inspect.getsource(render) + inspect.getsource(tone) + str(encode)).encode()).hexdigest()

    def make(out):
        buf = fn()
        if encode:
            with tempfile.TemporaryDirectory() as d:
                w = os.path.join(d, "x.wav")
                write_wav(w, buf, 0.8)
                os.makedirs(os.path.dirname(out), exist_ok=True)
                subprocess.run(["sox", w, "-C", "3", out], check=True, capture_output=True)
        else:
            write_wav(out, buf)
    return {"path": path, "key": key, "make": make}


def extras(libs=None):
    return [extra("Sounds/button.wav", button), extra("Sounds/arrow.wav", arrow), extra("Sounds/particles.wav", particles),
            extra("Sounds/snapshot.wav", snapshot), extra("Sounds/age button.wav", age_button),
            extra("Music/theme.ogg", theme, encode="ogg")]
