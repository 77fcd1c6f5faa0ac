"""The looks of the rooms: the sealed shell every level shares, the floor and walls of each kind of
room and the fittings that never break (their meshes and their placing in a level)."""
import math

from common import r3, shade
from prop_models import BRASS, GREY, WHITE

ROOM_W, ROOM_H = 8.0, 3.0
ROOM_BACK, ROOM_FRONT = -1.5, 5.5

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


# ---------------------------------------------------------------------------------------------------
# Looks of the kinds of room. A floor or wall style "textured" takes the textures the level manager
# picks at load (the Room shader); any other style is a fixed look of its own (a Lit mesh, which the
# level manager leaves alone): tiles, concrete, linoleum, painted walls.

FLOORS = {
    # style: (tile size m, gap m, colours in turn, grout colour, pattern). Fixed floors face the sun
    # square on, so they are mixed darker than they look.
    "checker": (0.5, 0.01, ["#b3ac9e", "#2b2f37"], "#6e6a63", "checker"),
    "terracotta": (0.4, 0.012, ["#9a5230", "#a55c3a", "#8f4c2c"], "#a89c8c", "mixed"),
    "bathroom": (0.3, 0.008, ["#a9b1b2", "#6f9bb0"], "#7a848a", "checker"),
    "linoleum": (1.0, 0.006, ["#9c9678", "#928c70", "#979174"], "#6f6a5a", "mixed"),
    "shop": (0.6, 0.01, ["#9da1a6", "#858a90"], "#6a6e74", "checker"),
    "concrete": (2.0, 0.02, ["#727477", "#797b7d", "#6d6f72"], "#505254", "mixed"),
    "diner": (0.4, 0.006, ["#b5b0a6", "#8a2520"], "#5a5a5a", "checker"),
    "marble": (1.0, 0.012, ["#a9a294", "#9f978a", "#b0aa9d"], "#6a6358", "mixed"),
    "officecarpet": (0.5, 0.004, ["#4a5366", "#434c5e", "#4f586c"], "#3a4150", "mixed"),
}
WALLS = {
    # style: colour of a painted wall
    "concrete": "#b9bbbc",
    "gallery": "#7a2e3a",
    "sage": "#a9bba4",
    "cream": "#efe4cc",
    "navy": "#2f3f5a",
}

KINDS = {
    # kind: floor style, wall style, ceiling light
    "living": ("textured", "textured", "CeilingLight"),
    "dining": ("textured", "textured", "Chandelier"),
    "study": ("textured", "textured", "CeilingLight"),
    "bedroom": ("textured", "textured", "CeilingLight"),
    "kids": ("textured", "textured", "CeilingLight"),
    "music": ("textured", "textured", "Chandelier"),
    "library": ("textured", "textured", "Chandelier"),
    "kitchen": ("checker", "textured", "CeilingLight"),
    "farmhouse": ("terracotta", "textured", "PendantLamps"),
    "bathroom": ("bathroom", "textured", "CeilingLight"),
    "laundry": ("bathroom", "textured", "TubeLights"),
    "office": ("officecarpet", "textured", "TubeLights"),
    "boardroom": ("officecarpet", "navy", "Chandelier"),
    "classroom": ("linoleum", "sage", "TubeLights"),
    "lab": ("linoleum", "cream", "TubeLights"),
    "shop": ("shop", "textured", "TubeLights"),
    "garage": ("concrete", "concrete", "TubeLights"),
    "storeroom": ("concrete", "textured", "TubeLights"),
    "diner": ("diner", "textured", "PendantLamps"),
    "museum": ("marble", "gallery", "TubeLights"),
    "gallery": ("marble", "cream", "Chandelier"),
}


def floor_parts(style):
    """A tiled floor: the shell's floor slab in grout colour with the tiles inlaid in its top."""
    t = SHELL
    cz = (ROOM_BACK + ROOM_FRONT) / 2
    wide, deep = ROOM_W + 2 * t, ROOM_FRONT - ROOM_BACK + 2 * t
    size, gap, colours, grout, pattern = FLOORS[style]
    parts = [{"shape": "Box", "size": r3([wide, t - 0.004, deep]), "position": [0, -0.002, 0], "color": grout}]
    nx, nz = round(ROOM_W / size), round((ROOM_FRONT - ROOM_BACK) / size)
    for i in range(nx):
        for j in range(nz):
            x = -ROOM_W / 2 + (i + 0.5) * size
            z = ROOM_BACK + (j + 0.5) * size - cz
            c = colours[(i + j) % 2] if pattern == "checker" else colours[(i * 7 + j * 3 + i * j) % len(colours)]
            parts.append({"shape": "Box", "size": r3([size - gap, 0.004, size - gap]),
                          "position": r3([x, t / 2 - 0.002, z]), "color": c})
    return parts


def room_shell(kind):
    # The sun lights the room from above: the shell itself casts no shadows, or the ceiling would
    # darken everything inside.
    floor_style, wall_style, _ = KINDS[kind]
    boxes = shell_boxes()
    _, floor_at, floor_size = boxes[0]
    _, ceiling_at, ceiling_size = boxes[1]
    wall_colliders = [{"type": "BoxCollider", "center": r3(c), "size": r3(sz)} for n, c, sz in boxes if n == "Walls"]
    floor_mesh, floor_mat = ("Rooms/Floor", "RoomFloor") if floor_style == "textured" else \
        (f"Rooms/Floor{floor_style.capitalize()}", "Rooms/Tiles")
    walls_mesh, walls_mat = ("Rooms/Walls", "RoomWalls") if wall_style == "textured" else \
        (f"Rooms/Walls{wall_style.capitalize()}", "Rooms/Paint")
    return {
        "name": "Shell",
        "components": [{"type": "Room", "floor": "Shell/Floor", "walls": "Shell/Walls", "ceiling": "Shell/Ceiling"}],
        "children": [
            {"name": "Floor", "layer": "Room", "position": r3(floor_at),
             "components": [{"type": "MeshRenderer", "mesh": floor_mesh, "materials": [floor_mat]},
                            {"type": "BoxCollider", "size": r3(floor_size), "friction": 0.8}]},
            {"name": "Walls", "layer": "Room",
             "components": [{"type": "MeshRenderer", "mesh": walls_mesh, "materials": [walls_mat],
                             "castShadows": False}]
                           + wall_colliders},
            {"name": "Ceiling", "layer": "Room", "position": r3(ceiling_at),
             "components": [{"type": "MeshRenderer", "mesh": "Rooms/Ceiling", "materials": ["RoomCeiling"],
                             "castShadows": False},
                            {"type": "BoxCollider", "size": r3(ceiling_size)}]},
        ]}


# ---------------------------------------------------------------------------------------------------
# Fittings that never break. Each is a mesh of Rooms/; `decor` places one.

RUGS = {"RugRed": ("#7a2e3a", "#b8864b"), "RugBlue": ("#2e4a7a", "#8fa6c9"), "RugGreen": ("#2f5e3a", "#c9bf8f"),
        "RugKids": ("#3f9fd0", "#f0c53a"), "RugGrey": ("#4a4d55", "#9a9da3"), "RugPurple": ("#5a3a7a", "#c9a8d9")}


def fitting_meshes():
    depth = ROOM_FRONT - ROOM_BACK
    cz = (ROOM_BACK + ROOM_FRONT) / 2
    m = {}
    for rug, (edge, centre) in RUGS.items():
        m[rug] = [{"shape": "Box", "size": [2.6, 0.01, 1.8], "position": [0, 0.005, 0], "color": edge},
                  {"shape": "Box", "size": [2.2, 0.012, 1.4], "position": [0, 0.006, 0], "color": centre}]
    m["Window"] = [
        {"shape": "Box", "size": [1.6, 1.1, 0.02], "position": [0, 0, 0.02], "color": "#a8d4f0"},
        {"shape": "Box", "size": [1.7, 0.08, 0.08], "position": [0, 0.59, 0], "color": WHITE},
        {"shape": "Box", "size": [1.7, 0.08, 0.08], "position": [0, -0.59, 0], "color": WHITE},
        {"shape": "Box", "size": [0.08, 1.1, 0.08], "position": [-0.81, 0, 0], "color": WHITE},
        {"shape": "Box", "size": [0.08, 1.1, 0.08], "position": [0.81, 0, 0], "color": WHITE},
        {"shape": "Box", "size": [0.05, 1.1, 0.05], "position": [0, 0, 0], "color": WHITE}]
    m["Door"] = [
        {"shape": "Box", "size": [0.9, 2.05, 0.04], "position": [0, 1.025, 0], "color": "#9b6b43"},
        {"shape": "Box", "size": [1.02, 0.08, 0.07], "position": [0, 2.09, 0], "color": WHITE},
        {"shape": "Box", "size": [0.06, 2.1, 0.07], "position": [-0.48, 1.05, 0], "color": WHITE},
        {"shape": "Box", "size": [0.06, 2.1, 0.07], "position": [0.48, 1.05, 0], "color": WHITE},
        {"shape": "Sphere", "radius": 0.035, "position": [0.33, 1.0, -0.04], "color": BRASS}]
    m["CeilingLight"] = [
        {"shape": "Cylinder", "radius": 0.05, "height": 0.3, "position": [0, -0.15, 0], "color": GREY},
        {"shape": "Cone", "radius": 0.3, "height": 0.2, "position": [0, -0.38, 0], "color": "#f3e7c4"},
        {"shape": "Sphere", "radius": 0.08, "position": [0, -0.45, 0], "color": "#fff9dc"}]
    m["Chandelier"] = [
        {"shape": "Cylinder", "radius": 0.02, "height": 0.4, "position": [0, -0.2, 0], "color": BRASS},
        {"shape": "Torus", "majorRadius": 0.35, "minorRadius": 0.02, "position": [0, -0.45, 0], "color": BRASS}] + [
        {"shape": "Sphere", "radius": 0.05, "position": r3([0.35 * math.cos(a), -0.39, 0.35 * math.sin(a)]),
         "color": "#fff6d0"} for a in [i * math.pi / 3 for i in range(6)]]
    m["PendantLamps"] = []
    for x in (-1.6, 0.0, 1.6):
        m["PendantLamps"] += [
            {"shape": "Cylinder", "radius": 0.01, "height": 0.7, "position": [x, -0.35, 0], "color": "#2a2a2e"},
            {"shape": "Cone", "radius": 0.2, "height": 0.18, "position": [x, -0.78, 0], "color": "#c0392b"},
            {"shape": "Sphere", "radius": 0.06, "position": [x, -0.84, 0], "color": "#fff6d0"}]
    m["TubeLights"] = []
    for x in (-2.0, 2.0):
        for z in (0.8, 3.4):
            m["TubeLights"] += [
                {"shape": "Box", "size": [0.3, 0.05, 1.3], "position": [x, -0.025, z - 2.0], "color": "#d9dbde"},
                {"shape": "Box", "size": [0.22, 0.03, 1.2], "position": [x, -0.06, z - 2.0], "color": "#fbfbf4"}]
    m["Skirting"] = [
        {"shape": "Box", "size": [0.03, 0.1, depth], "position": [-ROOM_W / 2 + 0.015, 0.05, cz]},
        {"shape": "Box", "size": [0.03, 0.1, depth], "position": [ROOM_W / 2 - 0.015, 0.05, cz]},
        {"shape": "Box", "size": [ROOM_W, 0.1, 0.03], "position": [0, 0.05, ROOM_FRONT - 0.015]}]
    # Tiled walls to a height: on the far wall and both side walls.
    m["TileWainscot"] = _wainscot(1.2, "#8ec9d1", "#5f8f98")
    m["Backsplash"] = [{"shape": "Box", "size": [2.6, 0.6, 0.012], "position": [0, 0, 0], "color": "#b9c9d0"}] + [
        {"shape": "Box", "size": [0.18, 0.13, 0.016], "position": r3([-1.2 + 0.2 * i, -0.225 + 0.15 * j, -0.004]),
         "color": ("#f2f4f2" if (i + j) % 2 else "#d8e8ee")} for i in range(13) for j in range(4)]
    m["Dado"] = [{"shape": "Box", "size": [ROOM_W, 0.05, 0.04], "position": [0, 1.0, ROOM_FRONT - 0.02],
                  "color": WHITE},
                 {"shape": "Box", "size": [0.04, 0.05, depth], "position": [-ROOM_W / 2 + 0.02, 1.0, cz],
                  "color": WHITE},
                 {"shape": "Box", "size": [0.04, 0.05, depth], "position": [ROOM_W / 2 - 0.02, 1.0, cz],
                  "color": WHITE}]
    m["RollerDoor"] = [{"shape": "Box", "size": [3.2, 2.4, 0.04], "position": [0, 1.2, 0], "color": "#c9ccd1"}] + [
        {"shape": "Box", "size": [3.2, 0.03, 0.06], "position": [0, 0.15 + 0.2 * i, -0.01], "color": "#9da1a8"}
        for i in range(12)] + [
        {"shape": "Box", "size": [3.5, 0.25, 0.12], "position": [0, 2.5, 0], "color": "#6b6e75"}]
    m["Pegboard"] = [{"shape": "Box", "size": [1.6, 0.9, 0.02], "position": [0, 0, 0], "color": "#c9b28a"},
                     {"shape": "Box", "size": [0.03, 0.35, 0.03], "position": [-0.5, 0.1, -0.03], "color": "#c0392b"},
                     {"shape": "Box", "size": [0.12, 0.04, 0.04], "position": [-0.5, 0.28, -0.03], "color": "#6b6e75"},
                     {"shape": "Box", "size": [0.03, 0.3, 0.02], "position": [-0.2, 0.05, -0.03], "color": "#8a9099"},
                     {"shape": "Torus", "majorRadius": 0.12, "minorRadius": 0.015, "position": [0.2, 0.1, -0.03],
                      "rotation": [90, 0, 0], "color": "#e8b931"},
                     {"shape": "Box", "size": [0.04, 0.3, 0.02], "position": [0.55, 0.05, -0.03], "color": "#2f5aa8"}]
    m["NeonSign"] = [{"shape": "Box", "size": [1.8, 0.5, 0.03], "position": [0, 0, 0.01], "color": "#1e1f24"},
                     {"shape": "Box", "size": [1.6, 0.05, 0.04], "position": [0, 0.17, -0.01], "color": "#ff4f8a"},
                     {"shape": "Box", "size": [1.6, 0.05, 0.04], "position": [0, -0.17, -0.01], "color": "#4fc8ff"},
                     {"shape": "Torus", "majorRadius": 0.1, "minorRadius": 0.02, "position": [-0.5, 0, -0.01],
                      "rotation": [90, 0, 0], "color": "#ffd36a"},
                     {"shape": "Box", "size": [0.5, 0.05, 0.04], "position": [0.15, 0, -0.01], "color": "#ffd36a"},
                     {"shape": "Box", "size": [0.05, 0.2, 0.04], "position": [0.5, 0, -0.01], "color": "#ffd36a"}]
    m["ShopSign"] = [{"shape": "Box", "size": [2.4, 0.4, 0.04], "position": [0, 0, 0.01], "color": "#2f5aa8"},
                     {"shape": "Box", "size": [2.2, 0.06, 0.05], "position": [0, 0.1, -0.01], "color": "#f0c53a"},
                     {"shape": "Box", "size": [1.6, 0.06, 0.05], "position": [0, -0.06, -0.01], "color": "#fbfbf4"}]
    m["Posters"] = [{"shape": "Box", "size": [0.5, 0.7, 0.01], "position": [-1.0, 0, 0], "color": "#e8463a"},
                    {"shape": "Box", "size": [0.3, 0.3, 0.012], "position": [-1.0, 0.1, -0.002], "color": "#f0c53a"},
                    {"shape": "Box", "size": [0.5, 0.7, 0.01], "position": [1.0, 0, 0], "color": "#3f9fd0"},
                    {"shape": "Box", "size": [0.36, 0.1, 0.012], "position": [1.0, 0.2, -0.002], "color": WHITE},
                    {"shape": "Box", "size": [0.36, 0.1, 0.012], "position": [1.0, -0.05, -0.002], "color": WHITE}]
    m["RopeBarrier"] = []
    for x in (-1.2, 0.0, 1.2):
        m["RopeBarrier"] += [{"shape": "Cylinder", "radius": 0.12, "height": 0.03, "position": [x, 0.015, 0],
                              "color": BRASS},
                             {"shape": "Cylinder", "radius": 0.025, "height": 0.9, "position": [x, 0.45, 0],
                              "color": BRASS},
                             {"shape": "Sphere", "radius": 0.045, "position": [x, 0.92, 0], "color": BRASS}]
    for x in (-0.6, 0.6):
        m["RopeBarrier"].append({"shape": "Cylinder", "radius": 0.02, "height": 1.2, "position": [x, 0.82, 0],
                                 "rotation": [0, 0, 90], "color": "#a01830"})
    m["Radiator"] = [{"shape": "Box", "size": [1.0, 0.6, 0.08], "position": [0, 0.4, 0], "color": "#eceae4"}] + [
        {"shape": "Box", "size": [0.06, 0.58, 0.1], "position": [-0.45 + 0.1 * i, 0.4, -0.01], "color": "#f6f4ee"}
        for i in range(10)]
    m["Stars"] = [{"shape": "Sphere", "radius": 0.05 + 0.02 * (i % 3),
                   "position": r3([-3 + 0.9 * i, 0.4 * ((i * 3) % 4), 0]),
                   "color": ["#f0c53a", "#ffffff", "#ffd36a"][i % 3], "segments": 6, "rings": 3} for i in range(8)]
    m["WallShelf"] = [{"shape": "Box", "size": [1.2, 0.04, 0.25], "position": [0, 0, 0], "color": "#8b5a33"},
                      {"shape": "Box", "size": [0.04, 0.15, 0.2], "position": [-0.5, -0.09, 0.02], "color": "#5e3b22"},
                      {"shape": "Box", "size": [0.04, 0.15, 0.2], "position": [0.5, -0.09, 0.02], "color": "#5e3b22"}]
    m["Blinds"] = [{"shape": "Box", "size": [1.6, 1.1, 0.02], "position": [0, 0, 0.02], "color": "#a8d4f0"}] + [
        {"shape": "Box", "size": [1.62, 0.05, 0.03], "position": [0, -0.5 + 0.075 * i, -0.01], "color": "#eeeeea"}
        for i in range(14)]
    # Framed pictures hung high, out of the way of the throws.
    m["WallArt"] = []
    for x, w, h, canvas in ((-0.9, 0.7, 0.5, "#d98f4e"), (0.0, 0.45, 0.6, "#4e8fd9"), (0.85, 0.6, 0.45, "#6fae5a")):
        m["WallArt"] += [{"shape": "Box", "size": [w, h, 0.03], "position": [x, 0, 0.01], "color": "#3a2a20"},
                         {"shape": "Box", "size": [w - 0.08, h - 0.08, 0.032], "position": [x, 0, 0.0],
                          "color": canvas}]
    m["BathMat"] = [{"shape": "Box", "size": [1.2, 0.012, 0.7], "position": [0, 0.006, 0], "color": "#3f8fb0"},
                    {"shape": "Box", "size": [1.0, 0.014, 0.5], "position": [0, 0.007, 0], "color": "#9fd0e8"}]
    m["Plant"] = [{"shape": "Cylinder", "radius": 0.16, "height": 0.35, "position": [0, 0.175, 0], "color": "#eceae4"},
                  {"shape": "Sphere", "radius": 0.28, "position": [0, 0.65, 0], "color": "#3e8a3a"},
                  {"shape": "Sphere", "radius": 0.2, "position": [0.12, 0.95, 0.05], "color": "#4f9f4a"},
                  {"shape": "Sphere", "radius": 0.18, "position": [-0.12, 0.9, -0.05], "color": "#357a32"}]
    return m


def _wainscot(height, tile, grout):
    depth = ROOM_FRONT - ROOM_BACK
    cz = (ROOM_BACK + ROOM_FRONT) / 2
    parts = [{"shape": "Box", "size": [ROOM_W, height, 0.012], "position": [0, height / 2, ROOM_FRONT - 0.006],
              "color": grout},
             {"shape": "Box", "size": [0.012, height, depth], "position": [-ROOM_W / 2 + 0.006, height / 2, cz],
              "color": grout},
             {"shape": "Box", "size": [0.012, height, depth], "position": [ROOM_W / 2 - 0.006, height / 2, cz],
              "color": grout},
             {"shape": "Box", "size": [ROOM_W, 0.06, 0.03], "position": [0, height, ROOM_FRONT - 0.015],
              "color": WHITE},
             {"shape": "Box", "size": [0.03, 0.06, depth], "position": [-ROOM_W / 2 + 0.015, height, cz],
              "color": WHITE},
             {"shape": "Box", "size": [0.03, 0.06, depth], "position": [ROOM_W / 2 - 0.015, height, cz],
              "color": WHITE}]
    rows = int(height / 0.2)
    for j in range(rows):
        y = 0.1 + 0.2 * j
        for i in range(int(ROOM_W / 0.2)):
            parts.append({"shape": "Box", "size": [0.19, 0.19, 0.006],
                          "position": r3([-ROOM_W / 2 + 0.1 + 0.2 * i, y, ROOM_FRONT - 0.014]),
                          "color": tile if (i + j) % 2 else shade(tile, 0.96)})
        for i in range(int(depth / 0.2)):
            z = ROOM_BACK + 0.1 + 0.2 * i
            c = tile if (i + j) % 2 else shade(tile, 0.96)
            parts.append({"shape": "Box", "size": [0.006, 0.19, 0.19], "position": r3([-ROOM_W / 2 + 0.014, y, z]),
                          "color": c})
            parts.append({"shape": "Box", "size": [0.006, 0.19, 0.19], "position": r3([ROOM_W / 2 - 0.014, y, z]),
                          "color": c})
    return parts


def write_room_assets(out):
    boxes = shell_boxes()
    out.json("meshes/Rooms/Floor.json", {"parts": [{"shape": "Box", "size": r3(boxes[0][2])}]})
    out.json("meshes/Rooms/Ceiling.json", {"parts": [{"shape": "Box", "size": r3(boxes[1][2])}]})
    walls = [(c, sz) for n, c, sz in boxes if n == "Walls"]
    out.json("meshes/Rooms/Walls.json", {"parts": [{"shape": "Box", "size": r3(sz), "position": r3(c)} for c,
                                                   sz in walls]})
    for style in FLOORS:
        out.json(f"meshes/Rooms/Floor{style.capitalize()}.json", {"parts": floor_parts(style)})
    for style, colour in WALLS.items():
        out.json(f"meshes/Rooms/Walls{style.capitalize()}.json", {"parts": [
            {"shape": "Box", "size": r3(sz), "position": r3(c), "color": colour} for c, sz in walls]})
    out.json("materials/Rooms/Tiles.json", {"shader": "Lit",
                                            "properties": {"_BaseColor": "#ffffff", "_Smoothness": 0.45}})
    out.json("materials/Rooms/Paint.json", {"shader": "Lit",
                                            "properties": {"_BaseColor": "#ffffff", "_Smoothness": 0.1}})
    out.json("materials/Rooms/Glow.json", {"shader": "Unlit", "properties": {"_BaseColor": "#ffffff"}})
    for name, parts in fitting_meshes().items():
        out.json(f"meshes/Rooms/{name}.json", {"parts": parts})


# Fittings that give light are drawn unlit.
GLOWING = {"NeonSign", "TubeLights"}


def decor(name, mesh, pos, rot=(0, 0, 0)):
    material = "Rooms/Glow" if mesh in GLOWING else "Props/Painted"
    o = {"name": name, "position": r3(pos),
         "components": [{"type": "MeshRenderer", "mesh": f"Rooms/{mesh}", "materials": [material],
                         "castShadows": mesh in ("Window", "Door")}]}
    if any(rot):
        o["rotation"] = list(rot)
    return o


def fittings(kind, window_x=None, door_z=1.0, door_side=-1, side_window=None, extra=()):
    """The fittings every room of a kind has: its light, skirting, a door in a side wall, a window in
    the far wall (none when `window_x` is None) and one in the side wall without the door at
    `side_window` metres along it (none when None), and `extra` ones."""
    light = KINDS[kind][2]
    pane = "Blinds" if kind in ("office", "boardroom", "classroom", "lab") else "Window"
    items = [decor("Light", light, (0, ROOM_H, 2.5)),
             decor("Skirting", "Skirting", (0, 0, 0)),
             decor("Door", "Door", (door_side * (ROOM_W / 2 - 0.03), 0, door_z), (0, 90 * -door_side, 0))]
    if window_x is not None:
        items.append(decor("Window", pane, (window_x, 1.6, ROOM_FRONT - 0.03)))
    if side_window is not None:
        items.append(decor("SideWindow", pane, (-door_side * (ROOM_W / 2 - 0.03), 1.65, side_window),
                           (0, -90 * door_side, 0)))
    return items + list(extra)
