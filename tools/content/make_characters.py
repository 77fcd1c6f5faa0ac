#!/usr/bin/env python3
"""Writes the character content: the humanoid rig templates, the looks, the animation clips and the
animator controllers. Run on its own it rewrites the files it owns:
  assets/templates/Characters/*.json, assets/templates/Characters/Looks/*.json,
  assets/templates/Characters/Effects/*.json,
  assets/animations/Characters/*.json, assets/animators/Characters/*.json
"""
from character_clips import CLIPS, IDLES, controller
from character_looks import LOOKS, colourways, roster_template
from character_rig import EFFECTS, character_template, effect_template, skin_template, variant
from common import Output


TEMPLATES = "templates/Characters"
LOOKS_DIR = TEMPLATES + "/Looks"
CLIPS_DIR = "animations/Characters"
ANIMATORS = "animators/Characters"
OWNS = [TEMPLATES + "/", CLIPS_DIR + "/", ANIMATORS + "/"]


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
