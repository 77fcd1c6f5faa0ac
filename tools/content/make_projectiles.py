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
from common import Output, bounds, mesh_part, r3
from projectile_models import (anvil, ball, barrel, bomb, boot, brick, c4, clock, crt, dynamite, fireworks, grenade,
                               hammer, iron, ketchup, nokia, old_phone, piggybank, plunger, pot, present, pumpkin,
                               shield, sink, spade, stone, tire, toaster, torch, utensil, watermelon, wrench)
from projectile_models_more import (cake, crowbar, dumbbell, fire_extinguisher, flower_pot, guitar, holy_grenade,
                                    mini_nuke, skateboard, snitch, the_ring, wasp_nest, wilson)


OWNS = ["templates/Projectiles/", "meshes/Projectiles/", "materials/Projectiles/", "templates/Effects/",
        "templates/ProjectileManager.json"]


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
