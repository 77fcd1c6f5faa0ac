"""The throwables' models, part two: the kinds added to the catalogue later (see projectile_models.py)."""
from common import box, capsule, cone, cyl, rbox, shade, sphere, torus
from projectile_models import (BLACK, CHROME, EMERALD, GOLD, GOLD_DARK, RUBY, SAPPHIRE, SILVER, STEEL, T, WHITE,
                               WOOD_DARK, glow)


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
