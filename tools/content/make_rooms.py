#!/usr/bin/env python3
"""Writes the breakable props, the room shells and fittings, and the levels with their lists.

Every prop is built from a list of fragments (simple primitives). The intact mesh merges them all;
each fragment becomes one shatter group (the cracked look, the piece in place) whose first child is
the loose physical piece that flies off when the prop breaks. The props are in props.py (their models
in prop_models.py and prop_models_work.py), the rooms' looks in room_looks.py, the placing rules and
checks in rooms.py, the levels themselves in levels.py, second_rooms.py and bonus_rooms.py, their
lists in level_lists.py.
"""
from common import Output
from level_lists import write_levels
from props import write_props
from room_looks import write_room_assets

OWNS = ["templates/Props/", "meshes/Props/", "meshes/Rooms/", "templates/Levels/", "materials/Props/",
        "materials/Rooms/", "levels/LevelDesign.json"]


def generate(out):
    write_props(out)
    write_room_assets(out)
    write_levels(out)


if __name__ == "__main__":
    generate(Output())
