#!/usr/bin/env python3
"""How well each text of a screenshot reads: its contrast with what is drawn right round its letters.

The game's trace, written with --screenshot, has one `text` line per text shown in the pictured frame
(what it says, its screen rect and the box of its letters, its colour, its outline). For each one
this finds the pixels of the letters in that box (those of the text's own colour), skips the EDGE pixels next to them (where the
letters' anti-aliased edges blend), takes the ring RING pixels wide beyond (the outline when the text
has one, else the room or panel behind), and measures the WCAG contrast ratio between the text's
colour and the ring pixel that reads worst, leaving out the tenth nearest the letters' luminance.

    python3 tools/content/contrast.py SHOT.png TRACE.jsonl [--min 4.5]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from picture import read_png  # noqa: E402

EDGE = 1           # pixels next to the letters left out: their blended edges
RING = 2           # pixels beyond those that count as what is behind the letters
LETTER = 60        # RGB distance within which a pixel is the text's own colour
WORST_SHARE = 0.1  # the share of ring pixels nearest the letters' luminance left out
MIN_LETTERS = 12   # fewer letter pixels than this: the text is not seen (covered, off screen)


def luminance(rgb):
    """WCAG relative luminance of an sRGB colour given as 0..1 or 0..255 channels."""
    def lin(c):
        c = c / 255.0 if c > 1.0 else c
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(l1, l2):
    hi, lo = max(l1, l2), min(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def measure(pic, line):
    """(contrast ratio, letter pixels) of one traced text in a picture; ratio None when not seen."""
    # Where its letters are (its rect when the trace does not say).
    x, y, w, h = line.get("ink") or line["rect"]
    colour = [c * 255.0 for c in line["color"]]
    # The rect is in pixels from the bottom-left; the picture's rows run from the top.
    reach = EDGE + RING
    x0, x1 = max(0, int(x) - reach), min(pic.w, int(x + w + 0.5) + reach)
    top, bottom = pic.h - (y + h), pic.h - y
    y0, y1 = max(0, int(top) - reach), min(pic.h, int(bottom + 0.5) + reach)
    if x1 <= x0 or y1 <= y0:
        return None, 0
    cols, rows = x1 - x0, y1 - y0
    letters = bytearray(cols * rows)
    px = pic.px
    for r in range(rows):
        base = ((y0 + r) * pic.w + x0) * 3
        for c in range(cols):
            i = base + c * 3
            d = (px[i] - colour[0]) ** 2 + (px[i + 1] - colour[1]) ** 2 + (px[i + 2] - colour[2]) ** 2
            if d <= LETTER * LETTER:
                letters[r * cols + c] = 1
    count = sum(letters)
    if count < MIN_LETTERS:
        return None, count
    text_l = luminance(colour)
    # Distance (in pixels, the larger of the two axes) from each pixel to the nearest letter pixel,
    # up to EDGE + RING: two passes of a chessboard distance transform.
    far = reach + 1
    dist = [0 if letters[i] else far for i in range(cols * rows)]
    for r in range(rows):
        for c in range(cols):
            i = r * cols + c
            for dr, dc in ((-1, -1), (-1, 0), (-1, 1), (0, -1)):
                rr, cc = r + dr, c + dc
                if 0 <= rr < rows and 0 <= cc < cols:
                    dist[i] = min(dist[i], dist[rr * cols + cc] + 1)
    for r in range(rows - 1, -1, -1):
        for c in range(cols - 1, -1, -1):
            i = r * cols + c
            for dr, dc in ((1, 1), (1, 0), (1, -1), (0, 1)):
                rr, cc = r + dr, c + dc
                if 0 <= rr < rows and 0 <= cc < cols:
                    dist[i] = min(dist[i], dist[rr * cols + cc] + 1)
    ring = []
    for r in range(rows):
        for c in range(cols):
            if EDGE < dist[r * cols + c] <= reach:
                i = ((y0 + r) * pic.w + x0 + c) * 3
                ring.append(luminance((px[i], px[i + 1], px[i + 2])))
    if not ring:
        return None, count
    # Worst first: the ring pixels whose luminance is nearest the letters'.
    ring.sort(key=lambda l: abs(l - text_l))
    worst = ring[min(len(ring) - 1, int(len(ring) * WORST_SHARE))]
    return ratio(text_l, worst), count


def texts(trace_path):
    with open(trace_path) as fh:
        return [l for l in (json.loads(s) for s in fh if s.strip()) if l.get("kind") == "text"]


def report(shot, trace_path):
    """[(text, ratio or None)] for every text of the frame."""
    pic = read_png(shot)
    return [(line["text"], measure(pic, line)[0]) for line in texts(trace_path)]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("shot")
    ap.add_argument("trace")
    ap.add_argument("--min", type=float, default=4.5)
    args = ap.parse_args()
    low = 0
    for text, r in report(args.shot, args.trace):
        shown = "not seen" if r is None else f"{r:5.2f}:1"
        flag = "" if r is None or r >= args.min else "  BELOW"
        low += bool(flag)
        print(f"{shown}  {text!r}{flag}")
    return 1 if low else 0


if __name__ == "__main__":
    sys.exit(main())
