#!/usr/bin/env python3
"""Draws the built-in book covers: flat pictures of our own, small enough to check in.

    python3 tools/covers/make_covers.py resources/Books/Covers resources/banners

Each book gets one cover per tile size, drawn to the shape of the cell that shows it: the
logo (tile0), the reset popup's (tile1, two wide by one high), the "New Stories" strip
(tile2, four wide by one high) and the square "Featured" tile and resume card (tile3); then a
picture for episodes not yet released (ep_00), one per released episode and one per volume.
The home banners (four wide by one high) go to the second folder, when given. The
drawing is deterministic, so running it again changes no file.
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def grey(colour):
    level = sum(colour) // 3
    return (level, level, level)


class Scene:
    """A flat scene on a unit canvas: bands of sky, a sun or moon, a ground band and a house."""

    def __init__(self, sky, sun, ground, house, roof, sun_at, locked=False):
        self.sky, self.sun, self.ground, self.house, self.roof = sky, sun, ground, house, roof
        self.sun_at = sun_at
        self.locked = locked

    def colour(self, u, v, aspect):
        colour = self.shape(u, v, aspect)
        if self.locked:
            colour = grey(colour)
            if self.padlock(u, v, aspect):
                colour = (250, 250, 250)
        return colour

    def shape(self, u, v, aspect):
        sx, sy = self.sun_at
        if v > 0.72:
            return self.ground
        hx, hw, hy, hh = 0.62, 0.26, 0.52, 0.2
        if hx - hw / 2 <= u <= hx + hw / 2 and hy <= v <= hy + hh:
            door = abs(u - hx) < 0.03 and v > hy + hh * 0.45
            return (60, 40, 30) if door else self.house
        if hy - 0.1 <= v < hy and abs(u - hx) <= (hw / 2 + 0.02) * (v - (hy - 0.1)) / 0.1:
            return self.roof
        if math.hypot((u - sx) * aspect, v - sy) < 0.09:
            return self.sun
        return self.sky[min(int(v / 0.72 * len(self.sky)), len(self.sky) - 1)]

    @staticmethod
    def padlock(u, v, aspect):
        du, dv = (u - 0.5) * aspect, v - 0.5
        body = abs(du) < 0.08 and 0.0 <= dv < 0.12
        ring = 0.035 < math.hypot(du, dv) < 0.06 and dv < 0
        return body or ring


BOOKS = {
    "marivane_1": {  # Sunset Villa: warm evening sky over the sea
        "sky": [(255, 196, 120), (250, 150, 110), (232, 110, 120), (190, 80, 120)],
        "sun": (255, 235, 150), "ground": (40, 140, 160), "house": (250, 245, 235), "roof": (200, 90, 60),
        "episodes": 4, "volumes": 2,
    },
    "marivane_2": {  # Winter Lodge: pale winter sky over snow
        "sky": [(200, 225, 245), (170, 205, 235), (140, 180, 225), (110, 150, 210)],
        "sun": (255, 255, 240), "ground": (245, 248, 252), "house": (140, 90, 60), "roof": (90, 60, 50),
        "episodes": 2, "volumes": 1,
    },
}

BANNER = (800, 200)
BANNERS = {"winter_lodge": "marivane_2", "sunset_villa": "marivane_1"}  # picture name: the book drawn
TILE_SIZES = {0: (480, 192), 1: (480, 240), 2: (640, 160), 3: (512, 512)}
WIDE = (480, 270)


def draw(scene, size):
    width, height = size
    aspect = width / height
    return png(width, height, lambda x, y: scene.colour((x + 0.5) / width, (y + 0.5) / height, aspect))


def scene_for(book, step=0, locked=False):
    # Later pictures let the sun sink: each episode or volume has its own look.
    sun_at = (0.25 + 0.06 * (step % 5), 0.22 + 0.07 * (step % 5))
    return Scene(book["sky"], book["sun"], book["ground"], book["house"], book["roof"], sun_at, locked)


def main(out):
    for key, book in BOOKS.items():
        folder = Path(out) / key
        folder.mkdir(parents=True, exist_ok=True)
        pictures = {f"tile{size}": draw(scene_for(book), shape) for size, shape in TILE_SIZES.items()}
        pictures["ep_00"] = draw(scene_for(book, locked=True), WIDE)
        for episode in range(1, book["episodes"] + 1):
            pictures[f"ep_{episode:02d}"] = draw(scene_for(book, episode), WIDE)
        for volume in range(1, book["volumes"] + 1):
            pictures[f"vol_{volume:02d}"] = draw(scene_for(book, 2 * volume + 1), WIDE)
        for name, data in pictures.items():
            (folder / f"{name}.png").write_bytes(data)


def banners(out):
    folder = Path(out)
    folder.mkdir(parents=True, exist_ok=True)
    for name, key in BANNERS.items():
        (folder / f"{name}.png").write_bytes(draw(scene_for(BOOKS[key], 2), BANNER))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/Books/Covers")
    if len(sys.argv) > 2:
        banners(sys.argv[2])
