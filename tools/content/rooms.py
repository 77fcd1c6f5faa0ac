"""Rooms: the placing of props and characters, and the checks that keep a level playable (the sealed
shell every level shares and the looks of each kind of room are in room_looks.py).

The thrower stands near the z = ROOM_BACK wall at x = 0 looking along +z; props lie within 45
degrees of yaw either side, 2 to 6.5 m away. A throw falls about 0.3 m on its way to the far wall,
so a small thing far off needs to stand on something a throw at it lands on.
"""
import math

from common import r3
from props import OPEN_FURNITURE, PROPS, extent, surface
from room_looks import ROOM_BACK, ROOM_FRONT, ROOM_H, ROOM_W, room_shell

PLAYER = (0.0, 1.45, -0.9)  # the player's pivot; the camera and the hand turn with it
CAMERA = (0.0, 0.15, -0.35)  # the camera, from the pivot
HAND = (0.2, -0.32, 0.65)  # where a thrown object leaves from, from the pivot
THROW_SPEED = 22.0
THROWER = (PLAYER[0], PLAYER[2])  # the thrower's x and z


# ---------------------------------------------------------------------------------------------------
# Placing props


def place(prop, pos, rot_y=0, hp=None):
    """A prop template placed in a level; `hp` gives this one other hit points than its template."""
    assert prop in PROPS, prop
    o = {"template": f"Props/{prop}", "position": r3(pos)}
    if rot_y:
        o["rotation"] = [0, rot_y, 0]
    if hp is not None:
        o["components"] = [{"type": "SuperBomb" if prop == "SuperBomb" else "Breakable", "hitpoints": hp}]
    return o


def on(base, prop, dx=0.0, dz=0.0, rot_y=0, height=None):
    """`prop` standing on the placed `base`, `dx`/`dz` metres along the base's own axes from its
    origin, at the base's top (or at `height` above its origin: a shelf board)."""
    bx_, by, bz = base["position"]
    a = math.radians(base.get("rotation", [0, 0, 0])[1])
    x = bx_ + math.cos(a) * dx + math.sin(a) * dz
    z = bz - math.sin(a) * dx + math.cos(a) * dz
    name = base["template"].split("/")[-1].removesuffix("Important")
    top = by + (height if height is not None else surface(name))
    return place(prop, (x, top, z), (base.get("rotation", [0, 0, 0])[1] + rot_y) % 360)


def group(name, kind, props, important=()):
    """A BreakableParent with its props; `important` names the indices of load-bearing props. The
    prop templates hold `important` false; important ones use the "...Important" variants."""
    children = []
    for i, p in enumerate(props):
        if i in important:
            p["template"] = p["template"] + "Important"  # the same placement: a character may sit on it
        children.append(p)
    return {"name": name, "components": [{"type": "BreakableParent", "breakableType": kind}], "children": children}


# Shelf boards' tops, by the prop that has them.
SHELVES = {"Shelf": (0.57, 1.12), "Bookcase": (0.58, 1.1, 1.62), "ShopShelf": (0.58, 1.08)}


def prop_boxes(placed):
    """World boxes (min, max) of a placed prop's fragments; rotations are quarter turns about y."""
    name = placed["template"].split("/")[-1].removesuffix("Important")
    turns = round(placed.get("rotation", [0, 0, 0])[1] / 90) % 4
    px, py, pz = placed["position"]
    out = []
    for f in PROPS[name][2]:
        e = extent(f)
        x, y, z = f["pos"]
        ex, ez = e[0], e[2]
        for _ in range(turns):  # +90 degrees of yaw takes +z to +x
            x, z = z, -x
            ex, ez = ez, ex
        out.append(((px + x - ex / 2, py + y - e[1] / 2, pz + z - ez / 2),
                    (px + x + ex / 2, py + y + e[1] / 2, pz + z + ez / 2)))
    return out


def check_props(level_name, groups):
    """Props stand in the room in front of the thrower, within 45 degrees either side, and may touch
    (standing on a table) but never sink into one another or the room."""
    placed = [p for g in groups for p in g["children"]]
    for p in placed:
        assert abs(round(p.get("rotation", [0, 0, 0])[1]) % 90) == 0, (level_name, p["template"], "turned")
        x, _, z = p["position"]
        assert z - THROWER[1] > 2.05, (level_name, p["template"], "too near the thrower")
        assert abs(math.degrees(math.atan2(x - THROWER[0],
                                           z - THROWER[1]))) <= 44.5, (level_name, p["template"], "out of view")
    boxes = [(p["template"], prop_boxes(p)) for p in placed]
    tolerance = 0.005
    half = ROOM_W / 2
    for name, bs in boxes:
        for lo, hi in bs:
            assert lo[1] >= -tolerance and hi[1] <= ROOM_H, (level_name, name, "height")
            assert -half - tolerance <= lo[0] and hi[0] <= half + tolerance, (level_name, name, "x")
            assert ROOM_BACK - tolerance <= lo[2] and hi[2] <= ROOM_FRONT + tolerance, (level_name, name, "z")
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            for a_lo, a_hi in boxes[i][1]:
                for b_lo, b_hi in boxes[j][1]:
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    if min(overlap) > tolerance:
                        raise AssertionError(f"{level_name}: {boxes[i][0]} overlaps {boxes[j][0]} by {overlap}")


def collider_boxes(placed):
    """World boxes of a placed prop's colliders: one per fragment for open furniture, else one."""
    boxes = prop_boxes(placed)
    if placed["template"].split("/")[-1].removesuffix("Important") in OPEN_FURNITURE:
        return boxes
    return [(tuple(min(b[0][k] for b in boxes) for k in range(3)),
             tuple(max(b[1][k] for b in boxes) for k in range(3)))]


def ray_box(origin, direction, lo, hi):
    """Distance along the ray to the box, or None."""
    near, far = 0.0, 1e9
    for k in range(3):
        if abs(direction[k]) < 1e-9:
            if not lo[k] <= origin[k] <= hi[k]:
                return None
            continue
        t0, t1 = (lo[k] - origin[k]) / direction[k], (hi[k] - origin[k]) / direction[k]
        near, far = max(near, min(t0, t1)), min(far, max(t0, t1))
    return near if near <= far else None


def sight_line(placed):
    """Where the bot aims at a placed prop: from the camera turned towards the middle of its looks.
    Returns (eye, unit direction, distance to the middle, yaw in radians)."""
    boxes = prop_boxes(placed)
    centre = [(min(b[0][k] for b in boxes) + max(b[1][k] for b in boxes)) / 2 for k in range(3)]
    yaw = math.atan2(centre[0] - PLAYER[0], centre[2] - PLAYER[2])
    eye = (PLAYER[0] - CAMERA[2] * math.sin(yaw), PLAYER[1] + CAMERA[1], PLAYER[2] + CAMERA[2] * math.cos(yaw))
    d = [centre[k] - eye[k] for k in range(3)]
    length = math.sqrt(sum(v * v for v in d))
    return eye, [v / length for v in d], length, yaw


def check_in_sight(level_name, groups):
    """Every prop can be hit where the bot aims, at the middle of its looks, from the thrower's camera
    turned towards it: the line first meets a prop (its own or one in front of it, which breaks
    first), not the floor between a table's legs or a wall."""
    placed = [p for g in groups for p in g["children"]]
    blockers = [b for p in placed for b in collider_boxes(p)]
    for p in placed:
        eye, d, _, _ = sight_line(p)
        # The nearest of the room's inside faces along the line: floor, ceiling and walls.
        faces = [(0 - eye[1]) / d[1] if d[1] < 0 else None, (ROOM_H - eye[1]) / d[1] if d[1] > 0 else None,
                 (ROOM_FRONT - eye[2]) / d[2] if d[2] > 0 else None,
                 (ROOM_W / 2 - eye[0]) / d[0] if d[0] > 0 else None,
                 (-ROOM_W / 2 - eye[0]) / d[0] if d[0] < 0 else None]
        room = min(t for t in faces if t is not None)
        hit = min((t for lo, hi in blockers if (t := ray_box(eye, d, lo, hi)) is not None), default=None)
        assert hit is not None and hit < room, (level_name, p["template"], p["position"], "cannot be hit at its middle")




def throw_lands_on(eye, aim, yaw, blockers):
    """Index of the first blocker a throw from the hand at the point `aim` meets (it flies at the
    point 0.1 m above `aim` and falls on the way), or None when it meets the room first."""
    c, s = math.cos(yaw), math.sin(yaw)
    pos = [PLAYER[0] + HAND[0] * c + HAND[2] * s, PLAYER[1] + HAND[1], PLAYER[2] - HAND[0] * s + HAND[2] * c]
    to = [aim[0] - pos[0], aim[1] + 0.1 - pos[1], aim[2] - pos[2]]
    n = math.sqrt(sum(v * v for v in to))
    vel = [THROW_SPEED * v / n for v in to]
    # The thrown object's centre must meet a box: its size and spin vary by kind, so the path of its
    # centre is what counts.
    dt = 0.004
    for _ in range(500):
        step = [vel[k] * dt for k in range(3)]
        length = math.sqrt(sum(v * v for v in step))
        unit = [v / length for v in step]
        hits = [(t, i) for i, (lo, hi) in enumerate(blockers)
                if (t := ray_box(pos, unit, lo, hi)) is not None and t <= length]
        if hits:
            return min(hits)[1]
        pos = [pos[k] + step[k] for k in range(3)]
        vel[1] -= 9.81 * dt
        if not (-ROOM_W / 2 < pos[0] < ROOM_W / 2 and 0 < pos[1] < ROOM_H and ROOM_BACK < pos[2] < ROOM_FRONT):
            return None
    return None


def check_reachable(level_name, groups):
    """A throw aimed at the middle of a prop, as the bot aims, lands on it, or on the load-bearing prop
    of its group (whose break brings the whole group down), once whatever stands in front of it is
    broken: throws fall on the way, so a small thing far off on a wall or low by the far wall is out
    of reach."""
    problems = []
    for g in groups:
        holders = [b for q in g["children"] if q["template"].endswith("Important") for b in collider_boxes(q)]
        for p in g["children"]:
            own = collider_boxes(p)
            eye, d, length, yaw = sight_line(p)
            t = min((t for lo, hi in own if (t := ray_box(eye, d, lo, hi)) is not None), default=length)
            aim = [eye[k] + d[k] * t for k in range(3)]
            if throw_lands_on(eye, aim, yaw, own + holders) is None:
                problems.append(f"{p['template'].split('/')[-1]} at {p['position']}")
    assert not problems, (level_name, "out of reach of a throw at its middle", problems)


# ---------------------------------------------------------------------------------------------------
# Characters. Each stands, sits or sleeps within the thrower's view; the rig faces its local +z.
# A seated one sits at its seat's position turned to face away from the backrest, its hips on the
# seat top; a sleeper lies on its back along its local z, head towards -z.

SEAT_HEIGHT = 0.45  # seat top above the character's root when seated
SOFA_SEAT = 0.49  # the sofa's cushion top
SEATS = {"Chair": 0.45, "Sofa": 0.49, "Armchair": 0.5, "OfficeChair": 0.5, "Booth": 0.46, "Stool": 0.76,
         "Toilet": 0.45}


def character(name, action, pos, rot_y=0, seat=None):
    """`seat` is the placed prop the character sits or lies on: it may touch that one."""
    template = {"LookingAround": "Standing", "Sitting": "Sitting", "SillyDancing": "Dancing",
                "Breakdancing": "Breakdancing", "Sleeping": "Sleeping"}[action]
    o = {"template": f"Characters/{template}", "name": name, "position": r3(pos)}
    if rot_y % 360:
        o["rotation"] = [0, rot_y % 360, 0]
    return o, seat


def stand(name, pos, facing=180, action="LookingAround"):
    return character(name, action, pos, facing)


def seated_on(name, placed, top=None, forward=0.0, side=0.0):
    """A character seated on a placed chair or sofa (its backrest on the prop's local +z), `forward`
    metres away from the backrest and `side` metres along the prop's local x."""
    if top is None:
        top = SEATS[placed["template"].split("/")[-1].removesuffix("Important")]
    x, y, z = placed["position"]
    yaw = placed.get("rotation", [0, 0, 0])[1]
    a = math.radians(yaw)
    # The prop's local -z and +x turned by its yaw (+90 degrees takes +z to +x).
    dx = -math.sin(a) * forward + math.cos(a) * side
    dz = -math.cos(a) * forward - math.sin(a) * side
    return character(name, "Sitting", (x + dx, y + top - SEAT_HEIGHT, z + dz), (yaw + 180) % 360, placed)


def asleep_on(name, placed, top, rot_y=0, along=0.0):
    """A sleeper lying on a placed bed (or sofa) whose top is `top` above its origin."""
    x, y, z = placed["position"]
    return character(name, "Sleeping", (x, y + top, z + along), rot_y, placed)


# Local boxes (min, max) of each activity's body around its root, generous for the idle motion.
CHARACTER_BOXES = {
    "Standing": [((-0.35, 0, -0.3), (0.35, 1.85, 0.3))],
    "Dancing": [((-0.45, 0, -0.4), (0.45, 1.9, 0.4))],
    "Breakdancing": [((-0.7, 0, -0.7), (0.7, 1.8, 0.7))],
    "Sitting": [((-0.25, 0.45, -0.18), (0.25, 1.4, 0.15)), ((-0.18, 0.0, 0.0), (0.18, 0.6, 0.6))],
    "Sleeping": [((-0.35, 0, -1.0), (0.35, 0.35, 1.05))],
}


def character_boxes(o):
    """World boxes (min, max) around a placed character: its local boxes turned by its yaw."""
    kind = o["template"].split("/")[-1]
    a = math.radians(o.get("rotation", [0, 0, 0])[1])
    c, s = math.cos(a), math.sin(a)
    px, py, pz = o["position"]
    out = []
    for lo, hi in CHARACTER_BOXES[kind]:
        # +90 degrees of yaw takes +z to +x.
        xs, zs = [], []
        for x in (lo[0], hi[0]):
            for z in (lo[2], hi[2]):
                xs.append(x * c + z * s)
                zs.append(-x * s + z * c)
        out.append(((px + min(xs), py + lo[1], pz + min(zs)), (px + max(xs), py + hi[1], pz + max(zs))))
    return out


def check_characters(level_name, groups, characters):
    """Characters stand in the room within 45 degrees of the thrower's view, in reach, clear of the
    props (but their own seat) and of one another."""
    assert 2 <= len(characters) <= 5, level_name
    placed = [p for g in groups for p in g["children"]]
    half = ROOM_W / 2
    mine = []
    for o, seat in characters:
        x, y, z = o["position"]
        dx, dz = x - THROWER[0], z - THROWER[1]
        assert abs(math.degrees(math.atan2(dx, dz))) <= 45, (level_name, o["name"], "out of view")
        assert 3.0 <= math.hypot(dx, dz) <= 6.5, (level_name, o["name"], "out of reach")
        bs = character_boxes(o)
        for lo, hi in bs:
            assert -half <= lo[0] and hi[0] <= half and ROOM_BACK <= lo[2] and hi[2] <= ROOM_FRONT, \
                (level_name, o["name"], "leaves the room")
        for p in placed:
            if p is seat:
                continue
            for a_lo, a_hi in bs:
                for b_lo, b_hi in collider_boxes(p):
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    if min(overlap) > 0.005:
                        raise AssertionError(f"{level_name}: {o['name']} overlaps {p['template']} by {overlap}")
        mine.append((o["name"], bs))
    for i in range(len(mine)):
        for j in range(i + 1, len(mine)):
            for a_lo, a_hi in mine[i][1]:
                for b_lo, b_hi in mine[j][1]:
                    overlap = [min(a_hi[k], b_hi[k]) - max(a_lo[k], b_lo[k]) for k in range(3)]
                    assert min(overlap) <= 0.005, (level_name, mine[i][0], mine[j][0], "overlap")


def toughen(groups, toughness):
    """Every prop of the groups `toughness` times as strong as its template, unless its placement gives
    its own hit points; a level's reward grows with it."""
    for g in groups:
        for p in g["children"]:
            prop = p["template"].split("/")[-1].removesuffix("Important")
            if toughness == 1 or "components" in p:
                continue
            kind = "SuperBomb" if prop == "SuperBomb" else "Breakable"
            p["components"] = [{"type": kind, "hitpoints": round(PROPS[prop][0] * toughness)}]


def level(out, name, kind, break_percentage, groups, decor_items, characters, toughness=1.0):
    """Checks and writes the level template `name`, a room of `kind`, its props `toughness` times as
    strong as their templates."""
    toughen(groups, toughness)
    check_props(name, groups)
    check_in_sight(name, groups)
    check_reachable(name, groups)
    check_characters(name, groups, characters)
    props = sum(len(g["children"]) for g in groups)
    assert 8 <= props <= 20, (name, props)
    kinds = {g["components"][0]["breakableType"] for g in groups}
    assert "Furniture" in kinds and kinds - {"Furniture"}, (name, "furniture and small objects")
    assert any(p["template"].endswith("Important") for g in groups for p in g["children"]), \
        (name, "a load-bearing prop")
    out.json(f"templates/Levels/{name}.json", {
        "name": name,
        "components": [{"type": "Level", "breakPercentage": break_percentage}],
        "children": [room_shell(kind),
                     {"name": "Decor", "children": decor_items},
                     {"name": "Props", "children": groups},
                     {"name": "Characters", "children": [o for o, _ in characters]}]})
    return name
