"""The bonus rooms: many light breakables, quick to clear (see levels.py for how a level is built)."""
from levels import FLAT, SIGN, hang, level, rug
from room_looks import decor, fittings
from rooms import SHELVES, character, group, on, place, seated_on, stand, surface


# ---------------------------------------------------------------------------------------------------
# Bonus rooms: many light breakables, quick to clear


def bonus_china_shop(out):
    tables = [place("Table", (x, 0, z)) for x, z in ((-1.6, 3.0), (1.6, 3.0), (0.0, 4.6))]
    people = [stand("Owner", (-2.9, 0, 4.6), 150), character("Dancer", "SillyDancing", (2.7, 0, 4.5), 200),
              character("Napper", "Sleeping", (0.0, 0, 2.2), 90)]
    # Flat plates only on the near tables: a throw at one far off falls short of it.
    loads = [("Plate", "Vase", "Mug", "Plate"), ("RedVase", "Plate", "Mug", "Vase"),
             ("Kettle", "CookieJar", "BlueAmphora", "Mug")]
    groups = []
    for i, (t, load) in enumerate(zip(tables, loads)):
        spots = [(-0.45, -0.15), (-0.15, 0.15), (0.15, -0.15), (0.45, 0.15)]
        groups.append(group(f"Stall{i + 1}", "Furniture", [t] + [on(t, p, dx, dz) for p, (dx, dz) in zip(load, spots)],
                            important=(0,)))
    groups.append(group("Window", "SmallObject", [place("Vase", (-3.3, 0, 3.4)), place("RedVase", (3.3, 0, 3.6)),
                                                  hang("WallClock", 0.0, 2.1)]))
    return level(out, "BonusChinaShop", "shop", 80, groups,
                 fittings("shop", None, side_window=3.8,
                          extra=[rug("RugRed", (0, 0, 3.6)), decor("Art", "WallArt", (-1.8, 2.2, FLAT))]), people)


def bonus_bottle_bar(out):
    bar = place("ShopCounter", (0.0, 0, 3.8))
    shelves = [place("Shelf", (-3.45, 0, 3.9), -90), place("Shelf", (3.45, 0, 3.9), 90)]
    low, high = SHELVES["Shelf"]
    stools = [place("Stool", (x, 0, 3.0)) for x in (-0.5, 0.5)]
    people = [stand("Barman", (0.0, 0, 4.5), 180), seated_on("Drinker", stools[0]),
              character("Dancer", "SillyDancing", (2.6, 0, 3.9), 200)]
    groups = [group("Bar", "Furniture", [bar, on(bar, "Bottle", -0.5), on(bar, "BrownBottle", -0.2),
                                         on(bar, "Bottle", 0.2),
                                         on(bar, "Milkshake", 0.5)], important=(0,)),
              group("Stools", "Furniture", stools)]
    for i, sh in enumerate(shelves):
        groups.append(group(f"Shelf{i + 1}", "Furniture", [sh, on(sh, "Bottle", -0.25, height=low),
                                                           on(sh, "BrownBottle", 0.25, height=low),
                                                           on(sh, "BrownBottle", -0.25, height=high),
                                                           on(sh, "Bottle", 0.25, height=high)], important=(0,)))
    # Clear of the bar: its pieces fall behind it and would hide what stood there.
    groups.append(group("Back", "SmallObject", [place("Crate", (1.5, 0, 2.6)), place("PlantPot", (-2.4, 0, 5.15)),
                                                place("PlantPot", (2.4, 0, 5.15))]))
    return level(out, "BonusBottleBar", "diner", 85, groups,
                 fittings("diner", None, extra=[decor("Neon", "NeonSign", (0.0, 2.4, SIGN))]), people)


def bonus_pottery_shed(out):
    bench = place("Workbench", (0.0, 0, 5.15))
    crates = [place("Crate", (x, 0, 4.9)) for x in (-2.4, 2.4)]
    people = [stand("Potter", (0.0, 0, 4.3), 180), character("Spinner", "Breakdancing", (-1.8, 0, 3.2), 180),
              character("Napper", "Sleeping", (2.2, 0, 2.4), 90)]
    return level(out, "BonusPotteryShed", "storeroom", 85, [
        group("Bench", "Furniture", [bench, on(bench, "Vase", -0.5), on(bench, "RedVase", -0.1),
                                     on(bench, "Amphora", 0.3)],
              important=(0,)),
        group("CrateLeft", "Furniture", [crates[0], on(crates[0], "PlantPot")], important=(0,)),
        group("CrateRight", "Furniture", [crates[1], on(crates[1], "BlueAmphora")], important=(0,)),
        group("Floor", "SmallObject", [place("PlantPot", (-3.3, 0, 3.3)), place("PlantPot", (3.3, 0, 3.5)),
                                       place("Vase", (-0.9, 0, 3.0)), place("RedVase", (0.9, 0, 3.0)),
                                       place("Amphora", (-3.2, 0, 4.9)), place("Amphora", (3.2, 0, 4.1))]),
    ], fittings("storeroom", None, side_window=3.6, extra=[decor("Tools", "Pegboard", (0.0, 1.95, FLAT))]), people)


def bonus_museum_vault(out):
    spots = ((-2.4, 4.9), (-0.8, 4.9), (0.8, 4.9), (2.4, 4.9), (-1.6, 3.2), (1.6, 3.2))
    stands = [place("Pedestal", (x, 0, z)) for x, z in spots]
    treasures = ("Bust", "Crown", "Amphora", "Crown", "BlueAmphora", "Bust")
    people = [stand("Guard", (0.0, 0, 3.9), 180), character("Dancer", "SillyDancing", (-3.0, 0, 3.3), 160),
              character("Spinner", "Breakdancing", (3.0, 0, 3.3), 200)]
    groups = [group(f"Case{i + 1}", "Furniture", [s_, on(s_, t)], important=(0,)) for i,
              (s_, t) in enumerate(zip(stands, treasures))]
    groups.append(group("Walls", "SmallObject", [hang("Painting", -1.6, 1.6),
                                                 hang("PictureFrame", 1.6, 1.6)]))
    return level(out, "BonusMuseumVault", "museum", 85, groups,
                 fittings("museum", None, extra=[decor("Rope", "RopeBarrier", (0, 0, 4.2))]), people)


def bonus_tv_shop(out):
    stands = [place("TVStand", (x, 0, 5.2)) for x in (-1.9, 1.9)]
    shelf = place("ShopShelf", (0.0, 0, 5.2))
    low, high = SHELVES["ShopShelf"]
    people = [stand("Seller", (0.0, 0, 4.3), 180), character("Dancer", "SillyDancing", (-2.0, 0, 4.3), 160),
              character("Napper", "Sleeping", (1.8, 0, 2.6), 90)]
    return level(out, "BonusTVShop", "shop", 85, [
        group("StandLeft", "Furniture", [stands[0], on(stands[0], "TV", -0.35), on(stands[0], "Monitor", 0.5)],
              important=(0,)),
        group("StandRight", "Furniture", [stands[1], on(stands[1], "RetroTV", -0.4), on(stands[1], "TV", 0.35)],
              important=(0,)),
        group("Shelf", "Furniture", [shelf, on(shelf, "Monitor", -0.28, -0.03, height=low),
                                     on(shelf, "Monitor", 0.28, -0.03,
                                        height=low), on(shelf, "Monitor", 0.0, -0.03, height=high)],
              important=(0,)),
        group("Floor", "SmallObject", [place("RetroTV", (-3.2, 0, 3.6), 90), place("RetroTV", (3.2, 0, 3.6), -90),
                                       place("Monitor", (-1.0, 0, 3.2)), place("Monitor", (1.0, 0, 3.2))]),
    ], fittings("shop", None, side_window=3.6, extra=[decor("Sign", "ShopSign", (0.0, 2.4, SIGN)),
                                                           rug("RugGrey", (0, 0, 3.4))]), people)


def bonus_storeroom(out):
    # A storeroom of breakables: many small objects on tables, quick to clear for a bonus.
    top = surface("Table")
    # The keeper stands aside, clear of the line from the thrower to the back shelf.
    characters = [character("Keeper", "LookingAround", (0.7, 0, 3.75), 180),
                  character("Breaker", "Breakdancing", (-1.6, 0, 4.4), 180),
                  character("Dancer", "SillyDancing", (1.8, 0, 4.4), 200),
                  character("Sleeper", "Sleeping", (0, 0, 2.6))]
    return level(out, "BonusStoreroom", "storeroom", 85, [
        group("Stall1", "Furniture", [
            place("Table", (-1.4, 0, 2.9)),
            place("Vase", (-1.85, top, 2.8)),
            place("RedVase", (-1.4, top, 3.0)),
            place("Bottle", (-1.0, top, 2.7)),
            place("BrownBottle", (-0.9, top, 3.1))], important=(0,)),
        group("Stall2", "Furniture", [
            place("Table", (1.4, 0, 2.9)),
            place("Plate", (1.0, top, 2.9)),
            place("Mug", (1.4, top, 3.05)),
            place("Bottle", (1.85, top, 2.8))], important=(0,)),
        group("BackShelf", "Furniture", [
            place("Shelf", (0, 0, 5.2)),
            place("Vase", (-0.2, 1.12, 5.2)),
            place("Books", (0, 0.57, 5.2))], important=(0,)),
        group("Pots", "SmallObject", [
            place("PlantPot", (-2.6, 0, 4.9)),
            place("PlantPot", (2.6, 0, 4.9))]),
    ], fittings("storeroom", 1.9, extra=[rug("RugRed", (0, 0, 2.9))]), characters)
