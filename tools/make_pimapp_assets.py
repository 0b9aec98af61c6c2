#!/usr/bin/env python3
"""Makes the platform layer's own pictures and sounds under resources/PimApp/.

Everything is synthesised here (no outside material), so the content can be rebuilt:
    python3 tools/make_pimapp_assets.py
"""
import math
import os
import random
import struct
import wave
import zlib

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "PimApp")


def write_wav(name, samples):
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def tone(freqs, seconds, attack=0.005, decay=6.0, level=0.5):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(level * env * sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs))
    return out


def sweep(f0, f1, seconds, level=0.4):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        u = i / n
        phase += 2 * math.pi * (f0 + (f1 - f0) * u) / RATE
        out.append(level * math.sin(phase) * math.sin(math.pi * u))
    return out


def noise_whoosh(seconds, level=0.35):
    rng = random.Random(7)
    n = int(seconds * RATE)
    out, low = [], 0.0
    for i in range(n):
        u = i / n
        low += 0.08 * (rng.uniform(-1, 1) - low)
        out.append(level * low * math.sin(math.pi * u) * 4)
    return out


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def splash_pixel(x, y):
    # Three bubbles of the maker's magenta on white, the middle one larger.
    for cx, cy, r in ((90, 100, 50), (160, 80, 70), (240, 105, 45)):
        d = math.hypot(x - cx, y - cy)
        if d < r:
            shade = 1.0 - 0.35 * (d / r)
            return (int(212 * shade), 0, int(150 * shade), 255)
        if d < r + 2:
            return (120, 0, 90, 255)
    return (255, 255, 255, 0)


def rounded_box_distance(x, y, w, h, r):
    # Signed distance to a rounded rectangle centred in a w x h picture (negative inside).
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def gate_face_pixel(w, h, x, y):
    # A white face with a lavender rim and a soft shadow below: the keys (tinted per key in
    # the scene) and the entry field.
    face = rounded_box_distance(x + 0.5, y + 0.5, w, h - 6, 18)
    shadow = rounded_box_distance(x + 0.5, y + 0.5 - 6, w, h - 6, 18)
    if face < 0.5:
        inner = coverage(face + 4)
        shade = 1.0 - 0.08 * (y / h)
        c = [int((200 + 55 * inner) * shade), int((190 + 65 * inner) * shade), int(235 + 20 * inner)]
        return (*c, int(255 * coverage(face)))
    return (90, 60, 120, int(110 * coverage(shadow)))


def gate_round_pixel(x, y):
    # A round button face, white so the scene's tint is its colour.
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) - 30
    return (255, 255, 255, int(255 * coverage(d)))


def gate_badge_pixel(x, y):
    # A padlock in the maker's magenta: a shackle over a body with a keyhole.
    px, py = x + 0.5, y + 0.5
    body = rounded_box_distance(px - 14, py - 42, 68, 50, 10)
    ring = abs(math.hypot(px - 48, py - 40) - 20) - 6
    shackle = ring if py < 44 else 99.0
    hole = min(math.hypot(px - 48, py - 62) - 7, rounded_box_distance(px - 44, py - 62, 8, 20, 3))
    if body < 0.5:
        if hole < 0.5:
            return (255, 255, 255, 255)
        return (212, 0, 150, int(255 * coverage(body)))
    if shackle < 0.5:
        return (150, 0, 110, int(255 * coverage(shackle)))
    return (255, 255, 255, 0)


MAGENTA = (212, 0, 150)
INK = (120, 0, 90)


def rounded(width, height, radius, fill, border=None, border_width=2):
    """A rounded rectangle, smoothed at its edges: the form panels' tick box."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        dx = max(radius - px, 0.0, px - (width - radius))
        dy = max(radius - py, 0.0, py - (height - radius))
        inside = radius - math.hypot(dx, dy)  # distance from the edge, positive inside
        if inside <= -0.5:
            return (0, 0, 0, 0)
        alpha = min(1.0, inside + 0.5)
        colour = border if border is not None and inside < border_width else fill
        return (*colour, int(255 * alpha))
    return pixel


def check_pixel(x, y):
    # A tick of two strokes, thick and rounded, in the maker's magenta.
    def segment(ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (ax + t * vx), y - (ay + t * vy))
    d = min(segment(9, 21, 17, 29), segment(17, 29, 31, 11))
    alpha = max(0.0, min(1.0, 3.5 - d))
    return (*MAGENTA, int(255 * alpha))


def rounded_square(x, y, size, radius):
    cx = min(max(x, radius), size - 1 - radius)
    cy = min(max(y, radius), size - 1 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def icon_pixel(x, y):
    # The game's icon: a speaker sending two waves, white on the maker's magenta.
    if not rounded_square(x, y, 128, 26):
        return (255, 255, 255, 0)
    d = math.hypot(x - 46, y - 64)
    angle = math.degrees(math.atan2(y - 64, x - 46))
    if d < 17 or (30 <= x < 46 and abs(y - 64) < 11):
        return (255, 255, 255, 255)
    if -48 < angle < 48 and any(abs(d - r) < 4 for r in (32, 48)):
        return (255, 255, 255, 255)
    shade = 1.0 - 0.3 * (y / 128)
    return (int(212 * shade), 0, int(150 * shade), 255)


def trophy_pixel(x, y):
    # A golden cup on a dark plinth, lit from the left.
    gold = (int(250 - 0.6 * x), int(200 - 0.5 * x), 40, 255)
    if 34 <= x <= 93 and 108 <= y <= 119:
        return (110, 60, 30, 255)
    if (40 <= x <= 87 and 98 <= y < 108) or (57 <= x <= 70 and 74 <= y < 98):
        return gold
    if 26 <= x <= 101 and 18 <= y <= 26:
        return gold
    if y > 26 and math.hypot(x - 64, y - 26) <= 38 and y <= 74:
        return gold
    for hx in (24, 104):
        if abs(math.hypot(x - hx, y - 44) - 13) < 3.5 and (x < 40 or x > 88):
            return gold
    return (255, 255, 255, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png("Splash", 320, 180, splash_pixel)
    write_png("Icon", 128, 128, icon_pixel)
    write_png("Trophy", 128, 128, trophy_pixel)
    write_png("GateKey", 118, 100, lambda x, y: gate_face_pixel(118, 100, x, y))
    write_png("GateEntry", 300, 100, lambda x, y: gate_face_pixel(300, 100, x, y))
    write_png("GateRound", 64, 64, gate_round_pixel)
    write_png("GateBadge", 96, 96, gate_badge_pixel)
    write_png("FormBox", 40, 40, rounded(40, 40, 9, (255, 255, 255), INK, 3))
    write_png("FormCheck", 40, 40, check_pixel)
    write_wav("SplashWipe", noise_whoosh(0.45))
    write_wav("SplashChime", tone([523.25, 659.25, 783.99], 1.6, decay=2.5))
    write_wav("PanelOpen", sweep(400, 900, 0.18))
    write_wav("PanelClose", sweep(900, 400, 0.18))
    write_wav("AlertProgress", tone([440.0], 0.5, decay=8.0, level=0.3) + [0.0] * int(0.3 * RATE))
    write_wav("AlertSuccess", tone([659.25], 0.15) + tone([987.77], 0.35))
    write_wav("AlertError", tone([220.0, 233.08], 0.45, decay=4.0))
    write_wav("Click", tone([1200.0], 0.06, attack=0.001, decay=60.0))
    write_wav("Key", tone([2000.0], 0.03, attack=0.001, decay=120.0, level=0.3))


if __name__ == "__main__":
    main()
