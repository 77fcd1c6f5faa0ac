"""Prepared save files for the designers' tools: a store that starts the game at a chosen level.

The game keeps its progress in save.db (table kv, kind 0 = integer); a store with "TutoDone" and the
level keys puts the player straight into that level, as if they had played up to it.
"""
import json
import os
import sqlite3

from common import ASSETS


def level_lists(assets=ASSETS):
    """(normal levels, bonus levels): the long sequence (the one the game plays) and the bonus list,
    template names without "Levels/"; levels only in the short sequence are appended to the normal
    ones."""
    with open(os.path.join(assets, "levels", "LevelDesign.json")) as fh:
        design = json.load(fh)

    def names(key):
        return [n.split("/", 1)[1] if n.startswith("Levels/") else n for n in design.get(key, [])]
    normal = names("longLevels")
    normal += [n for n in names("shortLevels") if n not in normal]
    return normal, names("bonusLevels")


def prepare(folder, index, bonus=False):
    """A save.db in `folder` that opens normal level `index` (0-based, of the long sequence), or
    bonus level `index` when `bonus`; the tutorial counts as done."""
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "save.db")
    if os.path.exists(path):
        os.remove(path)
    if bonus:
        # The bonus level that follows the levels before it: the fifth, the tenth, ...
        level, event = 5 * (index + 1) - 1, 5 * (index + 1)
        values = {"Level": level, "EventLevel": event, "BonusLevel": index, "IsBonusLevelActive": 1}
    else:
        values = {"Level": index, "EventLevel": index + 1}
    values["TutoDone"] = 1
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT)")
    db.executemany("INSERT INTO kv VALUES (?, 0, ?, NULL)", sorted(values.items()))
    db.commit()
    db.close()
    return folder
