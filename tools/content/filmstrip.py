#!/usr/bin/env python3
"""The filmstrip: twelve moments of a first session, each pictured in a window, on one sheet, with how
well every text of each frame reads.

    python3 tools/content/filmstrip.py [--game build/default/rumpus] [--out docs/filmstrip.png]

Each moment is a short scripted run from its own store (a new player, or one prepared at a level).
A headless run of the same script and seed first finds the frame of the moment in the trace (the
first hit, the first crack, ...); the window run then pictures that frame (windowed runs with a
screenshot step exactly 1/60 s a frame, as headless ones do, so both reach the same frame). Every
text of the pictured frame is measured with contrast.py. Writes the sheet and, beside it, a markdown
page with the moments and their contrast figures; fails when a text reads below 4.5:1.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ASSETS  # noqa: E402
from contact_sheet import start_display  # noqa: E402
from contrast import measure, texts  # noqa: E402
from picture import Picture, read_png, text_width, write_png  # noqa: E402
from savestore import prepare  # noqa: E402

ROOT = os.path.dirname(ASSETS)
SIZE = (540, 1170)
SEED = 1
MIN_CONTRAST = 4.5
# The ad network of the pictured ad: it fills at once and shows its close control after 3 s.
ADS = {"initDelay": 0.2, "viewer": "watch", "closeAfter": 3,
       "formats": {"interstitial": {"loadLatency": 0.2, "fillRate": 1, "displayFailureRate": 0, "duration": 5},
                   "rewarded": {"loadLatency": 0.2, "fillRate": 1, "displayFailureRate": 0, "duration": 10},
                   "banner": {"loadLatency": 0.2, "fillRate": 1, "refresh": 30}},
       "networks": [{"name": "Lumen Exchange", "weight": 1,
                     "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]}

START = [{"wait": 0.6}]
PLAY = START + [{"tap": [0.5, 0.45]}, {"wait": 0.8}]


def aim(name, times, gap=0.6):
    steps = []
    for _ in range(times):
        steps += [{"tapObject": name}, {"wait": gap}]
    return steps


# label, store (None: a new player; N: prepared at level N, 0-based), script, moment, extra flags.
# A moment is a frame number, or (trace line test, frames after the first line that passes it).
MOMENTS = [
    ("title", 0, START + [{"wait": 0.2}], 45, []),
    ("aiming", 0, PLAY + [{"wait": 0.4}], 110, []),
    ("a hit", 0, START + aim("TVStand", 1, 1.0), (lambda l: l["kind"] == "hit", 3), []),
    ("a crack", 0, START + aim("TVStand", 2, 0.55) + [{"wait": 1.0}],
     (lambda l: l["kind"] == "hit" and l.get("stage", 0) >= 2 and not l["broke"], 24), []),
    ("a break", 0, START + aim("TVStand", 3, 0.55) + [{"wait": 1.0}],
     (lambda l: l["kind"] == "break" and l["counted"], 5), []),
    ("a character down", 0, START + aim("Watcher", 4, 0.55) + [{"wait": 1.0}],
     (lambda l: l["kind"] == "character" and l.get("event") == "fall", 20), []),
    ("an explosion", 0, START + [{"call": "Player.TakeInHand", "args": ["Bomb", 0]}, {"wait": 0.1}]
     + aim("TVStand", 1, 2.5), (lambda l: l["kind"] == "explosion", 4), []),
    # The end-of-level screen fades in from 1.5 s after the level is won, for 0.75 s.
    ("end of level", 0, PLAY + [{"call": "GameManager.LevelComplete"}, {"wait": 3.5}],
     (lambda l: l["kind"] == "state" and l["state"] == "LevelComplete", 150), ["ads"]),
    ("a shop", 0, START + [{"press": "UI/Main/Title/Safe/ObjectsShop"}, {"wait": 1.0}], 100, []),
    # Asked for once the network has one ready; pictured once its close control shows (3 s in).
    ("an ad", 0, START + [{"wait": 0.8}, {"call": "Advertisement.ShowInterstitial", "args": [True, "EndLevel"]},
                          {"wait": 5.0}],
     (lambda l: l["kind"] == "ad" and l.get("sdk") == "displayed" and l.get("format") == "interstitial", 200),
     ["ads"]),
    ("level two", 1, PLAY + [{"wait": 0.4}], 110, []),
    ("level five", 4, PLAY + [{"wait": 0.4}], 110, []),
]


def run(game, work, label, store, script, frames, flags, env, window, shot=None):
    data = os.path.join(work, "data-" + label.replace(" ", "-") + ("-w" if window else "-h"))
    if store is None:
        os.makedirs(data, exist_ok=True)
    else:
        prepare(data, store)
    script_path = os.path.join(work, "script.json")
    with open(script_path, "w") as fh:
        json.dump(script, fh)
    trace = os.path.join(work, "trace.jsonl")
    cmd = [game, "--data", data, "--seed", str(SEED), "--script", script_path, "--frames", str(frames),
           "--trace", trace, "--size", f"{SIZE[0]}x{SIZE[1]}"]
    if "ads" in flags:
        ads = os.path.join(work, "ads.json")
        with open(ads, "w") as fh:
            json.dump(ADS, fh)
        cmd += ["--ads", ads]
    cmd += ["--screenshot", shot] if window else ["--headless"]
    done = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"filmstrip: {label}: the run failed ({done.returncode}):\n{done.stderr[-2000:]}")
    with open(trace) as fh:
        return [json.loads(s) for s in fh if s.strip()]


def frame_of(lines, moment, label):
    if isinstance(moment, int):
        return moment
    test, after = moment
    for line in lines:
        if test(line):
            return line["frame"] + after
    raise SystemExit(f"filmstrip: {label}: the moment never came in the headless run")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "default", "rumpus"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "filmstrip.png"))
    ap.add_argument("--thumb", type=int, default=270, help="pixels of each frame's width on the sheet")
    ap.add_argument("--only", action="append", metavar="LABEL",
                    help="picture only this moment (again for more), each into OUT's folder as LABEL.png; "
                         "the sheet and its page are left as they are")
    args = ap.parse_args()
    moments = [m for m in MOMENTS if not args.only or m[0] in args.only]
    if args.only and len(moments) != len(args.only):
        raise SystemExit(f"filmstrip: the moments are {', '.join(m[0] for m in MOMENTS)}")
    if not os.access(args.game, os.X_OK):
        raise SystemExit(f"filmstrip: no game at {args.game} (make build first)")
    env, xvfb = start_display()
    frames, rows = [], []
    try:
        with tempfile.TemporaryDirectory(prefix="rumpus-filmstrip-") as work:
            for label, store, script, moment, flags in moments:
                headless = run(args.game, work, label, store, script, 2000, flags, env, False)
                frame = frame_of(headless, moment, label)
                shot = os.path.join(work, "shot.png")
                lines = run(args.game, work, label, store, script, frame, flags, env, True, shot)
                pic = read_png(shot)
                if args.only:
                    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
                    write_png(os.path.join(os.path.dirname(os.path.abspath(args.out)),
                                           label.replace(" ", "-") + ".png"), pic)
                measured = []
                for line in texts_of(lines):
                    r, _ = measure(pic, line)
                    measured.append((line["text"], r))
                frames.append((label, pic.scaled(args.thumb, args.thumb * pic.h // pic.w)))
                rows.append((label, frame, measured))
                seen = [r for _, r in measured if r is not None]
                print(f"filmstrip: {label} (frame {frame}): {len(measured)} texts, lowest "
                      f"{min(seen):.2f}:1" if seen else f"filmstrip: {label} (frame {frame}): no text")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    if args.only:
        for label, frame, measured in rows:
            for text, r in measured:
                print(f"  {text!r}: " + ("not seen (covered)" if r is None else f"{r:.2f}:1"))
        return 0
    write_sheet(frames, args.out, args.thumb)
    low = write_page(rows, os.path.splitext(args.out)[0] + ".md", os.path.basename(args.out))
    print(f"filmstrip: {len(frames)} moments in {args.out}; {low} texts below {MIN_CONTRAST}:1")
    return 1 if low else 0


def texts_of(lines):
    return [l for l in lines if l.get("kind") == "text"]


def write_sheet(frames, out, thumb):
    pad, caption, cols = 8, 26, 6
    h = frames[0][1].h
    rows = (len(frames) + cols - 1) // cols
    sheet = Picture(pad + cols * (thumb + pad), pad + rows * (h + caption + pad), (28, 30, 36))
    for i, (label, pic) in enumerate(frames):
        x = pad + (i % cols) * (thumb + pad)
        y = pad + (i // cols) * (h + caption + pad)
        sheet.paste(pic, x, y)
        text = f"{i + 1} {label}".upper()
        while text_width(text) > thumb and len(text) > 4:
            text = text[:-1]
        sheet.text(x + 2, y + h + 6, text, (235, 235, 235), 2)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    write_png(out, sheet)


def write_page(rows, path, image):
    low = 0
    out = ["# Filmstrip of a first session", "",
           f"![the twelve moments]({image})", "",
           "Made by `make filmstrip` (tools/content/filmstrip.py). Each text of each frame with its contrast",
           "against the pixels right round its letters (tools/content/contrast.py); the goal is at least",
           f"{MIN_CONTRAST}:1.", ""]
    for i, (label, frame, measured) in enumerate(rows):
        out.append(f"## {i + 1}. {label} (frame {frame})")
        out.append("")
        if not measured:
            out.append("No text.")
        for text, r in measured:
            if r is None:
                out.append(f"- {text!r}: not seen (covered)")
                continue
            flag = "" if r >= MIN_CONTRAST else " **below the goal**"
            low += r < MIN_CONTRAST
            out.append(f"- {text!r}: {r:.2f}:1{flag}")
        out.append("")
    with open(path, "w") as fh:
        fh.write("\n".join(out))
    return low


if __name__ == "__main__":
    sys.exit(main())
