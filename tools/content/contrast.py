#!/usr/bin/env python3
"""How well each text of a screenshot reads: its contrast with what is drawn right round its letters.

The game's trace, written with --screenshot, has one `text` line per text shown in the pictured frame
(what it says, its screen rect and the box of its letters, its colour, its outline). For each one
this finds the pixels of the letters in that box (those of the text's own colour and the stroke pixels
joined to them that are nearer it than what lies round them), skips the EDGE pixels next to them (where
the letters' anti-aliased edges blend), takes the ring RING pixels wide beyond (the outline when the text
has one, else the room or panel behind), and measures the WCAG contrast ratio between the text's
colour (a see-through text's colour as mixed with what is behind it) and the ring pixel that reads
worst, leaving out the tenth nearest the letters' luminance.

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
    authored = [c * 255.0 for c in line["color"]]
    alpha = min(1.0, max(0.0, line.get("alpha", 1.0)))
    colour = authored
    # The rect is in pixels from the bottom-left; the picture's rows run from the top.
    reach = EDGE + RING
    x0, x1 = max(0, int(x) - reach), min(pic.w, int(x + w + 0.5) + reach)
    top, bottom = pic.h - (y + h), pic.h - y
    y0, y1 = max(0, int(top) - reach), min(pic.h, int(bottom + 0.5) + reach)
    if x1 <= x0 or y1 <= y0:
        return None, 0
    cols, rows = x1 - x0, y1 - y0
    px = pic.px
    box = [px[((y0 + r) * pic.w + x0 + c) * 3:((y0 + r) * pic.w + x0 + c) * 3 + 3]
           for r in range(rows) for c in range(cols)]

    def far(a, b):
        return sum((a[k] - b[k]) ** 2 for k in range(3)) ** 0.5

    # The letters: the pixels of the text's own colour, then every pixel joined to them that is nearer
    # that colour than halfway to what lies round them. A small text's strokes are a pixel or two wide
    # and seldom reach their full colour; what lies round them is judged afresh each round. A
    # see-through text is drawn in its colour mixed with what is behind it: that mix is its colour.
    behind = None
    seeds = [far(p, colour) <= LETTER for p in box]
    letters = seeds
    for _ in range(4):
        dist = distances(letters, cols, rows, reach + 1)
        ring = [box[i] for i in range(len(box)) if EDGE < dist[i] <= reach]
        if not ring:
            break
        behind = [sorted(p[k] for p in ring)[len(ring) // 2] for k in range(3)]
        if alpha < 1:
            colour = [alpha * authored[k] + (1 - alpha) * behind[k] for k in range(3)]
            seeds = [far(p, colour) <= LETTER for p in box]
        halfway = 0.5 * far(behind, colour)
        grown = grow(seeds, [far(p, colour) <= max(LETTER, halfway) for p in box], cols, rows)
        if grown == letters:
            break
        letters = grown
    count = sum(letters)
    if count < MIN_LETTERS:
        return None, count
    text_l = luminance(colour)
    dist = distances(letters, cols, rows, reach + 1)
    ring = [luminance(box[i]) for i in range(len(box)) if EDGE < dist[i] <= reach]
    if not ring:
        return None, count
    # Worst first: the ring pixels whose luminance is nearest the letters'.
    ring.sort(key=lambda l: abs(l - text_l))
    worst = ring[min(len(ring) - 1, int(len(ring) * WORST_SHARE))]
    return ratio(text_l, worst), count


def distances(marked, cols, rows, far):
    """Distance (in pixels, the larger of the two axes) from each pixel to the nearest marked one, up to
    `far`: two passes of a chessboard distance transform."""
    dist = [0 if m else far for m in marked]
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
    return dist


def grow(seeds, allowed, cols, rows):
    """The allowed pixels joined to a seed through allowed neighbours (eight ways)."""
    out = [False] * len(seeds)
    stack = [i for i, s in enumerate(seeds) if s]
    for i in stack:
        out[i] = True
    while stack:
        i = stack.pop()
        r, c = divmod(i, cols)
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                rr, cc = r + dr, c + dc
                if 0 <= rr < rows and 0 <= cc < cols:
                    j = rr * cols + cc
                    if allowed[j] and not out[j]:
                        out[j] = True
                        stack.append(j)
    return out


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
