"""The characters' animation clips and animator controllers (see make_characters.py)."""
from character_rig import HIPS_HEIGHT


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
