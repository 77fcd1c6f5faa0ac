"""Rooms: the sealed shell every level shares, the looks of each kind of room (floor, walls, fittings
that never break), the placing of props and characters, and the checks that keep a level playable.

The thrower stands near the z = ROOM_BACK wall at x = 0 looking along +z; props lie within 45
degrees of yaw either side, 2 to 6.5 m away. A throw falls about 0.3 m on its way to the far wall,
so a small thing far off needs to stand on something a throw at it lands on.
"""
import math

from common import r3, shade
from props import BRASS, GREY, OPEN_FURNITURE, PROPS, WHITE, extent, surface

ROOM_W, ROOM_H = 8.0, 3.0
ROOM_BACK, ROOM_FRONT = -1.5, 5.5
PLAYER = (0.0, 1.45, -0.9)  # the player's pivot; the camera and the hand turn with it
CAMERA = (0.0, 0.15, -0.35)  # the camera, from the pivot
HAND = (0.2, -0.32, 0.65)  # where a thrown object leaves from, from the pivot
THROW_SPEED = 22.0
THROWER = (PLAYER[0], PLAYER[2])  # the thrower's x and z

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


# ---------------------------------------------------------------------------------------------------
# Placing props


def place(prop, pos, rot_y=0, hp=None):
    """A prop template placed in a level; `hp` gives this one other hit points than its template."""
    assert prop in PROPS, prop
    o = {"template": f"Props/{prop}", "position": r3(pos)}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    if hp is not None:
        o["components"] = [{"type": "SuperBomb" if prop == "SuperBomb" else "Breakable", "hitpoints": hp}]
    return o


def on(base, prop, dx=0.0, dz=0.0, rot_y=0, height=None):
    """`prop` standing on the placed `base`, `dx`/`dz` metres along the base's own axes from its
    origin, at the base's top (or at `height` above its origin: a shelf board)."""
    bx_, by, bz = base["position"]
    a = math.radians(base.get("rotation", [0, 0, 0])[1])
    x = bx_ + math.cos(a) * dx + math.sin(a) * dz
    z = bz - math.sin(a) * dx + math.cos(a) * dz
    name = base["template"].split("/")[-1].removesuffix("Important")
    top = by + (height if height is not None else surface(name))
    return place(prop, (x, top, z), (base.get("rotation", [0, 0, 0])[1] + rot_y) % 360)


def group(name, kind, props, important=()):
    """A BreakableParent with its props; `important` names the indices of load-bearing props. The
    prop templates hold `important` false; important ones use the "...Important" variants."""
    children = []
    for i, p in enumerate(props):
        if i in important:
            p["template"] = p["template"] + "Important"  # the same placement: a character may sit on it
        children.append(p)
    return {"name": name, "components": [{"type": "BreakableParent", "breakableType": kind}], "children": children}


# Shelf boards' tops, by the prop that has them.
SHELVES = {"Shelf": (0.57, 1.12), "Bookcase": (0.58, 1.1, 1.62), "ShopShelf": (0.58, 1.08)}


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


def check_props(level_name, groups):
    """Props stand in the room in front of the thrower, within 45 degrees either side, and may touch
    (standing on a table) but never sink into one another or the room."""
    placed = [p for g in groups for p in g["children"]]
    for p in placed:
        assert abs(round(p.get("rotation", [0, 0, 0])[1]) % 90) == 0, (level_name, p["template"], "turned")
        x, _, z = p["position"]
        assert z - THROWER[1] > 2.05, (level_name, p["template"], "too near the thrower")
        assert abs(math.degrees(math.atan2(x - THROWER[0],
                                           z - THROWER[1]))) <= 44.5, (level_name, p["template"], "out of view")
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


def collider_boxes(placed):
    """World boxes of a placed prop's colliders: one per fragment for open furniture, else one."""
    boxes = prop_boxes(placed)
    if placed["template"].split("/")[-1].removesuffix("Important") in OPEN_FURNITURE:
        return boxes
    return [(tuple(min(b[0][k] for b in boxes) for k in range(3)),
             tuple(max(b[1][k] for b in boxes) for k in range(3)))]


def ray_box(origin, direction, lo, hi):
    """Distance along the ray to the box, or None."""
    near, far = 0.0, 1e9
    for k in range(3):
        if abs(direction[k]) < 1e-9:
            if not lo[k] <= origin[k] <= hi[k]:
                return None
            continue
        t0, t1 = (lo[k] - origin[k]) / direction[k], (hi[k] - origin[k]) / direction[k]
        near, far = max(near, min(t0, t1)), min(far, max(t0, t1))
    return near if near <= far else None


def sight_line(placed):
    """Where the bot aims at a placed prop: from the camera turned towards the middle of its looks.
    Returns (eye, unit direction, distance to the middle, yaw in radians)."""
    boxes = prop_boxes(placed)
    centre = [(min(b[0][k] for b in boxes) + max(b[1][k] for b in boxes)) / 2 for k in range(3)]
    yaw = math.atan2(centre[0] - PLAYER[0], centre[2] - PLAYER[2])
    eye = (PLAYER[0] - CAMERA[2] * math.sin(yaw), PLAYER[1] + CAMERA[1], PLAYER[2] + CAMERA[2] * math.cos(yaw))
    d = [centre[k] - eye[k] for k in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    return eye, [v / length for v in d], length, yaw


def check_in_sight(level_name, groups):
    """Every prop can be hit where the bot aims, at the middle of its looks, from the thrower's camera
    turned towards it: the line first meets a prop (its own or one in front of it, which breaks
    first), not the floor between a table's legs or a wall."""
    placed = [p for g in groups for p in g["children"]]
    blockers = [b for p in placed for b in collider_boxes(p)]
    for p in placed:
        eye, d, _, _ = sight_line(p)
        # The nearest of the room's inside faces along the line: floor, ceiling and walls.
        faces = [(0 - eye[1]) / d[1] if d[1] < 0 else None, (ROOM_H - eye[1]) / d[1] if d[1] > 0 else None,
                 (ROOM_FRONT - eye[2]) / d[2] if d[2] > 0 else None,
                 (ROOM_W / 2 - eye[0]) / d[0] if d[0] > 0 else None,
                 (-ROOM_W / 2 - eye[0]) / d[0] if d[0] < 0 else None]
        room = min(t for t in faces if t is not None)
        hit = min((t for lo, hi in blockers if (t := ray_box(eye, d, lo, hi)) is not None), default=None)
        assert hit is not None and hit < room, (level_name, p["template"], p["position"], "cannot be hit at its middle")




def throw_lands_on(eye, aim, yaw, blockers):
    """Index of the first blocker a throw from the hand at the point `aim` meets (it flies at the
    point 0.1 m above `aim` and falls on the way), or None when it meets the room first."""
    c, s = math.cos(yaw), math.sin(yaw)
    pos = [PLAYER[0] + HAND[0] * c + HAND[2] * s, PLAYER[1] + HAND[1], PLAYER[2] - HAND[0] * s + HAND[2] * c]
    to = [aim[0] - pos[0], aim[1] + 0.1 - pos[1], aim[2] - pos[2]]
    n = math.sqrt(sum(v * v for v in to))
    vel = [THROW_SPEED * v / n for v in to]
    # The thrown object's centre must meet a box: its size and spin vary by kind, so the path of its
    # centre is what counts.
    dt = 0.004
    for _ in range(500):
        step = [vel[k] * dt for k in range(3)]
        length = math.sqrt(sum(v * v for v in step))
        unit = [v / length for v in step]
        hits = [(t, i) for i, (lo, hi) in enumerate(blockers)
                if (t := ray_box(pos, unit, lo, hi)) is not None and t <= length]
        if hits:
            return min(hits)[1]
        pos = [pos[k] + step[k] for k in range(3)]
        vel[1] -= 9.81 * dt
        if not (-ROOM_W / 2 < pos[0] < ROOM_W / 2 and 0 < pos[1] < ROOM_H and ROOM_BACK < pos[2] < ROOM_FRONT):
            return None
    return None


def check_reachable(level_name, groups):
    """A throw aimed at the middle of a prop, as the bot aims, lands on it, or on the load-bearing prop
    of its group (whose break brings the whole group down), once whatever stands in front of it is
    broken: throws fall on the way, so a small thing far off on a wall or low by the far wall is out
    of reach."""
    problems = []
    for g in groups:
        holders = [b for q in g["children"] if q["template"].endswith("Important") for b in collider_boxes(q)]
        for p in g["children"]:
            own = collider_boxes(p)
            eye, d, length, yaw = sight_line(p)
            t = min((t for lo, hi in own if (t := ray_box(eye, d, lo, hi)) is not None), default=length)
            aim = [eye[k] + d[k] * t for k in range(3)]
            if throw_lands_on(eye, aim, yaw, own + holders) is None:
                problems.append(f"{p['template'].split('/')[-1]} at {p['position']}")
    assert not problems, (level_name, "out of reach of a throw at its middle", problems)


# ---------------------------------------------------------------------------------------------------
# Characters. Each stands, sits or sleeps within the thrower's view; the rig faces its local +z.
# A seated one sits at its seat's position turned to face away from the backrest, its hips on the
# seat top; a sleeper lies on its back along its local z, head towards -z.

SEAT_HEIGHT = 0.45  # seat top above the character's root when seated
SOFA_SEAT = 0.49  # the sofa's cushion top
SEATS = {"Chair": 0.45, "Sofa": 0.49, "Armchair": 0.5, "OfficeChair": 0.5, "Booth": 0.46, "Stool": 0.76,
         "Toilet": 0.45}


def character(name, action, pos, rot_y=0, seat=None):
    """`seat` is the placed prop the character sits or lies on: it may touch that one."""
    template = {"LookingAround": "Standing", "Sitting": "Sitting", "SillyDancing": "Dancing",
                "Breakdancing": "Breakdancing", "Sleeping": "Sleeping"}[action]
    o = {"template": f"Characters/{template}", "name": name, "position": r3(pos)}
    if rot_y % 360:
        o["rotation"] = [0, rot_y % 360, 0]
    return o, seat


def stand(name, pos, facing=180, action="LookingAround"):
    return character(name, action, pos, facing)


def seated_on(name, placed, top=None, forward=0.0, side=0.0):
    """A character seated on a placed chair or sofa (its backrest on the prop's local +z), `forward`
    metres away from the backrest and `side` metres along the prop's local x."""
    if top is None:
        top = SEATS[placed["template"].split("/")[-1].removesuffix("Important")]
    x, y, z = placed["position"]
    yaw = placed.get("rotation", [0, 0, 0])[1]
    a = math.radians(yaw)
    # The prop's local -z and +x turned by its yaw (+90 degrees takes +z to +x).
    dx = -math.sin(a) * forward + math.cos(a) * side
    dz = -math.cos(a) * forward - math.sin(a) * side
    return character(name, "Sitting", (x + dx, y + top - SEAT_HEIGHT, z + dz), (yaw + 180) % 360, placed)


def asleep_on(name, placed, top, rot_y=0, along=0.0):
    """A sleeper lying on a placed bed (or sofa) whose top is `top` above its origin."""
    x, y, z = placed["position"]
    return character(name, "Sleeping", (x, y + top, z + along), rot_y, placed)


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
                for b_lo, b_hi in collider_boxes(p):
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


def toughen(groups, toughness):
    """Every prop of the groups `toughness` times as strong as its template, unless its placement gives
    its own hit points; a level's reward grows with it."""
    for g in groups:
        for p in g["children"]:
            prop = p["template"].split("/")[-1].removesuffix("Important")
            if toughness == 1 or "components" in p:
                continue
            kind = "SuperBomb" if prop == "SuperBomb" else "Breakable"
            p["components"] = [{"type": kind, "hitpoints": round(PROPS[prop][0] * toughness)}]


def level(out, name, kind, break_percentage, groups, decor_items, characters, toughness=1.0):
    """Checks and writes the level template `name`, a room of `kind`, its props `toughness` times as
    strong as their templates."""
    toughen(groups, toughness)
    check_props(name, groups)
    check_in_sight(name, groups)
    check_reachable(name, groups)
    check_characters(name, groups, characters)
    props = sum(len(g["children"]) for g in groups)
    assert 8 <= props <= 20, (name, props)
    kinds = {g["components"][0]["breakableType"] for g in groups}
    assert "Furniture" in kinds and kinds - {"Furniture"}, (name, "furniture and small objects")
    assert any(p["template"].endswith("Important") for g in groups for p in g["children"]), \
        (name, "a load-bearing prop")
    out.json(f"templates/Levels/{name}.json", {
        "name": name,
        "components": [{"type": "Level", "breakPercentage": break_percentage}],
        "children": [room_shell(kind),
                     {"name": "Decor", "children": decor_items},
                     {"name": "Props", "children": groups},
                     {"name": "Characters", "children": [o for o, _ in characters]}]})
    return name
