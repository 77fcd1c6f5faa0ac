#!/usr/bin/env python3
"""Writes the throwable objects: one template per kind and tier, the shop's display object of each,
their meshes and the three tier looks. Run from anywhere; it rewrites the files it owns:
  assets/templates/Projectiles/*.json, assets/meshes/Projectiles/*.json,
  assets/materials/Projectiles/*.json
Tiers look different at a glance: the basic one shows the mesh's own colours, the first upgrade is
polished steel and slightly larger, the second glowing gold and larger still.
"""
import json
import os

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
os.makedirs('templates/Projectiles', exist_ok=True)
os.makedirs('meshes/Projectiles', exist_ok=True)
os.makedirs('materials/Projectiles', exist_ok=True)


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
 "Watermelon": ([{"shape": "sphere", "radius": 0.16, "segments": 18, "rings": 12, "scale": [1, 0.85, 1.25], "color": "#3f8f3a"},
                 {"shape": "torus", "majorRadius": 0.135, "minorRadius": 0.01, "rotation": [90, 0, 0], "scale": [1, 1.25, 0.85], "color": "#2c6b2a"}],
                {"type": "SphereCollider", "radius": 0.15}, [1.8, 2.0, 2.2], "Medium"),
}
tierScale = [1.0, 1.12, 1.25]
for kind, (parts, collider, masses, heavy) in kinds.items():
    dump(f'meshes/Projectiles/{kind}.json', {"parts": parts})
    for tier in range(3):
        name = kind if tier == 0 else f'{kind}{tier}'
        mat = f'Projectiles/Tier{tier}'
        dump(f'templates/Projectiles/{name}.json', {
            "name": name, "layer": "Projectile", **({"rotation": [-15, 160, 0]} if kind == "Nokia" else {}),
            "scale": tierScale[tier],
            "components": [
                {"type": "Projectile", "projectileType": kind, "upgradeTier": tier, "throwHeaviness": heavy},
                {"type": "RigidBody", "mass": masses[tier], "angularDrag": 0.1, "useGravity": False, "isKinematic": True},
                dict(collider),
                {"type": "MeshRenderer", "mesh": f'Projectiles/{kind}', "materials": [mat]}]})
        dump(f'templates/Projectiles/{name}Skin.json', {
            "name": f'{name}Skin', "layer": "UI", "rotation": [15, 30, 0], "scale": tierScale[tier],
            "components": [{"type": "MeshRenderer", "mesh": f'Projectiles/{kind}', "materials": [mat], "castShadows": False}]})
