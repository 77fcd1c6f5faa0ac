#!/usr/bin/env python3
"""Writes the character content: the humanoid rig templates, the looks, the animation clips and the
animator controllers. Run on its own it rewrites the files it owns:
  assets/templates/Characters/*.json, assets/templates/Characters/Looks/*.json,
  assets/templates/Characters/Effects/*.json,
  assets/animations/Characters/*.json, assets/animators/Characters/*.json
"""
from common import Output

TEMPLATES = "templates/Characters"
LOOKS_DIR = TEMPLATES + "/Looks"
CLIPS_DIR = "animations/Characters"
ANIMATORS = "animators/Characters"
OWNS = [TEMPLATES + "/", CLIPS_DIR + "/", ANIMATORS + "/"]


# ---------------------------------------------------------------------------------------------
# The rig. Rest pose: standing straight, arms hanging at the sides, every bone's rotation zero, the
# character facing +z (its right hand at +x). Positions are local to the parent bone.
HIPS_HEIGHT = 0.95
# name, parent, local position, collider, mass, joint
BONES = [
    ("Hips", None, [0, HIPS_HEIGHT, 0], ("box", [0.30, 0.20, 0.20], [0, 0.02, 0]), 2.5, None),
    ("Spine", "Hips", [0, 0.10, 0], ("box", [0.28, 0.20, 0.18], [0, 0.10, 0]), 2.0,
     ("hinge", [1, 0, 0], -20, 30)),
    ("Chest", "Spine", [0, 0.20, 0], ("box", [0.36, 0.26, 0.20], [0, 0.13, 0]), 2.5,
     ("hinge", [1, 0, 0], -15, 25)),
    ("Head", "Chest", [0, 0.30, 0], ("sphere", 0.13, [0, 0.12, 0]), 1.5,
     ("cone", [0, 1, 0], [1, 0, 0], 40, 35, 35)),
    ("UpperArm_L", "Chest", [-0.23, 0.23, 0], ("capsule", 0.05, 0.30, [0, -0.14, 0]), 1.0,
     ("cone", [0, -1, 0], [1, 0, 0], 45, 80, 70)),
    ("LowerArm_L", "UpperArm_L", [0, -0.28, 0], ("capsule", 0.045, 0.32, [0, -0.15, 0]), 0.8,
     ("hinge", [1, 0, 0], -130, 0)),
    ("UpperArm_R", "Chest", [0.23, 0.23, 0], ("capsule", 0.05, 0.30, [0, -0.14, 0]), 1.0,
     ("cone", [0, -1, 0], [1, 0, 0], 45, 80, 70)),
    ("LowerArm_R", "UpperArm_R", [0, -0.28, 0], ("capsule", 0.045, 0.32, [0, -0.15, 0]), 0.8,
     ("hinge", [1, 0, 0], -130, 0)),
    ("UpperLeg_L", "Hips", [-0.10, -0.05, 0], ("capsule", 0.07, 0.46, [0, -0.21, 0]), 2.0,
     ("cone", [0, -1, 0], [1, 0, 0], 20, 70, 35)),
    ("LowerLeg_L", "UpperLeg_L", [0, -0.43, 0], ("capsule", 0.06, 0.46, [0, -0.22, 0]), 1.5,
     ("hinge", [1, 0, 0], 0, 130)),
    ("UpperLeg_R", "Hips", [0.10, -0.05, 0], ("capsule", 0.07, 0.46, [0, -0.21, 0]), 2.0,
     ("cone", [0, -1, 0], [1, 0, 0], 20, 70, 35)),
    ("LowerLeg_R", "UpperLeg_R", [0, -0.43, 0], ("capsule", 0.06, 0.46, [0, -0.22, 0]), 1.5,
     ("hinge", [1, 0, 0], 0, 130)),
]
BONE_NAMES = [b[0] for b in BONES]


def bone_path(name):
    path = [name]
    parent = {b[0]: b[1] for b in BONES}
    while parent[path[0]]:
        path.insert(0, parent[path[0]])
    return "/".join(path)


def physical_bone(bone):
    name, parent, pos, col, mass, joint = bone
    # The bones are swept: a limb flung by a blast (a capsule a few centimetres thick) would otherwise
    # pass through a wall or the floor in one step.
    comps = [{"type": "RigidBody", "mass": mass, "drag": 0.05, "angularDrag": 0.85, "isKinematic": True,
              "useGravity": False, "collisionDetectionMode": "Continuous"}]
    if col[0] == "box":
        comps.append({"type": "BoxCollider", "size": col[1], "center": col[2], "friction": 0.8})
    elif col[0] == "sphere":
        comps.append({"type": "SphereCollider", "radius": col[1], "center": col[2], "friction": 0.8})
    else:
        comps.append({"type": "CapsuleCollider", "radius": col[1], "height": col[2], "center": col[3],
                      "direction": 1, "friction": 0.8})
    if joint:
        link = "Armature/" + bone_path(parent)
        if joint[0] == "hinge":
            comps.append({"type": "HingeJoint", "connectedBody": link, "axis": joint[1], "useLimits": True,
                          "minLimit": joint[2], "maxLimit": joint[3]})
        else:
            comps.append({"type": "ConeTwistJoint", "connectedBody": link, "axis": joint[1],
                          "swingAxis": joint[2], "lowTwistLimit": -joint[3], "highTwistLimit": joint[3],
                          "swing1Limit": joint[4], "swing2Limit": joint[5]})
    return {"name": name, "layer": "Character", "position": pos, "components": comps, "children": []}


def skeleton(make):
    nodes = {}
    top = None
    for b in BONES:
        n = make(b)
        nodes[b[0]] = n
        if b[1]:
            nodes[b[1]]["children"].append(n)
        else:
            top = n
    for n in nodes.values():
        if not n["children"]:
            del n["children"]
    return top


def plain_bone(bone):
    return {"name": bone[0], "position": bone[2], "children": []}


def color(hex_, alpha=1.0):
    h = hex_.lstrip("#")
    return [int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha]


def fx(name, position, **fields):
    comp = {"type": "ParticleSystem", "playOnAwake": False}
    comp.update(fields)
    return {"name": name, "layer": "Effect", "position": position, "components": [comp]}


HEAD_TOP = HIPS_HEIGHT + 0.10 + 0.20 + 0.30 + 0.30

EFFECTS = [
    # Stars circling over a knocked-out (or sleeping) head.
    fx("KnockoutFX", [0, HEAD_TOP, 0], duration=1.0, looping=True, startLifetime=[0.9, 1.2],
       startSpeed=[0.05, 0.15], startSize=[0.05, 0.08], startColor=color("#ffd23f"),
       startColor2=color("#fff3a0"), rateOverTime=9, maxParticles=24, simulationSpace="Local",
       shape="Sphere", shapeRadius=0.16,
       sizeOverLifetime=[[0, 0.4], [0.3, 1.0], [1, 0.2]],
       colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}]),
    # Little grey dizzy puffs while lying before getting up.
    fx("KnockdownFX", [0, HEAD_TOP - 0.05, 0], duration=1.0, looping=True, startLifetime=[0.6, 0.9],
       startSpeed=[0.2, 0.4], startSize=[0.06, 0.11], startColor=color("#d8e6f0"),
       startColor2=color("#9fb4c8"), rateOverTime=7, maxParticles=16, simulationSpace="World",
       shape="Hemisphere", shapeRadius=0.1, gravityModifier=-0.05,
       colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 0.9]}, {"t": 1, "color": [1, 1, 1, 0]}]),
    # A bright burst when the character turns to the player.
    fx("ExclamationFX", [0, HEAD_TOP + 0.1, 0], duration=0.4, looping=False, startLifetime=[0.4, 0.6],
       startSpeed=[1.5, 2.5], startSize=[0.06, 0.12], startColor=color("#ff3b30"),
       startColor2=color("#ffcc00"), bursts=[{"time": 0, "count": 14}], maxParticles=20,
       simulationSpace="World", shape="Cone", coneAngle=20, shapeRadius=0.05, drag=2.0,
       sizeOverLifetime=[[0, 1.0], [1, 0.3]]),
    # Dark angry sparks from getting up until the next fall.
    fx("CursingFX", [0, HEAD_TOP, 0], duration=1.0, looping=True, startLifetime=[0.5, 0.8],
       startSpeed=[0.5, 0.9], startSize=[0.04, 0.08], startColor=color("#3a1010"),
       startColor2=color("#c0392b"), rateOverTime=12, maxParticles=24, simulationSpace="World",
       shape="Cone", coneAngle=35, shapeRadius=0.08,
       colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 1, 1, 0]}]),
]

# Effects that belong to one kind: (kind, bone they ride on, name, offset from the bone, fields)
KIND_EFFECTS = [
    ("Effreet", "Head", "EffreetFlames", [0, 0.26, 0],
     dict(duration=1.0, looping=True, startLifetime=[0.4, 0.7], startSpeed=[0.4, 0.8], startSize=[0.08, 0.14],
          startColor=color("#ff7b00"), startColor2=color("#ffd000"), rateOverTime=30, maxParticles=40,
          simulationSpace="World", shape="Cone", coneAngle=12, shapeRadius=0.08, gravityModifier=-0.1,
          sizeOverLifetime=[[0, 1.0], [1, 0.1]],
          colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 1]}, {"t": 1, "color": [1, 0.2, 0, 0]}])),
    ("Void", "Chest", "VoidAura", [0, 0.1, 0],
     dict(duration=1.0, looping=True, startLifetime=[0.8, 1.2], startSpeed=[0.05, 0.2], startSize=[0.1, 0.2],
          startColor=color("#2b0a3d"), startColor2=color("#7d3cff"), rateOverTime=18, maxParticles=30,
          simulationSpace="Local", shape="Sphere", shapeRadius=0.35,
          colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 0]}, {"t": 0.3, "color": [1, 1, 1, 0.8]},
                             {"t": 1, "color": [1, 1, 1, 0]}])),
    ("WhiteWalker", "Chest", "FrostMist", [0, 0.0, 0],
     dict(duration=1.0, looping=True, startLifetime=[0.9, 1.4], startSpeed=[0.05, 0.15], startSize=[0.08, 0.16],
          startColor=color("#dff6ff"), startColor2=color("#8fd3ff"), rateOverTime=14, maxParticles=26,
          simulationSpace="World", shape="Sphere", shapeRadius=0.3, gravityModifier=0.02,
          colorOverLifetime=[{"t": 0, "color": [1, 1, 1, 0.8]}, {"t": 1, "color": [1, 1, 1, 0]}])),
]


def world_position(name):
    parent = {b[0]: b[1] for b in BONES}
    pos = {b[0]: b[2] for b in BONES}
    p = [0.0, 0.0, 0.0]
    n = name
    while n:
        p = [p[i] + pos[n][i] for i in range(3)]
        n = parent[n]
    return p


def kind_effect_objects(prefix):
    out = []
    for kind, bone, name, offset, fields in KIND_EFFECTS:
        at = [world_position(bone)[i] + offset[i] for i in range(3)]
        obj = fx(name, at, **fields)
        obj["components"].append({"type": "CharacterParticle", "characterType": kind,
                                  "setParentNode": prefix + bone_path(bone)})
        out.append(obj)
    return out


CONTROLLERS = ["LookingAround", "Sitting", "SillyDancing", "Breakdancing", "Sleeping"]


def character_template():
    ragdoll = skeleton(physical_bone)
    animated = skeleton(plain_bone)
    armature = {
        "name": "Armature",
        "children": [ragdoll, {"name": "Animated", "components": [
            {"type": "Animator", "controller": "Characters/LookingAround"}], "children": [animated]}],
    }
    body = {"name": "Body", "components": [
        {"type": "SkinnedMeshRenderer", "materials": ["Props/Painted"],
         "bones": ["Armature/" + bone_path(n) for n in BONE_NAMES]}]}
    root = {
        "name": "Character",
        "components": [{
            "type": "Character", "hp": 100, "getupDelay": 2.0, "forceCharacterType": False,
            "forcedCharacterType": "Normal", "armature": "Armature", "armatureRoot": "Armature/Hips",
            "animatedArmatureRoot": "Armature/Animated/Hips", "head": "Armature/" + bone_path("Head"),
            "knowkoutFX": "KnockoutFX", "knowdownFX": "KnockdownFX", "exclamationFX": "ExclamationFX",
            "cursingFX": "CursingFX", "action": "LookingAround",
            "animatorControllers": ["Characters/" + c for c in CONTROLLERS]}],
        "children": [armature, body] + [effect_instance(e) for e in EFFECTS] + kind_effect_objects("Armature/"),
    }
    return root


def effect_instance(effect):
    # The effects are templates of their own; the character places an instance of each.
    return {"template": "Characters/Effects/" + effect["name"], "name": effect["name"], "position": effect["position"]}


def effect_template(effect):
    t = dict(effect)
    del t["position"]
    return t


def skin_template():
    # The shop's display model: the look on a plain animated skeleton, no bodies.
    bones = skeleton(plain_bone)
    root = {
        "name": "CharacterSkin",
        "components": [{"type": "CharacterSkin"},
                       {"type": "Animator", "controller": "Characters/Display"},
                       {"type": "SkinnedMeshRenderer", "materials": ["Props/Painted"],
                        "bones": [bone_path(n) for n in BONE_NAMES]}],
        "children": [bones] + kind_effect_objects(""),
    }
    return root


def variant(action, hp=100, getup=2.0):
    return {"template": "Characters/Character", "components": [
        {"type": "Character", "action": action, "hp": hp, "getupDelay": getup}]}


# ---------------------------------------------------------------------------------------------
# Looks: parts in their bone's frame.
SKIN = "#f1c27d"


def part(bone, shape, color, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), role=None, **size):
    p = {"bone": bone, "shape": shape, "color": color, "position": list(pos)}
    if role:
        p["role"] = role
    if any(rot):
        p["rotation"] = list(rot)
    if tuple(scale) != (1, 1, 1):
        p["scale"] = list(scale)
    p.update(size)
    return p


def body(skin=SKIN, shirt="#3b7dd8", pants="#34495e", shoes="#2c2c2c", sleeves=None, hands=None, face=True):
    sleeves = sleeves or shirt
    hands = hands or skin
    def worn(colour):
        # The role of a body colour: what a colourway may change.
        return {pants: "trousers", shirt: "shirt", skin: "skin"}.get(colour)
    parts = [
        part("Hips", "roundedBox", pants, (0, 0.02, 0), role="trousers", size=[0.30, 0.20, 0.19], radius=0.06),
        part("Spine", "roundedBox", shirt, (0, 0.10, 0), role="shirt", size=[0.28, 0.22, 0.18], radius=0.07),
        part("Chest", "roundedBox", shirt, (0, 0.13, 0), role="shirt", size=[0.36, 0.28, 0.20], radius=0.08),
        part("Chest", "cylinder", skin, (0, 0.29, 0), role="skin", radius=0.045, height=0.06),
        part("Head", "sphere", skin, (0, 0.12, 0), role="skin", radius=0.13),
    ]
    if face:
        parts += [
            part("Head", "sphere", "#1b1b1b", (-0.045, 0.14, 0.115), radius=0.018),
            part("Head", "sphere", "#1b1b1b", (0.045, 0.14, 0.115), radius=0.018),
            part("Head", "box", "#8e3b2f", (0, 0.075, 0.118), size=[0.05, 0.012, 0.01]),
            part("Head", "sphere", skin, (0, 0.11, 0.13), role="skin", radius=0.022),
        ]
    for side, x in (("L", -1), ("R", 1)):
        parts += [
            part("UpperArm_" + side, "capsule", sleeves, (0, -0.14, 0), role=worn(sleeves), radius=0.055,
                 height=0.30),
            part("LowerArm_" + side, "capsule", sleeves if sleeves != shirt else skin, (0, -0.12, 0),
                 role=worn(sleeves if sleeves != shirt else skin), radius=0.047, height=0.26),
            part("LowerArm_" + side, "sphere", hands, (0, -0.29, 0.01), role=worn(hands), radius=0.05),
            part("UpperLeg_" + side, "capsule", pants, (0, -0.21, 0), role="trousers", radius=0.075, height=0.46),
            part("LowerLeg_" + side, "capsule", pants, (0, -0.2, 0), role="trousers", radius=0.063, height=0.42),
            part("LowerLeg_" + side, "roundedBox", shoes, (0, -0.45, 0.05), size=[0.11, 0.08, 0.24], radius=0.03),
        ]
    return parts


def hair(color, style="short"):
    if style == "short":
        return [part("Head", "sphere", color, (0, 0.16, -0.015), scale=(1.05, 0.8, 1.05), role="hair", radius=0.13)]
    if style == "long":
        return [part("Head", "sphere", color, (0, 0.16, -0.02), scale=(1.08, 0.85, 1.08), role="hair", radius=0.13),
                part("Head", "roundedBox", color, (0, 0.02, -0.08), role="hair", size=[0.26, 0.26, 0.08],
                     radius=0.04)]
    if style == "slick":
        return [part("Head", "sphere", color, (0, 0.17, -0.03), scale=(1.04, 0.7, 1.02), role="hair", radius=0.13),
                part("Head", "cone", color, (0, 0.21, 0.09), rot=(60, 0, 0), role="hair", radius=0.03, height=0.06)]
    raise ValueError(style)


def cape(color, inner=None):
    parts = [part("Chest", "box", color, (0, 0.02, -0.13), rot=(-8, 0, 0), size=[0.40, 0.52, 0.02]),
             part("Spine", "box", color, (0, -0.25, -0.16), rot=(-10, 0, 0), size=[0.42, 0.45, 0.02])]
    if inner:
        parts.append(part("Chest", "box", inner, (0, 0.02, -0.115), rot=(-8, 0, 0), size=[0.36, 0.48, 0.01]))
    return parts


def mask(color, eyes="#ffffff"):
    return [part("Head", "sphere", color, (0, 0.125, 0.0), scale=(1.03, 1.03, 1.03), radius=0.13),
            part("Head", "sphere", eyes, (-0.045, 0.14, 0.122), scale=(1.3, 0.8, 0.4), radius=0.025),
            part("Head", "sphere", eyes, (0.045, 0.14, 0.122), scale=(1.3, 0.8, 0.4), radius=0.025)]


LOOKS = {
    "Normal": body() + hair("#5b3a1e"),
    "Robber": body(shirt="#1e1e1e", pants="#2b2b2b", sleeves="#1e1e1e")
    + [part("Head", "cylinder", "#111111", (0, 0.2, 0), radius=0.135, height=0.12),
       part("Head", "box", "#111111", (0, 0.14, 0.1), size=[0.27, 0.05, 0.06]),
       part("Chest", "box", "#f5f5f5", (0, 0.06, 0.101), size=[0.36, 0.04, 0.005]),
       part("Chest", "box", "#f5f5f5", (0, 0.16, 0.101), size=[0.36, 0.04, 0.005]),
       part("LowerArm_R", "sphere", "#c9a14a", (0.03, -0.36, 0.03), radius=0.09)],
    "Boss": body(shirt="#4a4f57", pants="#3a3e44", sleeves="#4a4f57", shoes="#111111")
    + [part("Chest", "box", "#ffffff", (0, 0.18, 0.1), size=[0.1, 0.14, 0.01]),
       part("Chest", "box", "#b0182a", (0, 0.14, 0.107), size=[0.04, 0.2, 0.01]),
       part("Head", "sphere", "#9e9e9e", (0, 0.12, -0.03), scale=(1.04, 0.9, 0.95), radius=0.13),
       part("Head", "box", "#444444", (0, 0.165, 0.12), size=[0.12, 0.015, 0.01])],
    "Hipster": body(shirt="#a0522d", pants="#2e4057", sleeves="#a0522d", shoes="#c8a165")
    + [part("Head", "sphere", "#3d2314", (0, 0.05, 0.05), scale=(1.0, 0.8, 0.9), radius=0.11),
       part("Head", "cylinder", "#d35400", (0, 0.25, -0.01), rot=(-10, 0, 0), radius=0.12, height=0.1),
       part("Head", "torus", "#1b1b1b", (-0.048, 0.14, 0.125), rot=(90, 0, 0), radius=0.03, tube=0.007),
       part("Head", "torus", "#1b1b1b", (0.048, 0.14, 0.125), rot=(90, 0, 0), radius=0.03, tube=0.007)],
    "Pimp": body(shirt="#7d3c98", pants="#6c3483", sleeves="#7d3c98", shoes="#f5f5f5")
    + [part("Head", "cylinder", "#5b2c6f", (0, 0.25, 0), radius=0.21, height=0.02),
       part("Head", "cylinder", "#5b2c6f", (0, 0.31, 0), radius=0.12, height=0.12),
       part("Head", "cylinder", "#f1c40f", (0, 0.27, 0), radius=0.122, height=0.025),
       part("Chest", "torus", "#f1c40f", (0, 0.2, 0.06), rot=(70, 0, 0), radius=0.11, tube=0.012),
       part("Head", "box", "#111111", (0, 0.14, 0.125), size=[0.17, 0.03, 0.01])],
    "Deadpool": body(shirt="#b71c1c", pants="#b71c1c", sleeves="#b71c1c", shoes="#222222", hands="#222222",
                     face=False)
    + mask("#b71c1c") + [part("Head", "sphere", "#111111", (-0.045, 0.14, 0.118), radius=0.035),
                         part("Head", "sphere", "#111111", (0.045, 0.14, 0.118), radius=0.035),
                         part("Hips", "box", "#222222", (0, 0.08, 0), size=[0.32, 0.04, 0.21])],
    "Batman": body(shirt="#3d3d46", pants="#3d3d46", sleeves="#3d3d46", shoes="#111111", hands="#111111")
    + mask("#1b1b22") + cape("#15151a")
    + [part("Head", "cone", "#1b1b22", (-0.08, 0.26, 0), radius=0.03, height=0.09),
       part("Head", "cone", "#1b1b22", (0.08, 0.26, 0), radius=0.03, height=0.09),
       part("Head", "sphere", SKIN, (0, 0.06, 0.09), scale=(1.2, 0.6, 0.6), radius=0.06),
       part("Chest", "sphere", "#f4d03f", (0, 0.15, 0.1), scale=(1.6, 0.8, 0.2), radius=0.05),
       part("Hips", "box", "#f4d03f", (0, 0.09, 0), size=[0.32, 0.04, 0.21])],
    "CaptainAmerica": body(shirt="#1f4e99", pants="#1f4e99", sleeves="#1f4e99", shoes="#b71c1c",
                           hands="#b71c1c")
    + mask("#1f4e99") + [part("Head", "box", "#ffffff", (0, 0.25, 0.08), size=[0.03, 0.06, 0.02]),
                         part("Chest", "sphere", "#ffffff", (0, 0.14, 0.1), scale=(1, 1, 0.2), radius=0.05),
                         part("Spine", "box", "#b71c1c", (0, 0.05, 0.09), size=[0.28, 0.05, 0.01]),
                         part("LowerArm_L", "cylinder", "#b71c1c", (-0.06, -0.15, 0), rot=(0, 0, 90),
                              radius=0.17, height=0.03),
                         part("LowerArm_L", "cylinder", "#ffffff", (-0.075, -0.15, 0), rot=(0, 0, 90),
                              radius=0.11, height=0.01),
                         part("LowerArm_L", "cylinder", "#1f4e99", (-0.08, -0.15, 0), rot=(0, 0, 90),
                              radius=0.06, height=0.01)],
    "Hogman": body(skin="#f5a6b8", shirt="#6d4c41", pants="#4e342e", sleeves="#6d4c41")
    + [part("Head", "cylinder", "#f48fb1", (0, 0.1, 0.14), rot=(90, 0, 0), radius=0.045, height=0.05),
       part("Head", "sphere", "#8e2440", (-0.015, 0.1, 0.166), radius=0.01),
       part("Head", "sphere", "#8e2440", (0.015, 0.1, 0.166), radius=0.01),
       part("Head", "cone", "#f48fb1", (-0.09, 0.23, 0), rot=(0, 0, 30), radius=0.04, height=0.07),
       part("Head", "cone", "#f48fb1", (0.09, 0.23, 0), rot=(0, 0, -30), radius=0.04, height=0.07)],
    "Thor": body(shirt="#37474f", pants="#263238", sleeves="#37474f", shoes="#5d4037")
    + hair("#e6b422", "long") + cape("#c62828")
    + [part("Head", "sphere", "#e6b422", (0, 0.05, 0.06), scale=(1.0, 0.8, 0.85), radius=0.11),
       part("Head", "sphere", "#b0bec5", (0, 0.2, 0), scale=(1.06, 0.6, 1.06), radius=0.135),
       part("Head", "box", "#eceff1", (-0.14, 0.22, 0), rot=(0, 0, -30), size=[0.1, 0.02, 0.05]),
       part("Head", "box", "#eceff1", (0.14, 0.22, 0), rot=(0, 0, 30), size=[0.1, 0.02, 0.05]),
       part("Chest", "sphere", "#b0bec5", (-0.08, 0.15, 0.095), scale=(1, 1, 0.3), radius=0.04),
       part("Chest", "sphere", "#b0bec5", (0.08, 0.15, 0.095), scale=(1, 1, 0.3), radius=0.04),
       part("LowerArm_R", "cylinder", "#6d4c41", (0, -0.36, 0), radius=0.018, height=0.2),
       part("LowerArm_R", "box", "#90a4ae", (0, -0.48, 0), size=[0.16, 0.1, 0.1])],
    "Cyclops": body(shirt="#1a237e", pants="#1a237e", sleeves="#1a237e", shoes="#fbc02d", hands="#fbc02d")
    + hair("#4e342e")
    + [part("Head", "roundedBox", "#e53935", (0, 0.14, 0.11), size=[0.24, 0.05, 0.06], radius=0.02),
       part("Chest", "box", "#fbc02d", (0, 0.13, 0.101), size=[0.08, 0.28, 0.01]),
       part("Hips", "box", "#fbc02d", (0, 0.09, 0), size=[0.32, 0.04, 0.21])],
    "Vampire": body(skin="#e8e4f0", shirt="#1c1c1c", pants="#1c1c1c", sleeves="#1c1c1c", shoes="#111111")
    + hair("#111111", "slick") + cape("#111111", "#8b0000")
    + [part("Chest", "box", "#8b0000", (0, 0.3, -0.05), rot=(-20, 0, 0), size=[0.42, 0.16, 0.02]),
       part("Chest", "box", "#ffffff", (0, 0.18, 0.1), size=[0.1, 0.14, 0.01]),
       part("Head", "cone", "#ffffff", (-0.02, 0.06, 0.12), rot=(180, 0, 0), radius=0.008, height=0.02),
       part("Head", "cone", "#ffffff", (0.02, 0.06, 0.12), rot=(180, 0, 0), radius=0.008, height=0.02)],
    "Effreet": body(skin="#e25822", shirt="#8e1b0e", pants="#5d1008", sleeves="#e25822", shoes="#3b0a04")
    + [part("Head", "cone", "#ffb300", (-0.07, 0.24, 0), rot=(0, 0, 20), radius=0.025, height=0.1),
       part("Head", "cone", "#ffb300", (0.07, 0.24, 0), rot=(0, 0, -20), radius=0.025, height=0.1),
       part("Head", "sphere", "#ffeb3b", (-0.045, 0.14, 0.118), radius=0.022),
       part("Head", "sphere", "#ffeb3b", (0.045, 0.14, 0.118), radius=0.022),
       part("Chest", "torus", "#ffb300", (-0.23, 0.0, 0), rot=(0, 0, 90), radius=0.07, tube=0.015),
       part("Chest", "torus", "#ffb300", (0.23, 0.0, 0), rot=(0, 0, 90), radius=0.07, tube=0.015)],
    "Void": body(skin="#1a0b2e", shirt="#2d1457", pants="#1a0b2e", sleeves="#2d1457", shoes="#0d0517",
                 hands="#7d3cff", face=False)
    + [part("Head", "sphere", "#b388ff", (-0.045, 0.14, 0.118), scale=(1.4, 0.6, 0.4), radius=0.025),
       part("Head", "sphere", "#b388ff", (0.045, 0.14, 0.118), scale=(1.4, 0.6, 0.4), radius=0.025),
       part("Head", "cone", "#2d1457", (0, 0.22, -0.02), rot=(-20, 0, 0), scale=(1.4, 1, 1.4), radius=0.11,
            height=0.18),
       part("Chest", "sphere", "#7d3cff", (0, 0.15, 0.1), scale=(1, 1, 0.3), radius=0.04)],
    "Scarecrow": body(skin="#d7b377", shirt="#8d6e63", pants="#5d4037", sleeves="#8d6e63", shoes="#3e2723")
    + [part("Head", "cylinder", "#c9a227", (0, 0.22, 0), radius=0.25, height=0.02),
       part("Head", "cone", "#c9a227", (0, 0.3, 0), radius=0.14, height=0.16),
       part("LowerArm_L", "cone", "#e6c35c", (0, -0.33, 0), rot=(180, 0, 0), radius=0.05, height=0.08),
       part("LowerArm_R", "cone", "#e6c35c", (0, -0.33, 0), rot=(180, 0, 0), radius=0.05, height=0.08),
       part("Chest", "box", "#c0392b", (0.1, 0.1, 0.101), size=[0.08, 0.08, 0.01]),
       part("Head", "box", "#3e2723", (0, 0.075, 0.12), size=[0.09, 0.01, 0.01])],
    "WhiteWalker": body(skin="#cfe8f3", shirt="#4a6572", pants="#344955", sleeves="#4a6572", shoes="#232f34")
    + hair("#e0f7fa", "long")
    + [part("Head", "sphere", "#29b6f6", (-0.045, 0.14, 0.118), radius=0.024),
       part("Head", "sphere", "#29b6f6", (0.045, 0.14, 0.118), radius=0.024),
       part("Chest", "cone", "#b3e5fc", (-0.19, 0.27, 0), rot=(0, 0, 25), radius=0.035, height=0.1),
       part("Chest", "cone", "#b3e5fc", (0.19, 0.27, 0), rot=(0, 0, -25), radius=0.035, height=0.1)],
    "Homer": body(skin="#fed90f", shirt="#ffffff", pants="#4f76df", sleeves="#ffffff", shoes="#333333")
    + [part("Head", "sphere", "#a47b5a", (0, 0.06, 0.05), scale=(1.0, 0.7, 0.9), radius=0.1),
       part("Head", "torus", "#333333", (0, 0.25, -0.01), rot=(0, 0, 90), radius=0.03, tube=0.004),
       part("Spine", "sphere", "#ffffff", (0, 0.08, 0.04), scale=(1.0, 0.9, 1.1), radius=0.15)],
    "Marge": body(skin="#fed90f", shirt="#8ede4a", pants="#8ede4a", sleeves="#fed90f", shoes="#c0392b")
    + [part("Head", "cylinder", "#2f58d6", (0, 0.3, 0), radius=0.11, height=0.2),
       part("Head", "sphere", "#2f58d6", (0, 0.42, 0), radius=0.11),
       part("Head", "sphere", "#2f58d6", (0, 0.55, 0), scale=(1, 1.2, 1), radius=0.095),
       part("Chest", "torus", "#c0392b", (0, 0.27, 0.03), rot=(80, 0, 0), radius=0.09, tube=0.015),
       part("Hips", "cone", "#8ede4a", (0, -0.25, 0), rot=(0, 0, 0), radius=0.24, height=0.5)],
}

# Colourways: the colours each role of a look can be worn in, so that no two people of a room dress
# alike. A plain body (the default skin, shirt and trousers, a natural hair colour) takes the whole
# palette of its role, its own colour first; a costume keeps its identity in shades of its own colours.
SKIN_TONES = [SKIN, "#ffdbac", "#e0ac69", "#c68642", "#a86b42", "#8d5524"]
HAIR_COLOURS = ["#5b3a1e", "#1b1b1b", "#d6b370", "#8b3a1a", "#9e9e9e", "#3d2314", "#4e342e", "#111111"]
SHIRTS = ["#3b7dd8", "#c0392b", "#27ae60", "#f39c12", "#8e44ad", "#16a085", "#e84393", "#eeeeee", "#2c3e50",
          "#d35400", "#7f8c8d", "#f1c40f"]
TROUSERS = ["#34495e", "#2d3436", "#6d4c41", "#1e3a5f", "#7f8c8d", "#4b6043", "#5d4037"]
PALETTES = {"skin": (SKIN_TONES, {SKIN}), "shirt": (SHIRTS, {"#3b7dd8"}), "trousers": (TROUSERS, {"#34495e"}),
            "hair": (HAIR_COLOURS, set(HAIR_COLOURS))}
SHADES = [1.0, 0.78, 1.2, 0.62, 1.35]


def shade(hex_, k):
    r, g, b = (int(hex_.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4))
    if k > 1:  # lighter: towards white, so dark costumes lighten too
        t = k - 1
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    else:
        r, g, b = (round(c * k) for c in (r, g, b))
    return "#%02x%02x%02x" % tuple(min(255, max(0, c)) for c in (r, g, b))


def colourways(parts):
    own = {}
    for p in parts:
        if p.get("role") and p["role"] not in own:
            own[p["role"]] = p["color"]
    out = {}
    for role in ("skin", "shirt", "trousers", "hair"):
        if role not in own:
            continue
        palette, plain = PALETTES[role]
        if own[role] in plain:
            out[role] = [own[role]] + [c for c in palette if c != own[role]]
        else:
            out[role] = list(dict.fromkeys(shade(own[role], k) for k in SHADES))
    return out


# Kinds in shop order; the last three are video-only.
ROSTER = ["Normal", "Robber", "Boss", "Hipster", "Pimp", "Deadpool", "Batman", "CaptainAmerica", "Hogman",
          "Thor", "Cyclops", "Vampire", "Scarecrow", "Homer", "Marge", "Effreet", "Void", "WhiteWalker"]
VIDEO_ONLY = {"Effreet", "Void", "WhiteWalker"}


def roster_template():
    return {"name": "CharacterManager", "components": [{
        "type": "CharacterManager", "characterSkin": "Characters/CharacterSkin",
        "charactersData": [{"characterType": k, "look": k, "unlockWithRewarded": k in VIDEO_ONLY} for k in ROSTER],
        "baseCharacters": ["Normal"], "basePrice": 500, "priceAddition": 250}]}


# ---------------------------------------------------------------------------------------------
# Clips. A pose is {bone: (rx, ry, rz)} plus an optional "pos" for the hips; keys list
# (time, pose[, ease]). Bones a clip never names stay at rest.


def clip(length, keys, loop=True, ease="cubic"):
    tracks = {}
    for key in keys:
        t, pose = key[0], key[1]
        e = key[2] if len(key) > 2 else None
        for bone, value in pose.items():
            if bone == "pos":
                tr = tracks.setdefault("Hips", {"bone": "Hips"})
                k = [t] + [round(v, 4) for v in value]
                if e:
                    k.append(e)
                tr.setdefault("position", []).append(k)
            else:
                tr = tracks.setdefault(bone, {"bone": bone})
                k = [t] + [round(v, 3) for v in value]
                if e:
                    k.append(e)
                tr.setdefault("rotation", []).append(k)
    # Every named bone gets keys at every time, holding its last value where a key left it out, so
    # poses are complete at each key.
    times = [k[0] for k in keys]
    for tr in tracks.values():
        for channel in ("position", "rotation"):
            if channel not in tr:
                continue
            by_time = {k[0]: k for k in tr[channel]}
            filled, last = [], None
            for t in times:
                if t in by_time:
                    last = by_time[t]
                    filled.append(last)
                elif last is not None:
                    filled.append([t] + last[1:4])
                else:
                    first = tr[channel][0]
                    filled.append([t] + first[1:4])
            tr[channel] = filled
    return {"length": length, "loop": loop, "ease": ease, "tracks": list(tracks.values())}


H = HIPS_HEIGHT


def stand(**over):
    pose = {"pos": (0, H, 0), "Hips": (0, 0, 0), "Spine": (0, 0, 0), "Chest": (0, 0, 0), "Head": (0, 0, 0),
            "UpperArm_L": (0, 0, -6), "LowerArm_L": (-8, 0, 0), "UpperArm_R": (0, 0, 6), "LowerArm_R": (-8, 0, 0),
            "UpperLeg_L": (0, 0, 0), "LowerLeg_L": (0, 0, 0), "UpperLeg_R": (0, 0, 0), "LowerLeg_R": (0, 0, 0)}
    pose.update(over)
    return pose


def weight(side, amount=1.0, **over):
    """Standing with the weight on one leg: hips slide over it and tilt, the free knee softens, the
    spine counters the tilt (so the head stays level)."""
    s = -1 if side == "L" else 1
    pose = stand(**{
        "pos": (0.03 * s * amount, H - 0.012 * amount, 0),
        "Hips": (0, 3 * s * amount, -4 * s * amount),
        "Spine": (1, -2 * s * amount, 2.5 * s * amount),
        "Chest": (1, -1 * s * amount, 2 * s * amount),
        "UpperLeg_" + ("R" if side == "L" else "L"): (-6 * amount, 0, 3 * s * amount),
        "LowerLeg_" + ("R" if side == "L" else "L"): (12 * amount, 0, 0),
        "UpperLeg_" + side: (0, 0, 4 * s * amount),
    })
    pose.update(over)
    return pose


CLIPS = {}

# -- looking around: shift weight, look left and right with the head leading and the chest following.
CLIPS["LookAround_A"] = clip(6.0, [
    (0.0, weight("L")),
    (1.2, weight("L", Head=(2, 40, 0), Chest=(1, 12, 2))),
    (2.0, weight("L", Head=(4, 42, -3), Chest=(1, 14, 2))),
    (3.0, weight("R", Head=(0, 0, 0))),
    (4.2, weight("R", Head=(3, -38, 2), Chest=(1, -12, -2))),
    (5.0, weight("R", Head=(-2, -40, 3), Chest=(1, -13, -2))),
    (6.0, weight("L")),
])
# -- checking the watch, then a stretch with a slow return.
CLIPS["LookAround_B"] = clip(5.0, [
    (0.0, weight("R")),
    (0.8, weight("R", UpperArm_L=(-55, 20, -8), LowerArm_L=(-95, 0, 0), Head=(22, -8, 0), Chest=(6, -5, 0))),
    (2.0, weight("R", UpperArm_L=(-58, 22, -8), LowerArm_L=(-98, 0, 0), Head=(25, -10, 4), Chest=(6, -6, 0))),
    (2.6, weight("L", UpperArm_L=(-160, 0, -10), UpperArm_R=(-160, 0, 10), LowerArm_L=(-20, 0, 0),
                 LowerArm_R=(-20, 0, 0), Chest=(-8, 0, 0), Head=(-15, 0, 0), pos=(0, H + 0.02, 0))),
    (3.4, weight("L", UpperArm_L=(-165, 0, -14), UpperArm_R=(-165, 0, 14), LowerArm_L=(-15, 0, 0),
                 LowerArm_R=(-15, 0, 0), Chest=(-10, 0, 0), Head=(-18, 0, 0), pos=(0, H + 0.025, 0))),
    (4.3, weight("L", UpperArm_L=(-10, 0, -12), UpperArm_R=(-10, 0, 12), Chest=(2, 0, 0))),
    (5.0, weight("R")),
])


def seated(**over):
    pose = stand(**{
        # Thighs level on a seat about 0.45 m high, shins a little forward so the feet reach the floor.
        "pos": (0, 0.55, -0.08), "Hips": (-4, 0, 0), "Spine": (8, 0, 0), "Chest": (6, 0, 0),
        "UpperLeg_L": (-88, 0, -4), "LowerLeg_L": (78, 0, 0), "UpperLeg_R": (-88, 0, 4), "LowerLeg_R": (78, 0, 0),
        "UpperArm_L": (-28, 0, -10), "LowerArm_L": (-55, 0, 0), "UpperArm_R": (-28, 0, 10), "LowerArm_R": (-55, 0, 0),
    })
    pose.update(over)
    return pose


# -- sitting: breathing, a slow look round, a tap of the foot.
CLIPS["Sit_A"] = clip(5.0, [
    (0.0, seated()),
    (1.2, seated(Chest=(3, 4, 0), Head=(4, 25, 0))),
    (2.5, seated(Chest=(5, 6, 0), Head=(2, 30, -2), LowerLeg_R=(62, 0, 0))),
    (2.8, seated(Chest=(5, 6, 0), Head=(2, 30, -2), LowerLeg_R=(78, 0, 0))),
    (3.1, seated(Chest=(5, 6, 0), Head=(2, 28, -2), LowerLeg_R=(64, 0, 0))),
    (3.4, seated(Chest=(5, 5, 0), Head=(3, 20, 0), LowerLeg_R=(78, 0, 0))),
    (4.2, seated(Chest=(7, -3, 0), Head=(6, -18, 0))),
    (5.0, seated()),
])
# -- sitting: leaning back with the hands behind the head, a swinging leg.
CLIPS["Sit_B"] = clip(4.0, [
    (0.0, seated(Spine=(-4, 0, 0), Chest=(-6, 0, 0), UpperArm_L=(-150, 0, -40), LowerArm_L=(-130, 0, 0),
                 UpperArm_R=(-150, 0, 40), LowerArm_R=(-130, 0, 0), Head=(-8, 0, 0))),
    (1.0, seated(Spine=(-5, 0, 0), Chest=(-7, 0, 0), UpperArm_L=(-152, 0, -42), LowerArm_L=(-132, 0, 0),
                 UpperArm_R=(-152, 0, 42), LowerArm_R=(-132, 0, 0), Head=(-10, 10, 0), LowerLeg_L=(55, 0, 0))),
    (2.0, seated(Spine=(-4, 0, 0), Chest=(-6, 0, 0), UpperArm_L=(-150, 0, -40), LowerArm_L=(-130, 0, 0),
                 UpperArm_R=(-150, 0, 40), LowerArm_R=(-130, 0, 0), Head=(-8, 0, 0), LowerLeg_L=(88, 0, 0))),
    (3.0, seated(Spine=(-5, 0, 0), Chest=(-7, 0, 0), UpperArm_L=(-152, 0, -42), LowerArm_L=(-132, 0, 0),
                 UpperArm_R=(-152, 0, 42), LowerArm_R=(-132, 0, 0), Head=(-10, -10, 0), LowerLeg_L=(57, 0, 0))),
    (4.0, seated(Spine=(-4, 0, 0), Chest=(-6, 0, 0), UpperArm_L=(-150, 0, -40), LowerArm_L=(-130, 0, 0),
                 UpperArm_R=(-150, 0, 40), LowerArm_R=(-130, 0, 0), Head=(-8, 0, 0))),
])


def bounce(t, down, **over):
    """A dance beat: down on the beat with bent knees, up between beats."""
    d = 1.0 if down else 0.0
    pose = stand(**{"pos": (0, H - 0.06 * d, 0), "UpperLeg_L": (-14 * d, 0, -3), "LowerLeg_L": (26 * d, 0, 0),
                    "UpperLeg_R": (-14 * d, 0, 3), "LowerLeg_R": (26 * d, 0, 0), "Spine": (5 * d, 0, 0)})
    pose.update(over)
    return (t, pose, "inOut")


# -- silly dancing: arms waving over the head, hips swinging side to side.
CLIPS["SillyDance_A"] = clip(2.0, [
    bounce(0.0, True, Hips=(0, 0, 8), Chest=(0, 0, -10), Head=(0, 0, -12), UpperArm_L=(-170, 0, -20),
           UpperArm_R=(-150, 0, 40), LowerArm_L=(-30, 0, 0), LowerArm_R=(-40, 0, 0)),
    bounce(0.5, False, Hips=(0, 0, 0), Chest=(0, 0, 0), Head=(0, 0, 0), UpperArm_L=(-160, 0, -5),
           UpperArm_R=(-160, 0, 5), LowerArm_L=(-10, 0, 0), LowerArm_R=(-10, 0, 0)),
    bounce(1.0, True, Hips=(0, 0, -8), Chest=(0, 0, 10), Head=(0, 0, 12), UpperArm_L=(-150, 0, -40),
           UpperArm_R=(-170, 0, 20), LowerArm_L=(-40, 0, 0), LowerArm_R=(-30, 0, 0)),
    bounce(1.5, False, Hips=(0, 0, 0), Chest=(0, 0, 0), Head=(0, 0, 0), UpperArm_L=(-160, 0, -5),
           UpperArm_R=(-160, 0, 5), LowerArm_L=(-10, 0, 0), LowerArm_R=(-10, 0, 0)),
    bounce(2.0, True, Hips=(0, 0, 8), Chest=(0, 0, -10), Head=(0, 0, -12), UpperArm_L=(-170, 0, -20),
           UpperArm_R=(-150, 0, 40), LowerArm_L=(-30, 0, 0), LowerArm_R=(-40, 0, 0)),
])
# -- silly dancing: the disco point, up to one side and down across the body.
CLIPS["SillyDance_B"] = clip(2.0, [
    bounce(0.0, True, UpperArm_R=(-150, 0, 35), LowerArm_R=(-5, 0, 0), UpperArm_L=(-20, 0, -15),
           LowerArm_L=(-90, 0, 0), Hips=(0, -10, 0), Chest=(0, 15, -6), Head=(0, 20, 0)),
    bounce(0.5, False, UpperArm_R=(-40, 0, -30), LowerArm_R=(-10, 0, 0), UpperArm_L=(-20, 0, -15),
           LowerArm_L=(-90, 0, 0), Hips=(0, 10, 0), Chest=(0, -10, 4), Head=(0, -15, 0)),
    bounce(1.0, True, UpperArm_R=(-150, 0, 35), LowerArm_R=(-5, 0, 0), UpperArm_L=(-20, 0, -15),
           LowerArm_L=(-90, 0, 0), Hips=(0, -10, 0), Chest=(0, 15, -6), Head=(0, 20, 0)),
    bounce(1.5, False, UpperArm_R=(-40, 0, -30), LowerArm_R=(-10, 0, 0), UpperArm_L=(-20, 0, -15),
           LowerArm_L=(-90, 0, 0), Hips=(0, 10, 0), Chest=(0, -10, 4), Head=(0, -15, 0)),
    bounce(2.0, True, UpperArm_R=(-150, 0, 35), LowerArm_R=(-5, 0, 0), UpperArm_L=(-20, 0, -15),
           LowerArm_L=(-90, 0, 0), Hips=(0, -10, 0), Chest=(0, 15, -6), Head=(0, 20, 0)),
])


def toprock(t, side):
    s = -1 if side == "L" else 1
    lead, back = ("L", "R") if side == "L" else ("R", "L")
    return (t, stand(**{
        "pos": (0.04 * s, H - 0.08, 0.04), "Hips": (0, 18 * s, 0), "Spine": (12, 0, 0), "Chest": (8, -12 * s, 0),
        "Head": (-6, -8 * s, 0),
        "UpperLeg_" + lead: (-40, 10 * s, 8 * s), "LowerLeg_" + lead: (45, 0, 0),
        "UpperLeg_" + back: (-5, 0, 0), "LowerLeg_" + back: (20, 0, 0),
        "UpperArm_" + lead: (-70, 0, 20 * s), "LowerArm_" + lead: (-100, 0, 0),
        "UpperArm_" + back: (-50, 0, -30 * s), "LowerArm_" + back: (-120, 0, 0),
    }), "inOut")


CLIPS["Breakdance_A"] = clip(1.6, [toprock(0.0, "L"), toprock(0.4, "R"), toprock(0.8, "L"), toprock(1.2, "R"),
                                   toprock(1.6, "L")])


def crouch_spin(t, yaw):
    return (t, stand(**{
        "pos": (0, 0.55, 0), "Hips": (-10, yaw, 0), "Spine": (25, 0, 0), "Chest": (15, 0, 0), "Head": (-20, 0, 0),
        "UpperLeg_L": (-95, 0, -25), "LowerLeg_L": (120, 0, 0), "UpperLeg_R": (-70, 0, 40), "LowerLeg_R": (60, 0, 0),
        "UpperArm_L": (-40, 0, -70), "LowerArm_L": (-20, 0, 0), "UpperArm_R": (-70, 0, 20), "LowerArm_R": (-30, 0, 0),
    }), "linear")


# -- breakdancing: a low spin on one foot, round once, then back up.
CLIPS["Breakdance_B"] = clip(2.4, [
    (0.0, stand(pos=(0, H - 0.05, 0), Spine=(10, 0, 0)), "inOut"),
    crouch_spin(0.4, 0), crouch_spin(0.9, 120), crouch_spin(1.4, 240), crouch_spin(1.9, 360),
    (2.4, stand(pos=(0, H - 0.05, 0), Spine=(10, 0, 0), Hips=(0, 360, 0))),
])


def lying_back(**over):
    pose = stand(**{"pos": (0, 0.13, 0), "Hips": (-90, 0, 0), "Spine": (-2, 0, 0), "Chest": (-2, 0, 0),
                    "Head": (-8, 0, 0), "UpperArm_L": (0, 0, -25), "LowerArm_L": (-20, 0, 0),
                    "UpperArm_R": (0, 0, 25), "LowerArm_R": (-20, 0, 0),
                    "UpperLeg_L": (-5, 0, -6), "LowerLeg_L": (8, 0, 0), "UpperLeg_R": (-5, 0, 6),
                    "LowerLeg_R": (8, 0, 0)})
    pose.update(over)
    return pose


def lying_front(**over):
    pose = stand(**{"pos": (0, 0.13, 0), "Hips": (90, 0, 0), "Spine": (0, 0, 0), "Chest": (0, 0, 0),
                    "Head": (-30, 20, 0), "UpperArm_L": (-160, 0, -30), "LowerArm_L": (-40, 0, 0),
                    "UpperArm_R": (-10, 0, 20), "LowerArm_R": (-10, 0, 0),
                    "UpperLeg_L": (0, 0, -6), "LowerLeg_L": (10, 0, 0), "UpperLeg_R": (0, 0, 6),
                    "LowerLeg_R": (30, 0, 0)})
    pose.update(over)
    return pose


# The right hand resting on the belly: the upper arm a little out from the side, turned so the elbow
# bends the forearm across the body rather than up into the air.
BELLY_HAND = {"UpperArm_R": (8, -76, 20), "LowerArm_R": (-90, 0, 0)}
BELLY_HAND_IN = {"UpperArm_R": (10, -76, 20), "LowerArm_R": (-93, 0, 0)}  # breathing in

# -- asleep on the back, breathing slowly, one hand on the belly.
CLIPS["Sleep_A"] = clip(4.0, [
    (0.0, lying_back(**BELLY_HAND)),
    (2.0, lying_back(Chest=(-6, 0, 0), Head=(-12, 0, 0), **BELLY_HAND_IN,
                     pos=(0, 0.14, 0))),
    (4.0, lying_back(**BELLY_HAND)),
])
# -- asleep: turns the head over and scratches, then settles again.
CLIPS["Sleep_B"] = clip(5.0, [
    (0.0, lying_back(**BELLY_HAND)),
    (1.2, lying_back(Head=(-10, 35, 0), UpperArm_L=(-150, 0, -20), LowerArm_L=(-120, 0, 0),
                     UpperLeg_R=(-25, 0, 6), LowerLeg_R=(40, 0, 0))),
    (2.6, lying_back(Head=(-10, 38, 0), UpperArm_L=(-150, 0, -20), LowerArm_L=(-130, 0, 0),
                     UpperLeg_R=(-25, 0, 6), LowerLeg_R=(40, 0, 0))),
    (3.8, lying_back(Head=(-8, 10, 0), **BELLY_HAND)),
    (5.0, lying_back(**BELLY_HAND)),
])
# -- falling: the animated body's pose while the rag doll is down (never shown itself).
CLIPS["Fall"] = clip(0.6, [
    (0.0, stand(UpperArm_L=(-120, 0, -40), UpperArm_R=(-120, 0, 40), Chest=(-15, 0, 0), Head=(-20, 0, 0))),
    (0.6, lying_back()),
], loop=False)
# -- getting up from the back: a beat lying still, sit up, roll onto a knee, push up, settle.
CLIPS["GetUpBack"] = clip(2.2, [
    (0.0, lying_back()),
    (0.3, lying_back()),
    (0.8, stand(pos=(0, 0.28, -0.1), Hips=(-35, 0, 0), Spine=(25, 0, 0), Chest=(20, 0, 0), Head=(10, 0, 0),
                UpperLeg_L=(-100, 0, -10), LowerLeg_L=(130, 0, 0), UpperLeg_R=(-60, 0, 10), LowerLeg_R=(40, 0, 0),
                UpperArm_L=(30, 0, -25), LowerArm_L=(-10, 0, 0), UpperArm_R=(30, 0, 25), LowerArm_R=(-10, 0, 0))),
    (1.3, stand(pos=(0, 0.5, 0.05), Hips=(0, 0, 0), Spine=(35, 0, 0), Chest=(15, 0, 0), Head=(-10, 0, 0),
                UpperLeg_L=(-100, 0, -5), LowerLeg_L=(120, 0, 0), UpperLeg_R=(10, 0, 5), LowerLeg_R=(100, 0, 0),
                UpperArm_L=(-40, 0, -15), LowerArm_L=(-30, 0, 0), UpperArm_R=(-60, 0, 15), LowerArm_R=(-60, 0, 0))),
    (1.8, stand(pos=(0, H - 0.08, 0.02), Spine=(18, 0, 0), Chest=(6, 0, 0), UpperLeg_L=(-25, 0, 0),
                LowerLeg_L=(35, 0, 0), UpperLeg_R=(-10, 0, 0), LowerLeg_R=(20, 0, 0), UpperArm_L=(-15, 0, -12),
                UpperArm_R=(-15, 0, 12))),
    (2.2, stand()),
], loop=False)
# -- getting up from the front: a beat, push up on the arms, knee under, rise.
CLIPS["GetUpFront"] = clip(2.2, [
    (0.0, lying_front()),
    (0.3, lying_front()),
    (0.8, stand(pos=(0, 0.35, 0.05), Hips=(60, 0, 0), Spine=(10, 0, 0), Chest=(5, 0, 0), Head=(-50, 0, 0),
                UpperArm_L=(-70, 0, -10), LowerArm_L=(-5, 0, 0), UpperArm_R=(-70, 0, 10), LowerArm_R=(-5, 0, 0),
                UpperLeg_L=(-40, 0, 0), LowerLeg_L=(120, 0, 0), UpperLeg_R=(-10, 0, 0), LowerLeg_R=(90, 0, 0))),
    (1.3, stand(pos=(0, 0.52, 0.0), Hips=(20, 0, 0), Spine=(25, 0, 0), Chest=(10, 0, 0), Head=(-20, 0, 0),
                UpperLeg_L=(-100, 0, -5), LowerLeg_L=(110, 0, 0), UpperLeg_R=(15, 0, 5), LowerLeg_R=(100, 0, 0),
                UpperArm_L=(-50, 0, -15), LowerArm_L=(-40, 0, 0), UpperArm_R=(-40, 0, 15), LowerArm_R=(-30, 0, 0))),
    (1.8, stand(pos=(0, H - 0.07, 0.02), Spine=(15, 0, 0), Chest=(5, 0, 0), UpperLeg_L=(-22, 0, 0),
                LowerLeg_L=(30, 0, 0), UpperLeg_R=(-8, 0, 0), LowerLeg_R=(18, 0, 0))),
    (2.2, stand()),
], loop=False)
# -- freaking out: jumps up and down stamping, fists pumping, head shaking.
CLIPS["FreakOut"] = clip(1.2, [
    (0.0, stand(pos=(0, H - 0.06, 0), UpperLeg_L=(-15, 0, 0), LowerLeg_L=(30, 0, 0), UpperLeg_R=(-15, 0, 0),
                LowerLeg_R=(30, 0, 0), UpperArm_L=(-40, 0, -40), LowerArm_L=(-110, 0, 0), UpperArm_R=(-40, 0, 40),
                LowerArm_R=(-110, 0, 0))),
    (0.2, stand(pos=(0, H + 0.08, 0), UpperArm_L=(-150, 0, -30), LowerArm_L=(-60, 0, 0), UpperArm_R=(-150, 0, 30),
                LowerArm_R=(-60, 0, 0), Head=(-15, 20, 0), Chest=(-8, 0, 0), LowerLeg_L=(30, 0, 0)), "out"),
    (0.4, stand(pos=(0, H - 0.06, 0), UpperLeg_L=(-15, 0, 0), LowerLeg_L=(30, 0, 0), UpperLeg_R=(-15, 0, 0),
                LowerLeg_R=(30, 0, 0), UpperArm_L=(-40, 0, -40), LowerArm_L=(-110, 0, 0), UpperArm_R=(-40, 0, 40),
                LowerArm_R=(-110, 0, 0), Head=(5, -20, 0)), "in"),
    (0.6, stand(pos=(0, H + 0.08, 0), UpperArm_L=(-150, 0, -30), LowerArm_L=(-60, 0, 0), UpperArm_R=(-150, 0, 30),
                LowerArm_R=(-60, 0, 0), Head=(-15, -20, 0), Chest=(-8, 0, 0), LowerLeg_R=(30, 0, 0)), "out"),
    (0.8, stand(pos=(0, H - 0.06, 0), UpperLeg_L=(-15, 0, 0), LowerLeg_L=(30, 0, 0), UpperLeg_R=(-15, 0, 0),
                LowerLeg_R=(30, 0, 0), UpperArm_L=(-40, 0, -40), LowerArm_L=(-110, 0, 0), UpperArm_R=(-40, 0, 40),
                LowerArm_R=(-110, 0, 0), Head=(5, 20, 0)), "in"),
    (1.2, stand()),
], loop=False)
# -- taunt 0: shakes a fist at the player, leaning in.
CLIPS["Taunt_0"] = clip(2.0, [
    (0.0, stand()),
    (0.3, weight("L", UpperArm_R=(-120, 0, 30), LowerArm_R=(-100, 0, 0), Chest=(10, 0, 0), Head=(-5, 0, 0))),
    (0.5, weight("L", UpperArm_R=(-130, 0, 30), LowerArm_R=(-60, 0, 0), Chest=(12, 0, 0))),
    (0.7, weight("L", UpperArm_R=(-120, 0, 30), LowerArm_R=(-100, 0, 0), Chest=(10, 0, 0))),
    (0.9, weight("L", UpperArm_R=(-130, 0, 30), LowerArm_R=(-60, 0, 0), Chest=(12, 0, 0))),
    (1.1, weight("L", UpperArm_R=(-120, 0, 30), LowerArm_R=(-100, 0, 0), Chest=(10, 0, 0))),
    (1.6, weight("L", UpperArm_R=(-20, 0, 10), LowerArm_R=(-20, 0, 0))),
    (2.0, stand()),
], loop=False)
# -- taunt 1: "come on then", both hands beckoning, chest out.
CLIPS["Taunt_1"] = clip(2.0, [
    (0.0, stand()),
    (0.3, stand(Chest=(-10, 0, 0), Head=(-8, 0, 0), UpperArm_L=(-60, 0, -30), LowerArm_L=(-40, 0, 0),
                UpperArm_R=(-60, 0, 30), LowerArm_R=(-40, 0, 0))),
    (0.6, stand(Chest=(-10, 0, 0), Head=(-8, 0, 0), UpperArm_L=(-60, 0, -30), LowerArm_L=(-110, 0, 0),
                UpperArm_R=(-60, 0, 30), LowerArm_R=(-110, 0, 0))),
    (0.9, stand(Chest=(-10, 0, 0), Head=(-8, 0, 0), UpperArm_L=(-60, 0, -30), LowerArm_L=(-40, 0, 0),
                UpperArm_R=(-60, 0, 30), LowerArm_R=(-40, 0, 0))),
    (1.2, stand(Chest=(-10, 0, 0), Head=(-8, 0, 0), UpperArm_L=(-60, 0, -30), LowerArm_L=(-110, 0, 0),
                UpperArm_R=(-60, 0, 30), LowerArm_R=(-110, 0, 0))),
    (1.6, weight("R")),
    (2.0, stand()),
], loop=False)
# -- taunt 2: hands on the hips, head shaking, a stamp of the foot.
CLIPS["Taunt_2"] = clip(2.0, [
    (0.0, stand()),
    (0.3, stand(UpperArm_L=(10, 0, -45), LowerArm_L=(-100, 0, 0), UpperArm_R=(10, 0, 45), LowerArm_R=(-100, 0, 0),
                Head=(0, 20, 0))),
    (0.6, stand(UpperArm_L=(10, 0, -45), LowerArm_L=(-100, 0, 0), UpperArm_R=(10, 0, 45), LowerArm_R=(-100, 0, 0),
                Head=(0, -20, 0), UpperLeg_R=(-30, 0, 0), LowerLeg_R=(40, 0, 0))),
    (0.8, stand(UpperArm_L=(10, 0, -45), LowerArm_L=(-100, 0, 0), UpperArm_R=(10, 0, 45), LowerArm_R=(-100, 0, 0),
                Head=(0, 20, 0), pos=(0, H - 0.02, 0)), "in"),
    (1.1, stand(UpperArm_L=(10, 0, -45), LowerArm_L=(-100, 0, 0), UpperArm_R=(10, 0, 45), LowerArm_R=(-100, 0, 0),
                Head=(0, -15, 0))),
    (1.6, weight("L")),
    (2.0, stand()),
], loop=False)
# -- the shop's display idle: a cheerful weight shift.
CLIPS["Display"] = clip(3.0, [
    (0.0, weight("L", UpperArm_R=(-10, 0, 14))),
    (1.5, weight("R", UpperArm_L=(-10, 0, -14), Head=(0, 8, 0))),
    (3.0, weight("L", UpperArm_R=(-10, 0, 14))),
])

PARAMETERS = {"Down": "trigger", "GetUp": "trigger", "SwitchBasicMove": "trigger", "StopSitting": "bool",
              "GetUpOnBack": "bool", "Freakout": "bool", "RandomTauntIndex": "int"}

IDLES = {
    "LookingAround": ("LookAround_A", "LookAround_B"),
    "Sitting": ("Sit_A", "Sit_B"),
    "SillyDancing": ("SillyDance_A", "SillyDance_B"),
    "Breakdancing": ("Breakdance_A", "Breakdance_B"),
    "Sleeping": ("Sleep_A", "Sleep_B"),
}


def controller(action):
    a, b = IDLES[action]
    states = [{"name": "Idle_A", "clip": "Characters/" + a}, {"name": "Idle_B", "clip": "Characters/" + b}]
    transitions = [
        {"from": "Idle_A", "to": "Idle_B", "when": [["SwitchBasicMove"]], "duration": 0.5},
        {"from": "Idle_B", "to": "Idle_A", "when": [["SwitchBasicMove"]], "duration": 0.5},
    ]
    # Where a character goes once it is back on its feet: its own idle, or (no seat and no bed any
    # more) looking around.
    after = "Idle_A"
    if action in ("Sitting", "Sleeping"):
        states += [{"name": "Stand_A", "clip": "Characters/LookAround_A"},
                   {"name": "Stand_B", "clip": "Characters/LookAround_B"}]
        transitions += [
            {"from": "Stand_A", "to": "Stand_B", "when": [["SwitchBasicMove"]], "duration": 0.5},
            {"from": "Stand_B", "to": "Stand_A", "when": [["SwitchBasicMove"]], "duration": 0.5},
        ]
        after = "Stand_A"
    states += [{"name": "Fall", "clip": "Characters/Fall"},
               {"name": "GetUpBack", "clip": "Characters/GetUpBack"},
               {"name": "GetUpFront", "clip": "Characters/GetUpFront"},
               {"name": "FreakOut", "clip": "Characters/FreakOut"}]
    states += [{"name": "Taunt_%d" % i, "clip": "Characters/Taunt_%d" % i} for i in range(3)]
    transitions += [
        {"from": "Any", "to": "Fall", "when": [["Down"]], "duration": 0.1},
        {"from": "Fall", "to": "GetUpBack", "when": [["GetUp"], ["GetUpOnBack", True]], "duration": 0},
        {"from": "Fall", "to": "GetUpFront", "when": [["GetUp"], ["GetUpOnBack", False]], "duration": 0},
    ]
    for g in ("GetUpBack", "GetUpFront"):
        transitions += [
            {"from": g, "to": "FreakOut", "when": [["Freakout", True]], "exitTime": 0.95, "duration": 0.15},
            {"from": g, "to": after, "when": [["Freakout", False]], "exitTime": 0.95, "duration": 0.3},
        ]
    for i in range(3):
        transitions.append({"from": "FreakOut", "to": "Taunt_%d" % i, "when": [["RandomTauntIndex", "==", i]],
                            "exitTime": 0.95, "duration": 0.15})
        transitions.append({"from": "Taunt_%d" % i, "to": after, "exitTime": 0.95, "duration": 0.35})
    return {"parameters": PARAMETERS, "entry": "Idle_A", "states": states, "transitions": transitions}


def generate(out):
    def write(path, data):
        out.json(path, data)

    write(f"{TEMPLATES}/Character.json", character_template())
    for name, action, hp, getup in (("Standing", "LookingAround", 100, 2.0), ("Sitting", "Sitting", 100, 2.0),
                                    ("Dancing", "SillyDancing", 80, 1.5), ("Breakdancing", "Breakdancing", 120, 1.5),
                                    ("Sleeping", "Sleeping", 100, 2.5)):
        write(f"{TEMPLATES}/{name}.json", variant(action, hp, getup))
    write(f"{TEMPLATES}/CharacterSkin.json", skin_template())
    for effect in EFFECTS:
        write(f"{TEMPLATES}/Effects/{effect['name']}.json", effect_template(effect))
    write(f"{TEMPLATES}/CharacterManager.json", roster_template())
    for name, parts in LOOKS.items():
        write(f"{LOOKS_DIR}/{name}.json", {"parts": parts, "colourways": colourways(parts)})
    for name, data in CLIPS.items():
        write(f"{CLIPS_DIR}/{name}.json", data)
    for action in IDLES:
        write(f"{ANIMATORS}/{action}.json", controller(action))
    write(f"{ANIMATORS}/Display.json",
          {"states": [{"name": "Idle", "clip": "Characters/Display"}], "entry": "Idle"})


if __name__ == "__main__":
    generate(Output())
