#!/usr/bin/env python3
"""Runs every content generator.

    python3 tools/content/generate.py           rewrites the generated assets (and removes stale ones)
    python3 tools/content/generate.py --check   exits 1 when the committed assets differ from what
                                                the generators make (changed, missing or stale files)

Each generator owns whole folders of assets/ (its OWNS list); a file in one of them that no generator
writes is stale. Everything else in assets/ (scenes, layouts, sounds, textures, configuration) is
written by hand.
"""
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_characters  # noqa: E402
import make_icon  # noqa: E402
import make_projectiles  # noqa: E402
import make_rooms  # noqa: E402
from common import ASSETS, Output  # noqa: E402

GENERATORS = [make_projectiles, make_rooms, make_characters, make_icon]


def owned_files(root):
    """Every file under the folders the generators own, relative to `root`."""
    found = set()
    for g in GENERATORS:
        for folder in g.OWNS:
            if folder.endswith("/"):
                base = os.path.join(root, folder)
                for dirpath, _, names in os.walk(base):
                    for n in names:
                        found.add(os.path.relpath(os.path.join(dirpath, n), root))
            elif os.path.exists(os.path.join(root, folder)):
                found.add(folder)
    return found


def run(root):
    out = Output(root)
    for g in GENERATORS:
        g.generate(out)
    return out.files


def check():
    with tempfile.TemporaryDirectory(prefix="rumpus-content-") as tmp:
        made = run(tmp)
        changed = sorted(f for f in made if os.path.exists(os.path.join(ASSETS, f))
                         and not filecmp.cmp(os.path.join(tmp, f), os.path.join(ASSETS, f), shallow=False))
    missing = sorted(f for f in made if not os.path.exists(os.path.join(ASSETS, f)))
    stale = sorted(owned_files(ASSETS) - made)
    for what, files in (("differs from its generator", changed), ("is generated but not committed", missing),
                        ("is no generator's output", stale)):
        for f in files:
            print(f"assets/{f} {what}")
    if changed or missing or stale:
        print("run python3 tools/content/generate.py and commit the result")
        return 1
    print(f"{len(made)} generated assets match their generators")
    return 0


def main():
    if "--check" in sys.argv[1:]:
        return check()
    made = run(ASSETS)
    for f in sorted(owned_files(ASSETS) - made):
        os.remove(os.path.join(ASSETS, f))
        print(f"removed stale assets/{f}")
    print(f"wrote {len(made)} assets")
    return 0


if __name__ == "__main__":
    sys.exit(main())
