#!/usr/bin/env python3
"""Computes a few samples of the `tick` and `chip` cues straight from their recipes, with no
shared code: every waveform from its closed formula (the C++ synthesizer advances its damped
sines by recurrence), float rounding emulated step by step. The values printed here are the
ones cue_synth_test.cpp compares against."""
import math
import struct

RATE = 44100.0
MASK = (1 << 64) - 1


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


class Synth:
    def __init__(self, length, position):
        self.buf = [0.0] * length
        self.s = (((position + 1) * 0x9E3779B9) | 1) + 0x57514200
        self.s &= MASK

    def step(self):
        self.s = (self.s * 0x5851F42D4C957F2D + 0x14057B7EF767814F) & MASK
        return self.s >> 33

    def noise(self):
        return f32((self.step() % 20001) / 10000.0 - 1.0)

    def jitter(self):
        return f32((self.step() % 10001) / 10000.0)

    def add(self, i, value, gain):
        self.buf[i] = f32(self.buf[i] + f32(f32(value) * gain))

    def partial(self, s0, f, g, d):
        length = int((8.0 * d) * RATE)
        for i in range(length):
            if s0 + i >= len(self.buf):
                break
            t = i / RATE
            v = min(t / 0.0007, 1.0) * math.exp(-t / d) * math.sin(2 * math.pi * f * t)
            self.add(s0 + i, v, g)

    def swish(self, s0, length, cutoff, g, h):
        y1 = 0.0
        y2 = 0.0
        b = f32(1.0 - math.exp(-2 * math.pi * h / RATE))
        keep = f32(1.0 - b)
        for n in range(length):
            at = s0 + n
            if at >= len(self.buf):
                continue
            u = n / length
            a = f32(1.0 - math.exp(-2 * math.pi * cutoff(u) / RATE))
            x = self.noise()
            y1 = f32(y1 + f32(a * f32(x - y1)))
            e = min(40.0 * u, 1.0) * (1.0 - u) ** 1.6
            self.add(at, e * f32(y1 - y2) * 2.2, g)
            y2 = f32(f32(y2 * keep) + f32(y1 * b))

    def clink(self, start, p, g):
        s0 = int(start * RATE)
        self.partial(s0, 2300 * p, f32(f32(0.55) * g), 0.01)
        self.partial(s0, 3450 * p, f32(f32(0.4) * g), 0.007)
        self.partial(s0, 5100 * p, f32(f32(0.25) * g), 0.004)
        self.swish(s0, 352, lambda u: 3500 + 5500 * math.sin(math.pi * u), f32(f32(0.35) * g), 1750)

    def normalize(self, peak):
        m = max(abs(v) for v in self.buf)
        if m == 0:
            return
        scale = f32(f32(peak) / m)
        self.buf = [f32(v * scale) for v in self.buf]
        n = min(len(self.buf), 200)
        for k in range(n):
            i = len(self.buf) - 1 - k
            self.buf[i] = f32(self.buf[i] * f32(k / n))


def tick():
    s = Synth(int(0.07 * RATE), 8)
    s.partial(0, 1500, f32(0.45), 0.008)
    s.swish(0, 441, lambda u: 3000 + 5000 * math.sin(math.pi * u), f32(0.2), 1500)
    s.normalize(0.35)
    return s.buf


def chip():
    s = Synth(int(0.16 * RATE), 2)
    s.clink(0, 1.0, f32(0.8))
    s.normalize(0.55)
    return s.buf


if __name__ == '__main__':
    for name, buf, picks in (('tick', tick(), [3, 17, 120, 300, 440, 1000, 2500, 2821]),
                             ('chip', chip(), [2, 40, 200, 351, 800, 2000, 3527])):
        print(name, len(buf))
        for i in picks:
            print('    {%d, %r},' % (i, buf[i]))
