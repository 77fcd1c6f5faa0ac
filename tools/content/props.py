"""The breakable props: each one a list of fragments (low-poly primitives) that make its intact look
and fly apart as its loose pieces when it breaks, with its strength, weight and material.

Props stand on the floor at their origin (y up) with their front towards -z, where the thrower is;
furniture for a side wall is turned by a quarter turn when placed.
"""
from common import box, bounds, capsule, cone, cyl, extent, local_extent, mesh_part, r3, shade, sphere, torus, volume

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


# ---------------------------------------------------------------------------------------------------
# Offices and classrooms


def monitor():
    return [bx(-0.12, 0, -0.09, 0.12, 0.02, 0.09, BLACK), bx(-0.025, 0.02, 0.0, 0.025, 0.2, 0.04, "#3a3d44"),
            bx(-0.28, 0.14, -0.03, 0, 0.46, 0.0, "#1e2128"), bx(0, 0.14, -0.03, 0.28, 0.46, 0.0, "#1e2128"),
            bx(-0.26, 0.16, -0.036, 0.26, 0.44, -0.03, "#3a78c8"), bx(-0.18, 0.2, 0.0, 0.18, 0.4, 0.05, "#5a5e66")]


def office_chair(color="#2b2f3a"):
    return [bx(-0.3, 0.02, -0.03, 0.3, 0.06, 0.03, BLACK), bx(-0.03, 0.02, -0.3, 0.03, 0.06, 0.3, BLACK),
            cyl(0.025, 0.36, (0, 0.24, 0), CHROME), bx(-0.25, 0.42, -0.24, 0.25, 0.5, 0.24, color),
            bx(-0.23, 0.55, 0.2, 0.23, 1.05, 0.26, color), bx(-0.03, 0.42, 0.22, 0.03, 0.55, 0.26, BLACK),
            bx(-0.28, 0.5, -0.1, -0.25, 0.62, 0.15, BLACK), bx(0.25, 0.5, -0.1, 0.28, 0.62, 0.15, BLACK)]


def filing_cabinet():
    out = [bx(-0.24, 0, -0.28, 0.24, 1.32, 0.3, "#8d949c")]
    for y in (0.03, 0.35, 0.67, 0.99):
        out.append(bx(-0.22, y, -0.305, 0.22, y + 0.3, -0.28, "#a3aab2"))
    out += [bx(-0.06, 1.2, -0.32, 0.06, 1.22, -0.305, CHROME), bx(-0.06, 0.88, -0.32, 0.06, 0.9, -0.305, CHROME),
            bx(-0.05, 1.1, -0.308, 0.05, 1.14, -0.305, WHITE)]
    return out


def water_cooler():
    return [bx(-0.16, 0, -0.16, 0.16, 0.95, 0.16, WHITE), bx(-0.07, 0.7, -0.19, -0.03, 0.76, -0.16, BLUE),
            bx(0.03, 0.7, -0.19, 0.07, 0.76, -0.16, RED), bx(-0.1, 0.5, -0.2, 0.1, 0.52, -0.12, GREY),
            cyl(0.05, 0.08, (0, 0.99, 0), "#7fb8e8"), cyl(0.14, 0.36, (0, 1.21, 0), "#8fc4ee")]


def printer():
    return [bx(-0.22, 0, -0.2, 0.22, 0.2, 0.2, "#d9dbde"), bx(-0.22, 0.2, -0.18, 0.22, 0.24, 0.2, "#5a5e66"),
            bx(-0.1, 0.24, 0.05, 0.1, 0.3, 0.2, WHITE), bx(-0.15, 0.08, -0.26, 0.15, 0.1, -0.2, GREY),
            bx(0.1, 0.2, -0.2, 0.2, 0.23, -0.12, BLACK)]


def whiteboard(board="#f7f7f2", w=1.2, h=0.8):
    t, f = 0.03, 0.04
    frame = "#b8bcc2" if board == "#f7f7f2" else WOOD
    return [bx(-w / 2 + f, f, 0, 0, h - f, t, board), bx(0, f, 0, w / 2 - f, h - f, t, board),
            bx(-w / 2, 0, -0.01, w / 2, f, t + 0.01, frame), bx(-w / 2, h - f, -0.01, w / 2, h, t + 0.01, frame),
            bx(-w / 2, f, -0.01, -w / 2 + f, h - f, t + 0.01,
               frame), bx(w / 2 - f, f, -0.01, w / 2, h - f, t + 0.01, frame),
            bx(-w / 3, f, -0.07, w / 3, f + 0.02, -0.01, frame)]


def school_desk():
    metal = "#6b7078"
    return [bx(-0.35, 0.68, -0.25, 0.35, 0.72, 0.25, WOOD_LIGHT), bx(-0.33, 0, -0.23, -0.3, 0.68, -0.2, metal),
            bx(0.3, 0, -0.23, 0.33, 0.68, -0.2, metal), bx(-0.33, 0, 0.2, -0.3, 0.68, 0.23, metal),
            bx(0.3, 0, 0.2, 0.33, 0.68, 0.23, metal), bx(-0.3, 0.22, -0.23, 0.3, 0.66, -0.21, "#8a9099")]


def globe():
    return [cyl(0.1, 0.03, (0, 0.015, 0), WOOD_DARK), cyl(0.015, 0.12, (0, 0.09, 0), BRASS),
            torus(0.17, 0.01, (0, 0.33, 0), BRASS, rot=(90, 0, 23)), sphere(0.15, (0, 0.33, 0), "#3f7fc0"),
            sphere(0.07, (0.07, 0.38, -0.1), "#4f9f4a", scale=(1.2, 0.8, 0.6)),
            sphere(0.06, (-0.1, 0.28, -0.08), "#4f9f4a", scale=(0.8, 1.1, 0.6))]


# ---------------------------------------------------------------------------------------------------
# Shops, garages and workshops


def shop_shelf():
    metal = "#c9ccd1"
    return [bx(-0.6, 0, 0.15, -0.56, 1.5, 0.22, "#8d949c"), bx(0.56, 0, 0.15, 0.6, 1.5, 0.22, "#8d949c"),
            bx(-0.56, 0.13, 0.18, 0.56, 1.5, 0.21, "#dfe2e6"), bx(-0.58, 0.1, -0.22, 0.58, 0.13, 0.18, metal),
            bx(-0.58, 0.55, -0.22, 0.58, 0.58, 0.18, metal), bx(-0.58, 1.05, -0.22, 0.58, 1.08, 0.18, metal),
            bx(-0.58, 0, -0.22, 0.58, 0.1, -0.19, RED)]


def cash_register():
    return [bx(-0.2, 0, -0.2, 0.2, 0.12, 0.2, "#3a3d44"),
            bx(-0.18, 0.12, -0.18, 0.18, 0.16, 0.05, "#9aa0a8", rot=(-12, 0, 0)),
            bx(-0.12, 0.16, 0.08, 0.12, 0.28, 0.12, "#2f6f4a"), bx(-0.2, 0.02, -0.22, 0.2, 0.08, -0.2, "#5a5e66"),
            cyl(0.03, 0.06, (0.14, 0.16, 0.15), WHITE, rot=(0, 0, 90))]


def cans(colors=("#c0392b", "#2f7fc0", "#3f9f4a", "#c0392b", "#f0c53a", "#2f7fc0")):
    spots = [(-0.085, 0.05), (0, 0.05), (0.085, 0.05), (-0.0425, 0.15), (0.0425, 0.15), (0, 0.25)]
    return [cyl(0.04, 0.1, (x, y, 0), c) for (x, y), c in zip(spots, colors)]


def cereal_boxes():
    return [bx(-0.17, 0, -0.1, -0.1, 0.3, 0.1, YELLOW), bx(-0.08, 0, -0.1, -0.01, 0.28, 0.1, RED),
            bx(0.01, 0, -0.1, 0.08, 0.3, 0.1, BLUE), bx(0.1, 0, -0.1, 0.17, 0.26, 0.1, "#3f9f4a")]


def shop_counter(front="#b8483a"):
    return [bx(-0.7, 0.08, -0.27, 0, 0.9, 0.28, WOOD), bx(0, 0.08, -0.27, 0.7, 0.9, 0.28, WOOD),
            bx(-0.68, 0.12, -0.3, 0.68, 0.84, -0.27, front), bx(-0.72, 0.9, -0.3, 0.72, 0.95, 0.3, WOOD_DARK),
            bx(-0.68, 0, -0.27, 0.68, 0.08, 0.26, BLACK), bx(-0.2, 0.42, -0.305, 0.2, 0.6, -0.3, WHITE)]


def crate(color=WOOD_LIGHT):
    dark = WOOD
    return [bx(-0.25, 0, -0.25, 0.25, 0.04, 0.25, dark), bx(-0.25, 0.04, -0.25, 0.25, 0.46, -0.22, color),
            bx(-0.25, 0.04, 0.22, 0.25, 0.46, 0.25, color), bx(-0.25, 0.04, -0.22, -0.22, 0.46, 0.22, color),
            bx(0.22, 0.04, -0.22, 0.25, 0.46, 0.22, color), bx(-0.26, 0.46, -0.26, 0.26, 0.5, 0.26, dark),
            bx(-0.21, 0.22, -0.27, 0.21, 0.28, -0.25, dark, rot=(0, 0, 35))]


def box_stack():
    card, tape = "#b88a58", "#d9c29a"
    return [bx(-0.25, 0, -0.2, 0.25, 0.35, 0.2, card), bx(-0.2, 0.35, -0.15, 0.22, 0.63, 0.17, card),
            bx(-0.15, 0.63, -0.1, 0.15, 0.83, 0.1, "#a87a48"), bx(-0.05, 0.35, -0.205, 0.05, 0.63, -0.15, tape)]


def workbench():
    return [bx(-0.8, 0.85, -0.32, 0.8, 0.9, 0.32, WOOD), bx(-0.78, 0, -0.3, -0.72, 0.85, -0.24, WOOD_DARK),
            bx(0.72, 0, -0.3, 0.78, 0.85, -0.24, WOOD_DARK), bx(-0.78, 0, 0.24, -0.72, 0.85, 0.3, WOOD_DARK),
            bx(0.72, 0, 0.24, 0.78, 0.85, 0.3, WOOD_DARK), bx(-0.72, 0.2, -0.26, 0.72, 0.23, 0.28, WOOD_LIGHT),
            bx(0.55, 0.9, -0.31, 0.7, 1.0, -0.2, BLUE), bx(-0.8, 0.9, 0.28, 0.8, 1.5, 0.32, "#c9b28a"),
            bx(-0.72, 0.5, -0.3, 0.72, 0.85, -0.27, WOOD_LIGHT)]


def toolbox():
    return [bx(-0.25, 0, -0.12, 0.25, 0.18, 0.12, "#c8201c"), bx(-0.25, 0.18, -0.125, 0.25, 0.23, 0.125, "#a01810"),
            bx(-0.12, 0.23, -0.015, 0.12, 0.28, 0.015, BLACK), bx(-0.15, 0.15, -0.135, -0.11, 0.2, -0.12, CHROME),
            bx(0.11, 0.15, -0.135, 0.15, 0.2, -0.12, CHROME), bx(-0.24, 0.06, -0.128, 0.24, 0.09, -0.12, BLACK)]


def oil_drum(color=BLUE):
    return [cyl(0.28, 0.29, (0, 0.145, 0), color, 18), cyl(0.28, 0.29, (0, 0.435, 0), color, 18),
            cyl(0.28, 0.29, (0, 0.725, 0), color, 18), torus(0.285, 0.014, (0, 0.29, 0), "#1e3a70"),
            torus(0.285, 0.014, (0, 0.58, 0), "#1e3a70"), cyl(0.04, 0.02, (0.12, 0.88, 0), GREY),
            bx(-0.12, 0.35, -0.29, 0.12, 0.55, -0.27, YELLOW)]


def tire_stack():
    out = []
    for i, y in enumerate((0.1, 0.3, 0.5)):
        out.append(torus(0.28, 0.1, (0.02 * (i % 2), y, 0), "#222226", segments=18, sides=8))
    out += [cyl(0.18, 0.12, (0.02, 0.5, 0), "#8a8d93"), cyl(0.18, 0.12, (0, 0.1, 0), "#6b6e75")]
    return out


def paint_cans():
    out = []
    for (x, z), c in zip(((-0.11, 0), (0.11, 0.02), (0, 0.18)), ("#d8322c", "#2f7fc0", "#f0c53a")):
        out += [cyl(0.09, 0.18, (x, 0.09, z), CHROME), cyl(0.092, 0.04, (x, 0.2, z), c)]
    return out


def stepladder():
    return [bx(-0.25, 0, -0.3, -0.21, 1.2, -0.26, "#c9ccd1", rot=(-12, 0, 0)),
            bx(0.21, 0, -0.3, 0.25, 1.2, -0.26, "#c9ccd1", rot=(-12, 0, 0)),
            bx(-0.25, 0, 0.26, -0.21, 1.2, 0.3, "#c9ccd1",
               rot=(12, 0, 0)), bx(0.21, 0, 0.26, 0.25, 1.2, 0.3, "#c9ccd1", rot=(12, 0, 0)),
            bx(-0.21, 0.35, -0.25, 0.21, 0.38, -0.13, "#e8b931"), bx(-0.21, 0.75, -0.17, 0.21, 0.78, -0.05, "#e8b931"),
            bx(-0.23, 1.18, -0.15, 0.23, 1.22, 0.15, "#e8b931")]


# ---------------------------------------------------------------------------------------------------
# Diners and bars


def booth(color="#c0392b"):
    return [bx(-0.7, 0, -0.28, 0.7, 0.35, 0.28, "#2b2b30"), bx(-0.68, 0.35, -0.3, 0.68, 0.46, 0.25, color),
            bx(-0.7, 0.35, 0.25, 0.7, 1.05, 0.42, color), cyl(0.08, 1.4, (0, 1.06, 0.335), "#a02a20", rot=(0, 0, 90)),
            bx(-0.74, 0, -0.3, -0.7, 0.8, 0.42, CHROME), bx(0.7, 0, -0.3, 0.74, 0.8, 0.42, CHROME)]


def diner_table(top="#e8e2d0"):
    return [cyl(0.45, 0.04, (0, 0.74, 0), top, 20), torus(0.45, 0.015, (0, 0.74, 0), RED, segments=24),
            cyl(0.05, 0.68, (0, 0.38, 0), CHROME), cyl(0.25, 0.04, (0, 0.02, 0), CHROME, 16)]


def stool(seat="#c0392b"):
    return [cyl(0.18, 0.08, (0, 0.72, 0), seat, 16), torus(0.16, 0.012, (0, 0.3, 0), CHROME),
            cyl(0.03, 0.64, (0, 0.36, 0), CHROME), cyl(0.2, 0.04, (0, 0.02, 0), CHROME, 16)]


def jukebox():
    return [bx(-0.4, 0, -0.2, 0.4, 1.1, 0.25, "#7a3f22"),
            cyl(0.4, 0.45, (0, 1.1, 0.025), "#8a4f2a", 20, rot=(90, 0, 0)),
            bx(-0.3, 0.75, -0.23, 0.3, 1.15, -0.2, "#ffd36a"), bx(-0.38, 0.1, -0.23, -0.32, 1.1, -0.2, "#ff4f8a"),
            bx(0.32, 0.1, -0.23, 0.38, 1.1, -0.2, "#4fc8ff"), bx(-0.3, 0.15, -0.225, 0.3, 0.6, -0.2, "#3b3b3b"),
            bx(-0.25, 0.64, -0.235, 0.25, 0.71, -0.2, CHROME)]


def milkshake():
    return [cyl(0.04, 0.01, (0, 0.005, 0), "#f2d0dc"), cyl(0.05, 0.15, (0, 0.085, 0), "#f2d0dc"),
            sphere(0.055, (0, 0.17, 0), WHITE, scale=(1, 0.7, 1)), sphere(0.018, (0, 0.215, 0), "#d8101c"),
            cyl(0.006, 0.18, (0.025, 0.22, 0), RED, 6, rot=(0, 0, -15))]


def condiment_set():
    return [cyl(0.03, 0.14, (-0.04, 0.07, 0), "#d0241c"), cone(0.02, 0.04, (-0.04, 0.16, 0), WHITE),
            cyl(0.03, 0.14, (0.04, 0.07, 0), YELLOW), cone(0.02, 0.04, (0.04, 0.16, 0), RED)]


# ---------------------------------------------------------------------------------------------------
# Museums and music rooms


def pedestal():
    return [bx(-0.3, 0, -0.3, 0.3, 0.1, 0.3, "#d8d2c8"), bx(-0.22, 0.1, -0.22, 0.22, 0.5, 0.22, MARBLE),
            bx(-0.22, 0.5, -0.22, 0.22, 0.9, 0.22, MARBLE), bx(-0.28, 0.9, -0.28, 0.28, 1.0, 0.28, "#d8d2c8")]


def bust():
    return [cyl(0.09, 0.04, (0, 0.02, 0), "#d8d2c8"), bx(-0.17, 0.04, -0.09, 0.17, 0.16, 0.09, MARBLE),
            cyl(0.045, 0.06, (0, 0.19, 0), MARBLE), sphere(0.09, (0, 0.3, 0), MARBLE, scale=(0.9, 1.1, 1)),
            sphere(0.09, (0, 0.34, 0.02), "#d8d0c4", scale=(0.95, 0.7, 0.95))]


def amphora(color="#b8643a"):
    return [cyl(0.07, 0.04, (0, 0.02, 0), color), sphere(0.16, (0, 0.25, 0), color, scale=(1, 1.3, 1)),
            cyl(0.06, 0.12, (0, 0.49, 0), color), cyl(0.085, 0.03, (0, 0.565, 0), color),
            torus(0.06, 0.012, (-0.1, 0.44, 0), BLACK,
                  rot=(90, 0, 0)), torus(0.06, 0.012, (0.1, 0.44, 0), BLACK, rot=(90, 0, 0)),
            torus(0.158, 0.012, (0, 0.27, 0), BLACK)]


def statue():
    c = "#e6e1d6"
    return [bx(-0.25, 0, -0.25, 0.25, 0.2, 0.25, "#cfc8bc"), cyl(0.07, 0.6, (-0.08, 0.5, 0), c),
            cyl(0.07, 0.6, (0.08, 0.5, 0), c),
            bx(-0.18, 0.8, -0.1, 0.18, 1.3, 0.1, c), sphere(0.1, (0, 1.42, 0), c),
            capsule(0.05, 0.5, (-0.24, 1.05, 0), c), capsule(0.05, 0.5, (0.28, 1.35, 0), c, rot=(0, 0, -20))]


def crown():
    out = [bx(-0.12, 0, -0.12, 0.12, 0.04, 0.12, "#a01830"), cyl(0.1, 0.06, (0, 0.07, 0), GOLD)]
    for x, z in ((0.07, 0), (-0.07, 0), (0, 0.07), (0, -0.07)):
        out.append(cone(0.025, 0.07, (x, 0.135, z), GOLD, 8))
    out += [sphere(0.018, (0, 0.07, -0.1), "#e0245e"), sphere(0.018, (0.1, 0.07, 0), "#2f7fe0")]
    return out


def piano():
    return [bx(-0.75, 0, -0.05, 0.75, 1.25, 0.3, "#1a1a1e"), bx(-0.72, 0.65, -0.35, 0.72, 0.75, -0.05, "#1a1a1e"),
            bx(-0.68, 0.75, -0.34, 0.68, 0.78, -0.12, WHITE), bx(-0.66, 0.78, -0.3, 0.66, 0.8, -0.16, "#2a2a2e"),
            bx(-0.76, 1.25, -0.07, 0.76, 1.3, 0.32, "#101014"), bx(-0.72, 0, -0.35, -0.66, 0.65, -0.3, "#1a1a1e"),
            bx(0.66, 0, -0.35, 0.72, 0.65, -0.3, "#1a1a1e"), bx(-0.3, 0.9, -0.08, 0.3, 1.1, -0.05, "#3a3a40")]


def drum_kit():
    return [cyl(0.25, 0.35, (0, 0.26, 0.05), RED, 18, rot=(90, 0, 0)),
            cyl(0.24, 0.01, (0, 0.26, -0.13), WHITE, 18, rot=(90, 0, 0)),
            cyl(0.18, 0.12, (-0.45, 0.6, -0.1), "#e8e4dc", 16), cyl(0.015, 0.54, (-0.45, 0.27, -0.1), CHROME, 6),
            cyl(0.14, 0.14, (0.1, 0.62, 0.1), RED, 16, rot=(20, 0, 0)), cyl(0.22, 0.01, (0.48, 1.05, 0.05), BRASS, 18),
            cyl(0.012, 1.04, (0.48, 0.52, 0.05), CHROME, 6), cyl(0.16, 0.02, (-0.52, 0.9, 0.25), BRASS, 16),
            cyl(0.012, 0.89, (-0.52, 0.445, 0.25), CHROME, 6)]


def amp():
    return [bx(-0.3, 0, -0.15, 0.3, 0.5, 0.15, BLACK), bx(-0.26, 0.04, -0.155, 0.26, 0.38, -0.15, "#3a3a40"),
            bx(-0.28, 0.4, -0.155, 0.28, 0.47, -0.15, BRASS), bx(-0.12, 0.5, -0.03, 0.12, 0.54, 0.03, BLACK),
            bx(-0.06, 0.3, -0.16, 0.06, 0.34, -0.155, WHITE)]


def guitar_on_stand():
    body = "#c98a3a"
    return [bx(-0.18, 0, -0.12, 0.18, 0.04, 0.12, BLACK), cyl(0.17, 0.08, (0, 0.25, 0), body, 18, rot=(90, 0, 0)),
            cyl(0.13, 0.08, (0, 0.5, 0), body, 18, rot=(90, 0,
                                                        0)), bx(-0.025, 0.6, -0.02, 0.025, 0.95, 0.02, WOOD_DARK),
            bx(-0.035, 0.95, -0.02, 0.035, 1.05, 0.02,
               WOOD_DARK), cyl(0.05, 0.005, (0, 0.42, -0.042), BLACK, 14, rot=(90, 0, 0)),
            bx(-0.015, 0.04, 0.04, 0.015, 0.6, 0.07, BLACK)]


def retro_tv():
    return [bx(-0.3, 0.1, -0.22, 0.3, 0.55, 0.2, "#8a5a33"), bx(-0.23, 0.17, -0.228, 0.15, 0.48, -0.22, "#4a5a52"),
            bx(0.18, 0.3, -0.23, 0.26, 0.42, -0.22, "#c9a441"), bx(-0.26, 0, -0.18, 0.26, 0.1, 0.16, BLACK),
            cyl(0.006, 0.36, (-0.08, 0.71, 0), CHROME, 6,
                rot=(0, 0, 25)), cyl(0.006, 0.36, (0.08, 0.71, 0), CHROME, 6, rot=(0, 0, -25))]


def flask(liquid="#3fd07a"):
    glass = "#cfe6ee"
    return [cyl(0.06, 0.02, (0, 0.01, 0), glass), cone(0.07, 0.14, (0, 0.09, 0), liquid),
            cyl(0.02, 0.08, (0, 0.2, 0), glass), cyl(0.022, 0.02, (0, 0.25, 0), WOOD)]


def microscope():
    return [bx(-0.08, 0, -0.1, 0.08, 0.03, 0.1, BLACK), bx(-0.02, 0.03, 0.04, 0.02, 0.28, 0.08, "#e8e4dc"),
            bx(-0.07, 0.12, -0.06, 0.07, 0.14, 0.06, BLACK),
            cyl(0.025, 0.14, (0, 0.25, 0.0), "#e8e4dc",
                rot=(-20, 0, 0)), cyl(0.015, 0.05, (0, 0.34, 0.03), BLACK, rot=(-20, 0, 0))]


def coffee_machine():
    return [bx(-0.16, 0, -0.12, 0.16, 0.36, 0.18, "#2a2d33"), bx(-0.16, 0.36, -0.14, 0.16, 0.42, 0.18, CHROME),
            bx(-0.08, 0.22, -0.16, 0.08, 0.27, -0.1, CHROME), bx(-0.1, 0.0, -0.2, 0.1, 0.03, -0.12, "#5a5e66"),
            cyl(0.035, 0.07, (0, 0.065, -0.16), WHITE)]


def wall_clock():
    # A big station clock: a small one high on a wall is out of reach of a throw, which falls.
    return [cyl(0.26, 0.05, (0, 0.26, 0), "#3a2a20", 24, rot=(90, 0, 0)),
            cyl(0.23, 0.01, (0, 0.26, -0.03), WHITE, 24, rot=(90, 0, 0)),
            bx(-0.008, 0.26, -0.04, 0.008, 0.44, -0.035, BLACK), bx(0.0, 0.252, -0.045, 0.13, 0.268, -0.04, BLACK)]


# ---------------------------------------------------------------------------------------------------
# The props. name: (hit points, kg, fragments, break-effect colour, material)
# Materials: Painted (wood and paint), Glossy (ceramic, glass, enamel, plastic), Metal, Fabric.

PROPS = {
    "Vase": (6, 1.5, vase(CERAMIC_BLUE), CERAMIC_BLUE, "Glossy"),
    "RedVase": (8, 1.8, vase(CERAMIC_RED), CERAMIC_RED, "Glossy"),
    "Bottle": (4, 0.8, bottle(GLASS_GREEN), GLASS_GREEN, "Glossy"),
    "BrownBottle": (4, 0.8, bottle(GLASS_BROWN), GLASS_BROWN, "Glossy"),
    "Plate": (3, 0.6, plate(), WHITE, "Glossy"),
    "Mug": (3, 0.4, mug(), CERAMIC_RED, "Glossy"),
    "Books": (9, 3.0, books(), "#c9b28a", "Painted"),
    "PictureFrame": (5, 1.5, picture_frame("#d98f4e", 0.7, 0.7), WOOD_DARK, "Painted"),
    "Painting": (6, 2.0, picture_frame("#4e8fd9", 0.9, 0.8), WOOD_DARK, "Painted"),
    "TableLamp": (8, 2.0, table_lamp(), "#efe2b8", "Glossy"),
    "FloorLamp": (12, 5.0, floor_lamp(), BLACK, "Metal"),
    "PlantPot": (10, 4.0, plant_pot(), TERRACOTTA, "Painted"),
    "TV": (20, 8.0, tv(), "#1b2430", "Glossy"),
    "TVStand": (30, 25.0, tv_stand(), WOOD_DARK, "Painted"),
    "Table": (35, 30.0, table(), WOOD, "Painted"),
    "Desk": (30, 25.0, table(1.2, 0.6, 0.75, WOOD_DARK), WOOD_DARK, "Painted"),
    "CoffeeTable": (20, 12.0, table(1.0, 0.55, 0.42, WOOD_DARK), WOOD_DARK, "Painted"),
    "Chair": (18, 6.0, chair(), WOOD_LIGHT, "Painted"),
    "Shelf": (30, 20.0, shelf(), WOOD, "Painted"),
    "Sofa": (40, 45.0, sofa(), FABRIC, "Fabric"),
    "Cabinet": (28, 22.0, cabinet(), WOOD, "Painted"),
    "Clock": (5, 1.0, clock(), WHITE, "Glossy"),
    "SuperBomb": (10, 8.0, super_bomb(), "#ff8a2a", "Painted"),
    "Armchair": (26, 25.0, armchair(), "#4f7a5a", "Fabric"),
    "Bookcase": (36, 35.0, bookcase(), WOOD_DARK, "Painted"),
    "BookRow": (6, 2.5, book_row(), "#c9b28a", "Painted"),
    "DeskLamp": (4, 1.5, desk_lamp(), "#2f8f5a", "Glossy"),
    "Fridge": (36, 45.0, fridge(), APPLIANCE, "Glossy"),
    "Stove": (32, 40.0, stove(), "#d9dcdf", "Metal"),
    "KitchenCounter": (30, 35.0, kitchen_counter(), "#efe6d2", "Painted"),
    "Microwave": (8, 8.0, microwave(), "#2a2d33", "Glossy"),
    "Kettle": (4, 1.2, kettle(), RED, "Glossy"),
    "CookieJar": (4, 1.5, cookie_jar(), "#cfe6ee", "Glossy"),
    "FruitBowl": (4, 2.0, fruit_bowl(), CERAMIC_BLUE, "Glossy"),
    "Bed": (40, 60.0, bed(), "#3f6fb0", "Fabric"),
    "KidsBed": (34, 45.0, bed("#e8463a", "#f0c53a", "#3f9fd0"), "#e8463a", "Fabric"),
    "Nightstand": (12, 12.0, nightstand(), WOOD, "Painted"),
    "Wardrobe": (40, 50.0, wardrobe(), WOOD, "Painted"),
    "Mirror": (5, 3.0, mirror(), "#bcd8e4", "Glossy"),
    "TeddyBear": (3, 0.8, teddy_bear(), "#a8743f", "Fabric"),
    "ChestOfDrawers": (28, 30.0, chest_of_drawers(), WOOD, "Painted"),
    "ToyBlocks": (3, 1.0, toy_blocks(), YELLOW, "Painted"),
    "RockingHorse": (12, 8.0, rocking_horse(), WHITE, "Painted"),
    "ToyChest": (12, 12.0, toy_chest(), BLUE, "Painted"),
    "Toilet": (25, 30.0, toilet(), WHITE, "Glossy"),
    "Bathtub": (40, 70.0, bathtub(), WHITE, "Glossy"),
    "Vanity": (22, 28.0, vanity(), WHITE, "Glossy"),
    "ToiletRolls": (2, 0.5, toilet_rolls(), WHITE, "Fabric"),
    "SoapBottle": (2, 0.4, soap_bottle(), "#e88fb4", "Glossy"),
    "Towels": (3, 1.2, towels(), "#3f8fb0", "Fabric"),
    "WashingMachine": (30, 55.0, washing_machine(), WHITE, "Glossy"),
    "LaundryBasket": (5, 3.0, laundry_basket(), "#c9a66b", "Fabric"),
    "Monitor": (8, 5.0, monitor(), "#3a78c8", "Glossy"),
    "OfficeChair": (15, 12.0, office_chair(), "#2b2f3a", "Fabric"),
    "FilingCabinet": (28, 35.0, filing_cabinet(), "#8d949c", "Metal"),
    "WaterCooler": (10, 15.0, water_cooler(), "#8fc4ee", "Glossy"),
    "Printer": (8, 10.0, printer(), "#d9dbde", "Glossy"),
    "Whiteboard": (10, 8.0, whiteboard(), "#f7f7f2", "Glossy"),
    "Blackboard": (15, 20.0, whiteboard("#2f5a3f", 2.0, 1.0), "#2f5a3f", "Painted"),
    "SchoolDesk": (12, 12.0, school_desk(), WOOD_LIGHT, "Painted"),
    "Globe": (5, 3.0, globe(), "#3f7fc0", "Glossy"),
    "ShopShelf": (28, 30.0, shop_shelf(), "#c9ccd1", "Metal"),
    "CashRegister": (8, 8.0, cash_register(), "#3a3d44", "Metal"),
    "Cans": (4, 2.4, cans(), RED, "Metal"),
    "CerealBoxes": (4, 1.6, cereal_boxes(), YELLOW, "Painted"),
    "ShopCounter": (30, 40.0, shop_counter(), WOOD, "Painted"),
    "Crate": (10, 10.0, crate(), WOOD_LIGHT, "Painted"),
    "BoxStack": (6, 4.0, box_stack(), "#b88a58", "Painted"),
    "Workbench": (32, 45.0, workbench(), WOOD, "Painted"),
    "Toolbox": (8, 8.0, toolbox(), "#c8201c", "Metal"),
    "OilDrum": (16, 25.0, oil_drum(), BLUE, "Metal"),
    "TireStack": (14, 30.0, tire_stack(), "#222226", "Painted"),
    "PaintCans": (4, 3.0, paint_cans(), "#2f7fc0", "Metal"),
    "Stepladder": (12, 8.0, stepladder(), "#c9ccd1", "Metal"),
    "Booth": (35, 45.0, booth(), "#c0392b", "Fabric"),
    "DinerTable": (20, 25.0, diner_table(), "#e8e2d0", "Glossy"),
    "Stool": (8, 6.0, stool(), "#c0392b", "Metal"),
    "Jukebox": (25, 50.0, jukebox(), "#ffd36a", "Glossy"),
    "Milkshake": (2, 0.5, milkshake(), "#f2d0dc", "Glossy"),
    "CondimentSet": (2, 0.6, condiment_set(), "#d0241c", "Glossy"),
    "Pedestal": (20, 40.0, pedestal(), MARBLE, "Glossy"),
    "Bust": (8, 12.0, bust(), MARBLE, "Glossy"),
    "Amphora": (6, 4.0, amphora(), "#b8643a", "Glossy"),
    "BlueAmphora": (6, 4.0, amphora("#3f6fb0"), "#3f6fb0", "Glossy"),
    "Statue": (25, 60.0, statue(), "#e6e1d6", "Glossy"),
    "Crown": (4, 2.0, crown(), GOLD, "Metal"),
    "Piano": (40, 80.0, piano(), "#1a1a1e", "Glossy"),
    "DrumKit": (20, 25.0, drum_kit(), RED, "Metal"),
    "Amp": (10, 15.0, amp(), BLACK, "Painted"),
    "GuitarOnStand": (6, 4.0, guitar_on_stand(), "#c98a3a", "Glossy"),
    "RetroTV": (10, 12.0, retro_tv(), "#8a5a33", "Glossy"),
    "Flask": (2, 0.5, flask(), "#3fd07a", "Glossy"),
    "BlueFlask": (2, 0.5, flask("#3f8fe0"), "#3f8fe0", "Glossy"),
    "Microscope": (6, 3.0, microscope(), "#e8e4dc", "Metal"),
    "CoffeeMachine": (8, 7.0, coffee_machine(), "#2a2d33", "Metal"),
    "WallClock": (4, 1.5, wall_clock(), WHITE, "Glossy"),
}

# Props that explode when they break: blast damage, radius (m) and push. A keg's blast breaks a keg
# beside it, so two kegs within each other's radius go off in the same frame.
SUPER_BOMBS = {"SuperBomb": {"explosionForce": 70, "explosionRadius": 2.2, "damage": 25}}

# Props whose pieces a throw can pass between, or that people sit or lie in: one box per piece.
OPEN_FURNITURE = {"Table", "Desk", "CoffeeTable", "SchoolDesk", "Workbench", "Chair", "Shelf", "Sofa", "Cabinet",
                  "TVStand", "Bookcase", "ShopShelf", "DinerTable", "Stool",
                  "OfficeChair", "DrumKit", "Armchair", "Booth", "Bed", "KidsBed", "Toilet",
                  "Bathtub"}

# Load-bearing props, which hold others: each also has an "...Important" variant that brings its
# group down when it breaks.
HOLDERS = ["TVStand", "Cabinet", "Table", "Desk", "CoffeeTable", "Shelf", "Bookcase", "KitchenCounter",
           "Nightstand", "ChestOfDrawers", "Vanity", "SchoolDesk", "ShopShelf", "ShopCounter", "Workbench",
           "DinerTable", "Pedestal", "Crate", "Bed", "Wardrobe", "Stove", "Fridge", "Piano", "ToyChest",
           "WashingMachine", "FilingCabinet", "Sofa", "Booth", "Bathtub", "Toilet"]

MATERIALS = {"Painted": 0.25, "Glossy": 0.75, "Metal": 0.55, "Fabric": 0.05}


def prop_height(frags):
    return bounds(frags)[1][1]


def break_fx(color, height):
    return {"name": "BreakFX", "position": [0, round(height / 2, 3), 0], "layer": "Effect",
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.4, "looping": False,
                            "startLifetime": [0.4, 0.9], "startSpeed": [1.5, 3.5], "startSize": [0.03, 0.08],
                            "startColor": color, "startColor2": "#ffffff", "gravityModifier": 1.0,
                            "bursts": [{"time": 0, "count": 24}], "maxParticles": 32,
                            "shape": "Sphere", "shapeRadius": round(max(0.05, height / 4), 3)}]}


def prop_doc(name, hp, mass, frags, fx_color, material, out):
    """Writes the prop's meshes and returns its template."""
    out.json(f"meshes/Props/{name}.json", {"parts": [mesh_part(f) for f in frags]})
    mat = f"Props/{material}"
    total_volume = sum(volume(f) for f in frags)
    # Furniture keeps one box per piece (a throw passes under a table); a small object is one box,
    # so a blast, which hits a prop once per collider, treats it once.
    if name in OPEN_FURNITURE:
        colliders = [{"type": "BoxCollider", "center": r3(f["pos"]), "size": r3(extent(f))} for f in frags]
    else:
        lo, hi = bounds(frags)
        colliders = [{"type": "BoxCollider", "center": r3([(lo[k] + hi[k]) / 2 for k in range(3)]),
                      "size": r3([hi[k] - lo[k] for k in range(3)])}]
    children = []
    for i, f in enumerate(frags, 1):
        piece = f"{name}_Shard{i}"
        out.json(f"meshes/Props/{piece}.json", {"parts": [mesh_part(f, True)]})
        piece_mass = max(0.05, round(mass * volume(f) / total_volume, 3))
        renderer = {"type": "MeshRenderer", "mesh": f"Props/{piece}", "materials": [mat]}
        shard = {"name": piece, "active": False, "position": r3(f["pos"])}
        if "rot" in f:
            shard["rotation"] = f["rot"]
        shard["components"] = [dict(renderer)]
        shard["children"] = [{
            "name": f"{piece}_Loose", "active": False, "layer": "Piece",
            "components": [{"type": "RigidBody", "mass": piece_mass, "angularDrag": 0.2,
                            "collisionDetectionMode": "ContinuousDynamic"},
                           {"type": "BoxCollider", "size": r3(local_extent(f)), "friction": 0.7},
                           dict(renderer)]}]
        children.append(shard)
    children.append(break_fx(fx_color, prop_height(frags)))
    breakable = {"type": "Breakable", "hitpoints": hp, "important": False}
    if name in SUPER_BOMBS:
        breakable = {"type": "SuperBomb", "hitpoints": hp, "important": False, **SUPER_BOMBS[name]}
        children.append({"template": "Effects/KegBlast", "name": "BlastFX",
                         "position": [0, round(prop_height(frags) / 2, 3), 0]})
    return {
        "name": name, "layer": "Breakable",
        "components": [breakable, {"type": "RigidBody", "mass": mass, "isKinematic": True}]
                      + colliders + [{"type": "MeshRenderer", "mesh": f"Props/{name}", "materials": [mat]}],
        "children": children}


def write_props(out):
    for material, smoothness in MATERIALS.items():
        out.json(f"materials/Props/{material}.json",
                 {"shader": "Lit", "properties": {"_BaseColor": "#ffffff", "_Smoothness": smoothness}})
    for name, (hp, mass, frags, fx, material) in PROPS.items():
        assert 4 <= len(frags) <= 10, (name, len(frags))
        doc = prop_doc(name, hp, mass, frags, fx, material, out)
        out.json(f"templates/Props/{name}.json", doc)
        if name in HOLDERS:
            doc["components"][0]["important"] = True
            out.json(f"templates/Props/{name}Important.json", doc)


def surface(prop):
    """Height of the prop's top."""
    return prop_height(PROPS[prop][2])

