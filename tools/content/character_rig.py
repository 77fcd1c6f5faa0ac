"""The characters' rig: the humanoid bones with their physical parts, the effects that ride on them,
and the templates of a character and its variants (see make_characters.py)."""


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
