"""The props' models, part one: the colours every model is painted in, and the models of living and
dining rooms, studies, kitchens, bedrooms, kids' rooms, bathrooms and laundry rooms (the table of
props is in props.py)."""
from common import box, capsule, cone, cyl, shade, sphere, torus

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
CHROME = "#d9dee6"
APPLIANCE = "#e8eaec"
MARBLE = "#ece8e0"
RED = "#c0392b"
BLUE = "#2f5aa8"
YELLOW = "#f0c53a"
GOLD = "#e8b931"


def bx(x0, y0, z0, x1, y1, z1, color, rot=None):
    """A box between two corners."""
    return box((x1 - x0, y1 - y0, z1 - z0), ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), color, rot)


# ---------------------------------------------------------------------------------------------------
# Living and dining rooms, studies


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


def picture_frame(art, w=0.6, h=0.45, frame=WOOD_DARK):
    t = 0.04
    return [box((w, 0.05, t), (0, 0.025, 0), frame), box((w, 0.05, t), (0, h - 0.025, 0), frame),
            box((0.05, h - 0.1, t), (-(w - 0.05) / 2, h / 2, 0), frame),
            box((0.05, h - 0.1, t), ((w - 0.05) / 2, h / 2, 0), frame),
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
            box((t, h - t, d), ((w - t) / 2, (h - t) / 2, 0),
                WOOD_DARK), box((w - 2 * t, t, d), (0, t / 2, 0), WOOD_DARK),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), (-(w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), ((w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD)]


def table(w=1.4, d=0.8, h=0.75, color=WOOD, legs=None):
    # A skirt board between the front legs (the thrower's side) takes the throws aimed at the middle;
    # people sit at the back, their legs under the top.
    t, leg = 0.05, 0.06
    legs = legs or color
    lx, lz = w / 2 - leg, d / 2 - leg
    skirt = h - t - 0.1
    return [box((w / 2, t, d), (-w / 4, h - t / 2, 0), color), box((w / 2, t, d), (w / 4, h - t / 2, 0), color),
            box((leg, h - t, leg), (-lx, (h - t) / 2, -lz), legs), box((leg, h - t, leg), (lx, (h - t) / 2, -lz), legs),
            box((leg, h - t, leg), (-lx, (h - t) / 2, lz), legs), box((leg, h - t, leg), (lx, (h - t) / 2, lz), legs),
            box((w - 2 * leg - 0.04, skirt, 0.02), (0, h - t - skirt / 2, -lz), shade(color, 0.85))]


def chair(color=WOOD_LIGHT):
    s, h, leg = 0.45, 0.45, 0.045
    l = s / 2 - leg / 2
    # The back rises on the far side (+z) so a chair faces the thrower.
    return [box((s, 0.05, s), (0, h - 0.025, 0), color),
            box((leg, h - 0.05, leg), (-l, (h - 0.05) / 2, -l),
                color), box((leg, h - 0.05, leg), (l, (h - 0.05) / 2, -l), color),
            box((leg, h - 0.05, leg), (-l, (h - 0.05) / 2, l),
                color), box((leg, h - 0.05, leg), (l, (h - 0.05) / 2, l), color),
            box((leg, 0.45, leg), (-l, h + 0.225, l), color), box((leg, 0.45, leg), (l, h + 0.225, l), color),
            box((s - 2 * leg, 0.2, 0.03), (0, h + 0.33, l), color),
            box((s - 2 * leg, 0.22, 0.02), (0, h - 0.16, -l), shade(color, 0.85))]


def shelf():
    w, d, h, t = 1.0, 0.32, 1.6, 0.04
    out = [box((t, h, d), (-(w - t) / 2, h / 2, 0), WOOD), box((t, h, d), ((w - t) / 2, h / 2, 0), WOOD),
           box((w - 2 * t, h - 0.08, 0.02), (0, h / 2, d / 2 - 0.01), WOOD_DARK)]
    for y in (t / 2, 0.55, 1.1, h - t / 2):
        out.append(box((w - 2 * t, t, d), (0, y, 0), WOOD_LIGHT))
    return out


def sofa(color=FABRIC, cushions="#6f8cae"):
    w, d = 1.9, 0.85
    return [box((w, 0.35, d), (0, 0.175, 0), color),
            box((w / 2 - 0.18, 0.14, d - 0.2), (-(w / 4 - 0.045), 0.42, -0.08), cushions),
            box((w / 2 - 0.18, 0.14, d - 0.2), ((w / 4 - 0.045), 0.42, -0.08), cushions),
            box((w, 0.5, 0.2), (0, 0.6, d / 2 - 0.1), color),
            box((0.18, 0.3, d), (-(w - 0.18) / 2, 0.5, 0), color), box((0.18, 0.3, d), ((w - 0.18) / 2, 0.5, 0), color)]


def cabinet(color=WOOD):
    w, d, h, t = 0.9, 0.45, 0.9, 0.04
    return [box((w, t, d), (0, h - t / 2, 0), color), box((t, h - t, d), (-(w - t) / 2, (h - t) / 2, 0), color),
            box((t, h - t, d), ((w - t) / 2, (h - t) / 2, 0), color), box((w - 2 * t, t, d), (0, t / 2, 0), color),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), (-(w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD_LIGHT),
            box(((w - 2 * t) / 2, h - 2 * t, 0.02), ((w - 2 * t) / 4, h / 2, -d / 2 + 0.01), WOOD_LIGHT),
            box((0.03, 0.03, 0.03), (-0.04, h / 2, -d / 2 - 0.01),
                BRASS), box((0.03, 0.03, 0.03), (0.04, h / 2, -d / 2 - 0.01), BRASS)]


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


def armchair(color="#4f7a5a"):
    light = "#6f9a7a" if color == "#4f7a5a" else "#d9c9a8"
    return [bx(-0.42, 0.1, -0.38, 0.42, 0.4, 0.38, color), bx(-0.3, 0.4, -0.38, 0.3, 0.5, 0.25, light),
            bx(-0.42, 0.4, 0.25, 0.42, 0.95, 0.4, color), bx(-0.42, 0.4, -0.38, -0.3, 0.65, 0.25, color),
            bx(0.3, 0.4, -0.38, 0.42, 0.65, 0.25, color), bx(-0.4, 0, -0.36, 0.4, 0.1, -0.3, WOOD_DARK),
            bx(-0.4, 0, 0.3, 0.4, 0.1, 0.36, WOOD_DARK)]


def bookcase():
    w, d, h, t = 1.0, 0.34, 2.2, 0.04
    out = [bx(-w / 2, 0, -d / 2, -w / 2 + t, h, d / 2, WOOD_DARK), bx(w / 2 - t, 0, -d / 2, w / 2, h, d / 2, WOOD_DARK),
           bx(-w / 2 + t, 0.04, d / 2 - 0.02, w / 2 - t, h - 0.04, d / 2, WOOD)]
    for y in (0.02, 0.56, 1.08, 1.6, 2.18):
        out.append(bx(-w / 2 + t, y - 0.02, -d / 2, w / 2 - t, y + 0.02, d / 2 - 0.02, WOOD))
    return out


def book_row(colors=("#8c2f39", "#2f5d8c", "#3b7a4a", "#c99a2e", "#6b3f8c", "#2f2f3a")):
    out, x = [], -0.14
    for i, c in enumerate(colors):
        w = 0.04 + 0.008 * (i % 3)
        h = 0.24 + 0.03 * ((i * 2) % 3)
        out.append(bx(x, 0, -0.085, x + w, h, 0.085, c))
        x += w + 0.004
    return out


def desk_lamp():
    return [cyl(0.07, 0.02, (0, 0.01, 0), BRASS), cyl(0.01, 0.25, (0, 0.135, 0), BRASS),
            bx(-0.12, 0.26, -0.06, 0.12, 0.32, 0.02, "#2f8f5a"), sphere(0.03, (0, 0.25, -0.02), "#fff6c8")]


# ---------------------------------------------------------------------------------------------------
# Kitchens


def fridge():
    return [bx(-0.38, 0, -0.3, 0.38, 1.2, 0.34, APPLIANCE), bx(-0.38, 1.2, -0.3, 0.38, 1.8, 0.34, APPLIANCE),
            bx(-0.37, 1.22, -0.34, 0.37, 1.78, -0.3, "#f6f7f8"), bx(-0.37, 0.08, -0.34, 0.37, 1.18, -0.3, "#f6f7f8"),
            bx(0.26, 1.3, -0.38, 0.3, 1.6, -0.34, CHROME), bx(0.26, 0.7, -0.38, 0.3, 1.1, -0.34, CHROME),
            bx(-0.36, 0, -0.34, 0.36, 0.07, -0.3, "#5a5e66"), bx(-0.2, 0.9, -0.346, -0.06, 1.04, -0.34, YELLOW)]


def stove():
    return [bx(-0.38, 0, -0.3, 0.38, 0.9, 0.33, "#d9dcdf"), bx(-0.35, 0.12, -0.34, 0.35, 0.7, -0.3, "#2c3036"),
            bx(-0.25, 0.28, -0.346, 0.25, 0.58, -0.34, "#6a7684"), bx(-0.3, 0.74, -0.38, 0.3, 0.77, -0.34, CHROME),
            bx(-0.38, 0.9, -0.3, 0.38, 0.93, 0.33, BLACK), cyl(0.09, 0.02, (-0.18, 0.94, -0.1), "#3a3a40"),
            cyl(0.09, 0.02, (0.18, 0.94, -0.1), "#3a3a40"), bx(-0.38, 0.93, 0.28, 0.38, 1.1, 0.33, "#c9ccd1")]


def kitchen_counter(doors="#8fae96"):
    return [bx(-0.6, 0.08, -0.28, 0, 0.86, 0.31, "#efe6d2"), bx(0, 0.08, -0.28, 0.6, 0.86, 0.31, "#efe6d2"),
            bx(-0.58, 0.1, -0.31, -0.01, 0.84, -0.28, doors), bx(0.01, 0.1, -0.31, 0.58, 0.84, -0.28, doors),
            bx(-0.09, 0.6, -0.34, -0.06, 0.78, -0.31, CHROME), bx(0.06, 0.6, -0.34, 0.09, 0.78, -0.31, CHROME),
            bx(-0.62, 0.86, -0.32, 0.62, 0.92, 0.33, "#d8d2c8"), bx(-0.58, 0, -0.26, 0.58, 0.08, 0.29, "#4a4d55")]


def microwave():
    return [bx(-0.25, 0, -0.17, 0.25, 0.3, 0.19, "#2a2d33"), bx(-0.23, 0.03, -0.19, 0.1, 0.27, -0.17, "#4a5a6e"),
            bx(0.12, 0.03, -0.19, 0.23, 0.27, -0.17, "#cfd3d8"), bx(0.14, 0.08, -0.196, 0.21, 0.18, -0.19, "#6fd18a"),
            bx(0.095, 0.05, -0.215, 0.115, 0.25, -0.19, CHROME)]


def kettle():
    return [cyl(0.1, 0.03, (0, 0.015, 0), BLACK), cyl(0.09, 0.1, (0, 0.08, 0), RED), cyl(0.08, 0.08, (0, 0.17, 0), RED),
            cyl(0.05, 0.02, (0, 0.22, 0), CHROME), sphere(0.02, (0, 0.245, 0), BLACK),
            cyl(0.015, 0.1, (-0.1, 0.15, 0), RED, rot=(0, 0, 50)), bx(0.08, 0.1, -0.015, 0.11, 0.24, 0.015, BLACK)]


def cookie_jar():
    return [cyl(0.09, 0.1, (0, 0.05, 0), "#cfe6ee"), cyl(0.09, 0.08, (0, 0.14, 0), "#cfe6ee"),
            cyl(0.095, 0.025, (0, 0.1925, 0), RED), sphere(0.025, (0, 0.225, 0), RED),
            bx(-0.05, 0.06, -0.097, 0.05, 0.13, -0.089, "#b8823f")]


def fruit_bowl():
    return [cyl(0.06, 0.03, (0, 0.015, 0), WHITE), cyl(0.15, 0.06, (0, 0.06, 0), CERAMIC_BLUE),
            sphere(0.045, (-0.06, 0.12, 0.02), "#d8322c"), sphere(0.045, (0.06, 0.12, 0.04), "#7ac23a"),
            sphere(0.045, (0.02, 0.12, -0.07), "#f08a24"), capsule(0.02, 0.2, (0, 0.17, 0), YELLOW, rot=(0, 30, 80))]


# ---------------------------------------------------------------------------------------------------
# Bedrooms and kids' rooms


def bed(blanket="#3f6fb0", frame=WOOD, board=WOOD_DARK):
    return [bx(-0.7, 0.1, -1.0, 0.7, 0.3, 1.0, frame), bx(-0.66, 0.3, -0.98, 0.66, 0.5, 0.0, WHITE),
            bx(-0.66, 0.3, 0.0, 0.66, 0.5, 0.98, WHITE), bx(-0.68, 0.42, -0.96, 0.68, 0.54, 0.3, blanket),
            bx(-0.55, 0.5, 0.6, -0.08, 0.62, 0.92, "#fbf8f2"), bx(0.08, 0.5, 0.6, 0.55, 0.62, 0.92, "#fbf8f2"),
            bx(-0.72, 0, 0.98, 0.72, 1.1, 1.06, board), bx(-0.72, 0, -1.06, 0.72, 0.6, -0.98, board),
            bx(-0.7, 0, -0.95, 0.7, 0.1, 0.95, "#3a2a20")]


def nightstand():
    return [bx(-0.22, 0.08, -0.2, 0.22, 0.5, 0.2, WOOD), bx(-0.24, 0.5, -0.21, 0.24, 0.55, 0.21, WOOD_DARK),
            bx(-0.19, 0.3, -0.215, 0.19, 0.46, -0.2, WOOD_LIGHT), bx(-0.19, 0.12, -0.215, 0.19, 0.28, -0.2, WOOD_LIGHT),
            sphere(0.018, (0, 0.38, -0.225), BRASS), bx(-0.2, 0, -0.18, 0.2, 0.08, 0.18, WOOD_DARK)]


def wardrobe():
    return [bx(-0.55, 0, -0.27, -0.51, 1.96, 0.29, WOOD), bx(0.51, 0, -0.27, 0.55, 1.96, 0.29, WOOD),
            bx(-0.57, 1.96, -0.29, 0.57, 2.04, 0.31, WOOD_DARK), bx(-0.51, 0.06, 0.25, 0.51, 1.96, 0.29, WOOD),
            bx(-0.51, 0.06, -0.29, -0.005, 1.94, -0.25,
               WOOD_LIGHT), bx(0.005, 0.06, -0.29, 0.51, 1.94, -0.25, WOOD_LIGHT),
            bx(-0.06, 0.9, -0.32, -0.03, 1.2, -0.29, BRASS), bx(0.03, 0.9, -0.32, 0.06, 1.2, -0.29, BRASS),
            bx(-0.51, 0, -0.25, 0.51, 0.06, 0.25, WOOD_DARK)]


def mirror():
    return picture_frame("#bcd8e4", 0.5, 0.8, "#c9a441")


def teddy_bear(fur="#a8743f"):
    return [sphere(0.1, (0, 0.12, 0), fur, scale=(1, 1.15, 0.9)), sphere(0.075, (0, 0.27, 0), fur),
            sphere(0.03, (-0.055, 0.33, 0), fur), sphere(0.03, (0.055, 0.33, 0), fur),
            sphere(0.03, (0, 0.255, -0.065), "#e0c090"), capsule(0.03, 0.12, (-0.1, 0.14, -0.02), fur, rot=(0, 0, 30)),
            capsule(0.03, 0.12, (0.1, 0.14, -0.02), fur, rot=(0, 0, -30)),
            capsule(0.035, 0.12, (-0.06, 0.035, -0.07), fur, rot=(90, 0, 0)),
            capsule(0.035, 0.12, (0.06, 0.035, -0.07), fur, rot=(90, 0, 0))]


def chest_of_drawers(color=WOOD):
    out = [bx(-0.45, 0.05, -0.22, 0.45, 0.9, 0.24, color), bx(-0.47, 0.9, -0.24, 0.47, 0.95, 0.25, WOOD_DARK)]
    for y in (0.1, 0.37, 0.64):
        out.append(bx(-0.42, y, -0.245, 0.42, y + 0.24, -0.22, WOOD_LIGHT))
    out += [sphere(0.02, (-0.2, 0.49, -0.255), BRASS), sphere(0.02, (0.2, 0.49, -0.255), BRASS),
            bx(-0.43, 0, -0.2, 0.43, 0.05, 0.22, WOOD_DARK)]
    return out


def toy_blocks():
    return [bx(-0.13, 0, -0.06, -0.01, 0.12, 0.06, RED), bx(0.01, 0, -0.05, 0.13, 0.12, 0.07, BLUE),
            bx(-0.06, 0.12, -0.06, 0.06, 0.24, 0.06, YELLOW), bx(-0.19, 0, -0.22, -0.07, 0.12, -0.1, "#3f9f4a"),
            bx(-0.06, 0.24, -0.06, 0.06, 0.36, 0.06, "#f08a24", rot=(0, 20, 0))]


def rocking_horse():
    return [bx(-0.45, 0, -0.16, 0.45, 0.05, -0.11, WOOD, rot=(0, 0, 0)), bx(-0.45, 0, 0.11, 0.45, 0.05, 0.16, WOOD),
            bx(-0.32, 0.05, -0.13, -0.26, 0.36, 0.13, WOOD_LIGHT), bx(0.26, 0.05, -0.13, 0.32, 0.36, 0.13, WOOD_LIGHT),
            capsule(0.12, 0.62, (0, 0.46, 0), "#f1ede4", rot=(0, 0, 90)),
            bx(0.26, 0.48, -0.06, 0.38, 0.78, 0.06, "#f1ede4", rot=(0, 0, -20)),
            bx(-0.1, 0.56, -0.13, 0.1, 0.6, 0.13, RED)]


def toy_chest():
    return [bx(-0.4, 0, -0.25, 0.4, 0.45, 0.25, BLUE), bx(-0.42, 0.45, -0.27, 0.42, 0.52, 0.27, RED),
            bx(-0.41, 0.2, -0.256, 0.41, 0.25, 0.256, YELLOW), bx(-0.43, 0.3, -0.05, -0.4, 0.34, 0.05, BLACK),
            bx(0.4, 0.3, -0.05, 0.43, 0.34, 0.05, BLACK)]


# ---------------------------------------------------------------------------------------------------
# Bathrooms and laundry rooms


def toilet():
    return [bx(-0.12, 0, -0.2, 0.12, 0.28, 0.15, WHITE), cyl(0.19, 0.14, (0, 0.35, -0.08), WHITE),
            cyl(0.2, 0.03, (0, 0.435, -0.08), "#f8f8f3"), bx(-0.17, 0.45, 0.13, 0.17, 0.85, 0.16, "#f8f8f3"),
            bx(-0.21, 0.42, 0.16, 0.21, 0.87, 0.34, WHITE), bx(-0.22, 0.87, 0.15, 0.22, 0.91, 0.35, WHITE),
            cyl(0.025, 0.015, (0, 0.9175, 0.25), CHROME)]


def bathtub():
    return [bx(-0.78, 0.12, -0.35, 0.78, 0.2, 0.35, WHITE), bx(-0.8, 0.12, -0.375, 0.8, 0.6, -0.3, WHITE),
            bx(-0.8, 0.12, 0.3, 0.8, 0.6, 0.375, WHITE), bx(-0.8, 0.12, -0.3, -0.72, 0.6, 0.3, WHITE),
            bx(0.72, 0.12, -0.3, 0.8, 0.6, 0.3, WHITE), bx(-0.72, 0.2, -0.3, 0.72, 0.45, 0.3, "#9fd0e8"),
            sphere(0.06, (-0.65, 0.06, -0.25), BRASS), sphere(0.06, (0.65, 0.06, -0.25), BRASS),
            sphere(0.06, (-0.65, 0.06, 0.25), BRASS), sphere(0.06, (0.65, 0.06, 0.25), BRASS)]


def vanity():
    return [bx(-0.4, 0, -0.22, 0.4, 0.78, 0.25, "#eceae4"), bx(-0.38, 0.06, -0.245, -0.01, 0.74, -0.22, "#a9c6d6"),
            bx(0.01, 0.06, -0.245, 0.38, 0.74, -0.22, "#a9c6d6"), bx(-0.42, 0.78, -0.25, 0.42, 0.85, 0.27, WHITE),
            cyl(0.17, 0.04, (0, 0.87, -0.02), "#dde6ea"), cyl(0.015, 0.14, (0, 0.92, 0.19), CHROME),
            cyl(0.012, 0.1, (0, 0.98, 0.14), CHROME, rot=(90, 0, 0))]


def toilet_rolls():
    c = "#f7f5ef"
    return [cyl(0.055, 0.1, (-0.058, 0.05, 0), c), cyl(0.055, 0.1, (0.058, 0.05, 0), c),
            cyl(0.055, 0.1, (0, 0.15, 0), c), cyl(0.055, 0.1, (0, 0.05, -0.11), c)]


def soap_bottle(color="#e88fb4"):
    return [cyl(0.035, 0.12, (0, 0.06, 0), color), cyl(0.02, 0.03, (0, 0.135, 0), WHITE),
            cyl(0.008, 0.04, (0, 0.17, 0), WHITE), bx(-0.004, 0.182, -0.04, 0.004, 0.192, 0, WHITE),
            bx(-0.025, 0.04, -0.037, 0.025, 0.09, -0.034, WHITE)]


def towels():
    return [bx(-0.18, 0, -0.12, 0.18, 0.06, 0.12, "#3f8fb0"), bx(-0.17, 0.06, -0.12, 0.17, 0.12, 0.12, WHITE),
            bx(-0.18, 0.12, -0.115, 0.18, 0.18, 0.12, "#e88fb4"), bx(-0.17, 0.18, -0.12, 0.17, 0.24, 0.115, YELLOW)]


def washing_machine():
    return [bx(-0.3, 0, -0.28, 0.3, 0.85, 0.3, WHITE), bx(-0.3, 0.85, -0.3, 0.3, 0.88, 0.3, "#dcdcdc"),
            bx(-0.29, 0.72, -0.305, 0.29, 0.84, -0.28,
               "#cfd3d8"), cyl(0.04, 0.02, (0.18, 0.78, -0.315), CHROME, rot=(90, 0, 0)),
            torus(0.17, 0.03, (0, 0.4, -0.3), CHROME,
                  rot=(90, 0, 0)), cyl(0.15, 0.02, (0, 0.4, -0.3), "#5a7a9a", rot=(90, 0, 0))]


def laundry_basket():
    return [cyl(0.22, 0.33, (0, 0.165, 0), "#c9a66b"), torus(0.22, 0.02, (0, 0.33, 0), "#a8844b"),
            sphere(0.12, (-0.06, 0.34, 0.03), "#e8463a", scale=(1.2, 0.5, 1)),
            sphere(0.11, (0.07, 0.36, -0.04), "#f1ede4", scale=(1.2, 0.5, 1)),
            sphere(0.1, (0.02, 0.4, 0.06), "#3f6fb0", scale=(1.2, 0.5, 1))]
