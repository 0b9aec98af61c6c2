#!/usr/bin/env python3
"""Makes the pictures of the recommendations: the panel's slot frame and close button
under resources/PimApp/, and the fake Android device's description with the icons of a
few of the maker's apps under resources/AndroidDevice/.

Everything is drawn here (no outside material), so the content can be rebuilt:
    python3 tools/make_recommendation_assets.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
MAGENTA = (212, 0, 150)


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance):
    """How much of a pixel lies inside an edge `distance` pixels away (negative: inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_square(x, y, size, radius):
    """Signed distance from the pixel's centre to a rounded square filling size x size."""
    cx, cy = x + 0.5 - size / 2, y + 0.5 - size / 2
    qx, qy = abs(cx) - (size / 2 - radius), abs(cy) - (size / 2 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def over(below, colour, alpha):
    """`colour` at `alpha` (0 to 1) over the pixel `below` (channels 0 to 255)."""
    r, g, b, a = below
    a /= 255
    out_a = alpha + a * (1 - alpha)
    if out_a == 0:
        return (0, 0, 0, 0)
    mix = [(c * alpha + d * a * (1 - alpha)) / out_a for c, d in zip(colour, (r, g, b))]
    return tuple(int(round(v)) for v in mix) + (int(round(out_a * 255)),)


def icon(base, shape):
    """A rounded tile of `base` colour with `shape(x, y)` on it: a coverage of white, or a
    list of (colour, coverage) layers from the bottom up."""
    size = 128

    def pixel(x, y):
        tile = coverage(rounded_square(x, y, size, 28))
        if tile == 0:
            return (0, 0, 0, 0)
        out = over((0, 0, 0, 0), base, tile)
        layers = shape(x + 0.5, y + 0.5)
        if not isinstance(layers, list):
            layers = [((255, 255, 255), layers)]
        for colour, cover in layers:
            out = over(out, colour, cover * tile)
        return out

    return size, pixel


def circles(x, y):
    # Colours: three overlapping discs in red, yellow and blue, each with a white rim.
    layers = []
    for (cx, cy), colour in (((50, 52), (230, 50, 50)), ((78, 52), (250, 200, 30)), ((64, 78), (40, 110, 220))):
        d = math.hypot(x - cx, y - cy) - 22
        layers += [((255, 255, 255), coverage(d - 4)), (colour, coverage(d))]
    return layers


def waves(x, y):
    # Sound: a speaker's dot with two sound waves going out to the right.
    cx, cy = 42, 64
    r = math.hypot(x - cx, y - cy)
    best = coverage(r - 13)
    if x > cx and abs(math.atan2(y - cy, x - cx)) < 0.85:
        for radius in (32, 50):
            best = max(best, coverage(abs(r - radius) - 4.5))
    return best


def dots(x, y):
    # Numbers: the five of a die.
    best = 0.0
    for cx, cy in ((40, 40), (88, 40), (64, 64), (40, 88), (88, 88)):
        best = max(best, coverage(math.hypot(x - cx, y - cy) - 11))
    return best


def paw(x, y):
    # Animals: a paw, one pad and four toes.
    best = coverage(math.hypot((x - 64) / 1.25, y - 80) - 20)
    for cx, cy in ((36, 56), (52, 38), (76, 38), (92, 56)):
        best = max(best, coverage(math.hypot(x - cx, y - cy) - 10))
    return best


def letter_a(x, y):
    # Letters: an A of three strokes.
    def stroke(ax, ay, bx, by, width):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return coverage(math.hypot(x - (ax + t * vx), y - (ay + t * vy)) - width)

    return max(stroke(64, 26, 36, 102, 8), stroke(64, 26, 92, 102, 8), stroke(46, 76, 82, 76, 6))


APPS = [
    ("mx.kelvo.pimapp.colores", "Colores", (255, 226, 180), circles),
    ("mx.kelvo.pimapp.numeros", "Números", (40, 150, 220), dots),
    ("mx.kelvo.pimapp.animales", "Animales", (60, 170, 90), paw),
    ("mx.kelvo.pimapp.letras", "Letras", MAGENTA, letter_a),
]


def device():
    """The description: this app, a system app and another maker's app besides the icons'."""
    out = os.path.join(ROOT, "AndroidDevice")
    applications = [
        {"packageName": "com.android.settings", "label": "Settings", "system": True},
        {"packageName": "mx.kelvo.pimapp.soundplay", "label": "Sound Play", "icon": "icons/soundplay.png"},
        {"packageName": "mx.kelvo.pimapp.updater", "label": "Kelvo Updater", "system": True},
        {"packageName": "org.example.chess", "label": "Chess"},
    ]
    for package, label, colour, shape in APPS:
        name = package.rsplit(".", 1)[1]
        size, pixel = icon(colour, shape)
        write_png(os.path.join(out, "icons", name + ".png"), size, size, pixel)
        applications.append({"packageName": package, "label": label, "icon": "icons/" + name + ".png"})
    size, pixel = icon((120, 80, 200), waves)
    write_png(os.path.join(out, "icons", "soundplay.png"), size, size, pixel)
    with open(os.path.join(out, "device.json"), "w", encoding="utf-8") as f:
        json.dump({"packageName": "mx.kelvo.pimapp.soundplay", "applications": applications}, f,
                  ensure_ascii=False, indent=2)
        f.write("\n")


def frame_pixel(x, y, size=256):
    # A slot's frame: a magenta rim; its middle shows the picture through.
    d = rounded_square(x, y, size, 36)
    rim = coverage(d) - coverage(d + 10)
    return over((0, 0, 0, 0), MAGENTA, rim)


def close_pixel(x, y, size=64):
    # The close button: a magenta disc with a white cross.
    cx, cy = x + 0.5 - size / 2, y + 0.5 - size / 2
    disc = coverage(math.hypot(cx, cy) - 30)
    if disc == 0:
        return (0, 0, 0, 0)
    u, v = (cx + cy) / math.sqrt(2), (cx - cy) / math.sqrt(2)
    cross = max(coverage(max(abs(u) - 4, abs(v) - 15)), coverage(max(abs(v) - 4, abs(u) - 15)))
    return over(over((0, 0, 0, 0), MAGENTA, disc), (255, 255, 255), cross)


def main():
    device()
    write_png(os.path.join(ROOT, "PimApp", "RecommendationsFrame.png"), 256, 256, frame_pixel)
    write_png(os.path.join(ROOT, "PimApp", "RecommendationsClose.png"), 64, 64, close_pixel)


if __name__ == "__main__":
    main()
