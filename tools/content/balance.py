#!/usr/bin/env python3
"""The balance report: the bot plays every level with three seeds, and the report says per level how
many throws and seconds it took, how many throws missed, the coins it pays, how many pieces or
thrown objects were lost out of the room (the goal is none) and whether the bot finished.

    python3 tools/content/balance.py [--game build/default/rumpus] [--out docs/balance]
    python3 tools/content/balance.py --verify docs/balance/balance.csv

The first form plays (headless, each level from a prepared save file, a new player's throwables)
and writes balance.csv, balance.html (a self-contained page with an SVG chart) and content.sha256
(what content it was made from); then the bot plays the first 40 levels in one run from a new
player's store with each seed, buying in the shops as it goes, into purchases.csv and the page. The second checks a written report against the assets and the
targets: made from the content there is now, every level of the lists played with every seed,
finished, nothing lost, 10 to 40 throws and 15 to 90 seconds.
"""
import argparse
import concurrent.futures
import csv
import hashlib
import html
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from common import ASSETS  # noqa: E402
from savestore import level_lists, prepare  # noqa: E402

ROOT = os.path.dirname(ASSETS)
SEEDS = [1, 2, 3]
THROWS = (10, 40)
SECONDS = (15, 90)
COLUMNS = ["level", "kind", "seed", "finished", "throws", "seconds", "misses", "coins", "lost", "props", "broken"]
# Game time a run may take before it counts as not finished (the bot then stops where it is).
CAP_SECONDS = 240
# What the report depends on: the levels, their props, what the player throws and the physics. A
# report made from other content than the committed one is out of date.
CONTENT = ["levels", "templates/Levels", "templates/Props", "templates/Projectiles", "templates/Player.json",
           "templates/CameraRig.json",
           "templates/ProjectileManager.json", "config/physics.json"]


def fingerprint(assets=ASSETS):
    digest = hashlib.sha256()
    for entry in CONTENT:
        path = os.path.join(assets, entry)
        files = [path] if os.path.isfile(path) else sorted(
            os.path.join(d, n) for d, _, names in os.walk(path) for n in names)
        for f in files:
            digest.update(os.path.relpath(f, assets).encode() + b"\0")
            with open(f, "rb") as fh:
                digest.update(fh.read())
    return digest.hexdigest()


def read_trace(path):
    with open(path) as fh:
        return [json.loads(line) for line in fh if line.strip()]


def measure(lines):
    """What one run shows: the level, its coins and props, throws and seconds from the start of play
    to the level's completion, misses, lost bodies and breaks."""
    row = {"finished": 0, "throws": 0, "seconds": "", "misses": "", "coins": "", "lost": 0, "props": "", "broken": 0}
    start = end = None
    for line in lines:
        kind = line.get("kind")
        if kind == "level" and row["coins"] == "":
            row["coins"], row["props"] = line["coins"], len(line["props"])
        elif kind == "state" and line["state"] == "InGame" and start is None:
            start = line["t"]
        elif kind == "state" and line["state"] == "LevelComplete" and start is not None and end is None:
            end = line["t"]
            row["finished"] = 1
        elif kind == "throw" and start is not None and end is None:
            row["throws"] += 1
        elif kind == "break" and line.get("counted") and end is None:
            row["broken"] += 1
        elif kind == "analytics" and line.get("name", "").endswith("PlayerPerf:MissedShots:Step_4") and end is None:
            row["misses"] = int(line["value"])
        elif kind == "log" and ("left the world bounds" in line["text"] or "became NaN" in line["text"]):
            row["lost"] += 1
    if start is not None:
        row["seconds"] = round((end if end is not None else lines[-1]["t"]) - start, 2)
    return row


def play(game, work, name, index, bonus, seed):
    folder = os.path.join(work, f"{'b' if bonus else 'n'}{index}-{seed}")
    prepare(folder, index, bonus)
    trace = os.path.join(folder, "trace.jsonl")
    run = subprocess.run([game, "--headless", "--data", folder, "--seed", str(seed), "--bot", "--levels", "1",
                          "--frames", str(CAP_SECONDS * 60), "--trace", trace], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"balance: {name} seed {seed} exited with {run.returncode}:\n{run.stderr}")
    row = measure(read_trace(trace))
    row.update(level=name, kind="bonus" if bonus else "normal", seed=seed)
    return row


RUN_LEVELS = 40
RUN_COLUMNS = ["seed", "index", "level", "finished", "throws", "seconds", "coins", "kinds", "upgrades", "looks"]


def measure_run(lines):
    """Each level of one long run of the bot from a new player, buying as it goes: the level, throws and
    seconds of play (as `measure`), the coins it paid and what the player owned while playing it."""
    rows, row, start = [], None, None
    owned, looks = "Nokia:0,Ball:0,Grenade:0", "Normal"
    for line in lines:
        kind = line.get("kind")
        if kind == "store" and line["key"] == "SavedProjectiles":
            owned = line["value"]
        elif kind == "store" and line["key"] == "SavedCharacters":
            looks = line["value"]
        elif kind == "level":
            tiers = [int(p.split(":")[1]) for p in owned.split(",") if ":" in p]
            row = {"index": len(rows) + 1, "level": line["template"].split("/")[-1], "finished": 0, "throws": 0,
                   "seconds": "", "coins": line["coins"], "kinds": len(tiers), "upgrades": sum(tiers),
                   "looks": len(looks.split(","))}
            start = None
        elif row is None:
            continue
        elif kind == "state" and line["state"] == "InGame" and start is None:
            start = line["t"]
        elif kind == "throw" and start is not None and not row["finished"]:
            row["throws"] += 1
        elif kind == "state" and line["state"] == "LevelComplete" and start is not None and not row["finished"]:
            row["finished"], row["seconds"] = 1, round(line["t"] - start, 2)
            rows.append(row)
    return rows


def play_run(game, work, seed):
    """The bot's first RUN_LEVELS levels from a new player's store, buying in the shops between them."""
    trace = os.path.join(work, f"run-{seed}.jsonl")
    run = subprocess.run([game, "--headless", "--fresh", "--seed", str(seed), "--bot", "--levels", str(RUN_LEVELS),
                          "--frames", str(RUN_LEVELS * CAP_SECONDS * 60), "--trace", trace],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"balance: the run of seed {seed} exited with {run.returncode}:\n{run.stderr}")
    rows = measure_run(read_trace(trace))
    for r in rows:
        r["seed"] = seed
    return rows


def run_section(runs):
    """The HTML of the long runs: per level of the sequence, each seed's throws and seconds."""
    if not runs:
        return ""
    by_index = {}
    for r in runs:
        by_index.setdefault(r["index"], []).append(r)
    on = sum(within(r["throws"], THROWS) and within(r["seconds"], SECONDS) for r in runs)
    body = []
    for index in sorted(by_index):
        rs = sorted(by_index[index], key=lambda r: r["seed"])
        ok = all(within(r["throws"], THROWS) and within(r["seconds"], SECONDS) for r in rs)
        cells = [str(index), " / ".join(html.escape(r["level"]) for r in rs),
                 " / ".join(str(r["throws"]) for r in rs), " / ".join(str(r["seconds"]) for r in rs),
                 " / ".join(f'{r["kinds"]}+{r["upgrades"]}' for r in rs), "yes" if ok else "no"]
        body.append("<tr" + ("" if ok else ' class="off"') + ">" + "".join(f"<td>{c}</td>" for c in cells) + "</tr>")
    seeds = sorted({r["seed"] for r in runs})
    return f"""<h2>With the bot's purchases</h2>
<p>The bot plays the first {RUN_LEVELS} levels of the sequence from a new player's store with seeds
{", ".join(map(str, seeds))}, buying in the shops between levels as a player would (a new throwable first,
else an upgrade, else a look). {on} of {len(runs)} levels played are within the targets.
Owned: the throwable kinds and the upgrade tiers owned while the level was played.</p>
<table><tr><th>#</th><th>level</th><th>throws</th><th>seconds</th><th>owned</th><th>on target</th></tr>
{chr(10).join(body)}
</table>"""


def summarise(rows):
    """Per level, in list order: (name, kind, runs)."""
    out = {}
    for r in rows:
        out.setdefault(r["level"], (r["level"], r["kind"], []))[2].append(r)
    return list(out.values())


def mean(values):
    values = [float(v) for v in values if v != ""]
    return sum(values) / len(values) if values else 0.0


def within(v, bounds):
    return v != "" and bounds[0] <= float(v) <= bounds[1]


def chart(levels):
    """An SVG of throws and seconds per level (each seed a dot, the mean a bar) over the target bands."""
    n = len(levels)
    w, left, right, top, band_h, gap = max(640, 22 * n + 120), 70, 20, 30, 170, 60
    col = (w - left - right) / max(n, 1)
    h = top + 2 * band_h + gap + 150
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
           'font-family="sans-serif" font-size="11">']

    def panel(y0, key, target, limit, label, colour):
        scale = band_h / limit
        out.append(f'<text x="8" y="{y0 - 10}" font-size="13" font-weight="bold">{label}</text>')
        out.append(f'<rect x="{left}" y="{y0 + band_h - target[1] * scale:.1f}" width="{w - left - right}" '
                   f'height="{(target[1] - target[0]) * scale:.1f}" fill="#e3f2e1"/>')
        for v in range(0, limit + 1, limit // 4):
            y = y0 + band_h - v * scale
            out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{w - right}" y2="{y:.1f}" stroke="#ddd"/>')
            out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{v}</text>')
        for i, (name, _, runs) in enumerate(levels):
            x = left + i * col
            m = min(mean(r[key] for r in runs), limit)
            ok = all(r["finished"] and within(r[key], target) for r in runs)
            out.append(f'<rect x="{x + col * 0.2:.1f}" y="{y0 + band_h - m * scale:.1f}" width="{col * 0.6:.1f}" '
                       f'height="{m * scale:.1f}" fill="{colour if ok else "#d9534f"}" opacity="0.85">'
                       f'<title>{html.escape(name)}: {m:.1f}</title></rect>')
            for r in runs:
                if r[key] != "":
                    y = y0 + band_h - min(float(r[key]), limit) * scale
                    out.append(f'<circle cx="{x + col / 2:.1f}" cy="{y:.1f}" r="2.2" fill="#222"/>')
    panel(top + 10, "throws", THROWS, 60, "Throws to finish (band: 10 to 40)", "#4f81bd")
    panel(top + band_h + gap, "seconds", SECONDS, 120, "Seconds to finish (band: 15 to 90)", "#9b59b6")
    base = top + 2 * band_h + gap + 8
    for i, (name, kind, _) in enumerate(levels):
        x = left + i * col + col / 2
        out.append(f'<text x="{x:.1f}" y="{base}" transform="rotate(60 {x:.1f} {base})" '
                   f'fill="{"#b8860b" if kind == "bonus" else "#333"}">{html.escape(name)}</text>')
    out.append("</svg>")
    return "\n".join(out)


def write_report(rows, folder, long_runs=()):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "content.sha256"), "w") as fh:
        fh.write(fingerprint() + "\n")
    with open(os.path.join(folder, "balance.csv"), "w", newline="") as fh:
        writer = csv.DictWriter(fh, fieldnames=COLUMNS, lineterminator="\n")
        writer.writeheader()
        for r in rows:
            writer.writerow({k: r[k] for k in COLUMNS})
    if long_runs:
        with open(os.path.join(folder, "purchases.csv"), "w", newline="") as fh:
            writer = csv.DictWriter(fh, fieldnames=RUN_COLUMNS, lineterminator="\n")
            writer.writeheader()
            for r in long_runs:
                writer.writerow({k: r[k] for k in RUN_COLUMNS})
    levels = summarise(rows)
    body, all_ok = [], True
    for name, kind, runs in levels:
        ok = all(r["finished"] and within(r["throws"], THROWS) and within(r["seconds"], SECONDS) and not r["lost"]
                 for r in runs)
        cells = [html.escape(name), kind, f'{sum(r["finished"] for r in runs)}/{len(runs)}',
                 " / ".join(str(r["throws"]) for r in runs), " / ".join(str(r["seconds"]) for r in runs),
                 " / ".join(str(r["misses"]) for r in runs), str(runs[0]["coins"]),
                 str(sum(int(r["lost"]) for r in runs)), "yes" if ok else "no"]
        body.append("<tr" + ("" if ok else ' class="off"') + ">" + "".join(f"<td>{c}</td>" for c in cells) + "</tr>")
        all_ok = all_ok and ok
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>rumpus balance report</title>
<style>
body {{ font-family: sans-serif; margin: 2em; color: #222; }}
table {{ border-collapse: collapse; margin-top: 1em; }}
td, th {{ border: 1px solid #ccc; padding: 3px 8px; text-align: right; }}
td:first-child, th:first-child {{ text-align: left; }}
tr.off td {{ background: #fbe3e2; }}
</style></head><body>
<h1>Balance report</h1>
<p>The bot plays each level with seeds {", ".join(map(str, SEEDS))}, starting from a save file at that level
with a new player's throwables. Targets: every level finished in {THROWS[0]} to {THROWS[1]} throws and
{SECONDS[0]} to {SECONDS[1]} seconds of play, nothing lost out of the room.
{"Every level is within the targets." if all_ok else "Rows in red miss a target."}</p>
{chart(levels)}
<table><tr><th>level</th><th>kind</th><th>finished</th><th>throws</th><th>seconds</th><th>misses</th>
<th>coins</th><th>lost</th><th>on target</th></tr>
{chr(10).join(body)}
</table>
{run_section(long_runs)}
</body></html>
"""
    with open(os.path.join(folder, "balance.html"), "w") as fh:
        fh.write(page)


def verify(path):
    """Problems of a written report: levels of the lists missing or not played with every seed, and
    runs that missed a target."""
    normal, bonus = level_lists()
    with open(path) as fh:
        rows = list(csv.DictReader(fh))
    problems = []
    stamp = os.path.join(os.path.dirname(path), "content.sha256")
    made_from = open(stamp).read().strip() if os.path.exists(stamp) else ""
    if made_from != fingerprint():
        problems.append("the report was made from other content than the assets now (run make balance)")
    for name in normal + bonus:
        seeds = sorted(int(r["seed"]) for r in rows if r["level"] == name)
        if seeds != SEEDS:
            problems.append(f"{name}: played with seeds {seeds}, not {SEEDS}")
    for r in rows:
        if r["level"] not in normal + bonus:
            problems.append(f"{r['level']}: not in the level lists")
            continue
        where = f"{r['level']} seed {r['seed']}"
        if r["finished"] != "1":
            problems.append(f"{where}: not finished")
        if int(r["lost"]):
            problems.append(f"{where}: lost {r['lost']}")
        if not within(r["throws"], THROWS):
            problems.append(f"{where}: {r['throws']} throws")
        if not within(r["seconds"], SECONDS):
            problems.append(f"{where}: {r['seconds']} s")
    return problems


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "default", "rumpus"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "balance"))
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--only", help="comma-separated level names to play (a quick look while tuning)")
    ap.add_argument("--verify", metavar="CSV")
    args = ap.parse_args()
    if args.verify:
        problems = verify(args.verify)
        for p in problems:
            print(f"balance: {p}")
        print(f"balance: {args.verify} {'misses the targets' if problems else 'is complete and on target'}")
        return 1 if problems else 0
    if not os.access(args.game, os.X_OK):
        raise SystemExit(f"balance: no game at {args.game} (make build first)")
    normal, bonus = level_lists()
    runs = [(n, i, False) for i, n in enumerate(normal)] + [(n, i, True) for i, n in enumerate(bonus)]
    if args.only:
        keep = set(args.only.split(","))
        runs = [r for r in runs if r[0] in keep]
    with tempfile.TemporaryDirectory(prefix="rumpus-balance-") as work:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            rows = list(pool.map(lambda a: play(args.game, work, *a), [r + (s,) for r in runs for s in SEEDS]))
            long_runs = [] if args.only else [
                r for rs in pool.map(lambda s: play_run(args.game, work, s), SEEDS) for r in rs]
    write_report(rows, args.out, long_runs)
    for name, kind, rs in summarise(rows):
        throws = " ".join("%3d" % r["throws"] for r in rs)
        seconds = " ".join("%6s" % r["seconds"] for r in rs)
        lost = sum(int(r["lost"]) for r in rs)
        done = "" if all(r["finished"] for r in rs) else "  NOT FINISHED"
        print(f"{name:18s} {kind:6s} throws {throws}  seconds {seconds}  lost {lost}{done}")
    if long_runs:
        off = [r for r in long_runs if not (within(r["throws"], THROWS) and within(r["seconds"], SECONDS))]
        print(f"balance: with the bot's purchases, {len(long_runs) - len(off)} of {len(long_runs)} levels on "
              f"target; mean {mean(r['seconds'] for r in long_runs):.1f} s, "
              f"fewest {min(float(r['seconds']) for r in long_runs):.1f} s")
    problems = verify(os.path.join(args.out, "balance.csv")) if not args.only else []
    print(f"balance: report in {args.out}; {len(problems)} runs off target")
    return 0


if __name__ == "__main__":
    sys.exit(main())
