#!/usr/bin/env python3
"""Writes the catalogue of throwable objects: every kind in tiers 0, 1 and 2, the shop's display
object ("skin") of each, their meshes and materials, the explosive kinds' blasts, and the catalogue
itself (templates/ProjectileManager.json).

Each kind is a function of the tier returning its mesh parts. The basic tier shows the thing in its
everyday colours; the first upgrade is a deluxe version (another colourway, chrome or brass trim,
more shine); the second a trophy version (gold, gems, a faint glow). Upgrades are also larger and
heavier, so they hit harder; explosive kinds also blast wider and harder. Each kind sounds like what
it is made of when it lands (its impact sound) and like its weight when thrown.
"""
import math

from common import Output, box, bounds, capsule, cone, cyl, mesh_part, r3, rbox, shade, sphere, torus

OWNS = ["templates/Projectiles/", "meshes/Projectiles/", "materials/Projectiles/", "templates/Effects/",
        "templates/ProjectileManager.json"]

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


def dumbbell(t):
    plate = T(t, "#2a2a2e", "#c0392b", GOLD)
    bar = T(t, STEEL, CHROME, GOLD_DARK)
    out = [cyl(0.015, 0.34, (0, 0, 0), bar, 10, rot=(0, 0, 90)),
           cyl(0.075, 0.035, (-0.11, 0, 0), plate, 16, rot=(0, 0, 90)),
           cyl(0.065, 0.03, (-0.145, 0, 0), shade(plate, 0.85), 16, rot=(0, 0, 90)),
           cyl(0.075, 0.035, (0.11, 0, 0), plate, 16, rot=(0, 0, 90)),
           cyl(0.065, 0.03, (0.145, 0, 0), shade(plate, 0.85), 16, rot=(0, 0, 90)),
           cyl(0.02, 0.12, (0, 0, 0), T(t, BLACK, BLACK, BLACK), 10, rot=(0, 0, 90))]
    if t >= 1:
        out += [cyl(0.025, 0.012, (-0.17, 0, 0), bar, 10, rot=(0, 0, 90)),
                cyl(0.025, 0.012, (0.17, 0, 0), bar, 10, rot=(0, 0, 90))]
    return out


def cake(t):
    sponge = T(t, "#5a3420", "#f2a0b4", WHITE)
    icing = T(t, WHITE, WHITE, GOLD)
    out = [cyl(0.13, 0.08, (0, -0.05, 0), sponge, 18),
           torus(0.128, 0.012, (0, -0.01, 0), icing, segments=22),
           cyl(0.09, 0.07, (0, 0.03, 0), sponge, 16),
           torus(0.088, 0.011, (0, 0.065, 0), icing),
           sphere(0.018, (0, 0.085, 0), "#c0141c")]
    for x in (-0.05, 0.05):
        out.append(cyl(0.005, 0.04, (x, 0.085, 0.02), T(t, "#4f9fe0", "#f3d23a", GOLD), 6))
        out.append(glow(sphere(0.007, (x, 0.11, 0.02), "#ffd24a")))
    if t >= 1:
        out.append(cyl(0.132, 0.006, (0, -0.09, 0), T(t, WHITE, SILVER, GOLD_DARK), 18))
    if t >= 2:
        out += [sphere(0.012, (0.07, 0.07, 0.03), RUBY), sphere(0.012, (-0.07, 0.07, -0.03), SAPPHIRE)]
    return out


def fire_extinguisher(t):
    c = T(t, "#c8201c", "#e8e2d0", "#1e1f24")
    out = [cyl(0.06, 0.28, (0, -0.02, 0), c, 16),
           sphere(0.06, (0, 0.12, 0), c, scale=(1, 0.5, 1)),
           cyl(0.02, 0.04, (0, 0.15, 0), BLACK, 10),
           box((0.1, 0.015, 0.025), (0.03, 0.18, 0), T(t, BLACK, CHROME, BLACK), rot=(0, 0, 10)),
           cyl(0.008, 0.16, (0.07, 0.07, 0), BLACK, 6, rot=(0, 0, 20)),
           cone(0.016, 0.04, (0.1, 0.0, 0), BLACK, 8, rot=(180, 0, 0)),
           box((0.07, 0.08, 0.004), (0, -0.02, 0.06), T(t, WHITE, "#c8201c", GOLD))]
    if t >= 1:
        out.append(torus(0.06, 0.006, (0, -0.155, 0), T(t, BLACK, CHROME, GOLD)))
    return out


def skateboard(t):
    deck = T(t, "#c49a6c", "#2f2f3a", "#1a1a1a")
    grip = T(t, "#2b2b2b", "#e8463a", GOLD)
    wheel = T(t, "#f3e6b0", "#3fd0ff", GOLD)
    out = [rbox((0.18, 0.016, 0.52), (0, 0, 0), deck, 0.008),
           box((0.17, 0.004, 0.5), (0, 0.01, 0), grip),
           box((0.12, 0.025, 0.04), (0, -0.02, 0.16), SILVER), box((0.12, 0.025, 0.04), (0, -0.02, -0.16), SILVER)]
    for x in (-0.07, 0.07):
        for z in (-0.16, 0.16):
            out.append(cyl(0.026, 0.03, (x, -0.045, z), wheel, 12, rot=(0, 0, 90)))
    if t >= 2:
        out.append(box((0.182, 0.005, 0.1), (0, -0.01, 0), GOLD))
    return out


def crowbar(t):
    c = T(t, "#c0392b", "#2a2c33", GOLD)
    out = [cyl(0.014, 0.42, (0, 0, 0), c, 10),
           cyl(0.014, 0.08, (0.028, 0.23, 0), c, 10, rot=(0, 0, -60)),
           cyl(0.014, 0.05, (0.062, 0.225, 0), c, 10, rot=(0, 0, -150)),
           box((0.03, 0.04, 0.012), (-0.006, -0.225, 0), c, rot=(0, 0, 15))]
    if t >= 1:
        out.append(cyl(0.016, 0.1, (0, -0.08, 0), T(t, BLACK, BLACK, BLACK), 10))
    return out


def wilson(t):
    ball = T(t, "#f2ede0", "#f2ede0", GOLD)
    paint = T(t, "#c0241c", "#c0241c", RUBY)
    out = [sphere(0.105, (0, 0, 0), ball, segments=16, rings=10),
           torus(0.104, 0.004, (0, 0, 0), shade(ball,
                                                0.8)), torus(0.104, 0.004, (0, 0, 0), shade(ball, 0.8), rot=(90, 0, 0)),
           sphere(0.03, (0, 0.0, 0.095), paint, scale=(1.2, 1.3, 0.3)),
           box((0.012, 0.045, 0.01), (-0.03, 0.04, 0.09), paint, rot=(0, 0, 20)),
           box((0.012, 0.05, 0.01), (-0.01, 0.05, 0.092), paint, rot=(0, 0, 5)),
           box((0.012, 0.05, 0.01), (0.01, 0.05, 0.092), paint, rot=(0, 0, -5)),
           box((0.012, 0.045, 0.01), (0.03, 0.04, 0.09), paint, rot=(0, 0, -20))]
    if t >= 1:
        out.append(torus(0.09, 0.012, (0, 0.04, 0), T(t, "#3f6fb0", "#3f6fb0", BLACK), rot=(-20, 0, 0)))
    return out


def the_ring(t):
    band = T(t, "#c9a441", GOLD, GOLD)
    out = [torus(0.06, 0.016, (0, 0, 0), band, rot=(90, 0, 0), segments=24, sides=10),
           torus(0.06, 0.004, (0, 0, 0.006), shade(band, 0.8), rot=(90, 0, 0), segments=24)]
    if t >= 1:
        out.append(sphere(0.018, (0, 0.075, 0), T(t, RUBY, RUBY, EMERALD)))
    if t >= 2:
        out.append(glow(torus(0.06, 0.005, (0, 0, 0.014), "#ff8a2a", rot=(90, 0, 0), segments=24)))
    return out


def snitch(t):
    c = T(t, GOLD_DARK, GOLD, GOLD)
    wing = T(t, "#e8e2d0", WHITE, "#fff6d8")
    out = [sphere(0.05, (0, 0, 0), c, segments=14, rings=10),
           torus(0.05, 0.003, (0, 0, 0), shade(c, 0.7)),
           box((0.13, 0.05, 0.004), (-0.1, 0.02, 0), wing, rot=(0, 15, 20)),
           box((0.13, 0.05, 0.004), (0.1, 0.02, 0), wing, rot=(0, -15, -20))]
    if t >= 1:
        out += [box((0.1, 0.004, 0.002), (-0.1, 0.02, 0.004), shade(c, 0.8), rot=(0, 15, 20)),
                box((0.1, 0.004, 0.002), (0.1, 0.02, 0.004), shade(c, 0.8), rot=(0, -15, -20))]
    if t >= 2:
        out.append(glow(sphere(0.012, (0, 0, 0.048), "#fff2a0")))
    return out


def holy_grenade(t):
    c = T(t, "#d9b040", GOLD, GOLD)
    gem = T(t, RUBY, SAPPHIRE, EMERALD)
    out = [sphere(0.1, (0, 0, 0), c, segments=16, rings=10),
           torus(0.1, 0.01, (0, 0, 0), shade(c, 0.8)),
           cyl(0.03, 0.03, (0, 0.105, 0), shade(c, 0.8), 12),
           box((0.02, 0.1, 0.02), (0, 0.16, 0), c), box((0.07, 0.02, 0.02), (0, 0.17, 0), c),
           sphere(0.014, (0, 0, 0.1), gem), sphere(0.014, (0.1, 0, 0), gem), sphere(0.014, (-0.1, 0, 0), gem)]
    if t >= 1:
        out.append(torus(0.1, 0.008, (0, 0, 0), shade(c, 0.8), rot=(90, 0, 0)))
    if t >= 2:
        out.append(glow(sphere(0.016, (0, 0.17, 0.012), "#fff6c0")))
    return out


def wasp_nest(t):
    paper = T(t, "#b7a88a", "#8f8572", GOLD)
    out = [sphere(0.1, (0, -0.02, 0), paper, scale=(1, 1.25, 1), segments=14, rings=10),
           torus(0.095, 0.01, (0, 0.04, 0), shade(paper, 0.85)), torus(0.1, 0.01, (0, -0.03, 0), shade(paper, 0.85)),
           torus(0.085, 0.01, (0, -0.1, 0), shade(paper, 0.85)),
           sphere(0.025, (0, -0.135, 0), BLACK, scale=(1, 0.5, 1)),
           cyl(0.012, 0.05, (0, 0.125, 0), WOOD_DARK, 8)]
    if t >= 1:
        for x, y in ((0.09, 0.05), (-0.08, -0.04)):
            out += [sphere(0.014, (x, y, 0.05), "#f3d23a", scale=(1, 1, 1.5)),
                    box((0.03, 0.004, 0.012), (x, y + 0.012, 0.05), "#ffffff")]
    if t >= 2:
        out.append(glow(sphere(0.02, (0, -0.13, 0), "#ffb030", scale=(1, 0.5, 1))))
    return out


def guitar(t):
    body = T(t, "#c98a3a", "#b8232b", "#1a1a1a")
    neck = T(t, WOOD_DARK, "#2a1a10", BLACK)
    out = [cyl(0.14, 0.07, (0, -0.12, 0), body, 18, rot=(90, 0, 0)),
           cyl(0.11, 0.07, (0, 0.05, 0), body, 18, rot=(90, 0, 0)),
           cyl(0.04, 0.004, (0, -0.02, 0.036), BLACK, 14, rot=(90, 0, 0)),
           box((0.045, 0.3, 0.02), (0, 0.28, 0.02), neck),
           box((0.06, 0.09, 0.022), (0, 0.47, 0.02), T(t, WOOD_DARK, BLACK, GOLD)),
           box((0.08, 0.015, 0.01), (0, -0.14, 0.038), BLACK)]
    if t >= 1:
        out += [torus(0.14, 0.005, (0, -0.12, 0.036), T(t, WHITE, WHITE, GOLD), rot=(90, 0, 0)),
                torus(0.11, 0.005, (0, 0.05, 0.036), T(t, WHITE, WHITE, GOLD), rot=(90, 0, 0))]
    if t >= 2:
        out.append(torus(0.045, 0.004, (0, -0.02, 0.038), GOLD, rot=(90, 0, 0)))
    return out


def flower_pot(t):
    pot = T(t, "#c0673f", "#3f6fb0", GOLD)
    out = [cyl(0.08, 0.1, (0, -0.09, 0), pot, 14), cyl(0.095, 0.035, (0, -0.025, 0), shade(pot, 1.1), 14),
           cyl(0.085, 0.01, (0, -0.005, 0), "#4a3222", 14),
           cyl(0.006, 0.14, (0, 0.07, 0), "#3e8a3a", 6), cyl(0.006, 0.12, (0.04, 0.055, 0.02), "#3e8a3a", 6),
           sphere(0.035, (0, 0.15, 0), T(t, "#e8463a", "#f2a0b4", "#fff2a0")),
           sphere(0.03, (0.04, 0.12, 0.02), T(t, "#f3d23a", WHITE, RUBY)),
           sphere(0.03, (-0.045, 0.1, -0.02), T(t, "#8f5fd0", "#8f5fd0", SAPPHIRE)),
           sphere(0.04, (-0.03, 0.04, 0.02), "#3e8a3a", scale=(1.2, 0.5, 1))]
    if t >= 1:
        out.append(torus(0.082, 0.006, (0, -0.09, 0), T(t, WHITE, WHITE, BLACK)))
    return out


def mini_nuke(t):
    shell = T(t, "#5a6b2a", WHITE, "#1a1a1a")
    band = T(t, "#f3d23a", "#c0241c", GOLD)
    out = [capsule(0.08, 0.36, (0, 0, 0), shell, rot=(90, 0, 0), segments=16),
           torus(0.08, 0.008, (0, 0, 0.09), band, rot=(90, 0,
                                                       0)), torus(0.08, 0.008, (0, 0, -0.06), band, rot=(90, 0, 0)),
           box((0.004, 0.12, 0.08), (0, 0, -0.19), shade(shell, 0.8)),
           box((0.12, 0.004, 0.08), (0, 0, -0.19), shade(shell, 0.8)),
           cyl(0.035, 0.004, (0, 0.075, 0.02), band, 12),
           box((0.012, 0.004, 0.03), (0, 0.078, 0.032), BLACK),
           box((0.012, 0.004, 0.03), (-0.011, 0.078, 0.012), BLACK, rot=(0, 60, 0)),
           box((0.012, 0.004, 0.03), (0.011, 0.078, 0.012), BLACK, rot=(0, -60, 0))]
    if t >= 2:
        out.append(glow(torus(0.081, 0.005, (0, 0, 0.015), "#7fff5a", rot=(90, 0, 0))))
    return out


# kind: (model, collider shape, mass (kg; a bought kind sells lighter at tier 0, see power), throw heaviness,
# impact sound, hand rotation)
# The collider is fitted to the model's bounds; "capsule" lies along the model's longest axis.
KINDS = {
    "Nokia": (nokia, "box", 0.3, "Light", "Impact_Plastic", (-15, 160, 0)),
    "Anvil": (anvil, "box", 4.0, "Heavy", "Impact_Metal", (0, 0, 0)),
    "Ball": (ball, "sphere", 0.45, "Light", "Impact_Rubber", (0, 0, 0)),
    "Barrel": (barrel, "capsule", 3.0, "Heavy", "Impact_Wood", (0, 0, 0)),
    "Bomb": (bomb, "sphere", 1.2, "Medium", "Impact_Metal", (0, 0, 0)),
    "Boot": (boot, "box", 0.8, "Medium", "Impact_Soft", (0, 120, 0)),
    "Brick": (brick, "box", 2.2, "Heavy", "Impact_Stone", (0, 0, 0)),
    "C4": (c4, "box", 1.0, "Medium", "Impact_Plastic", (20, 0, 0)),
    "Clock": (clock, "box", 0.5, "Light", "Impact_Metal", (0, 180, 0)),
    "CRT": (crt, "box", 3.2, "Heavy", "Impact_Ceramic", (0, 160, 0)),
    "Dynamite": (dynamite, "box", 0.6, "Light", "Impact_Soft", (0, 0, 0)),
    "Fireworks": (fireworks, "capsule", 0.4, "Light", "Impact_Soft", (0, 0, -10)),
    "Grenade": (grenade, "sphere", 0.6, "Light", "Impact_Metal", (0, 0, 0)),
    "Hammer": (hammer, "box", 0.7, "Medium", "Impact_Metal", (0, 90, 20)),
    "Iron": (iron, "box", 1.3, "Medium", "Impact_Metal", (0, 200, 0)),
    "Ketchup": (ketchup, "capsule", 0.5, "Light", "Impact_Squelch", (0, 180, 0)),
    "OldPhone": (old_phone, "box", 1.4, "Medium", "Impact_Plastic", (10, 180, 0)),
    "Piggybank": (piggybank, "sphere", 1.0, "Medium", "Impact_Ceramic", (0, 200, 0)),
    "Plunger": (plunger, "capsule", 0.5, "Light", "Impact_Rubber", (0, 0, -15)),
    "Pot": (pot, "box", 1.8, "Medium", "Impact_Metal", (0, 0, 0)),
    "Present": (present, "box", 0.6, "Light", "Impact_Soft", (0, 30, 0)),
    "Pumpkin": (pumpkin, "sphere", 2.5, "Heavy", "Impact_Squelch", (0, 180, 0)),
    "Shield": (shield, "box", 2.0, "Heavy", "Impact_Metal", (0, 180, 0)),
    "Sink": (sink, "box", 3.6, "Heavy", "Impact_Ceramic", (15, 0, 0)),
    "Spade": (spade, "capsule", 1.3, "Medium", "Impact_Metal", (0, 0, -15)),
    "Stone": (stone, "sphere", 2.5, "Heavy", "Impact_Stone", (0, 0, 0)),
    "Tire": (tire, "box", 3.0, "Heavy", "Impact_Rubber", (0, 60, 0)),
    "Toaster": (toaster, "box", 1.6, "Medium", "Impact_Metal", (0, 20, 0)),
    "Torch": (torch, "capsule", 0.6, "Light", "Impact_Wood", (0, 0, -10)),
    "Utensil": (utensil, "box", 0.8, "Medium", "Impact_Metal", (0, 180, 0)),
    "Watermelon": (watermelon, "sphere", 1.8, "Medium", "Impact_Squelch", (0, 0, 0)),
    "Wrench": (wrench, "box", 0.9, "Medium", "Impact_Metal", (0, 0, -20)),
    "Dumbbell": (dumbbell, "capsule", 3.5, "Heavy", "Impact_Metal", (0, 30, 0)),
    "Cake": (cake, "box", 1.2, "Medium", "Impact_Squelch", (0, 0, 0)),
    "FireExtinquisher": (fire_extinguisher, "capsule", 3.0, "Heavy", "Impact_Metal", (0, 180, 0)),
    "Skateboard": (skateboard, "box", 1.9, "Medium", "Impact_Wood", (70, 30, 0)),
    "Crowbar": (crowbar, "capsule", 1.5, "Medium", "Impact_Metal", (0, 0, -20)),
    "Wilson": (wilson, "sphere", 0.3, "Light", "Impact_Rubber", (0, 180, 0)),
    "TheRing": (the_ring, "sphere", 0.6, "Light", "Impact_Metal", (0, 160, 0)),
    "Snitch": (snitch, "sphere", 0.15, "Light", "Impact_Metal", (0, 180, 0)),
    "HolyGrenade": (holy_grenade, "sphere", 1.4, "Medium", "Impact_Metal", (0, 180, 0)),
    "WaspNest": (wasp_nest, "sphere", 0.4, "Light", "Impact_Soft", (0, 180, 0)),
    "Guitar": (guitar, "box", 2.2, "Heavy", "Impact_Wood", (0, 160, -25)),
    "FlowerPot": (flower_pot, "box", 1.5, "Medium", "Impact_Ceramic", (0, 0, 0)),
    "MiniNuke": (mini_nuke, "capsule", 3.0, "Heavy", "Impact_Metal", (0, 30, 0)),
}

# Explosive kinds, tier 0: fuse (s), blast radius (m), damage per target reached, push; and the blast's
# look: (fire colour, smoke colour, particles, speed range m/s, size range m, lifetime range s,
# gravity). Each tier reaches further, hits harder and pushes harder. The push is a force over one
# physics step (0.02 s), so a 0.3 kg piece at the centre leaves at about 0.07 m/s per unit of force.
EXPLOSIVES = {
    "Bomb": (1.0, 2.0, 12, 55, ("#ff9a2e", "#2b2b30", 48, [2.0, 4.5], [0.15, 0.35], [0.5, 0.9], -0.2)),
    "C4": (0.5, 2.8, 20, 90, ("#fff6d8", "#8fb6ff", 80, [4.0, 8.0], [0.2, 0.5], [0.4, 0.8], -0.1)),
    "Dynamite": (2.0, 2.4, 16, 70, ("#ff5a2a", "#7a4a2a", 60, [3.0, 6.5], [0.08, 0.22], [0.5, 1.0], 0.9)),
    "Fireworks": (1.2, 1.8, 10, 45, ("#ff4fd8", "#3fd0ff", 70, [3.0, 7.0], [0.05, 0.14], [0.6, 1.2], 0.4)),
    "Grenade": (1.5, 1.6, 8, 40, ("#f4e27a", "#5d6b3a", 36, [2.5, 5.0], [0.05, 0.12], [0.3, 0.6], 0.6)),
    "HolyGrenade": (3.0, 3.0, 24, 100, ("#fff7c0", "#ffd040", 90, [3.0, 7.0], [0.12, 0.4], [0.6, 1.1], -0.3)),
    "MiniNuke": (1.5, 3.6, 30, 120, ("#d6ff5a", "#5a7a2a", 110, [3.5, 8.0], [0.25, 0.6], [0.7, 1.3], -0.4)),
}
# Bulky kinds are built a little smaller than life, so in hand they leave the room in view.
COMPACT = {"Barrel": 0.85, "CRT": 0.85, "Sink": 0.85, "Tire": 0.85, "Shield": 0.9}
TIER_RADIUS = [1.0, 1.15, 1.3]
TIER_DAMAGE = [1.0, 1.25, 1.5]
TIER_FORCE = [1.0, 1.2, 1.4]
TIER_SCALE = [1.0, 1.12, 1.25]
TIER_MASS = [1.0, 1.15, 1.3]
# What each impact sound's material feels like: smoothness of the basic tier.
SHINE = {"Impact_Metal": 0.65, "Impact_Ceramic": 0.8, "Impact_Plastic": 0.5, "Impact_Wood": 0.25,
         "Impact_Stone": 0.12, "Impact_Rubber": 0.3, "Impact_Soft": 0.12, "Impact_Squelch": 0.55}
TIER_SHINE = [0.0, 0.12, 0.22]
TROPHY_GLOW = "#2a2008"

# The catalogue's own settings: what a new player owns and the one price of every unlock or upgrade.
# The starter kit holds an explosive: from three quarters of a level on the thrower hands out
# explosives only, so a new player gets that finale from the first level on.
BASE = ["Nokia", "Ball", "Grenade"]
# A level pays a sixth of its props' hit points; the levels are strong enough for the starter kit to
# take 30 to 40 throws, so a level pays about 180 coins (docs/balance): the prices are set for that.
BASE_PRICE = 625
PRICE_ADDITION = 375
# A kind bought in the shop brings its own look, flight and sound; its power grows with its tiers. At
# tier 0 it hits about as hard as the starter kit does: its mass and its blast come down towards the
# starter kit's heaviest (the ball's 0.45 kg, the grenade's 8 damage over 1.6 m) on a square root, so
# the anvil still lands three times as hard as the ball, not nine times (docs/balance/README.md).
STARTER_MASS = 0.45
STARTER_BLAST = (1.6, 8)  # radius (m), damage


def towards(value, starter):
    """`value` brought down towards `starter` on a square root (values at or below it stay)."""
    return value if value <= starter else starter * (value / starter) ** 0.5


def power(kind, mass, blast):
    """(tier-0 mass, tier-0 (radius, damage) or None) of a kind as the catalogue sells it."""
    if kind in BASE:
        return mass, blast
    radius_damage = None if blast is None else (towards(blast[0], STARTER_BLAST[0]),
                                                 towards(blast[1], STARTER_BLAST[1]))
    return towards(mass, STARTER_MASS), radius_damage


def blast(name, look):
    fire, smoke, count, speed, size, life, gravity = look
    return {"name": name, "layer": "Effect", "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "duration": 0.6, "looping": False,
        "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": fire, "startColor2": smoke,
        "gravityModifier": gravity, "drag": 1.5, "bursts": [{"time": 0, "count": count}], "maxParticles": count,
        "simulationSpace": "World", "shape": "Sphere", "shapeRadius": 0.15,
        "sizeOverLifetime": [[0, 0.6], [0.3, 1.4], [1, 1.8]],
        "colorOverLifetime": [{"t": 0, "color": [1, 1, 1, 1]}, {"t": 0.6, "color": [0.7, 0.7, 0.7, 0.8]},
                              {"t": 1, "color": [0.4, 0.4, 0.4, 0]}]}]}


def scaled(parts, f):
    """The model `f` times its size."""
    out = []
    for p in parts:
        q = dict(p)
        q["pos"] = [v * f for v in p["pos"]]
        for k in ("radius", "height", "majorRadius", "minorRadius"):
            if k in q:
                q[k] = round(q[k] * f, 4)
        if "size" in q:
            q["size"] = [round(v * f, 4) for v in q["size"]]
        out.append(q)
    return out


def collider(shape, parts):
    lo, hi = bounds(parts)
    centre = r3([(lo[k] + hi[k]) / 2 for k in range(3)])
    size = [hi[k] - lo[k] for k in range(3)]
    if shape == "box":
        return {"type": "BoxCollider", "center": centre, "size": r3(size)}
    if shape == "sphere":
        # The ball that holds most of the model: the mean of its half sizes.
        return {"type": "SphereCollider", "center": centre, "radius": round(sum(size) / 6, 4)}
    axis = max(range(3), key=lambda k: size[k])
    radius = max(size[k] for k in range(3) if k != axis) / 2
    return {"type": "CapsuleCollider", "center": centre, "radius": round(radius, 4),
            "height": round(max(size[axis], 2 * radius), 4), "direction": axis}


def tier_name(kind, tier):
    return kind if tier == 0 else f"{kind}{tier}"


def material(sound, tier):
    props = {"_BaseColor": "#ffffff", "_Smoothness": round(min(0.95, SHINE[sound] + TIER_SHINE[tier]), 3)}
    doc = {"shader": "Lit", "properties": props}
    if tier == 2:
        props["_EmissionColor"] = TROPHY_GLOW
        doc["keywords"] = ["_EMISSION"]
    return doc


def generate(out):
    out.json("materials/Projectiles/Glow.json", {"shader": "Unlit", "properties": {"_BaseColor": "#ffffff"}})
    for kind, (_, _, _, _, look) in EXPLOSIVES.items():
        out.json(f"templates/Effects/{kind}Blast.json", blast(f"{kind}Blast", look))
    # The powder keg of the levels (an exploding prop): a dusty orange blast.
    keg = ("#ff8a2a", "#4a3a2a", 64, [3.0, 6.0], [0.15, 0.4], [0.5, 1.0], 0.3)
    out.json("templates/Effects/KegBlast.json", blast("KegBlast", keg))
    names = {}
    for kind, (model, shape, mass, heavy, sound, hand) in KINDS.items():
        mass, sold_blast = power(kind, mass, EXPLOSIVES[kind][1:3] if kind in EXPLOSIVES else None)
        # Thrown with the sound of the weight it sells at.
        heavy = "Light" if mass < 0.7 else "Medium" if mass < 2.0 else "Heavy"
        for tier in range(3):
            parts = scaled(model(tier), COMPACT.get(kind, 1.0))
            assert 1 <= len(parts) <= 16, (kind, tier, len(parts))
            name = tier_name(kind, tier)
            names[(kind, tier)] = name
            solid = [mesh_part(p) for p in parts if not p.get("glow")]
            lit = [mesh_part({k: v for k, v in p.items() if k != "glow"}) for p in parts if p.get("glow")]
            out.json(f"meshes/Projectiles/{name}.json", {"parts": solid})
            mat = f"Projectiles/{name}"
            out.json(f"materials/{mat}.json", material(sound, tier))
            children = []
            if lit:
                out.json(f"meshes/Projectiles/{name}Glow.json", {"parts": lit})
                children.append({"name": "Glow", "components": [
                    {"type": "MeshRenderer", "mesh": f"Projectiles/{name}Glow", "materials": ["Projectiles/Glow"],
                     "castShadows": False}]})
            projectile = {"type": "Projectile", "projectileType": kind, "upgradeTier": tier, "throwHeaviness": heavy,
                          "impactSound": sound}
            explosion = []
            if kind in EXPLOSIVES:
                fuse, _, _, force, look = EXPLOSIVES[kind]
                radius, damage = sold_blast
                projectile = {**projectile, "type": "Explosive", "explosionEffect": "BlastFX",
                              "explosionForce": round(force * TIER_FORCE[tier], 1),
                              "explosionRadius": round(radius * TIER_RADIUS[tier], 3),
                              "damage": round(damage * TIER_DAMAGE[tier], 2), "percentageAffected": 1.0,
                              "explosionTimer": fuse, "remainAfterExplosion": False}
                # The cloud spreads as far as the blast reaches.
                speed = [round(v * TIER_RADIUS[tier], 2) for v in look[3]]
                explosion.append({"template": f"Effects/{kind}Blast", "name": "BlastFX",
                                  "components": [{"type": "ParticleSystem", "startSpeed": speed}]})
            out.json(f"templates/Projectiles/{name}.json", {
                "name": name, "layer": "Projectile", **({"rotation": list(hand)} if any(hand) else {}),
                "scale": TIER_SCALE[tier],
                "components": [
                    projectile,
                    {"type": "RigidBody", "mass": round(mass * TIER_MASS[tier], 3), "angularDrag": 0.1,
                     "useGravity": False, "isKinematic": True},
                    collider(shape, parts),
                    {"type": "MeshRenderer", "mesh": f"Projectiles/{name}", "materials": [mat]}],
                **({"children": children + explosion} if children or explosion else {})})
            # In the shop every object is shown at about the same size, turned to show its face;
            # upgrades a little larger.
            lo, hi = bounds(parts)
            fit = 0.36 / max(hi[k] - lo[k] for k in range(3))
            out.json(f"templates/Projectiles/{name}Skin.json", {
                "name": f"{name}Skin", "layer": "UI", "rotation": [15, hand[1] + 30, hand[2]],
                "scale": round(fit * TIER_SCALE[tier], 3),
                "components": [{"type": "MeshRenderer", "mesh": f"Projectiles/{name}", "materials": [mat],
                                "castShadows": False}],
                **({"children": children} if children else {})})
    # The catalogue lists every template in kind order (the shop's order) and which kinds explode.
    templates = [f"Projectiles/{names[(k, t)]}" for k in KINDS for t in range(3)]
    out.json("templates/ProjectileManager.json", {"name": "ProjectileManager", "components": [{
        "type": "ProjectileManager",
        "allProjectiles": templates,
        "allProjectilesSkin": [f"{p}Skin" for p in templates],
        "explosives": [k for k in KINDS if k in EXPLOSIVES],
        "baseProjectiles": [f"Projectiles/{k}" for k in BASE],
        "basePrice": BASE_PRICE,
        "priceAddition": PRICE_ADDITION}]})


if __name__ == "__main__":
    generate(Output())
