#!/usr/bin/env python3
"""Writes the throwable objects: one template per kind and tier, the shop's display object of each,
their meshes and the three tier looks. Run from anywhere; it rewrites the files it owns:
  assets/templates/Projectiles/*.json, assets/meshes/Projectiles/*.json,
  assets/materials/Projectiles/*.json, assets/templates/Effects/*Blast.json
and the catalogue's lists (templates, display objects, explosive kinds) in
  assets/templates/ProjectileManager.json
Tiers look different at a glance: the basic one shows the mesh's own colours, the first upgrade is
polished steel and slightly larger, the second glowing gold and larger still. Explosive kinds also
hit harder and wider with each tier.
"""
import json
import os

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
os.makedirs('templates/Projectiles', exist_ok=True)
os.makedirs('meshes/Projectiles', exist_ok=True)
os.makedirs('materials/Projectiles', exist_ok=True)
os.makedirs('templates/Effects', exist_ok=True)


def dump(path, obj):
    with open(path, 'w') as f:
        json.dump(obj, f, indent=1)
        f.write('\n')


dump('materials/Projectiles/Tier0.json', {"shader": "Lit", "properties": {"_BaseColor": "#ffffff", "_Smoothness": 0.35}})
dump('materials/Projectiles/Tier1.json', {"shader": "Lit", "properties": {"_BaseColor": "#cfd8e6", "_Smoothness": 0.85}})
dump('materials/Projectiles/Tier2.json', {"shader": "Lit", "properties": {"_BaseColor": "#ffd45a", "_Smoothness": 0.9,
      "_EmissionColor": "#5a3c00"}, "keywords": ["_EMISSION"]})
# kind: (mesh parts, collider, mass per tier in kg, throw heaviness)
kinds = {
 "Nokia": ([{"shape": "roundedBox", "size": [0.07, 0.16, 0.03], "radius": 0.01, "color": "#2e4a6b"},
            {"shape": "box", "size": [0.05, 0.05, 0.005], "position": [0, 0.035, 0.016], "color": "#9fd6a0"},
            {"shape": "box", "size": [0.05, 0.05, 0.005], "position": [0, -0.035, 0.016], "color": "#c9ccd1"}],
           {"type": "BoxCollider", "size": [0.07, 0.16, 0.03]}, [0.3, 0.35, 0.4], "Light"),
 "Ball": ([{"shape": "sphere", "radius": 0.11, "segments": 16, "rings": 10, "color": "#e8463a"},
           {"shape": "torus", "majorRadius": 0.108, "minorRadius": 0.008, "color": "#ffffff"}],
          {"type": "SphereCollider", "radius": 0.11, "bounciness": 0.5}, [0.45, 0.6, 0.75], "Light"),
 "Brick": ([{"shape": "box", "size": [0.22, 0.07, 0.11], "color": "#b5533c"}],
           {"type": "BoxCollider", "size": [0.22, 0.07, 0.11]}, [2.2, 2.6, 3.0], "Heavy"),
 "Anvil": ([{"shape": "box", "size": [0.3, 0.08, 0.14], "position": [0, 0.06, 0], "color": "#4a4d55"},
            {"shape": "cone", "radius": 0.05, "height": 0.12, "position": [0.2, 0.07, 0], "rotation": [0, 0, -90], "color": "#4a4d55"},
            {"shape": "box", "size": [0.1, 0.08, 0.1], "position": [0, -0.02, 0], "color": "#3b3d44"},
            {"shape": "box", "size": [0.22, 0.04, 0.16], "position": [0, -0.08, 0], "color": "#3b3d44"}],
           {"type": "BoxCollider", "size": [0.34, 0.2, 0.16]}, [3.4, 3.7, 4.0], "Heavy"),
 "Bomb": ([{"shape": "sphere", "radius": 0.13, "segments": 16, "rings": 10, "color": "#23252b"},
           {"shape": "cylinder", "radius": 0.04, "height": 0.05, "position": [0, 0.14, 0], "color": "#6b6e75"},
           {"shape": "cylinder", "radius": 0.008, "height": 0.07, "position": [0, 0.19, 0], "color": "#d9b45c"}],
          {"type": "SphereCollider", "radius": 0.13}, [1.2, 1.4, 1.6], "Medium"),
 "Dynamite": ([{"shape": "cylinder", "radius": 0.025, "height": 0.2, "position": [-0.052, 0, 0], "color": "#c0392b"},
               {"shape": "cylinder", "radius": 0.025, "height": 0.2, "position": [0, 0, 0], "color": "#d2452f"},
               {"shape": "cylinder", "radius": 0.025, "height": 0.2, "position": [0.052, 0, 0], "color": "#c0392b"},
               {"shape": "box", "size": [0.16, 0.03, 0.058], "position": [0, 0.04, 0], "color": "#2b2b2b"},
               {"shape": "box", "size": [0.16, 0.03, 0.058], "position": [0, -0.05, 0], "color": "#2b2b2b"},
               {"shape": "cylinder", "radius": 0.004, "height": 0.08, "position": [0, 0.14, 0], "color": "#e8d9a0"}],
              {"type": "BoxCollider", "size": [0.16, 0.2, 0.06]}, [0.6, 0.7, 0.8], "Light"),
 "Grenade": ([{"shape": "sphere", "radius": 0.065, "segments": 14, "rings": 10, "scale": [1, 1.25, 1], "color": "#4b5a2a"},
              {"shape": "cylinder", "radius": 0.025, "height": 0.03, "position": [0, 0.09, 0], "color": "#6b6e75"},
              {"shape": "box", "size": [0.015, 0.1, 0.02], "position": [0.03, 0.06, 0], "rotation": [0, 0, -12], "color": "#8a8d93"},
              {"shape": "torus", "majorRadius": 0.018, "minorRadius": 0.003, "position": [-0.03, 0.1, 0], "rotation": [90, 0, 0], "color": "#c9ccd1"}],
             {"type": "SphereCollider", "radius": 0.07}, [0.6, 0.65, 0.7], "Light"),
 "C4": ([{"shape": "box", "size": [0.22, 0.06, 0.12], "color": "#d9cfa8"},
         {"shape": "box", "size": [0.08, 0.025, 0.06], "position": [0, 0.042, 0], "color": "#1e1f24"},
         {"shape": "box", "size": [0.05, 0.004, 0.02], "position": [0, 0.056, -0.01], "color": "#e8463a"},
         {"shape": "box", "size": [0.01, 0.01, 0.01], "position": [0.03, 0.058, 0.018], "color": "#3fd46b"},
         {"shape": "cylinder", "radius": 0.004, "height": 0.12, "position": [-0.07, 0.035, 0.03], "rotation": [0, 0, 90], "color": "#e8463a"},
         {"shape": "cylinder", "radius": 0.004, "height": 0.12, "position": [-0.07, 0.035, -0.03], "rotation": [0, 0, 90], "color": "#3f6fb0"}],
        {"type": "BoxCollider", "size": [0.22, 0.09, 0.12]}, [1.0, 1.1, 1.2], "Medium"),
 "Watermelon": ([{"shape": "sphere", "radius": 0.16, "segments": 18, "rings": 12, "scale": [1, 0.85, 1.25], "color": "#3f8f3a"},
                 {"shape": "torus", "majorRadius": 0.135, "minorRadius": 0.01, "rotation": [90, 0, 0], "scale": [1, 1.25, 0.85], "color": "#2c6b2a"}],
                {"type": "SphereCollider", "radius": 0.15}, [1.8, 2.0, 2.2], "Medium"),
}
# Explosive kinds, tier 0: fuse (s), blast radius (m), damage per target reached, push; and the blast's
# look: (fire colour, smoke colour, particles, speed range m/s, size range m, lifetime range s,
# gravity). Each tier reaches further, hits harder and pushes harder. The push is a force over one
# physics step (0.02 s), so a 0.3 kg piece at the centre leaves at about 0.07 m/s per unit of force.
explosives = {
 "Grenade": (1.5, 1.6, 8, 40, ("#f4e27a", "#5d6b3a", 36, [2.5, 5.0], [0.05, 0.12], [0.3, 0.6], 0.6)),
 "Bomb": (1.0, 2.0, 12, 55, ("#ff9a2e", "#2b2b30", 48, [2.0, 4.5], [0.15, 0.35], [0.5, 0.9], -0.2)),
 "Dynamite": (2.0, 2.4, 16, 70, ("#ff5a2a", "#7a4a2a", 60, [3.0, 6.5], [0.08, 0.22], [0.5, 1.0], 0.9)),
 "C4": (0.5, 2.8, 20, 90, ("#fff6d8", "#8fb6ff", 80, [4.0, 8.0], [0.2, 0.5], [0.4, 0.8], -0.1)),
}
tierRadius = [1.0, 1.15, 1.3]
tierDamage = [1.0, 1.25, 1.5]
tierForce = [1.0, 1.2, 1.4]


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


for kind, (_, _, _, _, look) in explosives.items():
    dump(f'templates/Effects/{kind}Blast.json', blast(f'{kind}Blast', look))
# The powder keg of the levels (an exploding prop): a dusty orange blast.
dump('templates/Effects/KegBlast.json', blast('KegBlast', ("#ff8a2a", "#4a3a2a", 64, [3.0, 6.0], [0.15, 0.4],
                                                            [0.5, 1.0], 0.3)))

tierScale = [1.0, 1.12, 1.25]
catalogue = []
for kind, (parts, collider, masses, heavy) in kinds.items():
    dump(f'meshes/Projectiles/{kind}.json', {"parts": parts})
    for tier in range(3):
        name = kind if tier == 0 else f'{kind}{tier}'
        mat = f'Projectiles/Tier{tier}'
        catalogue.append(name)
        projectile = {"type": "Projectile", "projectileType": kind, "upgradeTier": tier, "throwHeaviness": heavy}
        children = []
        if kind in explosives:
            fuse, radius, damage, force, look = explosives[kind]
            r = round(radius * tierRadius[tier], 3)
            projectile = {**projectile, "type": "Explosive", "explosionEffect": "BlastFX",
                          "explosionForce": round(force * tierForce[tier], 1), "explosionRadius": r,
                          "damage": round(damage * tierDamage[tier], 2), "percentageAffected": 1.0,
                          "explosionTimer": fuse, "remainAfterExplosion": False}
            # The cloud spreads as far as the blast reaches.
            speed = [round(v * tierRadius[tier], 2) for v in look[3]]
            children.append({"template": f'Effects/{kind}Blast', "name": "BlastFX",
                             "components": [{"type": "ParticleSystem", "startSpeed": speed}]})
        dump(f'templates/Projectiles/{name}.json', {
            "name": name, "layer": "Projectile", **({"rotation": [-15, 160, 0]} if kind == "Nokia" else {}),
            "scale": tierScale[tier],
            "components": [
                projectile,
                {"type": "RigidBody", "mass": masses[tier], "angularDrag": 0.1, "useGravity": False, "isKinematic": True},
                dict(collider),
                {"type": "MeshRenderer", "mesh": f'Projectiles/{kind}', "materials": [mat]}],
            **({"children": children} if children else {})})
        dump(f'templates/Projectiles/{name}Skin.json', {
            "name": f'{name}Skin', "layer": "UI", "rotation": [15, 30, 0], "scale": tierScale[tier],
            "components": [{"type": "MeshRenderer", "mesh": f'Projectiles/{kind}', "materials": [mat], "castShadows": False}]})

# The catalogue lists every template in kind order (Nokia first, as the shop shows them) and which
# kinds are explosive; its other settings are kept.
with open('templates/ProjectileManager.json') as f:
    manager = json.load(f)
order = sorted(kinds, key=lambda k: (k != "Nokia", k))
entry = manager["components"][0]
entry["allProjectiles"] = [f'Projectiles/{n}' for k in order for n in catalogue if n.rstrip("12") == k]
entry["allProjectilesSkin"] = [f'{p}Skin' for p in entry["allProjectiles"]]
entry["explosives"] = [k for k in order if k in explosives]
dump('templates/ProjectileManager.json', manager)
