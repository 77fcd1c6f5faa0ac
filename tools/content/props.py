"""The breakable props: each one a list of fragments (low-poly primitives) that make its intact look
and fly apart as its loose pieces when it breaks, with its strength, weight and material.

Props stand on the floor at their origin (y up) with their front towards -z, where the thrower is;
furniture for a side wall is turned by a quarter turn when placed.
"""
from common import bounds, extent, local_extent, mesh_part, r3, volume
from prop_models import (APPLIANCE, BLACK, BLUE, CERAMIC_BLUE, CERAMIC_RED, FABRIC, GLASS_BROWN, GLASS_GREEN, GOLD,
                         MARBLE, RED, TERRACOTTA, WHITE, WOOD, WOOD_DARK, WOOD_LIGHT, YELLOW, armchair, bathtub, bed,
                         book_row, bookcase, books, bottle, cabinet, chair, chest_of_drawers, clock, cookie_jar,
                         desk_lamp, floor_lamp, fridge, fruit_bowl, kettle, kitchen_counter, laundry_basket, microwave,
                         mirror, mug, nightstand, picture_frame, plant_pot, plate, rocking_horse, shelf, soap_bottle,
                         sofa, stove, super_bomb, table, table_lamp, teddy_bear, toilet, toilet_rolls, towels,
                         toy_blocks, toy_chest, tv, tv_stand, vanity, vase, wardrobe, washing_machine)
from prop_models_work import (amp, amphora, booth, box_stack, bust, cans, cash_register, cereal_boxes, coffee_machine,
                              condiment_set, crate, crown, diner_table, drum_kit, filing_cabinet, flask, globe,
                              guitar_on_stand, jukebox, microscope, milkshake, monitor, office_chair, oil_drum,
                              paint_cans, pedestal, piano, printer, retro_tv, school_desk, shop_counter, shop_shelf,
                              statue, stepladder, stool, tire_stack, toolbox, wall_clock, water_cooler, whiteboard,
                              workbench)


# ---------------------------------------------------------------------------------------------------
# The props. name: (hit points, kg, fragments, break-effect colour, material)
# Materials: Painted (wood and paint), Glossy (ceramic, glass, enamel, plastic), Metal, Fabric.

PROPS = {
    "Vase": (6, 1.5, vase(CERAMIC_BLUE), CERAMIC_BLUE, "Glossy"),
    "RedVase": (8, 1.8, vase(CERAMIC_RED), CERAMIC_RED, "Glossy"),
    "Bottle": (4, 0.8, bottle(GLASS_GREEN), GLASS_GREEN, "Glossy"),
    "BrownBottle": (4, 0.8, bottle(GLASS_BROWN), GLASS_BROWN, "Glossy"),
    "Plate": (3, 0.6, plate(), WHITE, "Glossy"),
    "Mug": (3, 0.4, mug(), CERAMIC_RED, "Glossy"),
    "Books": (9, 3.0, books(), "#c9b28a", "Painted"),
    "PictureFrame": (5, 1.5, picture_frame("#d98f4e", 0.7, 0.7), WOOD_DARK, "Painted"),
    "Painting": (6, 2.0, picture_frame("#4e8fd9", 0.9, 0.8), WOOD_DARK, "Painted"),
    "TableLamp": (8, 2.0, table_lamp(), "#efe2b8", "Glossy"),
    "FloorLamp": (12, 5.0, floor_lamp(), BLACK, "Metal"),
    "PlantPot": (10, 4.0, plant_pot(), TERRACOTTA, "Painted"),
    "TV": (20, 8.0, tv(), "#1b2430", "Glossy"),
    "TVStand": (30, 25.0, tv_stand(), WOOD_DARK, "Painted"),
    "Table": (35, 30.0, table(), WOOD, "Painted"),
    "Desk": (30, 25.0, table(1.2, 0.6, 0.75, WOOD_DARK), WOOD_DARK, "Painted"),
    "CoffeeTable": (20, 12.0, table(1.0, 0.55, 0.42, WOOD_DARK), WOOD_DARK, "Painted"),
    "Chair": (18, 6.0, chair(), WOOD_LIGHT, "Painted"),
    "Shelf": (30, 20.0, shelf(), WOOD, "Painted"),
    "Sofa": (40, 45.0, sofa(), FABRIC, "Fabric"),
    "Cabinet": (28, 22.0, cabinet(), WOOD, "Painted"),
    "Clock": (5, 1.0, clock(), WHITE, "Glossy"),
    "SuperBomb": (10, 8.0, super_bomb(), "#ff8a2a", "Painted"),
    "Armchair": (26, 25.0, armchair(), "#4f7a5a", "Fabric"),
    "Bookcase": (36, 35.0, bookcase(), WOOD_DARK, "Painted"),
    "BookRow": (6, 2.5, book_row(), "#c9b28a", "Painted"),
    "DeskLamp": (4, 1.5, desk_lamp(), "#2f8f5a", "Glossy"),
    "Fridge": (36, 45.0, fridge(), APPLIANCE, "Glossy"),
    "Stove": (32, 40.0, stove(), "#d9dcdf", "Metal"),
    "KitchenCounter": (30, 35.0, kitchen_counter(), "#efe6d2", "Painted"),
    "Microwave": (8, 8.0, microwave(), "#2a2d33", "Glossy"),
    "Kettle": (4, 1.2, kettle(), RED, "Glossy"),
    "CookieJar": (4, 1.5, cookie_jar(), "#cfe6ee", "Glossy"),
    "FruitBowl": (4, 2.0, fruit_bowl(), CERAMIC_BLUE, "Glossy"),
    "Bed": (40, 60.0, bed(), "#3f6fb0", "Fabric"),
    "KidsBed": (34, 45.0, bed("#e8463a", "#f0c53a", "#3f9fd0"), "#e8463a", "Fabric"),
    "Nightstand": (12, 12.0, nightstand(), WOOD, "Painted"),
    "Wardrobe": (40, 50.0, wardrobe(), WOOD, "Painted"),
    "Mirror": (5, 3.0, mirror(), "#bcd8e4", "Glossy"),
    "TeddyBear": (3, 0.8, teddy_bear(), "#a8743f", "Fabric"),
    "ChestOfDrawers": (28, 30.0, chest_of_drawers(), WOOD, "Painted"),
    "ToyBlocks": (3, 1.0, toy_blocks(), YELLOW, "Painted"),
    "RockingHorse": (12, 8.0, rocking_horse(), WHITE, "Painted"),
    "ToyChest": (12, 12.0, toy_chest(), BLUE, "Painted"),
    "Toilet": (25, 30.0, toilet(), WHITE, "Glossy"),
    "Bathtub": (40, 70.0, bathtub(), WHITE, "Glossy"),
    "Vanity": (22, 28.0, vanity(), WHITE, "Glossy"),
    "ToiletRolls": (2, 0.5, toilet_rolls(), WHITE, "Fabric"),
    "SoapBottle": (2, 0.4, soap_bottle(), "#e88fb4", "Glossy"),
    "Towels": (3, 1.2, towels(), "#3f8fb0", "Fabric"),
    "WashingMachine": (30, 55.0, washing_machine(), WHITE, "Glossy"),
    "LaundryBasket": (5, 3.0, laundry_basket(), "#c9a66b", "Fabric"),
    "Monitor": (8, 5.0, monitor(), "#3a78c8", "Glossy"),
    "OfficeChair": (15, 12.0, office_chair(), "#2b2f3a", "Fabric"),
    "FilingCabinet": (28, 35.0, filing_cabinet(), "#8d949c", "Metal"),
    "WaterCooler": (10, 15.0, water_cooler(), "#8fc4ee", "Glossy"),
    "Printer": (8, 10.0, printer(), "#d9dbde", "Glossy"),
    "Whiteboard": (10, 8.0, whiteboard(), "#f7f7f2", "Glossy"),
    "Blackboard": (15, 20.0, whiteboard("#2f5a3f", 2.0, 1.0), "#2f5a3f", "Painted"),
    "SchoolDesk": (12, 12.0, school_desk(), WOOD_LIGHT, "Painted"),
    "Globe": (5, 3.0, globe(), "#3f7fc0", "Glossy"),
    "ShopShelf": (28, 30.0, shop_shelf(), "#c9ccd1", "Metal"),
    "CashRegister": (8, 8.0, cash_register(), "#3a3d44", "Metal"),
    "Cans": (4, 2.4, cans(), RED, "Metal"),
    "CerealBoxes": (4, 1.6, cereal_boxes(), YELLOW, "Painted"),
    "ShopCounter": (30, 40.0, shop_counter(), WOOD, "Painted"),
    "Crate": (10, 10.0, crate(), WOOD_LIGHT, "Painted"),
    "BoxStack": (6, 4.0, box_stack(), "#b88a58", "Painted"),
    "Workbench": (32, 45.0, workbench(), WOOD, "Painted"),
    "Toolbox": (8, 8.0, toolbox(), "#c8201c", "Metal"),
    "OilDrum": (16, 25.0, oil_drum(), BLUE, "Metal"),
    "TireStack": (14, 30.0, tire_stack(), "#222226", "Painted"),
    "PaintCans": (4, 3.0, paint_cans(), "#2f7fc0", "Metal"),
    "Stepladder": (12, 8.0, stepladder(), "#c9ccd1", "Metal"),
    "Booth": (35, 45.0, booth(), "#c0392b", "Fabric"),
    "DinerTable": (20, 25.0, diner_table(), "#e8e2d0", "Glossy"),
    "Stool": (8, 6.0, stool(), "#c0392b", "Metal"),
    "Jukebox": (25, 50.0, jukebox(), "#ffd36a", "Glossy"),
    "Milkshake": (2, 0.5, milkshake(), "#f2d0dc", "Glossy"),
    "CondimentSet": (2, 0.6, condiment_set(), "#d0241c", "Glossy"),
    "Pedestal": (20, 40.0, pedestal(), MARBLE, "Glossy"),
    "Bust": (8, 12.0, bust(), MARBLE, "Glossy"),
    "Amphora": (6, 4.0, amphora(), "#b8643a", "Glossy"),
    "BlueAmphora": (6, 4.0, amphora("#3f6fb0"), "#3f6fb0", "Glossy"),
    "Statue": (25, 60.0, statue(), "#e6e1d6", "Glossy"),
    "Crown": (4, 2.0, crown(), GOLD, "Metal"),
    "Piano": (40, 80.0, piano(), "#1a1a1e", "Glossy"),
    "DrumKit": (20, 25.0, drum_kit(), RED, "Metal"),
    "Amp": (10, 15.0, amp(), BLACK, "Painted"),
    "GuitarOnStand": (6, 4.0, guitar_on_stand(), "#c98a3a", "Glossy"),
    "RetroTV": (10, 12.0, retro_tv(), "#8a5a33", "Glossy"),
    "Flask": (2, 0.5, flask(), "#3fd07a", "Glossy"),
    "BlueFlask": (2, 0.5, flask("#3f8fe0"), "#3f8fe0", "Glossy"),
    "Microscope": (6, 3.0, microscope(), "#e8e4dc", "Metal"),
    "CoffeeMachine": (8, 7.0, coffee_machine(), "#2a2d33", "Metal"),
    "WallClock": (4, 1.5, wall_clock(), WHITE, "Glossy"),
}

# Props that explode when they break: blast damage, radius (m) and push. A keg's blast breaks a keg
# beside it, so two kegs within each other's radius go off in the same frame.
SUPER_BOMBS = {"SuperBomb": {"explosionForce": 70, "explosionRadius": 2.2, "damage": 25}}

# Props whose pieces a throw can pass between, or that people sit or lie in: one box per piece.
OPEN_FURNITURE = {"Table", "Desk", "CoffeeTable", "SchoolDesk", "Workbench", "Chair", "Shelf", "Sofa", "Cabinet",
                  "TVStand", "Bookcase", "ShopShelf", "DinerTable", "Stool",
                  "OfficeChair", "DrumKit", "Armchair", "Booth", "Bed", "KidsBed", "Toilet",
                  "Bathtub"}

# Load-bearing props, which hold others: each also has an "...Important" variant that brings its
# group down when it breaks.
HOLDERS = ["TVStand", "Cabinet", "Table", "Desk", "CoffeeTable", "Shelf", "Bookcase", "KitchenCounter",
           "Nightstand", "ChestOfDrawers", "Vanity", "SchoolDesk", "ShopShelf", "ShopCounter", "Workbench",
           "DinerTable", "Pedestal", "Crate", "Bed", "Wardrobe", "Stove", "Fridge", "Piano", "ToyChest",
           "WashingMachine", "FilingCabinet", "Sofa", "Booth", "Bathtub", "Toilet"]

MATERIALS = {"Painted": 0.25, "Glossy": 0.75, "Metal": 0.55, "Fabric": 0.05}


def prop_height(frags):
    return bounds(frags)[1][1]


def break_fx(color, height):
    return {"name": "BreakFX", "position": [0, round(height / 2, 3), 0], "layer": "Effect",
            "components": [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.4, "looping": False,
                            "startLifetime": [0.4, 0.9], "startSpeed": [1.5, 3.5], "startSize": [0.03, 0.08],
                            "startColor": color, "startColor2": "#ffffff", "gravityModifier": 1.0,
                            "bursts": [{"time": 0, "count": 24}], "maxParticles": 32,
                            "shape": "Sphere", "shapeRadius": round(max(0.05, height / 4), 3)}]}


def prop_doc(name, hp, mass, frags, fx_color, material, out):
    """Writes the prop's meshes and returns its template."""
    out.json(f"meshes/Props/{name}.json", {"parts": [mesh_part(f) for f in frags]})
    mat = f"Props/{material}"
    total_volume = sum(volume(f) for f in frags)
    # Furniture keeps one box per piece (a throw passes under a table); a small object is one box,
    # so a blast, which hits a prop once per collider, treats it once.
    if name in OPEN_FURNITURE:
        colliders = [{"type": "BoxCollider", "center": r3(f["pos"]), "size": r3(extent(f))} for f in frags]
    else:
        lo, hi = bounds(frags)
        colliders = [{"type": "BoxCollider", "center": r3([(lo[k] + hi[k]) / 2 for k in range(3)]),
                      "size": r3([hi[k] - lo[k] for k in range(3)])}]
    children = []
    for i, f in enumerate(frags, 1):
        piece = f"{name}_Shard{i}"
        out.json(f"meshes/Props/{piece}.json", {"parts": [mesh_part(f, True)]})
        piece_mass = max(0.05, round(mass * volume(f) / total_volume, 3))
        renderer = {"type": "MeshRenderer", "mesh": f"Props/{piece}", "materials": [mat]}
        shard = {"name": piece, "active": False, "position": r3(f["pos"])}
        if "rot" in f:
            shard["rotation"] = f["rot"]
        shard["components"] = [dict(renderer)]
        shard["children"] = [{
            "name": f"{piece}_Loose", "active": False, "layer": "Piece",
            "components": [{"type": "RigidBody", "mass": piece_mass, "angularDrag": 0.2,
                            "collisionDetectionMode": "ContinuousDynamic"},
                           {"type": "BoxCollider", "size": r3(local_extent(f)), "friction": 0.7},
                           dict(renderer)]}]
        children.append(shard)
    children.append(break_fx(fx_color, prop_height(frags)))
    breakable = {"type": "Breakable", "hitpoints": hp, "important": False}
    if name in SUPER_BOMBS:
        breakable = {"type": "SuperBomb", "hitpoints": hp, "important": False, **SUPER_BOMBS[name]}
        children.append({"template": "Effects/KegBlast", "name": "BlastFX",
                         "position": [0, round(prop_height(frags) / 2, 3), 0]})
    return {
        "name": name, "layer": "Breakable",
        "components": [breakable, {"type": "RigidBody", "mass": mass, "isKinematic": True}]
                      + colliders + [{"type": "MeshRenderer", "mesh": f"Props/{name}", "materials": [mat]}],
        "children": children}


def write_props(out):
    for material, smoothness in MATERIALS.items():
        out.json(f"materials/Props/{material}.json",
                 {"shader": "Lit", "properties": {"_BaseColor": "#ffffff", "_Smoothness": smoothness}})
    for name, (hp, mass, frags, fx, material) in PROPS.items():
        assert 4 <= len(frags) <= 10, (name, len(frags))
        doc = prop_doc(name, hp, mass, frags, fx, material, out)
        out.json(f"templates/Props/{name}.json", doc)
        if name in HOLDERS:
            doc["components"][0]["important"] = True
            out.json(f"templates/Props/{name}Important.json", doc)


def surface(prop):
    """Height of the prop's top."""
    return prop_height(PROPS[prop][2])
