"""The characters' looks: each kind's parts in their bones' frames, the colourways they can be worn
in, and the roster of kinds in shop order (see make_characters.py)."""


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
