#!/usr/bin/env python3
"""Draws the home screen's tab icons: white shapes on transparency, tinted by the game.

    python3 tools/icons/make_icons.py resources/ui/Icons

Each icon is a set of filled shapes on a unit square, sampled four by four per pixel for
smooth edges. The drawing is deterministic, so running it again changes no file.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 96
SAMPLES = 4


def png_rgba(width, height, alpha):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend((255, 255, 255, alpha[y][x]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def circle(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) <= r


def ring(cx, cy, r0, r1, start=0.0, end=360.0):
    def inside(u, v):
        d = math.hypot(u - cx, v - cy)
        if not r0 <= d <= r1:
            return False
        angle = math.degrees(math.atan2(cy - v, u - cx)) % 360
        return start <= angle <= end
    return inside


def box(x0, y0, x1, y1):
    return lambda u, v: x0 <= u <= x1 and y0 <= v <= y1


def polygon(*points):
    def inside(u, v):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def minus(shape, *holes):
    return lambda u, v: shape(u, v) and not any(hole(u, v) for hole in holes)


ICONS = {
    "home": [polygon((0.5, 0.12), (0.92, 0.5), (0.08, 0.5)),
             minus(box(0.2, 0.46, 0.8, 0.88), box(0.42, 0.62, 0.58, 0.88))],
    "season": [polygon((0.08, 0.22), (0.47, 0.3), (0.47, 0.86), (0.08, 0.78)),
               polygon((0.53, 0.3), (0.92, 0.22), (0.92, 0.78), (0.53, 0.86))],
    "inbox": [minus(box(0.1, 0.24, 0.9, 0.78), box(0.16, 0.3, 0.84, 0.72)),
              polygon((0.1, 0.24), (0.5, 0.56), (0.9, 0.24), (0.9, 0.32), (0.5, 0.64), (0.1, 0.32))],
    "store": [polygon((0.3, 0.18), (0.7, 0.18), (0.9, 0.4), (0.5, 0.88), (0.1, 0.4))],
    "characters": [circle(0.5, 0.32, 0.17),
                   minus(circle(0.5, 0.95, 0.38), box(0, 0.9, 1, 1))],
    "closet": [polygon((0.38, 0.14), (0.62, 0.14), (0.66, 0.38), (0.86, 0.86), (0.14, 0.86), (0.34, 0.38))],
    "reset": [ring(0.5, 0.52, 0.24, 0.36, 40, 330),
              polygon((0.66, 0.14), (0.9, 0.34), (0.62, 0.44))],
    # The episode rows' states and the book page's buttons.
    "play": [polygon((0.32, 0.18), (0.84, 0.5), (0.32, 0.82))],
    "tick": [polygon((0.12, 0.52), (0.24, 0.4), (0.42, 0.58), (0.78, 0.2), (0.9, 0.32), (0.42, 0.82))],
    "lock": [minus(box(0.2, 0.44, 0.8, 0.88), circle(0.5, 0.62, 0.07), box(0.47, 0.62, 0.53, 0.76)),
             minus(ring(0.5, 0.44, 0.15, 0.25, 0, 180), box(0, 0.44, 1, 1)),
             box(0.25, 0.4, 0.35, 0.46), box(0.65, 0.4, 0.75, 0.46)],
    "ticket": [minus(box(0.08, 0.26, 0.92, 0.74), circle(0.08, 0.5, 0.1), circle(0.92, 0.5, 0.1),
                     box(0.62, 0.3, 0.66, 0.36), box(0.62, 0.42, 0.66, 0.48), box(0.62, 0.54, 0.66, 0.6),
                     box(0.62, 0.66, 0.66, 0.7))],
    "share": [circle(0.74, 0.22, 0.12), circle(0.26, 0.5, 0.12), circle(0.74, 0.78, 0.12),
              polygon((0.7, 0.16), (0.78, 0.28), (0.3, 0.56), (0.22, 0.44)),
              polygon((0.22, 0.56), (0.3, 0.44), (0.78, 0.72), (0.7, 0.84))],
    # The settings popups' switches and rows, the cast pages' ring and couple heart.
    "sound": [polygon((0.14, 0.38), (0.3, 0.38), (0.52, 0.18), (0.52, 0.82), (0.3, 0.62), (0.14, 0.62)),
              ring(0.52, 0.5, 0.16, 0.22, -50 % 360, 360), ring(0.52, 0.5, 0.16, 0.22, 0, 50),
              ring(0.52, 0.5, 0.3, 0.36, 310, 360), ring(0.52, 0.5, 0.3, 0.36, 0, 50)],
    "music": [circle(0.3, 0.74, 0.12), circle(0.72, 0.66, 0.12), box(0.36, 0.2, 0.42, 0.74),
              box(0.78, 0.14, 0.84, 0.66), polygon((0.36, 0.2), (0.84, 0.1), (0.84, 0.24), (0.36, 0.34))],
    "haptic": [minus(box(0.34, 0.14, 0.66, 0.86), box(0.4, 0.22, 0.6, 0.74)),
               box(0.2, 0.32, 0.26, 0.68), box(0.74, 0.32, 0.8, 0.68),
               box(0.08, 0.4, 0.14, 0.6), box(0.86, 0.4, 0.92, 0.6)],
    "bell": [minus(circle(0.5, 0.46, 0.28), box(0, 0.46, 1, 1)), box(0.22, 0.44, 0.78, 0.7),
             box(0.14, 0.68, 0.86, 0.76), circle(0.5, 0.82, 0.08), circle(0.5, 0.16, 0.06)],
    "cross": [polygon((0.2, 0.12), (0.88, 0.8), (0.8, 0.88), (0.12, 0.2)),
              polygon((0.8, 0.12), (0.88, 0.2), (0.2, 0.88), (0.12, 0.8))],
    "ring": [ring(0.5, 0.5, 0.43, 0.5)],
    "heart": [circle(0.32, 0.38, 0.2), circle(0.68, 0.38, 0.2),
              polygon((0.13, 0.44), (0.87, 0.44), (0.5, 0.88))],
    "help": [ring(0.5, 0.34, 0.12, 0.22, 0, 200), ring(0.5, 0.34, 0.12, 0.22, 300, 360),
             box(0.45, 0.46, 0.55, 0.64), circle(0.5, 0.8, 0.07)],
    "feedback": [box(0.1, 0.16, 0.9, 0.68),
                 polygon((0.24, 0.66), (0.46, 0.66), (0.24, 0.88))],
    "terms": [minus(box(0.2, 0.1, 0.8, 0.9), box(0.3, 0.26, 0.7, 0.32), box(0.3, 0.42, 0.7, 0.48),
                    box(0.3, 0.58, 0.6, 0.64))],
    "trash": [box(0.14, 0.2, 0.86, 0.28), box(0.4, 0.1, 0.6, 0.2),
              minus(polygon((0.22, 0.32), (0.78, 0.32), (0.72, 0.9), (0.28, 0.9)),
                    box(0.36, 0.42, 0.42, 0.8), box(0.58, 0.42, 0.64, 0.8))],
    "exit": [minus(box(0.12, 0.12, 0.6, 0.88), box(0.2, 0.2, 0.52, 0.8)), box(0.4, 0.46, 0.78, 0.54),
             polygon((0.7, 0.32), (0.92, 0.5), (0.7, 0.68))],
}


def draw(shapes):
    alpha = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / SIZE
                    v = (y + (sy + 0.5) / SAMPLES) / SIZE
                    hits += any(shape(u, v) for shape in shapes)
            row.append(round(255 * hits / (SAMPLES * SAMPLES)))
        alpha.append(row)
    return png_rgba(SIZE, SIZE, alpha)


def main(out):
    folder = Path(out)
    folder.mkdir(parents=True, exist_ok=True)
    for name, shapes in ICONS.items():
        (folder / f"{name}.png").write_bytes(draw(shapes))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/ui/Icons")
