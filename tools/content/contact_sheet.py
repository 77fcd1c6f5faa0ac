#!/usr/bin/env python3
"""Renders every level from the thrower's place into one PNG grid with the level names, for
designers to look over the rooms side by side.

    python3 tools/content/contact_sheet.py [--game build/default/rumpus] [--out docs/contact-sheet.png]

Each level is opened by a prepared save file, drawn in a window (under a private Xvfb when no
display is set) and captured with --screenshot. The shots are taken with a copy of the assets in
which the screens and the object in hand are left out, so the room itself is what shows.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ASSETS  # noqa: E402
from picture import Picture, read_png, text_width, write_png  # noqa: E402
from savestore import level_lists, prepare  # noqa: E402

ROOT = os.path.dirname(ASSETS)


def bare_assets(folder):
    """A copy of the assets without the screens and with the hand out of view."""
    shutil.copytree(ASSETS, folder)
    scene_path = os.path.join(folder, "scenes", "Game.json")
    with open(scene_path) as fh:
        scene = json.load(fh)
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != "Screens"]
    with open(scene_path, "w") as fh:
        json.dump(scene, fh)
    player_path = os.path.join(folder, "templates", "Player.json")
    with open(player_path) as fh:
        player = json.load(fh)
    for child in player.get("children", []):
        if child.get("name") == "Hand":
            child["position"] = [0, -40, 0]
    with open(player_path, "w") as fh:
        json.dump(player, fh)


def start_display():
    """A private Xvfb when no display is set: (environment, process or None)."""
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", ALSOFT_DRIVERS="null")
    if env.get("DISPLAY"):
        return env, None
    for n in range(90, 130):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x1280x24", "-nolisten", "tcp"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1)
            env["DISPLAY"] = f":{n}"
            return env, proc
    raise SystemExit("contact sheet: no free display number for Xvfb")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "default", "rumpus"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "contact-sheet.png"))
    ap.add_argument("--size", type=int, default=480, help="pixels of each square shot")
    ap.add_argument("--thumb", type=int, default=320, help="pixels of each picture on the sheet")
    ap.add_argument("--columns", type=int, default=6)
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        raise SystemExit(f"contact sheet: no game at {args.game} (make build first)")

    normal, bonus = level_lists()
    entries = [(f"{i + 1} {name}", i, False) for i, name in enumerate(normal)]
    entries += [(f"B{k + 1} {name}", k, True) for k, name in enumerate(bonus)]
    env, xvfb = start_display()
    shots = []
    try:
        with tempfile.TemporaryDirectory(prefix="rumpus-sheet-") as tmp:
            assets = os.path.join(tmp, "assets")
            bare_assets(assets)
            for label, index, is_bonus in entries:
                data = prepare(os.path.join(tmp, "data"), index, is_bonus)
                shot = os.path.join(tmp, f"shot{len(shots)}.png")
                # One seed per level, so the rooms whose walls and floors take the level manager's random
                # textures show different ones, as they come up in play.
                seed = str(len(shots) + 1)
                run = subprocess.run([args.game, "--data", data, "--assets", assets, "--seed", seed, "--frames", "40",
                                      "--screenshot", shot, "--size", f"{args.size}x{args.size}"],
                                     env=env, capture_output=True, text=True)
                if run.returncode != 0 or not os.path.exists(shot):
                    raise SystemExit(f"contact sheet: {label} did not render:\n{run.stderr}")
                shots.append((label, read_png(shot).scaled(args.thumb, args.thumb)))
                print(f"contact sheet: {label}")
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    pad, caption = 8, 26
    cols = args.columns
    rows = (len(shots) + cols - 1) // cols
    sheet = Picture(pad + cols * (args.thumb + pad), pad + rows * (args.thumb + caption + pad), (28, 30, 36))
    for i, (label, pic) in enumerate(shots):
        x = pad + (i % cols) * (args.thumb + pad)
        y = pad + (i // cols) * (args.thumb + caption + pad)
        sheet.paste(pic, x, y)
        text = label.upper()
        while text_width(text) > args.thumb and len(text) > 4:
            text = text[:-1]
        sheet.text(x + 2, y + args.thumb + 6, text, (235, 235, 235), 2)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_png(args.out, sheet)
    print(f"contact sheet: {len(shots)} levels in {args.out}")


if __name__ == "__main__":
    main()
