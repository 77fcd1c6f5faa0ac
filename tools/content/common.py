"""What the content generators share: where they write, how a JSON asset is written, and the mesh
part shapes (the low-poly primitives every model is built from).

Every generator has `generate(out)`, which writes its files through an `Output`; run on its own it
writes into the repository's assets/ folder. `generate.py` runs them all and can check that the
committed assets are exactly what they make.
"""
import json
import math
import os

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


class Output:
    """Writes assets under `root` and remembers every file it wrote (paths relative to the root)."""

    def __init__(self, root=ASSETS):
        self.root = root
        self.files = set()

    def json(self, rel, doc):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            json.dump(doc, fh, indent=1)
            fh.write("\n")
        self.files.add(rel)


def r3(v):
    return [round(float(x), 4) for x in v]


# ---------------------------------------------------------------------------------------------------
# Mesh parts. A part is {"shape", sizes..., "pos", "color", optional "rot" (Euler degrees), "scale"}.
# `mesh_part` turns one into the mesh asset's form ("position", "rotation").


def box(size, pos, color, rot=None):
    return _part({"shape": "Box", "size": list(size)}, pos, color, rot)


def rbox(size, pos, color, radius=0.02, rot=None):
    return _part({"shape": "RoundedBox", "size": list(size), "radius": radius, "segments": 2}, pos, color, rot)


def cyl(radius, height, pos, color, segments=14, rot=None):
    return _part({"shape": "Cylinder", "radius": radius, "height": height, "segments": segments}, pos, color, rot)


def cone(radius, height, pos, color, segments=14, rot=None):
    return _part({"shape": "Cone", "radius": radius, "height": height, "segments": segments}, pos, color, rot)


def sphere(radius, pos, color, scale=None, segments=12, rings=8, rot=None):
    p = _part({"shape": "Sphere", "radius": radius, "segments": segments, "rings": rings}, pos, color, rot)
    if scale:
        p["scale"] = list(scale)
    return p


def capsule(radius, height, pos, color, rot=None, segments=12):
    return _part({"shape": "Capsule", "radius": radius, "height": height, "segments": segments, "rings": 6},
                 pos, color, rot)


def torus(major, minor, pos, color, rot=None, segments=20, sides=8):
    return _part({"shape": "Torus", "majorRadius": major, "minorRadius": minor, "segments": segments,
                  "sides": sides}, pos, color, rot)


def _part(p, pos, color, rot):
    p["pos"] = [float(x) for x in pos]
    p["color"] = color
    if rot and any(rot):
        p["rot"] = list(rot)
    return p


def local_extent(p):
    """Size along the part's own axes before rotation, scale included."""
    s = p["shape"]
    if s in ("Box", "RoundedBox"):
        e = list(p["size"])
    elif s == "Sphere":
        e = [2 * p["radius"]] * 3
    elif s == "Torus":
        d = 2 * (p["majorRadius"] + p["minorRadius"])
        e = [d, 2 * p["minorRadius"], d]
    elif s == "Capsule":
        e = [2 * p["radius"], max(p["height"], 2 * p["radius"]), 2 * p["radius"]]
    else:  # Cylinder, Cone
        e = [2 * p["radius"], p["height"], 2 * p["radius"]]
    sc = p.get("scale", [1, 1, 1])
    return [e[k] * sc[k] for k in range(3)]


def rotation_matrix(euler):
    """The rotation of Euler angles in degrees applied z, then x, then y (R = Ry·Rx·Rz)."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(ry, mul(rx, rz))


def extent(p):
    """Axis-aligned size of the part once rotated."""
    e = local_extent(p)
    if "rot" not in p:
        return e
    m = rotation_matrix(p["rot"])
    return [sum(abs(m[i][k]) * e[k] for k in range(3)) for i in range(3)]


def bounds(parts):
    lo = [min(p["pos"][k] - extent(p)[k] / 2 for p in parts) for k in range(3)]
    hi = [max(p["pos"][k] + extent(p)[k] / 2 for p in parts) for k in range(3)]
    return lo, hi


def volume(p):
    e = local_extent(p)
    v = e[0] * e[1] * e[2]
    if p["shape"] == "Sphere":
        return v * math.pi / 6
    if p["shape"] == "Torus":
        return 2 * math.pi ** 2 * p["majorRadius"] * p["minorRadius"] ** 2
    if p["shape"] in ("Cylinder", "Capsule"):
        return v * math.pi / 4
    if p["shape"] == "Cone":
        return v * math.pi / 12
    return v


def mesh_part(p, at_origin=False):
    """The mesh asset's form of a part; at the origin (without its rotation) for a loose piece."""
    m = {k: v for k, v in p.items() if k not in ("pos", "rot")}
    m["position"] = [0, 0, 0] if at_origin else r3(p["pos"])
    if "rot" in p and not at_origin:
        m["rotation"] = p["rot"]
    return m


def shade(color, factor):
    """`color` ("#rrggbb") darker (factor < 1) or lighter (factor > 1, towards white)."""
    h = color.lstrip("#")
    c = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if factor <= 1:
        c = [round(v * factor) for v in c]
    else:
        c = [round(v + (255 - v) * (factor - 1)) for v in c]
    return "#" + "".join(f"{max(0, min(255, v)):02x}" for v in c)
