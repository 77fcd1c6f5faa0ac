#!/usr/bin/env python3
"""Writes the breakable prop templates, their meshes and the furnished level rooms.

Every prop is built from a list of fragments (simple primitives). The intact mesh merges them all;
each fragment becomes one shatter group (the cracked look, the piece in place) whose first child is
the loose physical piece that flies off when the prop breaks.
"""
import math

from common import Output

OUT = Output()
OWNS = ["templates/Props/", "meshes/Props/", "meshes/Rooms/", "templates/Levels/", "materials/Props/",
        "levels/LevelDesign.json"]

# ---------------------------------------------------------------------------------------------------
# Fragments


def box(size, pos, color):
    return {"shape": "Box", "size": list(size), "pos": list(pos), "color": color}


def cyl(radius, height, pos, color, segments=14):
    return {"shape": "Cylinder", "radius": radius, "height": height, "pos": list(pos), "color": color,
            "segments": segments}


def cone(radius, height, pos, color, segments=14):
    return {"shape": "Cone", "radius": radius, "height": height, "pos": list(pos), "color": color,
            "segments": segments}


def sphere(radius, pos, color):
    return {"shape": "Sphere", "radius": radius, "pos": list(pos), "color": color, "segments": 12, "rings": 8}


def extent(f):
    if f["shape"] == "Box":
        return f["size"]
    if f["shape"] == "Sphere":
        d = 2 * f["radius"]
        return [d, d, d]
    d = 2 * f["radius"]
    return [d, f["height"], d]


def mesh_part(f, at_origin):
    p = {k: v for k, v in f.items() if k not in ("pos",)}
    p["position"] = [0, 0, 0] if at_origin else f["pos"]
    return p


def r3(v):
    return [round(x, 4) for x in v]


# ---------------------------------------------------------------------------------------------------
# Props: name -> (hit points, mass in kg, fragments, break-effect colour)

WOOD = "#8b5a33"
WOOD_DARK = "#5e3b22"
WOOD_LIGHT = "#c49a6c"
WHITE = "#f1ede4"
CERAMIC_BLUE = "#3f6fb0"
CERAMIC_RED = "#b0493f"
GLASS_GREEN = "#3f8f5a"
GLASS_BROWN = "#7a4a1e"
BLACK = "#202024"
GREY = "#8a8d93"
FABRIC = "#4f6d8f"
FABRIC_RED = "#9a3b3b"
BRASS = "#c9a441"
LEAF = "#3e8a3a"
SOIL = "#4a3222"
TERRACOTTA = "#c0673f"


def vase(color):
    return [cyl(0.09, 0.06, (0, 0.03, 0), color),
            cyl(0.13, 0.14, (0, 0.13, 0), color),
            cyl(0.11, 0.10, (0, 0.25, 0), color),
            cyl(0.06, 0.10, (0, 0.35, 0), color),
            cyl(0.08, 0.03, (0, 0.415, 0), color)]


def bottle(color):
    return [cyl(0.055, 0.12, (0, 0.06, 0), color),
            cyl(0.055, 0.10, (0, 0.17, 0), color),
            cone(0.055, 0.06, (0, 0.25, 0), color),
            cyl(0.018, 0.08, (0, 0.32, 0), color)]


def plate():
    c = WHITE
    return [box((0.12, 0.02, 0.12), (-0.06, 0.01, -0.06), c), box((0.12, 0.02, 0.12), (0.06, 0.01, -0.06), c),
            box((0.12, 0.02, 0.12), (-0.06, 0.01, 0.06), c), box((0.12, 0.02, 0.12), (0.06, 0.01, 0.06), c)]


def mug():
    c = CERAMIC_RED
    return [cyl(0.045, 0.02, (0, 0.01, 0), c), cyl(0.045, 0.05, (0, 0.045, 0), c),
            cyl(0.045, 0.04, (0, 0.09, 0), c), box((0.02, 0.06, 0.015), (0.055, 0.06, 0), c)]


def books():
    cs = ["#8c2f39", "#2f5d8c", "#3b7a4a", "#c99a2e", "#6b3f8c"]
    out = []
    y = 0.0
    for i, c in enumerate(cs):
        h = 0.035 + 0.005 * (i % 2)
        out.append(box((0.22 - 0.015 * (i % 3), h, 0.16 - 0.01 * (i % 2)), (0.01 * ((i % 3) - 1), y + h / 2, 0), c))
        y += h
    return out


def picture_frame(art):
    w, h, t = 0.6, 0.45, 0.04
    f = WOOD_DARK
    return [box((w, 0.05, t), (0, 0.025, 0), f), box((w, 0.05, t), (0, h - 0.025, 0), f),
            box((0.05, h - 0.1, t), (-(w - 0.05) / 2, h / 2, 0), f), box((0.05, h - 0.1, t), ((w - 0.05) / 2, h / 2, 0), f),
            box((w - 0.1, h - 0.1, 0.015), (0, h / 2, 0.005), art)]


def table_lamp():
    return [cyl(0.1, 0.04, (0, 0.02, 0), BRASS), cyl(0.015, 0.3, (0, 0.19, 0), BRASS),
            sphere(0.04, (0, 0.36, 0), "#fff6c8"), cone(0.16, 0.18, (0, 0.42, 0), "#efe2b8")]


def floor_lamp():
    return [cyl(0.16, 0.04, (0, 0.02, 0), BLACK), cyl(0.02, 0.7, (0, 0.39, 0), BLACK),
            cyl(0.02, 0.7, (0, 1.09, 0), BLACK), sphere(0.05, (0, 1.46, 0), "#fff6c8"),
            cone(0.24, 0.28, (0, 1.5, 0), "#e9dcc0")]


def plant_pot():
    return [cyl(0.11, 0.08, (0, 0.04, 0), TERRACOTTA), cyl(0.14, 0.16, (0, 0.16, 0), TERRACOTTA),
            cyl(0.13, 0.02, (0, 0.25, 0), SOIL), sphere(0.16, (0, 0.4, 0), LEAF),
            sphere(0.11, (0.08, 0.55, 0.04), LEAF), sphere(0.1, (-0.08, 0.52, -0.05), LEAF)]


def tv():
    w, h = 0.8, 0.5
    return [box((0.3, 0.03, 0.2), (0, 0.015, 0), BLACK), box((0.06, 0.12, 0.04), (0, 0.09, 0), BLACK),
            box((w / 2, h / 2, 0.05), (-w / 4, 0.15 + h / 4, 0), "#1b2430"),
            box((w / 2, h / 2, 0.05), (w / 4, 0.15 + h / 4, 0), "#1b2430"),
            box((w / 2, h / 2, 0.05), (-w / 4, 0.15 + 3 * h / 4, 0), "#222d3b"),
            box((w / 2, h / 2, 0.05), (w / 4, 0.15 + 3 * h / 4, 0), "#222d3b")]


def tv_stand():
    w, d, h = 1.6, 0.45, 0.5
    t = 0.04
    return [box((w, t, d), (0, h - t / 2, 0), WOOD_DARK), box((t, h - t, d), (-(w - t) / 2, (h - t) / 2, 0), WOOD_DARK),
            box((t, h - t, d), ((w - t) / 2, (h - t) / 2, 0), WOOD_DARK), box((w - 2 * t, t, d), (0, t / 2, 0), WOOD_DARK),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), (-(w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), ((w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD)]


def table(w=1.4, d=0.8, h=0.75, color=WOOD):
    t, leg = 0.05, 0.06
    lx, lz = w / 2 - leg, d / 2 - leg
    return [box((w / 2, t, d), (-w / 4, h - t / 2, 0), color), box((w / 2, t, d), (w / 4, h - t / 2, 0), color),
            box((leg, h - t, leg), (-lx, (h - t) / 2, -lz), color), box((leg, h - t, leg), (lx, (h - t) / 2, -lz), color),
            box((leg, h - t, leg), (-lx, (h - t) / 2, lz), color), box((leg, h - t, leg), (lx, (h - t) / 2, lz), color)]


def chair(color=WOOD_LIGHT):
    s, h, leg = 0.45, 0.45, 0.045
    l = s / 2 - leg / 2
    # The back rises on the far side (+z) so a chair faces the thrower.
    return [box((s, 0.05, s), (0, h - 0.025, 0), color),
            box((leg, h - 0.05, leg), (-l, (h - 0.05) / 2, -l), color), box((leg, h - 0.05, leg), (l, (h - 0.05) / 2, -l), color),
            box((leg, h - 0.05, leg), (-l, (h - 0.05) / 2, l), color), box((leg, h - 0.05, leg), (l, (h - 0.05) / 2, l), color),
            box((leg, 0.45, leg), (-l, h + 0.225, l), color), box((leg, 0.45, leg), (l, h + 0.225, l), color),
            box((s - 2 * leg, 0.2, 0.03), (0, h + 0.33, l), color)]


def shelf():
    w, d, h, t = 1.0, 0.32, 1.6, 0.04
    out = [box((t, h, d), (-(w - t) / 2, h / 2, 0), WOOD), box((t, h, d), ((w - t) / 2, h / 2, 0), WOOD),
           box((w, 0.02, 0.02), (0, h / 2, d / 2 - 0.01), WOOD_DARK)]
    for y in (t / 2, 0.55, 1.1, h - t / 2):
        out.append(box((w - 2 * t, t, d), (0, y, 0), WOOD_LIGHT))
    return out


def sofa(color=FABRIC):
    w, d = 1.9, 0.85
    return [box((w, 0.35, d), (0, 0.175, 0), color),
            box((w / 2 - 0.18, 0.14, d - 0.2), (-(w / 4 - 0.045), 0.42, -0.08), "#6f8cae"),
            box((w / 2 - 0.18, 0.14, d - 0.2), ((w / 4 - 0.045), 0.42, -0.08), "#6f8cae"),
            box((w, 0.5, 0.2), (0, 0.6, d / 2 - 0.1), color),
            box((0.18, 0.3, d), (-(w - 0.18) / 2, 0.5, 0), color), box((0.18, 0.3, d), ((w - 0.18) / 2, 0.5, 0), color)]


def cabinet(color=WOOD):
    w, d, h, t = 0.9, 0.45, 0.9, 0.04
    return [box((w, t, d), (0, h - t / 2, 0), color), box((t, h - t, d), (-(w - t) / 2, (h - t) / 2, 0), color),
            box((t, h - t, d), ((w - t) / 2, (h - t) / 2, 0), color), box((w - 2 * t, t, d), (0, t / 2, 0), color),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), (-(w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD_LIGHT),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), ((w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD_LIGHT),
            box((0.03, 0.03, 0.03), (-0.04, h / 2, -d / 2 - 0.01), BRASS), box((0.03, 0.03, 0.03), (0.04, h / 2, -d / 2 - 0.01), BRASS)]


def super_bomb():
    # A red powder keg with black hoops and a brass cap: it blows up the moment it breaks. No piece is
    # tiny, so its own blast does not fling one out of the room.
    red, hoop, cap = "#c0392b", BLACK, BRASS
    return [cyl(0.2, 0.16, (0, 0.08, 0), red), cyl(0.21, 0.03, (0, 0.175, 0), hoop),
            cyl(0.2, 0.16, (0, 0.27, 0), red), cyl(0.21, 0.03, (0, 0.365, 0), hoop),
            cyl(0.2, 0.1, (0, 0.43, 0), red), cyl(0.08, 0.06, (0, 0.51, 0), cap)]


def clock():
    return [cyl(0.16, 0.05, (0, 0.16, 0), WHITE), box((0.01, 0.1, 0.005), (0, 0.2, -0.03), BLACK),
            box((0.07, 0.01, 0.005), (0.03, 0.16, -0.03), BLACK), box((0.34, 0.02, 0.06), (0, 0.01, 0), WOOD_DARK)]


# name: (hit points, kg, fragments, effect colour)
PROPS = {
    "Vase": (6, 1.5, vase(CERAMIC_BLUE), CERAMIC_BLUE),
    "RedVase": (8, 1.8, vase(CERAMIC_RED), CERAMIC_RED),
    "Bottle": (4, 0.8, bottle(GLASS_GREEN), GLASS_GREEN),
    "BrownBottle": (4, 0.8, bottle(GLASS_BROWN), GLASS_BROWN),
    "Plate": (3, 0.6, plate(), WHITE),
    "Mug": (3, 0.4, mug(), CERAMIC_RED),
    "Books": (9, 3.0, books(), "#c9b28a"),
    "PictureFrame": (5, 1.5, picture_frame("#d98f4e"), WOOD_DARK),
    "Painting": (6, 2.0, picture_frame("#4e8fd9"), WOOD_DARK),
    "TableLamp": (8, 2.0, table_lamp(), "#efe2b8"),
    "FloorLamp": (12, 5.0, floor_lamp(), BLACK),
    "PlantPot": (10, 4.0, plant_pot(), TERRACOTTA),
    "TV": (20, 8.0, tv(), "#1b2430"),
    "TVStand": (30, 25.0, tv_stand(), WOOD_DARK),
    "Table": (35, 30.0, table(), WOOD),
    "Desk": (30, 25.0, table(1.2, 0.6, 0.75, WOOD_DARK), WOOD_DARK),
    "CoffeeTable": (20, 12.0, table(1.0, 0.55, 0.42, WOOD_DARK), WOOD_DARK),
    "Chair": (18, 6.0, chair(), WOOD_LIGHT),
    "Shelf": (30, 20.0, shelf(), WOOD),
    "Sofa": (40, 45.0, sofa(), FABRIC),
    "Cabinet": (28, 22.0, cabinet(), WOOD),
    "Clock": (5, 1.0, clock(), WHITE),
    "SuperBomb": (10, 8.0, super_bomb(), "#ff8a2a"),
}

# Props that explode when they break: blast damage, radius (m) and push. A keg's blast breaks a keg
# beside it, so two kegs within each other's radius go off in the same frame.
SUPER_BOMBS = {"SuperBomb": {"explosionForce": 70, "explosionRadius": 2.2, "damage": 25}}


def prop_height(frags):
    return max(f["pos"][1] + extent(f)[1] / 2 for f in frags)


def write_json(rel, doc):
    OUT.json(rel, doc)


def volume(f):
    e = extent(f)
    v = e[0] * e[1] * e[2]
    return v * (math.pi / 4 if f["shape"] in ("Cylinder", "Cone", "Sphere") else 1.0)


def break_fx(color, height):
    return {"name": "BreakFX", "position": [0, round(height / 2, 3), 0], "layer": "Effect",
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.4, "looping": False,
                            "startLifetime": [0.4, 0.9], "startSpeed": [1.5, 3.5], "startSize": [0.03, 0.08],
                            "startColor": color, "startColor2": "#ffffff", "gravityModifier": 1.0,
                            "bursts": [{"time": 0, "count": 24}], "maxParticles": 32,
                            "shape": "Sphere", "shapeRadius": round(max(0.05, height / 4), 3)}]}


# Props with legs or open shelves, whose pieces a throw can pass between.
OPEN_FURNITURE = {"Table", "Desk", "CoffeeTable", "Chair", "Shelf", "Sofa", "Cabinet", "TVStand"}


def make_prop(name, hp, mass, frags, fx_color):
    parts_intact = [mesh_part(f, False) for f in frags]
    write_json(f"meshes/Props/{name}.json", {"parts": parts_intact})
    total_volume = sum(volume(f) for f in frags)
    # Furniture keeps one box per piece (a throw passes under a table); a small object is one box,
    # so a blast, which hits a prop once per collider, treats it once.
    if name in OPEN_FURNITURE:
        colliders = [{"type": "BoxCollider", "center": r3(f["pos"]), "size": r3(extent(f))} for f in frags]
    else:
        lo = [min(f["pos"][k] - extent(f)[k] / 2 for f in frags) for k in range(3)]
        hi = [max(f["pos"][k] + extent(f)[k] / 2 for f in frags) for k in range(3)]
        colliders = [{"type": "BoxCollider", "center": r3([(lo[k] + hi[k]) / 2 for k in range(3)]),
                      "size": r3([hi[k] - lo[k] for k in range(3)])}]
    children = []
    for i, f in enumerate(frags, 1):
        piece = f"{name}_Shard{i}"
        write_json(f"meshes/Props/{piece}.json", {"parts": [mesh_part(f, True)]})
        e = extent(f)
        piece_mass = max(0.05, round(mass * volume(f) / total_volume, 3))
        renderer = {"type": "MeshRenderer", "mesh": f"Props/{piece}", "materials": ["Props/Painted"]}
        children.append({
            "name": piece, "active": False, "position": r3(f["pos"]),
            "components": [dict(renderer)],
            "children": [{
                "name": f"{piece}_Loose", "active": False, "layer": "Piece",
                "components": [{"type": "RigidBody", "mass": piece_mass, "angularDrag": 0.2,
                                "collisionDetectionMode": "ContinuousDynamic"},
                               {"type": "BoxCollider", "size": r3(e), "friction": 0.7},
                               dict(renderer)]}]})
    children.append(break_fx(fx_color, prop_height(frags)))
    breakable = {"type": "Breakable", "hitpoints": hp, "important": False}
    if name in SUPER_BOMBS:
        breakable = {"type": "SuperBomb", "hitpoints": hp, "important": False, **SUPER_BOMBS[name]}
        children.append({"template": "Effects/KegBlast", "name": "BlastFX",
                         "position": [0, round(prop_height(frags) / 2, 3), 0]})
    doc = {
        "name": name, "layer": "Breakable",
        "components": [breakable,
                       {"type": "RigidBody", "mass": mass, "isKinematic": True}]
                      + colliders
                      + [{"type": "MeshRenderer", "mesh": f"Props/{name}", "materials": ["Props/Painted"]}],
        "children": children}
    write_json(f"templates/Props/{name}.json", doc)
    return doc


# ---------------------------------------------------------------------------------------------------
# Rooms. The thrower stands near the z = ROOM_BACK wall at x = 0 looking along +z; props lie within
# 45 degrees of yaw either side, 3.5 to 6.5 m away (a throw drops little over that distance).

ROOM_W, ROOM_H = 8.0, 3.0
ROOM_BACK, ROOM_FRONT = -1.5, 5.5


RUGS = {"RugRed": ("#7a2e3a", "#b8864b"), "RugBlue": ("#2e4a7a", "#8fa6c9"), "RugGreen": ("#2f5e3a", "#c9bf8f")}


# The shell is thick and closed: the floor and the ceiling reach under and over the walls, the walls
# reach below the floor and above the ceiling and overlap at the corners, and every slab is a metre
# thick, so neither a fast small piece nor one pushed into a corner finds a seam or a way through.
SHELL = 1.0


def shell_boxes():
    """(name, centre, size) of the floor, the ceiling and the four walls."""
    t = SHELL
    cz = (ROOM_BACK + ROOM_FRONT) / 2
    depth = ROOM_FRONT - ROOM_BACK
    wide, deep, tall = ROOM_W + 2 * t, depth + 2 * t, ROOM_H + 2 * t
    return [("Floor", (0, -t / 2, cz), (wide, t, deep)),
            ("Ceiling", (0, ROOM_H + t / 2, cz), (wide, t, deep)),
            ("Walls", (-(ROOM_W + t) / 2, ROOM_H / 2, cz), (t, tall, deep)),
            ("Walls", ((ROOM_W + t) / 2, ROOM_H / 2, cz), (t, tall, deep)),
            ("Walls", (0, ROOM_H / 2, ROOM_FRONT + t / 2), (wide, tall, t)),
            ("Walls", (0, ROOM_H / 2, ROOM_BACK - t / 2), (wide, tall, t))]


def room_shell():
    # The sun lights the room from above: the shell itself casts no shadows, or the ceiling would
    # darken everything inside.
    boxes = shell_boxes()
    _, floor_at, floor_size = boxes[0]
    _, ceiling_at, ceiling_size = boxes[1]
    wall_colliders = [{"type": "BoxCollider", "center": r3(c), "size": r3(sz)} for n, c, sz in boxes if n == "Walls"]
    return {
        "name": "Shell",
        "components": [{"type": "Room", "floor": "Shell/Floor", "walls": "Shell/Walls", "ceiling": "Shell/Ceiling"}],
        "children": [
            {"name": "Floor", "layer": "Room", "position": r3(floor_at),
             "components": [{"type": "MeshRenderer", "mesh": "Rooms/Floor", "materials": ["RoomFloor"]},
                            {"type": "BoxCollider", "size": r3(floor_size), "friction": 0.8}]},
            {"name": "Walls", "layer": "Room",
             "components": [{"type": "MeshRenderer", "mesh": "Rooms/Walls", "materials": ["RoomWalls"],
                             "castShadows": False}]
                           + wall_colliders},
            {"name": "Ceiling", "layer": "Room", "position": r3(ceiling_at),
             "components": [{"type": "MeshRenderer", "mesh": "Rooms/Ceiling", "materials": ["RoomCeiling"],
                             "castShadows": False},
                            {"type": "BoxCollider", "size": r3(ceiling_size)}]},
        ]}


def write_room_meshes():
    depth = ROOM_FRONT - ROOM_BACK
    cz = (ROOM_BACK + ROOM_FRONT) / 2
    boxes = shell_boxes()
    write_json("meshes/Rooms/Floor.json", {"parts": [{"shape": "Box", "size": r3(boxes[0][2])}]})
    write_json("meshes/Rooms/Ceiling.json", {"parts": [{"shape": "Box", "size": r3(boxes[1][2])}]})
    write_json("meshes/Rooms/Walls.json", {"parts": [{"shape": "Box", "size": r3(sz), "position": r3(c)}
                                                     for n, c, sz in boxes if n == "Walls"]})
    # Decor that never breaks: a rug, a window on the far wall, a door, skirting and a ceiling light.
    for rug, (edge, centre) in RUGS.items():
        write_json(f"meshes/Rooms/{rug}.json", {"parts": [
            {"shape": "Box", "size": [2.6, 0.01, 1.8], "position": [0, 0.005, 0], "color": edge},
            {"shape": "Box", "size": [2.2, 0.012, 1.4], "position": [0, 0.006, 0], "color": centre}]})
    write_json("meshes/Rooms/Window.json", {"parts": [
        {"shape": "Box", "size": [1.6, 1.1, 0.02], "position": [0, 0, 0.02], "color": "#a8d4f0"},
        {"shape": "Box", "size": [1.7, 0.08, 0.08], "position": [0, 0.59, 0], "color": WHITE},
        {"shape": "Box", "size": [1.7, 0.08, 0.08], "position": [0, -0.59, 0], "color": WHITE},
        {"shape": "Box", "size": [0.08, 1.1, 0.08], "position": [-0.81, 0, 0], "color": WHITE},
        {"shape": "Box", "size": [0.08, 1.1, 0.08], "position": [0.81, 0, 0], "color": WHITE},
        {"shape": "Box", "size": [0.05, 1.1, 0.05], "position": [0, 0, 0], "color": WHITE}]})
    write_json("meshes/Rooms/Door.json", {"parts": [
        {"shape": "Box", "size": [0.9, 2.05, 0.04], "position": [0, 1.025, 0], "color": "#9b6b43"},
        {"shape": "Box", "size": [1.02, 0.08, 0.07], "position": [0, 2.09, 0], "color": WHITE},
        {"shape": "Box", "size": [0.06, 2.1, 0.07], "position": [-0.48, 1.05, 0], "color": WHITE},
        {"shape": "Box", "size": [0.06, 2.1, 0.07], "position": [0.48, 1.05, 0], "color": WHITE},
        {"shape": "Sphere", "radius": 0.035, "position": [0.33, 1.0, -0.04], "color": BRASS}]})
    write_json("meshes/Rooms/CeilingLight.json", {"parts": [
        {"shape": "Cylinder", "radius": 0.05, "height": 0.3, "position": [0, -0.15, 0], "color": GREY},
        {"shape": "Cone", "radius": 0.3, "height": 0.2, "position": [0, -0.38, 0], "color": "#f3e7c4"},
        {"shape": "Sphere", "radius": 0.08, "position": [0, -0.45, 0], "color": "#fff9dc"}]})
    write_json("meshes/Rooms/Skirting.json", {"parts": [
        {"shape": "Box", "size": [0.03, 0.1, depth], "position": [-ROOM_W / 2 + 0.015, 0.05, cz]},
        {"shape": "Box", "size": [0.03, 0.1, depth], "position": [ROOM_W / 2 - 0.015, 0.05, cz]},
        {"shape": "Box", "size": [ROOM_W, 0.1, 0.03], "position": [0, 0.05, ROOM_FRONT - 0.015]}]})


def decor(name, mesh, pos, rot=(0, 0, 0), material="Props/Painted"):
    o = {"name": name, "position": r3(pos),
         "components": [{"type": "MeshRenderer", "mesh": f"Rooms/{mesh}", "materials": [material],
                         "castShadows": mesh in ("Window", "Door")}]}
    if any(rot):
        o["rotation"] = list(rot)
    return o


def place(prop, pos, rot_y=0):
    o = {"template": f"Props/{prop}", "position": r3(pos)}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o


def group(name, kind, props, important=()):
    """A BreakableParent with its props; `important` names the indices of load-bearing props. The
    prop templates hold `important` false; important ones use the "...Important" variants."""
    children = []
    for i, p in enumerate(props):
        if i in important:
            p = dict(p)
            p["template"] = p["template"] + "Important"
        children.append(p)
    return {"name": name, "components": [{"type": "BreakableParent", "breakableType": kind}], "children": children}


def surface(prop):
    return prop_height(PROPS[prop][2])


def prop_boxes(placed):
    """World boxes (min, max) of a placed prop's fragments; rotations are quarter turns about y."""
    name = placed["template"].split("/")[-1].removesuffix("Important")
    turns = round(placed.get("rotation", [0, 0, 0])[1] / 90) % 4
    px, py, pz = placed["position"]
    out = []
    for f in PROPS[name][2]:
        e = extent(f)
        x, y, z = f["pos"]
        ex, ez = e[0], e[2]
        for _ in range(turns):  # +90 degrees of yaw takes +z to +x
            x, z = z, -x
            ex, ez = ez, ex
        out.append(((px + x - ex / 2, py + y - e[1] / 2, pz + z - ez / 2),
                    (px + x + ex / 2, py + y + e[1] / 2, pz + z + ez / 2)))
    return out


def check_no_overlaps(level_name, groups):
    """Props may touch (standing on a table) but never sink into one another or the room."""
    placed = [p for g in groups for p in g["children"]]
    boxes = [(p["template"], prop_boxes(p)) for p in placed]
    tolerance = 0.005
    half = ROOM_W / 2
    for name, bs in boxes:
        for lo, hi in bs:
            assert lo[1] >= -tolerance and hi[1] <= ROOM_H, (level_name, name, "height")
            assert -half - tolerance <= lo[0] and hi[0] <= half + tolerance, (level_name, name, "x")
            assert ROOM_BACK - tolerance <= lo[2] and hi[2] <= ROOM_FRONT + tolerance, (level_name, name, "z")
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            for a_lo, a_hi in boxes[i][1]:
                for b_lo, b_hi in boxes[j][1]:
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    if min(overlap) > tolerance:
                        raise AssertionError(f"{level_name}: {boxes[i][0]} overlaps {boxes[j][0]} by {overlap}")



# ---------------------------------------------------------------------------------------------------
# Characters. Each stands, sits or sleeps within the thrower's view; the rig faces its local +z.
# A seated one sits at its seat's position turned to face away from the backrest, its hips on the
# seat top; a sleeper lies on its back along its local z, head towards -z.

SEAT_HEIGHT = 0.45  # seat top above the character's root when seated
SOFA_SEAT = 0.49  # the sofa's cushion top


def character(name, action, pos, rot_y=0, seat=None):
    """`seat` is the placed prop the character sits or lies on: it may touch that one."""
    template = {"LookingAround": "Standing", "Sitting": "Sitting", "SillyDancing": "Dancing",
                "Breakdancing": "Breakdancing", "Sleeping": "Sleeping"}[action]
    o = {"template": f"Characters/{template}", "name": name, "position": r3(pos)}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    return o, seat


def seated_on(name, placed, top, forward=0.0, side=0.0):
    """A character seated on a placed chair or sofa (its backrest on the prop's local +z), `forward`
    metres away from the backrest and `side` metres along the prop's local x."""
    x, _, z = placed["position"]
    yaw = placed.get("rotation", [0, 0, 0])[1]
    a = math.radians(yaw)
    # The prop's local -z and +x turned by its yaw (+90 degrees takes +z to +x).
    dx = -math.sin(a) * forward + math.cos(a) * side
    dz = -math.cos(a) * forward - math.sin(a) * side
    return character(name, "Sitting", (x + dx, top - SEAT_HEIGHT, z + dz), (yaw + 180) % 360, placed)


# Local boxes (min, max) of each activity's body around its root, generous for the idle motion.
CHARACTER_BOXES = {
    "Standing": [((-0.35, 0, -0.3), (0.35, 1.85, 0.3))],
    "Dancing": [((-0.45, 0, -0.4), (0.45, 1.9, 0.4))],
    "Breakdancing": [((-0.7, 0, -0.7), (0.7, 1.8, 0.7))],
    "Sitting": [((-0.25, 0.45, -0.18), (0.25, 1.4, 0.15)), ((-0.18, 0.0, 0.0), (0.18, 0.6, 0.6))],
    "Sleeping": [((-0.35, 0, -1.0), (0.35, 0.35, 1.05))],
}


def character_boxes(o):
    """World boxes (min, max) around a placed character: its local boxes turned by its yaw."""
    kind = o["template"].split("/")[-1]
    a = math.radians(o.get("rotation", [0, 0, 0])[1])
    c, s = math.cos(a), math.sin(a)
    px, py, pz = o["position"]
    out = []
    for lo, hi in CHARACTER_BOXES[kind]:
        # +90 degrees of yaw takes +z to +x.
        xs, zs = [], []
        for x in (lo[0], hi[0]):
            for z in (lo[2], hi[2]):
                xs.append(x * c + z * s)
                zs.append(-x * s + z * c)
        out.append(((px + min(xs), py + lo[1], pz + min(zs)), (px + max(xs), py + hi[1], pz + max(zs))))
    return out


THROWER = (0.0, -0.9)  # the thrower's x and z


def check_characters(level_name, groups, characters):
    """Characters stand in the room within 45 degrees of the thrower's view, in reach, clear of the
    props (but their own seat) and of one another."""
    assert 2 <= len(characters) <= 5, level_name
    placed = [p for g in groups for p in g["children"]]
    half = ROOM_W / 2
    mine = []
    for o, seat in characters:
        x, y, z = o["position"]
        dx, dz = x - THROWER[0], z - THROWER[1]
        assert abs(math.degrees(math.atan2(dx, dz))) <= 45, (level_name, o["name"], "out of view")
        assert 3.0 <= math.hypot(dx, dz) <= 6.5, (level_name, o["name"], "out of reach")
        bs = character_boxes(o)
        for lo, hi in bs:
            assert -half <= lo[0] and hi[0] <= half and ROOM_BACK <= lo[2] and hi[2] <= ROOM_FRONT, \
                (level_name, o["name"], "leaves the room")
        for p in placed:
            if p is seat:
                continue
            for a_lo, a_hi in bs:
                for b_lo, b_hi in prop_boxes(p):
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    if min(overlap) > 0.005:
                        raise AssertionError(f"{level_name}: {o['name']} overlaps {p['template']} by {overlap}")
        mine.append((o["name"], bs))
    for i in range(len(mine)):
        for j in range(i + 1, len(mine)):
            for a_lo, a_hi in mine[i][1]:
                for b_lo, b_hi in mine[j][1]:
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    assert min(overlap) <= 0.005, (level_name, mine[i][0], mine[j][0], "overlap")


def level(name, break_percentage, groups, decor_items, characters=()):
    check_no_overlaps(name, groups)
    check_characters(name, groups, characters)
    doc = {
        "name": name,
        "components": [{"type": "Level", "breakPercentage": break_percentage}],
        "children": [room_shell(),
                     {"name": "Decor", "children": decor_items},
                     {"name": "Props", "children": groups},
                     {"name": "Characters", "children": [o for o, _ in characters]}]}
    write_json(f"templates/Levels/{name}.json", doc)
    return doc


def common_decor(window_x, rug="RugRed", rug_at=(0, 0, 3.8)):
    return [decor("Rug", rug, rug_at),
            decor("Window", "Window", (window_x, 1.6, ROOM_FRONT - 0.03)),
            decor("Door", "Door", (-ROOM_W / 2 + 0.03, 0, 1.0), (0, 90, 0)),
            decor("CeilingLight", "CeilingLight", (0, ROOM_H, 2.5)),
            decor("Skirting", "Skirting", (0, 0, 0))]


def living_room():
    stand_top = surface("TVStand")
    cab_top = surface("Cabinet")
    coffee_top = surface("CoffeeTable")
    sofa = place("Sofa", (-2.7, 0, 2.9), -90)
    characters = [seated_on("SofaSitter", sofa, SOFA_SEAT, 0.0, 0.45),
                  character("FloorSleeper", "Sleeping", (0.9, 0, 2.7), 90),
                  character("Watcher", "LookingAround", (1.3, 0, 4.2), 180),
                  character("Dancer", "SillyDancing", (-0.5, 0, 4.3), 180)]
    return level("LivingRoom", 80, [
        group("TVCorner", "Furniture", [
            place("TVStand", (0, 0, 5.0)),
            place("TV", (0, stand_top, 5.1)),
            place("Vase", (-0.6, stand_top, 4.95)),
            place("Clock", (0.6, stand_top, 5.0))], important=(0,)),
        group("Seating", "Furniture", [sofa]),
        group("CoffeeCorner", "Furniture", [
            place("CoffeeTable", (-1.2, 0, 2.9), 90),
            place("Mug", (-1.25, coffee_top, 2.65)),
            place("Books", (-1.1, coffee_top, 3.15))], important=(0,)),
        group("SideCabinet", "Furniture", [
            place("Cabinet", (2.9, 0, 3.0), 90),
            place("TableLamp", (2.9, cab_top, 3.2)),
            place("RedVase", (2.9, cab_top, 2.8))], important=(0,)),
        group("Ornaments", "SmallObject", [
            place("FloorLamp", (-1.9, 0, 5.0)),
            place("PlantPot", (1.8, 0, 5.1)),
            place("SuperBomb", (1.2, 0, 5.0)),
            place("Painting", (-1.1, 1.3, ROOM_FRONT - 0.05))]),
    ], common_decor(2.2, "RugRed", (-1.2, 0, 2.9)), characters)


def dining_room():
    top = surface("Table")
    chairs = [place("Chair", (-0.4, 0, 3.65)), place("Chair", (0.4, 0, 3.65))]
    characters = [seated_on("DinerLeft", chairs[0], SEAT_HEIGHT),
                  seated_on("DinerRight", chairs[1], SEAT_HEIGHT),
                  character("Dancer", "SillyDancing", (-1.7, 0, 4.2), 160)]
    return level("DiningRoom", 80, [
        group("DiningTable", "Furniture", [
            place("Table", (0, 0, 2.9)),
            place("Plate", (-0.4, top, 2.7)),
            place("Plate", (0.4, top, 2.7)),
            place("Bottle", (0, top, 3.0)),
            place("Mug", (0.4, top, 3.15))], important=(0,)),
        group("Chairs", "Furniture", chairs),
        group("Dresser", "Furniture", [
            place("Shelf", (2.4, 0, 5.2)),
            place("RedVase", (2.2, 1.12, 5.2)),
            place("BrownBottle", (2.6, 1.12, 5.2)),
            place("Books", (2.4, 0.57, 5.2))], important=(0,)),
        group("Corner", "SmallObject", [
            place("PlantPot", (-2.6, 0, 4.9)),
            place("SuperBomb", (-1.9, 0, 5.0)),
            place("SuperBomb", (-1.4, 0, 5.05)),
            place("PictureFrame", (-1.9, 1.4, ROOM_FRONT - 0.05))]),
    ], common_decor(0.4, "RugBlue", (0, 0, 3.1)), characters)


def study():
    desk_top = surface("Desk")
    cab_top = surface("Cabinet")
    desk_chair = place("Chair", (-1.6, 0, 3.55), 180)
    characters = [seated_on("Reader", desk_chair, SEAT_HEIGHT),
                  character("Napper", "Sleeping", (0.8, 0, 2.8), 90),
                  character("Breaker", "Breakdancing", (1.0, 0, 4.1), 180)]
    return level("Study", 75, [
        group("Workspace", "Furniture", [
            place("Desk", (-1.6, 0, 4.3)),
            place("TableLamp", (-2.0, desk_top, 4.4)),
            place("Books", (-1.3, desk_top, 4.4)),
            place("Mug", (-1.0, desk_top, 4.15))], important=(0,)),
        group("DeskChair", "Furniture", [desk_chair]),
        group("Bookcases", "Furniture", [
            place("Shelf", (1.3, 0, 5.2)),
            place("Shelf", (2.4, 0, 5.2)),
            place("Vase", (1.3, 1.12, 5.2)),
            place("RedVase", (2.4, 1.12, 5.2)),
            place("Books", (1.3, 0.57, 5.2))], important=(0, 1)),
        group("Keepsakes", "SmallObject", [
            place("Cabinet", (3.0, 0, 2.7), 90),
            place("Clock", (3.0, cab_top, 2.7), 90),
            place("PlantPot", (0.1, 0, 5.0)),
            place("SuperBomb", (-0.45, 0, 5.05))]),
    ], common_decor(-1.4, "RugGreen", (0.4, 0, 3.2)), characters)


def bonus_room():
    # A storeroom of breakables: many small objects on tables, quick to clear for a bonus.
    top = surface("Table")
    # The keeper stands aside, clear of the line from the thrower to the back shelf.
    characters = [character("Keeper", "LookingAround", (0.7, 0, 3.75), 180),
                  character("Breaker", "Breakdancing", (-1.6, 0, 4.4), 180),
                  character("Dancer", "SillyDancing", (1.8, 0, 4.4), 200),
                  character("Sleeper", "Sleeping", (0, 0, 2.6))]
    return level("BonusStoreroom", 90, [
        group("Stall1", "Furniture", [
            place("Table", (-1.4, 0, 2.9)),
            place("Vase", (-1.85, top, 2.8)),
            place("RedVase", (-1.4, top, 3.0)),
            place("Bottle", (-1.0, top, 2.7)),
            place("BrownBottle", (-0.9, top, 3.1))], important=(0,)),
        group("Stall2", "Furniture", [
            place("Table", (1.4, 0, 2.9)),
            place("Plate", (1.0, top, 2.9)),
            place("Mug", (1.4, top, 3.05)),
            place("Bottle", (1.85, top, 2.8))], important=(0,)),
        group("BackShelf", "Furniture", [
            place("Shelf", (0, 0, 5.2)),
            place("Vase", (-0.2, 1.12, 5.2)),
            place("Books", (0, 0.57, 5.2))], important=(0,)),
        group("Pots", "SmallObject", [
            place("PlantPot", (-2.6, 0, 4.9)),
            place("PlantPot", (2.6, 0, 4.9))]),
    ], common_decor(1.9, "RugRed", (0, 0, 2.9)), characters)


def write_materials_and_textures():
    write_json("materials/Props/Painted.json",
               {"shader": "Lit", "properties": {"_BaseColor": "#ffffff", "_Smoothness": 0.25}})
    # The room shell uses the shared room materials (RoomFloor, RoomWalls, RoomCeiling) and textures.


def generate(out):
    global OUT
    OUT = out
    docs = {}
    for name, (hp, mass, frags, fx) in PROPS.items():
        assert 4 <= len(frags) <= 10, name
        docs[name] = make_prop(name, hp, mass, frags, fx)
    # Load-bearing variants: the same prop flagged important (a table or shelf holding others).
    for name in ("TVStand", "Cabinet", "Table", "Desk", "CoffeeTable", "Shelf"):
        doc = docs[name]
        doc["components"][0]["important"] = True
        write_json(f"templates/Props/{name}Important.json", doc)
    write_room_meshes()
    write_materials_and_textures()
    for make in (living_room, dining_room, study, bonus_room):
        make()
    write_json("levels/LevelDesign.json", {
        "shortLevels": ["Levels/LivingRoom", "Levels/Study"],
        "longLevels": ["Levels/LivingRoom", "Levels/DiningRoom", "Levels/Study"],
        "bonusLevels": ["Levels/BonusStoreroom"]})


if __name__ == "__main__":
    generate(Output())
