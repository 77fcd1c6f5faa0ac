"""The game's icon: a ball flying into a vase that cracks, on a rounded warm tile. Drawn from signed
distances (one sample a pixel, edges smoothed over one pixel), written as RGBA PNGs: the sizes a
desktop's icon theme asks for. The window uses the largest one too.
"""
import math
import os
import struct
import zlib

OWNS = ["icons/"]
SIZES = [48, 128, 256]

BACK_TOP = (255, 150, 64)
BACK_BOTTOM = (214, 62, 44)
BALL = (52, 110, 240)
BALL_LIGHT = (150, 190, 255)
STREAK = (255, 214, 160)
VASE = (255, 242, 214)
VASE_SHADE = (236, 206, 160)
CRACK = (92, 44, 30)
SHARD = (255, 242, 214)


def _box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def _circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def _segment(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def _diamond(px, py, cx, cy, r):
    return (abs(px - cx) + abs(py - cy) - r) / math.sqrt(2)


# The picture in a 256 x 256 frame (y down); smaller icons sample it scaled.
CRACKS = [[(150, 118), (160, 140), (150, 160), (166, 182), (158, 206)], [(160, 140), (184, 150), (196, 168)],
          [(150, 160), (128, 170)]]
SHARDS = [(212, 92, 9), (226, 124, 6), (200, 70, 5), (232, 98, 4)]
STREAKS = [((20, 40), (64, 78), 5), ((12, 84), (52, 94), 4), ((30, 124), (60, 112), 3)]


def _vase(x, y):
    body = _circle(x, y, 160, 172, 54)
    neck = _box(x, y, 160, 110, 20, 26, 6)
    lip = _box(x, y, 160, 84, 30, 8, 6)
    return min(body, neck, lip)


def _layers(x, y):
    """(distance, colour) from the back to the front at the frame point (x, y)."""
    shade = min(1.0, max(0.0, y / 256))
    back = tuple(round(a + (b - a) * shade) for a, b in zip(BACK_TOP, BACK_BOTTOM))
    yield _box(x, y, 128, 128, 124, 124, 48), back
    for (a, b, r) in STREAKS:
        yield _segment(x, y, a[0], a[1], b[0], b[1], r), STREAK
    vase = _vase(x, y)
    yield vase, VASE
    yield max(vase, _circle(x, y, 196, 196, 52) * -1), VASE_SHADE
    for line in CRACKS:
        for (a, b) in zip(line, line[1:]):
            yield max(_segment(x, y, a[0], a[1], b[0], b[1], 2.6), vase), CRACK
    for (cx, cy, r) in SHARDS:
        yield _diamond(x, y, cx, cy, r), SHARD
    yield _circle(x, y, 96, 100, 36), BALL
    yield _circle(x, y, 84, 88, 12), BALL_LIGHT


def draw(size):
    """RGBA rows (bytes) of the icon at `size` x `size` pixels."""
    scale = 256 / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x, y = (i + 0.5) * scale, (j + 0.5) * scale
            r = g = b = a = 0.0
            for dist, colour in _layers(x, y):
                cover = min(1.0, max(0.0, 0.5 - dist / scale))
                if cover <= 0:
                    continue
                # "over" with premultiplied colour
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def generate(out):
    os.makedirs(os.path.join(out.root, "icons"), exist_ok=True)
    for size in SIZES:
        rel = f"icons/rumpus-{size}.png"
        with open(os.path.join(out.root, rel), "wb") as fh:
            fh.write(png(size, draw(size)))
        out.files.add(rel)
