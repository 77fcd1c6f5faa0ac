"""The throwables' models, part one: the colours of the tiers and the first kinds of the catalogue.
Each kind is a function of the tier (0, 1, 2) returning its mesh parts; each faces +z with y up (see
make_projectiles.py)."""
import math

from common import box, capsule, cone, cyl, rbox, shade, sphere, torus


SILVER = "#d9dee6"
CHROME = "#eef2f7"
STEEL = "#8a9099"
DARK_STEEL = "#4a4d55"
GOLD = "#ffcf40"
GOLD_DARK = "#c9962a"
RUBY = "#e0245e"
SAPPHIRE = "#2f7fe0"
EMERALD = "#2fd07a"
BLACK = "#1e1f24"
WHITE = "#f4f1ea"
WOOD = "#9b6b43"
WOOD_DARK = "#6a4428"


def T(t, *choices):
    """The choice for tier `t` (the last one serves higher tiers)."""
    return choices[min(t, len(choices) - 1)]


def glow(p):
    """A part drawn unlit (a flame, a screen, a gem's shine)."""
    p["glow"] = True
    return p


# ---------------------------------------------------------------------------------------------------
# The kinds. Each model faces +z (its front leads the flight) with y up, centred near the origin.

def nokia(t):
    body = T(t, "#2e4a6b", "#3a3f47", "#d4a537")
    keys = T(t, "#c9ccd1", SILVER, BLACK)
    out = [rbox((0.07, 0.16, 0.03), (0, 0, 0), body, 0.01),
           box((0.05, 0.05, 0.005), (0, 0.035, 0.016), T(t, "#9fd6a0", "#8fe0ff", "#b8ffcf")),
           box((0.05, 0.05, 0.005), (0, -0.035, 0.016), keys)]
    if t >= 1:
        out.append(box((0.058, 0.058, 0.003), (0, 0.035, 0.0145), CHROME if t == 1 else GOLD_DARK))
        out.append(cyl(0.006, 0.03, (0.024, 0.092, 0), T(t, BLACK, CHROME, RUBY), 8))
    if t >= 2:
        out.append(box((0.072, 0.006, 0.032), (0, 0.066, 0), BLACK))
    return out


def anvil(t):
    c = T(t, "#4a4d55", "#5b6f86", GOLD)
    d = T(t, "#3b3d44", "#3a4a5c", GOLD_DARK)
    out = [box((0.3, 0.08, 0.14), (0, 0.06, 0), c),
           cone(0.05, 0.12, (0.2, 0.07, 0), c, rot=(0, 0, -90)),
           box((0.1, 0.08, 0.1), (0, -0.02, 0), d),
           box((0.22, 0.04, 0.16), (0, -0.08, 0), d)]
    if t >= 1:
        out.append(box((0.31, 0.012, 0.145), (0, 0.102, 0), CHROME if t == 1 else WHITE))
    if t >= 2:
        out.append(sphere(0.018, (0, -0.02, 0.052), RUBY))
    return out


def ball(t):
    c = T(t, "#e8463a", "#2f6fe0", GOLD)
    out = [sphere(0.11, (0, 0, 0), c, segments=16, rings=10),
           torus(0.108, 0.008, (0, 0, 0), T(t, WHITE, WHITE, BLACK))]
    if t >= 1:
        out.append(torus(0.108, 0.006, (0, 0, 0), T(t, WHITE, SILVER, BLACK), rot=(90, 0, 0)))
    if t >= 2:
        out.append(torus(0.108, 0.006, (0, 0, 0), BLACK, rot=(0, 0, 90)))
    return out


def barrel(t):
    wood = T(t, "#9b6b43", "#7a3f22", "#3b2416")
    hoop = T(t, "#3b3d44", "#c9a441", GOLD)
    out = [cyl(0.125, 0.1, (0, -0.12, 0), shade(wood, 0.9), 16),
           cyl(0.14, 0.14, (0, 0, 0), wood, 16),
           cyl(0.125, 0.1, (0, 0.12, 0), shade(wood, 0.9), 16),
           torus(0.128, 0.01, (0, -0.15, 0), hoop), torus(0.142, 0.01, (0, -0.06, 0), hoop),
           torus(0.142, 0.01, (0, 0.06, 0), hoop), torus(0.128, 0.01, (0, 0.15, 0), hoop)]
    if t >= 1:
        out.append(cyl(0.02, 0.02, (0, 0, 0.14), hoop, 10, rot=(90, 0, 0)))
    if t >= 2:
        out.append(cyl(0.06, 0.005, (0, 0.172, 0), GOLD, 14))
    return out


def bomb(t):
    c = T(t, "#23252b", "#2b3b5c", "#1a1a1a")
    out = [sphere(0.13, (0, 0, 0), c, segments=16, rings=10),
           cyl(0.04, 0.05, (0, 0.14, 0), T(t, "#6b6e75", CHROME, GOLD)),
           cyl(0.008, 0.07, (0, 0.19, 0), "#d9b45c")]
    if t >= 1:
        out.append(torus(0.13, 0.008, (0, 0, 0), T(t, SILVER, SILVER, GOLD)))
    if t >= 2:
        out.append(glow(sphere(0.014, (0, 0.228, 0), "#ffd24a")))
    return out


def boot(t):
    leather = T(t, "#7a4b2a", "#1f1f22", "#a8322c")
    sole = T(t, "#3a2a20", "#111111", "#2a1a10")
    out = [box((0.1, 0.03, 0.26), (0, -0.12, 0.02), sole),
           rbox((0.1, 0.08, 0.2), (0, -0.065, 0.04), leather, 0.03),
           rbox((0.1, 0.2, 0.11), (0, 0.05, -0.05), leather, 0.02),
           box((0.08, 0.04, 0.06), (0, -0.14, -0.07), shade(sole, 0.8)),
           box((0.104, 0.02, 0.112), (0, 0.15, -0.05), shade(leather, 0.75))]
    if t >= 1:
        out.append(box((0.03, 0.02, 0.006), (0, 0.0, 0.006), T(t, SILVER, SILVER, GOLD)))
    if t >= 2:
        out.append(torus(0.025, 0.005, (0, -0.13, -0.115), GOLD, rot=(0, 0, 90)))
        out.append(box((0.104, 0.006, 0.112), (0, 0.1, -0.05), GOLD))
    return out


def brick(t):
    c = T(t, "#b5533c", "#2f5f9f", GOLD)
    out = [box((0.22, 0.07, 0.11), (0, 0, 0), c)]
    if t == 0:
        out += [box((0.05, 0.012, 0.06), (-0.06, 0.036, 0), shade(c, 0.7)),
                box((0.05, 0.012, 0.06), (0.06, 0.036, 0), shade(c, 0.7))]
    if t == 1:
        out += [box((0.224, 0.008, 0.114), (0, 0.0, 0), WHITE),
                box((0.008, 0.074, 0.114), (0, 0, 0), WHITE)]
    if t >= 2:
        out += [box((0.2, 0.008, 0.09), (0, 0.038, 0), shade(GOLD, 1.2)),
                box((0.06, 0.003, 0.03), (0, 0.043, 0), GOLD_DARK)]
    return out


def c4(t):
    putty = T(t, "#d9cfa8", "#9aa39a", "#e8e2c8")
    out = [box((0.22, 0.06, 0.12), (0, 0, 0), putty),
           box((0.08, 0.025, 0.06), (0, 0.042, 0), T(t, BLACK, BLACK, GOLD_DARK)),
           box((0.05, 0.004, 0.02), (0, 0.056, -0.01), "#e8463a"),
           box((0.01, 0.01, 0.01), (0.03, 0.058, 0.018), "#3fd46b"),
           cyl(0.004, 0.12, (-0.07, 0.035, 0.03), "#e8463a", 6, rot=(0, 0, 90)),
           cyl(0.004, 0.12, (-0.07, 0.035, -0.03), "#3f6fb0", 6, rot=(0, 0, 90))]
    if t >= 1:
        out += [box((0.012, 0.064, 0.124), (-0.07, 0, 0), T(t, SILVER, SILVER, GOLD)),
                box((0.012, 0.064, 0.124), (0.07, 0, 0), T(t, SILVER, SILVER, GOLD))]
    if t >= 2:
        out.append(glow(box((0.03, 0.006, 0.012), (0, 0.057, 0.012), "#ff4030")))
    return out


def clock(t):
    body = T(t, "#d8463a", CHROME, GOLD)
    out = [cyl(0.08, 0.05, (0, 0, 0), body, 18, rot=(90, 0, 0)),
           cyl(0.068, 0.006, (0, 0, 0.026), WHITE, 18, rot=(90, 0, 0)),
           box((0.006, 0.05, 0.004), (0, 0.02, 0.03), BLACK),
           box((0.04, 0.006, 0.004), (0.016, 0, 0.03), BLACK),
           sphere(0.035, (-0.05, 0.075, 0), T(t, SILVER, body, GOLD), scale=(1, 0.7, 1)),
           sphere(0.035, (0.05, 0.075, 0), T(t, SILVER, body, GOLD), scale=(1, 0.7, 1)),
           cyl(0.006, 0.05, (-0.05, -0.08, 0), BLACK, 6), cyl(0.006, 0.05, (0.05, -0.08, 0), BLACK, 6)]
    if t >= 1:
        out.append(torus(0.07, 0.006, (0, 0, 0.027), T(t, SILVER, BLACK, GOLD_DARK), rot=(90, 0, 0)))
    if t >= 2:
        out.append(sphere(0.01, (0, 0.055, 0.029), RUBY))
    return out


def crt(t):
    case = T(t, "#d9d2bf", "#26282e", WHITE)
    out = [rbox((0.34, 0.3, 0.22), (0, 0.02, 0.04), case, 0.02),
           box((0.24, 0.22, 0.14), (0, 0.02, -0.13), shade(case, 0.9)),
           box((0.26, 0.2, 0.01), (0, 0.04, 0.152), "#2c3a34"),
           box((0.2, 0.03, 0.2), (0, -0.14, 0), shade(case, 0.8)),
           cyl(0.008, 0.006, (0.13, -0.09, 0.153), T(t, "#3fd46b", "#3fd46b", RUBY), 8, rot=(90, 0, 0))]
    if t >= 1:
        out.append(box((0.28, 0.22, 0.006), (0, 0.04, 0.149), T(t, SILVER, SILVER, GOLD)))
    if t >= 2:
        out.append(glow(box((0.24, 0.18, 0.004), (0, 0.04, 0.158), "#5fe0a0")))
    return out


def dynamite(t):
    stick = T(t, "#c0392b", "#8e2a8e", "#b01c1c")
    tape = T(t, "#2b2b2b", SILVER, GOLD)
    out = [cyl(0.025, 0.2, (-0.052, 0, 0), stick), cyl(0.025, 0.2, (0, 0, 0), shade(stick, 1.1)),
           cyl(0.025, 0.2, (0.052, 0, 0), stick),
           box((0.16, 0.03, 0.058), (0, 0.04, 0), tape), box((0.16, 0.03, 0.058), (0, -0.05, 0), tape),
           cyl(0.004, 0.08, (0, 0.14, 0), "#e8d9a0", 6)]
    if t >= 1:
        out.append(box((0.06, 0.02, 0.004), (0, -0.005, 0.026), WHITE))
    if t >= 2:
        out.append(glow(sphere(0.012, (0, 0.182, 0), "#ffb030")))
    return out


def fireworks(t):
    tube = T(t, "#d8322c", "#2f5fd0", "#1d1d28")
    stripe = T(t, "#f3d23a", WHITE, GOLD)
    out = [cyl(0.035, 0.22, (0, 0.03, 0), tube, 14),
           cone(0.04, 0.08, (0, 0.18, 0), T(t, "#f3d23a", "#e8463a", GOLD), 14),
           torus(0.035, 0.006, (0, 0.06, 0), stripe), torus(0.035, 0.006, (0, -0.03, 0), stripe),
           cyl(0.006, 0.22, (0.04, -0.15, 0), WOOD, 6),
           cyl(0.003, 0.04, (0, -0.1, 0), "#e8d9a0", 6)]
    if t >= 1:
        out.append(cyl(0.045, 0.012, (0, 0.135, 0), SILVER if t == 1 else GOLD, 14))
    if t >= 2:
        out.append(torus(0.035, 0.006, (0, 0.0, 0), RUBY))
    return out


def grenade(t):
    c = T(t, "#4b5a2a", "#2a3240", GOLD)
    out = [sphere(0.065, (0, 0, 0), c, scale=(1, 1.25, 1), segments=14, rings=10),
           cyl(0.025, 0.03, (0, 0.09, 0), T(t, "#6b6e75", CHROME, GOLD_DARK)),
           box((0.015, 0.1, 0.02), (0.03, 0.06, 0), T(t, "#8a8d93", SILVER, GOLD_DARK), rot=(0, 0, -12)),
           torus(0.018, 0.003, (-0.03, 0.1, 0), "#c9ccd1", rot=(90, 0, 0))]
    if t >= 1:
        out += [torus(0.066, 0.004, (0, 0.02, 0), shade(c, 0.7)), torus(0.066, 0.004, (0, -0.03, 0), shade(c, 0.7))]
    if t >= 2:
        out.append(sphere(0.01, (0, 0, 0.065), RUBY))
    return out


def hammer(t):
    head = T(t, "#6b6e75", CHROME, GOLD)
    grip = T(t, WOOD, "#222222", BLACK)
    out = [cyl(0.015, 0.28, (0, -0.03, 0), T(t, WOOD, "#c0392b", WOOD_DARK), 10),
           box((0.12, 0.035, 0.035), (0.0, 0.125, 0), head),
           box((0.05, 0.03, 0.03), (-0.075, 0.14, 0), head, rot=(0, 0, 25)),
           cyl(0.022, 0.03, (0.065, 0.125, 0), shade(head, 0.9), 12, rot=(0, 0, 90)),
           cyl(0.018, 0.1, (0, -0.12, 0), grip, 10)]
    if t >= 2:
        out.append(torus(0.019, 0.004, (0, -0.065, 0), GOLD))
    return out


def iron(t):
    body = T(t, "#3fa7b5", "#2a2c33", "#1e1f24")
    plate = T(t, SILVER, CHROME, GOLD_DARK)
    out = [box((0.12, 0.02, 0.16), (0, -0.06, -0.02), plate),
           cyl(0.06, 0.02, (0, -0.06, 0.06), plate, 3, rot=(0, 90, 0)),
           rbox((0.11, 0.06, 0.18), (0, -0.02, -0.01), body, 0.025),
           box((0.03, 0.03, 0.12), (0, 0.06, -0.02), T(t, WHITE, BLACK, BLACK)),
           box((0.03, 0.05, 0.025), (0, 0.025, 0.035), T(t, WHITE, BLACK, BLACK)),
           box((0.03, 0.05, 0.025), (0, 0.025, -0.075), T(t, WHITE, BLACK, BLACK))]
    if t >= 1:
        out.append(cyl(0.012, 0.01, (0.056, -0.02, 0.02), T(t, RUBY, RUBY, EMERALD), 10, rot=(0, 0, 90)))
    if t >= 2:
        out.append(box((0.112, 0.006, 0.182), (0, 0.005, -0.01), GOLD))
    return out


def ketchup(t):
    bottle = T(t, "#d0241c", "#e8b92a", "#8a0f14")
    cap = T(t, WHITE, "#d0241c", GOLD)
    out = [cyl(0.042, 0.14, (0, -0.02, 0), bottle, 14),
           sphere(0.042, (0, 0.05, 0), bottle, scale=(1, 0.6, 1)),
           cyl(0.02, 0.03, (0, 0.085, 0), cap, 12), cone(0.012, 0.03, (0, 0.112, 0), cap, 10),
           box((0.05, 0.06, 0.012), (0, -0.02, 0.038), T(t, WHITE, WHITE, GOLD))]
    if t >= 1:
        out.append(box((0.03, 0.012, 0.004), (0, -0.01, 0.045), T(t, "#3f8f3a", "#d0241c", "#8a0f14")))
    if t >= 2:
        out.append(torus(0.042, 0.005, (0, -0.09, 0), GOLD))
    return out


def old_phone(t):
    body = T(t, "#1e1f24", "#b8232b", WHITE)
    trim = T(t, WHITE, SILVER, GOLD)
    out = [rbox((0.2, 0.07, 0.18), (0, -0.04, 0), body, 0.025),
           box((0.16, 0.04, 0.1), (0, 0.01, 0.02), body, rot=(-18, 0, 0)),
           cyl(0.045, 0.01, (0, 0.02, 0.07), trim, 16, rot=(70, 0, 0)),
           cyl(0.012, 0.012, (0, 0.024, 0.074), body, 10, rot=(70, 0, 0)),
           capsule(0.02, 0.22, (0, 0.06, -0.03), body, rot=(0, 0, 90)),
           box((0.05, 0.035, 0.05), (-0.09, 0.05, -0.03), body), box((0.05, 0.035, 0.05), (0.09, 0.05, -0.03), body)]
    if t >= 1:
        out.append(box((0.2, 0.008, 0.18), (0, -0.072, 0), trim))
    if t >= 2:
        out += [cyl(0.012, 0.03, (-0.05, 0.045, -0.03), GOLD, 10), cyl(0.012, 0.03, (0.05, 0.045, -0.03), GOLD, 10)]
    return out


def piggybank(t):
    pink = T(t, "#f2a0b4", "#8fb8e8", GOLD)
    dark = shade(pink, 0.8)
    out = [sphere(0.1, (0, 0, 0), pink, scale=(1, 0.85, 1.25), segments=16, rings=10),
           cyl(0.035, 0.03, (0, -0.005, 0.125), dark, 14, rot=(90, 0, 0)),
           cone(0.025, 0.04, (-0.045, 0.085, 0.06), dark, 8), cone(0.025, 0.04, (0.045, 0.085, 0.06), dark, 8),
           cyl(0.022, 0.05, (-0.05, -0.08, 0.06), dark, 8), cyl(0.022, 0.05, (0.05, -0.08, 0.06), dark, 8),
           cyl(0.022, 0.05, (-0.05, -0.08, -0.06), dark, 8), cyl(0.022, 0.05, (0.05, -0.08, -0.06), dark, 8),
           box((0.05, 0.006, 0.01), (0, 0.085, -0.01), BLACK),
           sphere(0.01, (-0.035, 0.04, 0.11), BLACK), sphere(0.01, (0.035, 0.04, 0.11), BLACK)]
    if t >= 1:
        out += [sphere(0.018, (0.09, 0.02, 0.02), WHITE), sphere(0.018, (-0.09, 0.02, -0.03), WHITE)]
    if t >= 2:
        out.append(torus(0.02, 0.006, (0, 0.03, -0.13), RUBY, rot=(90, 0, 0)))
    return out


def plunger(t):
    cup = T(t, "#c0241c", "#1e1f24", GOLD)
    out = [sphere(0.075, (0, -0.12, 0), cup, scale=(1, 0.7, 1)),
           cyl(0.078, 0.02, (0, -0.16, 0), shade(cup, 0.8), 16),
           cyl(0.014, 0.3, (0, 0.06, 0), T(t, WOOD, "#c9a441", WOOD_DARK), 10),
           sphere(0.02, (0, 0.215, 0), T(t, WOOD_DARK, BLACK, GOLD))]
    if t >= 1:
        out.append(torus(0.016, 0.004, (0, 0.18, 0), T(t, SILVER, SILVER, GOLD)))
    if t >= 2:
        out.append(torus(0.06, 0.006, (0, -0.095, 0), BLACK))
    return out


def pot(t):
    c = T(t, "#c0392b", "#c77b45", GOLD)
    out = [cyl(0.12, 0.12, (0, -0.02, 0), c, 18),
           cyl(0.124, 0.015, (0, 0.045, 0), shade(c, 0.85), 18),
           cyl(0.03, 0.02, (0, 0.06, 0), T(t, BLACK, "#7a4a22", GOLD_DARK), 10),
           box((0.05, 0.02, 0.03), (-0.145, 0.02, 0), T(t, BLACK, "#7a4a22", GOLD_DARK)),
           box((0.05, 0.02, 0.03), (0.145, 0.02, 0), T(t, BLACK, "#7a4a22", GOLD_DARK)),
           cyl(0.1, 0.004, (0, -0.079, 0), shade(c, 0.6), 18)]
    if t >= 1:
        out.append(torus(0.121, 0.005, (0, 0.0, 0), T(t, WHITE, CHROME, BLACK)))
    if t >= 2:
        out.append(sphere(0.012, (0, 0.075, 0), RUBY))
    return out


def present(t):
    paper = T(t, "#2f6fc0", "#7a3fa8", "#1a1a22")
    ribbon = T(t, "#e8463a", SILVER, GOLD)
    out = [box((0.2, 0.18, 0.2), (0, 0, 0), paper),
           box((0.204, 0.184, 0.03), (0, 0, 0), ribbon), box((0.03, 0.184, 0.204), (0, 0, 0), ribbon),
           torus(0.03, 0.008, (-0.03, 0.105, 0), ribbon, rot=(90, 30, 0)),
           torus(0.03, 0.008, (0.03, 0.105, 0), ribbon, rot=(90, -30, 0))]
    if t >= 1:
        out.append(box((0.06, 0.004, 0.04), (0.05, 0.092, 0.06), WHITE))
    if t >= 2:
        out.append(glow(sphere(0.012, (0, 0.11, 0), "#fff2a0")))
    return out


def pumpkin(t):
    c = T(t, "#e8762a", "#e8762a", GOLD)
    out = [sphere(0.15, (0, 0, 0), c, scale=(1, 0.72, 1), segments=16, rings=10)]
    for yaw in (0, 60, 120):
        p = sphere(0.148, (0, 0, 0), shade(c, 0.88), scale=(1, 0.7, 0.62))
        p["rot"] = [0, yaw, 0]
        out.append(p)
    out.append(cyl(0.015, 0.05, (0, 0.12, 0), T(t, "#4a6b2a", "#4a6b2a", GOLD_DARK), 8, rot=(0, 0, 12)))
    if t >= 1:
        face = "#ffd75a" if t == 1 else BLACK
        out += [box((0.03, 0.03, 0.01), (-0.045, 0.03, 0.142), face, rot=(0, 0, 45)),
                box((0.03, 0.03, 0.01), (0.045, 0.03, 0.142), face, rot=(0, 0, 45)),
                box((0.08, 0.022, 0.01), (0, -0.035, 0.14), face)]
        if t == 1:
            for p in out[-3:]:
                glow(p)
    if t >= 2:
        out.append(glow(sphere(0.012, (0, 0.15, 0), "#fff2a0")))
    return out


def shield(t):
    face = T(t, "#8b5a33", "#2a4f9a", GOLD)
    rim = T(t, "#4a4d55", SILVER, GOLD_DARK)
    out = [cyl(0.2, 0.03, (0, 0, 0), face, 20, rot=(90, 0, 0)),
           torus(0.2, 0.014, (0, 0, 0), rim, rot=(90, 0, 0), segments=24),
           sphere(0.045, (0, 0, 0.012), rim, scale=(1, 1, 0.6)),
           box((0.03, 0.1, 0.02), (0, 0, -0.025), shade(face, 0.6))]
    if t == 0:
        out += [box((0.01, 0.39, 0.032), (-0.07, 0, 0), shade(face, 0.8)),
                box((0.01, 0.39, 0.032), (0.07, 0, 0), shade(face, 0.8))]
    if t >= 1:
        cross = T(t, WHITE, WHITE, RUBY)
        out += [box((0.05, 0.34, 0.034), (0, 0, 0.002), cross), box((0.34, 0.05, 0.034), (0, 0, 0.002), cross)]
    return out


def sink(t):
    bowl = T(t, WHITE, "#2a2c33", "#f7f4ee")
    tap = T(t, CHROME, GOLD, GOLD)
    out = [rbox((0.42, 0.14, 0.32), (0, -0.03, 0), bowl, 0.04),
           box((0.34, 0.02, 0.22), (0, 0.035, 0.02), shade(bowl, 0.82)),
           cyl(0.02, 0.02, (0, 0.04, 0.03), DARK_STEEL, 10),
           cyl(0.015, 0.12, (0, 0.08, -0.12), tap, 10),
           cyl(0.012, 0.08, (0, 0.135, -0.09), tap, 10, rot=(90, 0, 0)),
           cyl(0.018, 0.03, (-0.06, 0.055, -0.12), T(t, "#3f6fb0", WHITE, RUBY), 10),
           cyl(0.018, 0.03, (0.06, 0.055, -0.12), T(t, "#e8463a", WHITE, SAPPHIRE), 10)]
    if t >= 1:
        out.append(box((0.424, 0.01, 0.324), (0, 0.038, 0), T(t, WHITE, GOLD, GOLD)))
    return out


def spade(t):
    blade = T(t, "#6b6e75", CHROME, GOLD)
    out = [box((0.17, 0.2, 0.018), (0, -0.16, 0), blade, rot=(8, 0, 0)),
           box((0.12, 0.04, 0.03), (0, -0.05, 0.008), shade(blade, 0.85)),
           cyl(0.016, 0.3, (0, 0.11, 0), T(t, WOOD, "#2a2a2a", WOOD_DARK), 10),
           box((0.1, 0.022, 0.022), (0, 0.29, 0), T(t, BLACK, "#c0392b", GOLD)),
           box((0.02, 0.05, 0.02), (-0.04, 0.265, 0), T(t, BLACK, "#c0392b", GOLD)),
           box((0.02, 0.05, 0.02), (0.04, 0.265, 0), T(t, BLACK, "#c0392b", GOLD))]
    if t >= 2:
        out.append(torus(0.018, 0.004, (0, 0.0, 0), GOLD))
    return out


def stone(t):
    c = T(t, "#8a8d93", "#5d6b5a", "#7b3fb8")
    out = [sphere(0.12, (0, 0, 0), c, scale=(1.1, 0.8, 0.95), segments=7, rings=5),
           sphere(0.06, (0.06, 0.04, 0.03), shade(c, 0.9), segments=6, rings=4),
           sphere(0.05, (-0.07, -0.02, -0.04), shade(c, 1.1), segments=6, rings=4)]
    if t == 1:
        out += [sphere(0.05, (0.0, 0.075, -0.02), "#4f8f3a", scale=(1.3, 0.4, 1.2), segments=8, rings=4),
                glow(box((0.06, 0.008, 0.005), (0, 0.0, 0.113), "#7fe0ff"))]
    if t >= 2:
        out += [cone(0.03, 0.09, (0.03, 0.09, 0.0), "#b67fff", 6), cone(0.025, 0.07, (-0.04, 0.08, 0.02), "#b67fff", 6),
                torus(0.122, 0.008, (0, 0, 0), GOLD, rot=(0, 0, 0))]
    return out


def tire(t):
    rubber = T(t, "#202024", "#202024", "#151515")
    hub = T(t, STEEL, CHROME, GOLD)
    out = [torus(0.16, 0.065, (0, 0, 0), rubber, rot=(0, 0, 90), segments=22, sides=10),
           cyl(0.1, 0.09, (0, 0, 0), hub, 16, rot=(0, 0, 90)),
           cyl(0.03, 0.1, (0, 0, 0), shade(hub, 0.7), 10, rot=(0, 0, 90))]
    for a in (0, 72, 144, 216, 288):
        r = math.radians(a)
        out.append(box((0.1, 0.03, 0.012), (0.048, 0.06 * math.sin(r), 0.06 * math.cos(r)), shade(hub, 0.8),
                       rot=(a, 0, 0)))
    if t >= 1:
        out.append(torus(0.16, 0.012, (0.06, 0, 0), T(t, WHITE, WHITE, GOLD), rot=(0, 0, 90)))
    return out


def toaster(t):
    c = T(t, "#e06a4f", CHROME, "#1e1f24")
    out = [rbox((0.24, 0.17, 0.14), (0, 0, 0), c, 0.03),
           box((0.18, 0.01, 0.025), (0, 0.083, -0.03), BLACK), box((0.18, 0.01, 0.025), (0, 0.083, 0.03), BLACK),
           box((0.14, 0.06, 0.015), (0, 0.1, -0.03), "#d9a55a"), box((0.14, 0.06, 0.015), (0, 0.1, 0.03), "#d9a55a"),
           box((0.02, 0.02, 0.04), (0.13, 0.02, 0), BLACK),
           box((0.2, 0.02, 0.12), (0, -0.09, 0), T(t, "#f1e6d2", BLACK, BLACK))]
    if t >= 1:
        out.append(box((0.244, 0.015, 0.144), (0, 0.01, 0), T(t, WHITE, SAPPHIRE, GOLD)))
    if t >= 2:
        out.append(glow(box((0.01, 0.01, 0.004), (-0.08, -0.05, 0.071), "#ff4030")))
    return out


def torch(t):
    handle = T(t, WOOD, "#5a3a22", BLACK)
    out = [cyl(0.022, 0.28, (0, -0.06, 0), handle, 10),
           cyl(0.03, 0.05, (0, 0.07, 0), T(t, "#c9b28a", SILVER, GOLD), 10),
           cyl(0.026, 0.02, (0, -0.1, 0), T(t, "#c9b28a", SILVER, GOLD), 10),
           glow(cone(0.045, 0.12, (0, 0.15, 0), T(t, "#ff7a1a", "#3fa0ff", "#ff4fd8"), 10)),
           glow(cone(0.028, 0.08, (0, 0.14, 0), T(t, "#ffd24a", "#c8f0ff", "#fff2a0"), 10))]
    if t >= 2:
        out.append(torus(0.03, 0.006, (0, 0.035, 0), RUBY))
    return out


def utensil(t):
    blade = T(t, SILVER, CHROME, GOLD)
    out = [box((0.2, 0.12, 0.01), (0.03, 0.02, 0), blade),
           box((0.2, 0.015, 0.012), (0.03, -0.035, 0), shade(blade, 1.15)),
           cyl(0.012, 0.012, (0.1, 0.055, 0), BLACK, 10, rot=(90, 0, 0)),
           box((0.12, 0.03, 0.022), (-0.13, 0.04, 0), T(t, WOOD_DARK, BLACK, BLACK)),
           cyl(0.005, 0.024, (-0.15, 0.04, 0), SILVER, 6, rot=(90, 0, 0)),
           cyl(0.005, 0.024, (-0.11, 0.04, 0), SILVER, 6, rot=(90, 0, 0))]
    if t >= 2:
        out.append(box((0.012, 0.034, 0.024), (-0.065, 0.04, 0), RUBY))
    return out


def watermelon(t):
    rind = T(t, "#3f8f3a", "#2d6b4a", "#157a46")
    out = [sphere(0.16, (0, 0, 0), rind, scale=(1, 0.85, 1.25), segments=18, rings=12),
           torus(0.135, 0.01, (0, 0, 0), shade(rind, 0.7), rot=(90, 0, 0))]
    out[-1]["scale"] = [1, 1.25, 0.85]
    for yaw in (0, 60, 120):
        s = torus(0.15, 0.008, (0, 0, 0), shade(rind, 0.65), rot=(0, yaw, 90))
        out.append(s)
    if t >= 2:
        out.append(cyl(0.012, 0.03, (0, 0, 0.2), GOLD_DARK, 8, rot=(90, 0, 0)))
        out.append(torus(0.15, 0.009, (0, 0, 0), GOLD, rot=(0, 90, 90)))
    return out


def wrench(t):
    c = T(t, "#8a9099", CHROME, GOLD)
    out = [box((0.03, 0.22, 0.012), (0, 0, 0), c),
           cyl(0.035, 0.014, (0, 0.13, 0), c, 14, rot=(90, 0, 0)),
           box((0.03, 0.04, 0.016), (0, 0.155, 0), T(t, "#2a2a2a", "#2a2a2a", BLACK)),
           cyl(0.03, 0.014, (0, -0.125, 0), c, 14, rot=(90, 0, 0)),
           cyl(0.015, 0.016, (0, -0.125, 0), T(t, "#2a2a2a", "#2a2a2a", BLACK), 6, rot=(90, 0, 0))]
    if t >= 1:
        out.append(box((0.022, 0.12, 0.016), (0, 0, 0), T(t, "#c0392b", "#c0392b", BLACK)))
    return out
