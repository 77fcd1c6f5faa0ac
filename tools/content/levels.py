"""The levels: one furnished room each, in play order, and the level lists.

Each level function builds its room: groups of props (a load-bearing piece of furniture and what
stands on it, or a set of small things), the fittings of its kind of room and a few people.
"""
import rooms
from rooms import (ROOM_FRONT, SHELVES, SOFA_SEAT, asleep_on, character, decor, fittings, group, on, place, seated_on,
                   stand, surface)

WALL = ROOM_FRONT - 0.05  # where things hang on the far wall
FLAT = ROOM_FRONT - 0.02  # where flat fittings sit on it
SIGN = ROOM_FRONT - 0.03  # signs and doors stand a little off it


def hang(prop, x, y, rot_y=0):
    """A prop hung on the far wall."""
    return place(prop, (x, y, WALL), rot_y)

# How much stronger than their templates each level's props are, tuned with the balance report so
# that the bot finishes every level in 10 to 40 throws and 15 to 90 seconds.
TOUGHNESS = {
    "LivingRoom": 6.37,
    "DiningRoom": 6.68,
    "Study": 10.2,
    "Kitchen": 3.48,
    "Bedroom": 4.59,
    "Bathroom": 5.05,
    "Office": 6.96,
    "Classroom": 3.23,
    "CornerShop": 7.65,
    "Garage": 6.25,
    "Diner": 5.57,
    "Library": 5.95,
    "Museum": 3.73,
    "KidsRoom": 6.67,
    "MusicRoom": 4.31,
    "Laundry": 3.59,
    "FamilyKitchen": 5.44,
    "GuestBedroom": 5.2,
    "OpenOffice": 3.0,
    "ScienceLab": 4.58,
    "ToyShop": 6.15,
    "Workshop": 6.67,
    "Cafe": 6.28,
    "ReadingRoom": 4.0,
    "Gallery": 3.33,
    "Lounge": 4.7,
    "SpaBathroom": 3.64,
    "Boardroom": 6.14,
    "AntiqueShop": 6.44,
    "BanquetHall": 6.23,
    "BonusStoreroom": 3.99,
    "BonusChinaShop": 4.61,
    "BonusBottleBar": 4.26,
    "BonusPotteryShed": 4.23,
    "BonusMuseumVault": 3.04,
    "BonusTVShop": 6.62,
}


def level(out, name, *args):
    return rooms.level(out, name, *args, toughness=TOUGHNESS.get(name, 1.0))


def rug(name, at, rot=(0, 0, 0)):
    return decor("Rug", name, at, rot)


# ---------------------------------------------------------------------------------------------------
# The first rooms


def living_room(out):
    stand_top = surface("TVStand")
    cab_top = surface("Cabinet")
    coffee_top = surface("CoffeeTable")
    sofa = place("Sofa", (-2.7, 0, 2.9), -90)
    characters = [seated_on("SofaSitter", sofa, SOFA_SEAT, 0.0, 0.45),
                  character("FloorSleeper", "Sleeping", (0.9, 0, 2.7), 90),
                  character("Watcher", "LookingAround", (1.3, 0, 4.2), 180),
                  character("Dancer", "SillyDancing", (-0.5, 0, 4.3), 180)]
    return level(out, "LivingRoom", "living", 80, [
        # The first room: what a first throw meets (the stand straight ahead) gives way within the
        # first three throws (a fourth when all three are the light phone), and brings its corner down.
        group("TVCorner", "Furniture", [
            place("TVStand", (0, 0, 5.0), hp=22),
            place("TV", (0, stand_top, 5.1)),
            place("Vase", (-0.6, stand_top, 4.95)),
            place("Clock", (0.6, stand_top, 5.0))], important=(0,)),
        group("Seating", "Furniture", [sofa]),
        group("CoffeeCorner", "Furniture", [
            place("CoffeeTable", (-1.2, 0, 2.9), 90),
            place("Mug", (-1.25, coffee_top, 2.65)),
            place("Books", (-1.1, coffee_top, 3.15))], important=(0,)),
        group("SideCabinet", "Furniture", [
            place("Cabinet", (2.9, 0, 3.0), 90),
            place("TableLamp", (2.9, cab_top, 3.2)),
            place("RedVase", (2.9, cab_top, 2.8))], important=(0,)),
        group("Ornaments", "SmallObject", [
            place("FloorLamp", (-1.9, 0, 5.0)),
            place("PlantPot", (1.2, 0, 5.0)),
            # Off to the side, out of what bounces off the people in front: a throw or two (or a
            # bomb's blast) sets it off.
            place("SuperBomb", (1.9, 0, 5.1), hp=6),
            hang("Painting", -1.1, 1.3)]),
    ], fittings("living", 2.2, extra=[rug("RugRed", (-1.2, 0, 2.9))]), characters)


def dining_room(out):
    top = surface("Table")
    # The diners on the chairs take most throws aimed at them: the chairs are the weaker for it.
    chairs = [place("Chair", (-0.4, 0, 3.65), hp=28), place("Chair", (0.4, 0, 3.65), hp=28)]
    characters = [seated_on("DinerLeft", chairs[0]),
                  seated_on("DinerRight", chairs[1]),
                  character("Dancer", "SillyDancing", (1.4, 0, 4.5), 200)]  # clear of the bombs
    return level(out, "DiningRoom", "dining", 80, [
        group("DiningTable", "Furniture", [
            place("Table", (0, 0, 2.9)),
            place("Plate", (-0.4, top, 2.7)),
            place("Plate", (0.4, top, 2.7)),
            place("Bottle", (0, top, 3.0)),
            place("Mug", (0.4, top, 3.15))], important=(0,)),
        group("Chairs", "Furniture", chairs),
        group("Dresser", "Furniture", [
            place("Shelf", (2.4, 0, 5.2)),
            place("RedVase", (2.2, 1.12, 5.2)),
            place("BrownBottle", (2.6, 1.12, 5.2)),
            place("Books", (2.4, 0.57, 5.2))], important=(0,)),
        group("Corner", "SmallObject", [
            place("PlantPot", (-2.6, 0, 4.9)),
            place("SuperBomb", (-1.9, 0, 5.0), hp=10),  # a bomb's blast sets off one, which sets off the other
            place("SuperBomb", (-1.4, 0, 5.05), hp=10),
            hang("PictureFrame", -1.9, 1.4)]),
    ], fittings("dining", 0.4, extra=[rug("RugBlue", (0, 0, 3.1))]), characters)


def study(out):
    desk_top = surface("Desk")
    cab_top = surface("Cabinet")
    desk_chair = place("Chair", (-1.6, 0, 5.0))
    characters = [seated_on("Reader", desk_chair),
                  character("Napper", "Sleeping", (0.8, 0, 2.8), 90),
                  character("Breaker", "Breakdancing", (1.0, 0, 4.1), 180)]
    return level(out, "Study", "study", 75, [
        group("Workspace", "Furniture", [
            place("Desk", (-1.6, 0, 4.3)),
            place("TableLamp", (-2.0, desk_top, 4.4)),
            place("Books", (-1.3, desk_top, 4.4)),
            place("Mug", (-1.0, desk_top, 4.15)), desk_chair], important=(0,)),
        group("Bookcases", "Furniture", [
            place("Shelf", (1.3, 0, 5.2)),
            place("Shelf", (2.4, 0, 5.2)),
            place("Vase", (1.3, 1.12, 5.2)),
            place("RedVase", (2.4, 1.12, 5.2)),
            place("Books", (1.3, 0.57, 5.2))], important=(0, 1)),
        group("Keepsakes", "SmallObject", [
            place("Cabinet", (3.0, 0, 2.7), 90),
            place("Clock", (3.0, cab_top, 2.7), 90),
            place("PlantPot", (0.1, 0, 5.0)),
            place("SuperBomb", (-0.7, 0, 4.3))]),
    ], fittings("study", -1.4, extra=[rug("RugGreen", (0.4, 0, 3.2))]), characters)


# ---------------------------------------------------------------------------------------------------
# One room of each kind


def kitchen(out):
    counter1 = place("KitchenCounter", (-2.2, 0, 5.17))
    stove = place("Stove", (-0.8, 0, 5.17))
    counter2 = place("KitchenCounter", (0.6, 0, 5.17))
    fridge = place("Fridge", (2.0, 0, 5.16))
    table = place("Table", (-0.6, 0, 2.9))
    chairs = [place("Chair", (-1.0, 0, 3.65)), place("Chair", (-0.2, 0, 3.65))]
    people = [seated_on("Eater", chairs[0]), stand("Cook", (0.6, 0, 4.25)),
              character("Dancer", "SillyDancing", (1.9, 0, 3.4), 200)]
    return level(out, "Kitchen", "kitchen", 75, [
        group("Cooking", "Furniture", [counter1, on(counter1, "Microwave", -0.25, 0.05), stove], important=(0,)),
        group("Worktop", "Furniture", [counter2, on(counter2, "Kettle", -0.35), on(counter2, "CookieJar", 0.3)],
              important=(0,)),
        group("Cold", "Furniture", [fridge]),
        group("KitchenTable", "Furniture", [table, on(table, "FruitBowl", 0.3), on(table, "Plate", -0.35, -0.2),
                                            on(table, "Mug", -0.3, 0.15)] + chairs, important=(0,)),
        group("Bits", "SmallObject", [place("PlantPot", (-3.3, 0, 3.4)), place("WallClock", (-3.95, 1.9, 4.2), -90)]),
    ], fittings("kitchen", 0.6, extra=[decor("Backsplash", "Backsplash", (-0.8, 1.25, ROOM_FRONT - 0.01))]), people)


def bedroom(out):
    bed = place("Bed", (-1.2, 0, 4.4))
    left = place("Nightstand", (-2.3, 0, 5.2))
    right = place("Nightstand", (-0.05, 0, 5.2))
    chest = place("ChestOfDrawers", (3.2, 0, 3.0), 90)
    people = [asleep_on("Sleeper", bed, 0.54, 180, 0.05), stand("Yawner", (1.0, 0, 3.6), 200),
              character("Dancer", "SillyDancing", (1.3, 0, 4.7), 180)]
    return level(out, "Bedroom", "bedroom", 75, [
        group("Bed", "Furniture", [bed]),
        group("BedsideLeft", "Furniture", [left, on(left, "TableLamp")], important=(0,)),
        group("BedsideRight", "Furniture", [right, on(right, "Clock")], important=(0,)),
        group("Wardrobe", "Furniture", [place("Wardrobe", (2.6, 0, 5.18))]),
        group("Drawers", "Furniture", [chest, on(chest, "Vase", 0.25), on(chest, "TeddyBear", -0.2),
                                       place("Mirror", (3.95, 1.1, 3.2), 90)], important=(0,)),
        group("Toys", "SmallObject", [place("TeddyBear", (-1.2, 0, 2.6)), place("PlantPot", (0.55, 0, 5.2))]),
    ], fittings("bedroom", 1.0, extra=[rug("RugPurple", (0.6, 0, 3.3))]), people)


def bathroom(out):
    tub = place("Bathtub", (-2.1, 0, 5.1))
    toilet = place("Toilet", (0.1, 0, 5.15))
    vanity = place("Vanity", (1.6, 0, 5.2))
    cupboard = place("Cabinet", (3.3, 0, 3.2), 90)
    people = [seated_on("Sitter", toilet), stand("Shaver", (1.6, 0, 4.25), 190),
              character("Dancer", "SillyDancing", (-1.1, 0, 3.5), 160)]
    return level(out, "Bathroom", "bathroom", 75, [
        group("Bath", "Furniture", [tub]),
        group("Loo", "Furniture", [toilet, place("PlantPot", (0.8, 0, 5.15))], important=(0,)),
        group("Basin", "Furniture", [vanity, on(vanity, "SoapBottle", 0.3, 0.12),
                                     hang("Mirror", 1.6, 1.2)], important=(0,)),
        group("Cupboard", "Furniture", [cupboard, on(cupboard, "Towels", -0.15), on(cupboard, "ToiletRolls", 0.25)],
              important=(0,)),
        group("Corner", "SmallObject", [place("PlantPot", (-3.3, 0, 3.6)), place("Towels", (-0.2, 0, 2.8))]),
    ], fittings("bathroom", None, side_window=3.6, extra=[decor("Tiles", "TileWainscot", (0, 0, 0)),
                                                        decor("Mat", "BathMat", (-1.0, 0, 3.6))]), people)


def office(out):
    desk1 = place("Desk", (-2.0, 0, 4.5))
    desk2 = place("Desk", (1.3, 0, 4.5))
    chair1 = place("OfficeChair", (-2.0, 0, 5.12))
    chair2 = place("OfficeChair", (1.3, 0, 5.12))
    people = [seated_on("Clerk", chair1), seated_on("Boss", chair2),
              stand("Chatter", (-2.7, 0, 3.2), 120), character("Dancer", "SillyDancing", (0.0, 0, 3.4), 180)]
    return level(out, "Office", "office", 75, [
        group("DeskLeft", "Furniture", [desk1, on(desk1, "Monitor", 0.1), on(desk1, "Mug", -0.4, -0.1), chair1],
              important=(0,)),
        group("DeskRight", "Furniture", [desk2, on(desk2, "Monitor", -0.2), on(desk2, "Printer", 0.3), chair2],
              important=(0,)),
        group("Files", "Furniture", [place("FilingCabinet", (3.45, 0, 3.6), 90), place("WaterCooler", (-3.4, 0, 2.6))]),
        group("Decor", "SmallObject", [place("PlantPot", (-0.35, 0, 5.2)),
                                       hang("Whiteboard", -0.35, 1.15)]),
    ], fittings("office", 2.4, door_side=1, door_z=1.2,
                extra=[rug("RugGrey", (-0.3, 0, 3.4)), decor("Art", "WallArt", (-2.0, 2.1, FLAT))]), people)


def classroom(out):
    desks = [place("SchoolDesk", (x, 0, z)) for x, z in ((-1.0, 3.2), (1.0, 3.2), (-1.0, 4.3), (1.0, 4.3))]
    chairs = [place("Chair", (x, 0, z + 0.5)) for x, z in ((-1.0, 3.2), (1.0, 3.2))]
    teacher = place("Desk", (-2.6, 0, 5.0))
    shelf = place("Shelf", (3.3, 0, 3.4), 90)
    people = [seated_on("Pupil", chairs[0]), seated_on("Dreamer", chairs[1]), stand("Teacher", (-1.55, 0, 5.05), 160)]
    return level(out, "Classroom", "classroom", 75, [
        group("Front", "Furniture", [teacher, on(teacher, "Globe", -0.3), on(teacher, "Books", 0.3),
                                     hang("Blackboard", 0.4, 1.0)], important=(0,)),
        group("FrontLeft", "Furniture", [desks[0], chairs[0]], important=(0,)),
        group("FrontRight", "Furniture", [desks[1], chairs[1]], important=(0,)),
        group("BackDesks", "Furniture", desks[2:]),
        group("Shelf", "Furniture", [shelf, on(shelf, "BookRow", 0.2, height=SHELVES["Shelf"][0]),
                                     on(shelf, "Globe",
                                        -0.2), place("WallClock", (3.95, 2.15, 3.55), 90)], important=(0,)),
        group("Bits", "SmallObject", [place("PlantPot", (2.6, 0, 5.1)), place("PlantPot", (-3.3, 0, 3.0))]),
    ], fittings("classroom", None, door_side=1, side_window=4.65,
                extra=[decor("Posters", "Posters", (-3.98, 1.6, 2.6), (0, 90, 0))]),
        people)


def corner_shop(out):
    shelf1 = place("ShopShelf", (-2.3, 0, 5.2))
    shelf2 = place("ShopShelf", (-0.9, 0, 5.2))
    counter = place("ShopCounter", (1.7, 0, 3.7))
    crate = place("Crate", (3.2, 0, 5.0))
    low, high = SHELVES["ShopShelf"]
    people = [stand("Keeper", (1.7, 0, 4.5), 180), stand("Customer", (-0.6, 0, 3.6), 30),
              character("Dancer", "SillyDancing", (0.3, 0, 4.4), 180)]
    return level(out, "CornerShop", "shop", 75, [
        group("ShelfLeft", "Furniture", [shelf1, on(shelf1, "Cans", -0.25, -0.02, height=low),
                                         on(shelf1, "CerealBoxes", 0.25, -0.02, height=low),
                                         on(shelf1, "CerealBoxes", 0.0, -0.02, height=high)], important=(0,)),
        group("ShelfRight", "Furniture", [shelf2, on(shelf2, "Bottle", -0.3, -0.05, height=low),
                                          on(shelf2, "BrownBottle", 0.3, -0.05, height=low),
                                          on(shelf2, "Cans", 0.0, -0.02, height=high)], important=(0,)),
        group("Till", "Furniture", [counter, on(counter, "CashRegister", 0.35)], important=(0,)),
        group("Stock", "SmallObject", [crate, on(crate, "Crate"), place("BoxStack", (0.6, 0, 5.15))]),
    ], fittings("shop", None, side_window=3.4, extra=[decor("Sign", "ShopSign", (-1.6, 2.3, SIGN))]), people)


def garage(out):
    bench = place("Workbench", (-2.4, 0, 5.15))
    crate = place("Crate", (-0.9, 0, 5.1))
    people = [stand("Mechanic", (-1.3, 0, 4.2), 200), character("Breaker", "Breakdancing", (0.6, 0, 3.7), 180),
              character("Napper", "Sleeping", (2.4, 0, 2.5), 90)]
    return level(out, "Garage", "garage", 75, [
        group("Bench", "Furniture", [bench, on(bench, "Toolbox", -0.4), on(bench, "PaintCans", 0.15, -0.05)],
              important=(0,)),
        group("Drums", "Furniture", [place("OilDrum", (2.6, 0, 5.1)), place("OilDrum", (3.3, 0, 4.3)),
                                     place("SuperBomb", (2.4, 0, 4.3))]),
        group("Junk", "SmallObject", [place("TireStack", (-3.2, 0, 3.5)), place("Stepladder", (1.2, 0, 4.95)),
                                      crate, on(crate, "BoxStack")]),
    ], fittings("garage", None, door_side=-1, extra=[decor("RollerDoor", "RollerDoor", (0.6, 0, SIGN))]),
        people)


def diner(out):
    booth = place("Booth", (-2.3, 0, 5.07))
    table = place("DinerTable", (-2.3, 0, 4.2))
    booth2 = place("Booth", (-3.45, 0, 2.9), -90)
    table2 = place("DinerTable", (-2.55, 0, 2.9))
    counter = place("ShopCounter", (2.4, 0, 4.95))
    stools = [place("Stool", (1.95, 0, 4.2)), place("Stool", (2.85, 0, 4.2))]
    people = [seated_on("Regular", booth, side=0.35), seated_on("Trucker", stools[1]),
              stand("Waitress", (-0.7, 0, 3.3), 150), character("Dancer", "SillyDancing", (0.25, 0, 4.3), 180)]
    return level(out, "Diner", "diner", 75, [
        group("BoothBack", "Furniture", [booth, table, on(table, "Milkshake", 0.15, -0.1),
                                         on(table, "CondimentSet", -0.2, 0.1)], important=(1,)),
        group("BoothSide", "Furniture", [booth2, table2, on(table2, "Milkshake", 0.1)], important=(1,)),
        group("Counter", "Furniture", [counter, on(counter, "Milkshake", -0.3), on(counter, "CondimentSet", 0.3)],
              important=(0,)),
        group("Stools", "Furniture", stools),
        group("Music", "SmallObject", [place("Jukebox", (0.2, 0, 5.2))]),
    ], fittings("diner", None, door_side=1, side_window=3.0,
                extra=[decor("Neon", "NeonSign", (0.9, 2.2, SIGN))]), people)


def library(out):
    cases = [place("Bookcase", (x, 0, 5.3)) for x in (-2.4, -1.3, 2.4)]
    chair = place("Armchair", (0.6, 0, 3.6))
    desk = place("Desk", (2.5, 0, 3.5), 90)
    a, b, c = SHELVES["Bookcase"]
    people = [seated_on("Reader", chair), stand("Librarian", (-0.2, 0, 4.7), 200),
              character("Napper", "Sleeping", (-1.6, 0, 3.2), 80)]
    return level(out, "Library", "library", 75, [
        group("CaseLeft", "Furniture", [cases[0], on(cases[0], "BookRow", 0.15, height=a),
                                        on(cases[0], "BookRow", -0.1, height=c)], important=(0,)),
        group("CaseMiddle", "Furniture", [cases[1], on(cases[1], "BookRow", -0.15, height=b),
                                          on(cases[1], "Vase", 0.2, height=a)], important=(0,)),
        group("CaseRight", "Furniture", [cases[2], on(cases[2], "BookRow", 0.0, height=b),
                                         on(cases[2], "BookRow", 0.1, height=a)], important=(0,)),
        group("Reading", "Furniture", [chair]),
        group("Lamps", "SmallObject", [place("FloorLamp", (1.3, 0, 3.9)), hang("WallClock", 0.5, 2.35)]),
        group("Desk", "Furniture", [desk, on(desk, "DeskLamp", -0.42), on(desk, "Books", 0.38),
                                    on(desk, "Globe", -0.02, 0.05)],
              important=(0,)),
    ], fittings("library", 0.5, extra=[rug("RugRed", (0.4, 0, 3.4))]), people)


def museum(out):
    stands = [place("Pedestal", (x, 0, z)) for x, z in ((-2.0, 4.6), (0.0, 4.95), (2.0, 4.6))]
    people = [stand("Visitor", (1.0, 0, 3.2), 20), stand("Guard", (-3.0, 0, 4.7), 160),
              character("Dancer", "SillyDancing", (-1.0, 0, 3.3), 180)]
    return level(out, "Museum", "museum", 75, [
        group("Busts", "Furniture", [stands[0], on(stands[0], "Bust")], important=(0,)),
        group("Vases", "Furniture", [stands[1], on(stands[1], "Amphora")], important=(0,)),
        group("Jewels", "Furniture", [stands[2], on(stands[2], "Crown")], important=(0,)),
        group("Art", "SmallObject", [hang("Painting", -1.0, 1.4),
                                     hang("PictureFrame", 1.0, 1.45),
                                     place("Statue", (-3.2, 0, 3.3)), place("BlueAmphora", (3.2, 0, 3.5))]),
    ], fittings("museum", None, extra=[decor("Rope", "RopeBarrier", (0, 0, 3.9))]), people)


# ---------------------------------------------------------------------------------------------------
# Second rooms of the kinds, and a few more kinds


def kids_room(out):
    bed = place("KidsBed", (-2.5, 0, 4.4))
    stand_ = place("Nightstand", (-1.35, 0, 5.2))
    chest = place("ToyChest", (0.2, 0, 5.2))
    shelf = place("Shelf", (1.6, 0, 5.3))
    low, high = SHELVES["Shelf"]
    people = [asleep_on("Napper", bed, 0.54, 180, 0.05), character("Dancer", "SillyDancing", (0.9, 0, 3.9), 200),
              character("Spinner", "Breakdancing", (-0.8, 0, 3.2), 180)]
    return level(out, "KidsRoom", "kids", 75, [
        group("Bed", "Furniture", [bed]),
        group("Bedside", "Furniture", [stand_, on(stand_, "TableLamp")], important=(0,)),
        group("ToyChest", "Furniture", [chest, on(chest, "TeddyBear", -0.2), on(chest, "ToyBlocks", 0.2)],
              important=(0,)),
        group("Shelf", "Furniture", [shelf, on(shelf, "BookRow", 0.1, height=low),
                                     on(shelf, "ToyBlocks", 0.0, height=high),
                                     hang("Painting", 1.6, 1.85)], important=(0,)),
        group("Floor", "SmallObject", [place("RockingHorse", (2.9, 0, 3.6), 90), place("ToyBlocks", (0.9, 0, 2.5)),
                                       place("TeddyBear", (-1.1, 0, 2.2), 180), hang("WallClock", -0.6, 1.9)]),
    ], fittings("kids", None, side_window=4.2, extra=[rug("RugKids", (0.2, 0, 3.4)),
                                                      decor("Stars", "Stars", (0.6, 2.1, FLAT))]),
        people)


def music_room(out):
    piano = place("Piano", (-2.0, 0, 5.15))
    sofa = place("Sofa", (-3.45, 0, 3.4), -90)
    people = [seated_on("Listener", sofa, side=0.4), character("Dancer", "SillyDancing", (1.2, 0, 3.5), 190),
              stand("Singer", (-0.5, 0, 4.3), 170)]
    return level(out, "MusicRoom", "music", 75, [
        group("Piano", "Furniture", [piano, on(piano, "Clock", 0.45, 0.12), on(piano, "Vase", -0.5, 0.12)],
              important=(0,)),
        group("Band", "Furniture", [place("DrumKit", (1.3, 0, 4.8)), place("Amp", (2.9, 0, 5.25)),
                                    place("Amp", (3.45, 0, 3.6), 90)]),
        group("Guitars", "SmallObject", [place("GuitarOnStand", (0.1, 0, 5.2)), place("GuitarOnStand", (2.4, 0, 3.4))]),
        group("Lounge", "Furniture", [sofa, place("FloorLamp", (-3.3, 0, 4.75))]),
        group("Walls", "SmallObject", [hang("Painting", -2.0, 1.8),
                                       hang("PictureFrame", 1.3, 1.7), place("PlantPot", (3.5, 0, 4.55))]),
    ], fittings("music", None, door_side=1, side_window=3.4, extra=[rug("RugPurple", (0.9, 0, 3.9))]), people)


def laundry(out):
    machines = [place("WashingMachine", (x, 0, 5.17)) for x in (-2.6, -1.9, -1.2)]
    counter = place("KitchenCounter", (0.4, 0, 5.17))
    shelf = place("Shelf", (3.45, 0, 3.6), 90)
    low, high = SHELVES["Shelf"]
    people = [stand("Folder", (1.1, 0, 4.2), 200), character("Dancer", "SillyDancing", (-2.0, 0, 3.9), 170),
              character("Napper", "Sleeping", (0.2, 0, 2.6), 80)]
    return level(out, "Laundry", "laundry", 75, [
        group("Washers", "Furniture", [machines[0], on(machines[0], "LaundryBasket"), machines[1], machines[2]],
              important=(0,)),
        group("Counter", "Furniture", [counter, on(counter, "SoapBottle", -0.3), on(counter, "Towels", 0.25)],
              important=(0,)),
        group("Baskets", "SmallObject", [place("LaundryBasket", (1.9, 0, 4.95)),
                                         place("LaundryBasket", (-0.9, 0, 3.7))]),
        group("Shelf", "Furniture", [shelf, on(shelf, "Towels", 0.1, height=low),
                                     on(shelf, "ToiletRolls", -0.1, height=high)],
              important=(0,)),
    ], fittings("laundry", None, door_side=1, side_window=3.6,
                     extra=[decor("Mat", "BathMat", (0.4, 0, 3.9)),
                            decor("Art", "WallArt", (-1.9, 2.2, FLAT))]), people)


def family_kitchen(out):
    stove = place("Stove", (-2.6, 0, 5.17))
    counter1 = place("KitchenCounter", (-1.4, 0, 5.17))
    shelf = place("Shelf", (0.2, 0, 5.3))
    counter2 = place("KitchenCounter", (2.1, 0, 5.17))
    fridge = place("Fridge", (3.3, 0, 5.16))
    table = place("Table", (0.0, 0, 3.3))
    chairs = [place("Chair", (-0.4, 0, 4.05)), place("Chair", (0.4, 0, 4.05))]
    low, high = SHELVES["Shelf"]
    people = [seated_on("Grandpa", chairs[0]), seated_on("Grandma", chairs[1]), stand("Chef", (-1.4, 0, 4.35), 190)]
    return level(out, "FamilyKitchen", "farmhouse", 75, [
        group("Hob", "Furniture", [stove, counter1, on(counter1, "Kettle", -0.3), on(counter1, "Microwave", 0.25)],
              important=(1,)),
        group("Dresser", "Furniture", [shelf, on(shelf, "Vase", -0.2, height=high),
                                       on(shelf, "CookieJar", 0.2, height=low),
                                       on(shelf, "Mug", -0.2, height=low)], important=(0,)),
        group("Sink", "Furniture", [counter2, on(counter2, "FruitBowl", -0.3), fridge], important=(0,)),
        group("Table", "Furniture", [table, on(table, "Plate", -0.4, -0.15), on(table, "Plate", 0.4, -0.15),
                                     on(table, "Bottle", 0.05, 0.1)] + chairs, important=(0,)),
        group("Keg", "SmallObject", [place("SuperBomb", (3.3, 0, 4.3))]),
    ], fittings("farmhouse", None, door_side=-1, side_window=3.4), people)


def guest_bedroom(out):
    bed = place("Bed", (1.8, 0, 4.4))
    right = place("Nightstand", (0.2, 0, 5.2))
    chest = place("ChestOfDrawers", (-1.2, 0, 5.2))
    chair = place("Armchair", (-3.3, 0, 3.3), -90)
    people = [asleep_on("Guest", bed, 0.54, 180, 0.05), seated_on("Reader", chair),
              character("Dancer", "SillyDancing", (-0.6, 0, 3.4), 170)]
    return level(out, "GuestBedroom", "bedroom", 75, [
        group("Bed", "Furniture", [bed]),
        group("Bedside", "Furniture", [right, on(right, "Clock")], important=(0,)),
        group("Wardrobe", "Furniture", [place("Wardrobe", (-2.6, 0, 5.18))]),
        group("Drawers", "Furniture", [chest, on(chest, "Vase", -0.25), on(chest, "Books", 0.2),
                                       hang("Mirror", -1.2, 1.15)], important=(0,)),
        group("Corner", "SmallObject", [chair, place("PlantPot", (-0.2, 0, 2.4)), hang("Painting", 1.8, 1.6),
                                        place("FloorLamp", (3.45, 0, 5.1))]),
    ], fittings("bedroom", None, side_window=3.6, extra=[rug("RugBlue", (0.2, 0, 3.1))]), people)


def open_office(out):
    desks = [place("Desk", (x, 0, 4.4)) for x in (-2.3, 0.0, 2.3)]
    chairs = [place("OfficeChair", (x, 0, 5.0)) for x in (-2.3, 0.0, 2.3)]
    people = [seated_on("Coder", chairs[0]), seated_on("Manager", chairs[2]), stand("Intern", (-2.9, 0, 3.1), 120)]
    return level(out, "OpenOffice", "office", 85, [
        group("DeskA", "Furniture", [desks[0], on(desks[0], "Monitor", 0.1), on(desks[0], "Mug", -0.4, -0.1),
                                     chairs[0]],
              important=(0,)),
        # The middle desk does not bear its group: three that each bring four props down would end
        # the room on two lucky grenades as often as not.
        group("DeskB", "Furniture", [desks[1], on(desks[1], "Monitor", -0.15), on(desks[1], "Printer", 0.35),
                                     chairs[1]]),
        group("DeskC", "Furniture", [desks[2], on(desks[2], "Monitor", -0.1), on(desks[2], "DeskLamp", 0.4), chairs[2]],
              important=(0,)),
        group("Files", "Furniture", [place("FilingCabinet", (3.45, 0, 3.2), 90),
                                     place("FilingCabinet", (3.45, 0, 3.75), 90)]),
        group("Kitchenette", "SmallObject", [place("WaterCooler", (-3.5, 0, 3.3)), place("PlantPot", (-3.4, 0, 4.6)),
                                             hang("Whiteboard", 0.0, 1.3)]),
    ], fittings("office", None, door_side=1, side_window=4.0,
                     extra=[decor("Art", "WallArt", (-2.3, 2.1, FLAT)), rug("RugBlue", (0, 0, 3.2))]), people)


def science_lab(out):
    bench1 = place("KitchenCounter", (-3.3, 0, 3.6), -90)
    bench2 = place("KitchenCounter", (3.3, 0, 3.6), 90)
    case = place("Bookcase", (-2.4, 0, 5.3))
    a, b, c = SHELVES["Bookcase"]
    desk = place("Desk", (0.6, 0, 5.05))
    people = [stand("Chemist", (-2.3, 0, 3.6), 90), stand("Assistant", (2.3, 0, 3.8), 270),
              character("Dancer", "SillyDancing", (-0.4, 0, 3.6), 180)]
    return level(out, "ScienceLab", "lab", 75, [
        group("BenchLeft", "Furniture", [bench1, on(bench1, "Flask", -0.35), on(bench1, "Microscope", 0.1),
                                         on(bench1, "BlueFlask", 0.4)], important=(0,)),
        group("BenchRight", "Furniture", [bench2, on(bench2, "BlueFlask", -0.4), on(bench2, "Flask", 0.0),
                                          on(bench2, "Microscope", 0.35), place("WallClock", (3.95, 1.6, 3.6), 90)],
              important=(0,)),
        group("Books", "Furniture", [case, on(case, "BookRow", 0.1, height=a), on(case, "BookRow", -0.1, height=b),
                                     on(case, "Globe", 0.0, height=c)], important=(0,)),
        group("Teacher", "Furniture", [desk, on(desk, "Books", -0.3), on(desk, "Flask", 0.3),
                                       on(desk, "BlueFlask", 0.45, 0.1),
                                       hang("Whiteboard", 0.6, 1.2)], important=(0,)),
        group("Bits", "SmallObject", [place("PlantPot", (2.3, 0, 5.1)), place("PlantPot", (-1.5, 0, 5.15))]),
    ], fittings("lab", None, door_side=1, door_z=1.0,
                extra=[decor("Posters", "Posters", (-3.98, 1.7, 4.1), (0, 90, 0))]),
        people)


def toy_shop(out):
    shelf1 = place("ShopShelf", (-2.3, 0, 5.2))
    shelf2 = place("ShopShelf", (-0.9, 0, 5.2))
    counter = place("ShopCounter", (1.8, 0, 4.0))
    crate = place("Crate", (3.1, 0, 3.0))  # clear of the counter: its pieces would lie in the way
    low, high = SHELVES["ShopShelf"]
    people = [stand("Keeper", (1.8, 0, 4.75), 180), character("Kid", "SillyDancing", (-0.7, 0, 3.9), 160),
              character("Spinner", "Breakdancing", (0.5, 0, 2.6), 180)]
    return level(out, "ToyShop", "shop", 75, [
        group("ShelfLeft", "Furniture", [shelf1, on(shelf1, "ToyBlocks", -0.3, height=low),
                                         on(shelf1, "TeddyBear", 0.25, height=low),
                                         on(shelf1, "ToyBlocks", 0.1, height=high)], important=(0,)),
        group("ShelfRight", "Furniture", [shelf2, on(shelf2, "TeddyBear", -0.3, height=low),
                                          on(shelf2, "TeddyBear", 0.25, height=low),
                                          on(shelf2, "Globe", 0.0, height=high)], important=(0,)),
        group("Till", "Furniture", [counter, on(counter, "CashRegister", 0.35), on(counter, "ToyBlocks", -0.35)],
              important=(0,)),
        group("Stock", "SmallObject", [crate, on(crate, "TeddyBear"), place("RockingHorse", (-3.2, 0, 3.6), 90),
                                       place("ToyChest", (0.6, 0, 5.2))], important=(0,)),
    ], fittings("shop", None, side_window=3.6, extra=[decor("Sign", "ShopSign", (-1.6, 2.3, SIGN)),
                                                      rug("RugKids", (0, 0, 3.0))]),
        people)


def workshop(out):
    bench1 = place("Workbench", (-2.3, 0, 5.15))
    bench2 = place("Workbench", (0.2, 0, 5.15))
    crate = place("Crate", (3.3, 0, 4.3))
    people = [stand("Carpenter", (0.2, 0, 4.3), 180), character("Napper", "Sleeping", (-1.2, 0, 2.6), 100),
              character("Spinner", "Breakdancing", (1.5, 0, 3.2), 180)]
    return level(out, "Workshop", "garage", 75, [
        group("BenchLeft", "Furniture", [bench1, on(bench1, "Toolbox", -0.3), on(bench1, "PaintCans", 0.2, -0.05)],
              important=(0,)),
        group("BenchRight", "Furniture", [bench2, on(bench2, "Toolbox", 0.3), on(bench2, "Cans", -0.3)],
              important=(0,)),
        group("Drums", "Furniture", [place("OilDrum", (2.4, 0, 5.1)), place("SuperBomb", (1.75, 0, 5.1)),
                                     place("SuperBomb", (2.45, 0, 4.4))]),
        group("Stock", "SmallObject", [crate, on(crate, "Crate"), place("TireStack", (-3.3, 0, 3.5)),
                                       place("Stepladder", (3.3, 0, 5.02))]),
    ], fittings("garage", None, door_side=1, side_window=3.6,
                extra=[decor("Tools", "Pegboard", (-1.05, 1.95, FLAT))]), people)


def cafe(out):
    tables = [place("DinerTable", (x, 0, z)) for x, z in ((-2.4, 3.1), (0.0, 4.0), (2.0, 3.3))]
    chairs = [place("Chair", (x, 0, z + 0.85)) for x, z in ((-2.4, 3.1), (0.0, 4.0), (2.0, 3.3))]
    counter = place("ShopCounter", (-1.9, 0, 5.15))
    people = [seated_on("Sipper", chairs[0]), seated_on("Writer", chairs[2]), stand("Barista", (-1.9, 0, 4.55), 180)]
    return level(out, "Cafe", "diner", 75, [
        group("TableLeft", "Furniture", [tables[0], on(tables[0], "Mug", 0.1), on(tables[0], "Plate", -0.15, -0.1),
                                         chairs[0]], important=(0,)),
        group("TableMiddle", "Furniture", [tables[1], on(tables[1], "Milkshake", -0.1),
                                           on(tables[1], "Milkshake", 0.15, 0.1),
                                           chairs[1]], important=(0,)),
        group("TableRight", "Furniture", [tables[2], on(tables[2], "Mug", -0.1), on(tables[2], "CondimentSet", 0.15),
                                          chairs[2]], important=(0,)),
        group("Bar", "Furniture", [counter, on(counter, "CoffeeMachine", -0.35), on(counter, "CashRegister", 0.35)],
              important=(0,)),
        group("Decor", "SmallObject", [place("PlantPot", (3.2, 0, 5.1)), hang("Painting", 1.2, 1.6)]),
    ], fittings("diner", 1.2, door_side=1), people)


def reading_room(out):
    cases = [place("Bookcase", (x, 0, 5.3)) for x in (-2.6, -1.5, 1.5, 2.6)]
    chairs = [place("Armchair", (-3.4, 0, 3.5), -90), place("Armchair", (3.4, 0, 3.5), 90)]
    table = place("CoffeeTable", (0.0, 0, 3.4))
    a, b, c = SHELVES["Bookcase"]
    people = [seated_on("Reader", chairs[0]), seated_on("Dozer", chairs[1]), stand("Scholar", (0.0, 0, 4.7), 180)]
    return level(out, "ReadingRoom", "library", 75, [
        group("CasesLeft", "Furniture", [cases[0], on(cases[0], "BookRow", 0.1, height=a), cases[1],
                                         on(cases[1], "BookRow", -0.1, height=b), on(cases[1], "Vase", 0.25, height=c)],
              important=(0, 2)),
        group("CasesRight", "Furniture", [cases[2], on(cases[2], "BookRow", 0.0, height=b), cases[3],
                                          on(cases[3], "BookRow", 0.1, height=a), on(cases[3], "Globe", 0.0, height=c)],
              important=(0, 2)),
        group("Armchairs", "Furniture", chairs),
        group("Table", "Furniture", [table, on(table, "Books", -0.25), on(table, "DeskLamp", 0.25)], important=(0,)),
        group("Lamps", "SmallObject", [place("FloorLamp", (-3.3, 0, 4.5)), place("FloorLamp", (3.3, 0, 4.5)),
                                       hang("WallClock", 0.0, 2.0)]),
    ], fittings("library", None, side_window=2.8, extra=[rug("RugGreen", (0.0, 0, 3.5))]), people)


def gallery(out):
    stand_ = place("Pedestal", (0.0, 0, 4.95))
    bench = place("Sofa", (0.0, 0, 2.8))
    people = [seated_on("Critic", bench, SOFA_SEAT, side=-0.45), stand("Curator", (1.6, 0, 4.3), 200),
              character("Dancer", "SillyDancing", (-1.5, 0, 4.3), 170)]
    return level(out, "Gallery", "gallery", 75, [
        group("FarWall", "SmallObject", [hang("Painting", -2.2, 1.4),
                                         hang("PictureFrame", -1.0, 1.5),
                                         hang("Painting", 1.2, 1.45),
                                         hang("PictureFrame", 2.4, 1.4)]),
        group("SideWalls", "SmallObject", [place("Mirror", (-3.95, 1.1, 3.4), -90),
                                           place("Painting", (3.95, 1.4, 3.6), 90)]),
        group("Centre", "Furniture", [stand_, on(stand_, "Bust")], important=(0,)),
        group("Statues", "SmallObject", [place("Statue", (-3.2, 0, 4.7)), place("Statue", (3.2, 0, 4.9)),
                                         place("Amphora", (-2.9, 0, 3.0)), place("BlueAmphora", (2.9, 0, 3.0))]),
        group("Bench", "Furniture", [bench]),
    ], fittings("gallery", None, extra=[decor("Rope", "RopeBarrier", (0, 0, 4.1))]), people)


def lounge(out):
    sofa = place("Sofa", (-1.2, 0, 5.0))
    side = place("Sofa", (-3.4, 0, 3.4), -90)
    table = place("CoffeeTable", (-1.2, 0, 3.85))
    stand_ = place("TVStand", (3.45, 0, 3.7), 90)
    case = place("Bookcase", (1.6, 0, 5.3))
    a, b, c = SHELVES["Bookcase"]
    people = [seated_on("Couch", sofa, SOFA_SEAT, side=0.45), seated_on("Lounger", side, SOFA_SEAT, side=0.4),
              character("Dancer", "SillyDancing", (1.1, 0, 3.4), 190)]
    return level(out, "Lounge", "living", 75, [
        group("TV", "Furniture", [stand_, on(stand_, "TV"), on(stand_, "Vase", -0.6), on(stand_, "Clock", 0.6)],
              important=(0,)),
        group("Sofas", "Furniture", [sofa, side]),
        group("Table", "Furniture", [table, on(table, "Mug", -0.25), on(table, "Books", 0.2)], important=(0,)),
        group("Case", "Furniture", [case, on(case, "BookRow", 0.0, height=a), on(case, "RedVase", 0.0, height=b)],
              important=(0,)),
        group("Corner", "SmallObject", [place("FloorLamp", (0.3, 0, 5.1)), place("PlantPot", (2.7, 0, 5.15)),
                                        place("Armchair", (2.2, 0, 2.5), 90), hang("Painting", -1.2, 1.7)]),
    ], fittings("living", None, door_side=-1, door_z=1.2, side_window=3.7,
                extra=[rug("RugGrey", (-1.2, 0, 3.9))]), people)


def spa_bathroom(out):
    tub = place("Bathtub", (0.0, 0, 5.1))
    vanity1 = place("Vanity", (-2.6, 0, 5.2))
    vanity2 = place("Vanity", (2.6, 0, 5.2))
    cupboard = place("Cabinet", (3.4, 0, 3.4), 90)
    people = [stand("Bather", (-1.2, 0, 4.0), 170), character("Dancer", "SillyDancing", (1.3, 0, 3.7), 190),
              character("Napper", "Sleeping", (-1.8, 0, 2.5), 90)]
    return level(out, "SpaBathroom", "bathroom", 75, [
        group("Tub", "Furniture", [tub]),
        group("BasinLeft", "Furniture", [vanity1, on(vanity1, "SoapBottle", -0.3, 0.12),
                                         hang("Mirror", -2.6, 1.2)], important=(0,)),
        group("BasinRight", "Furniture", [vanity2, on(vanity2, "SoapBottle", 0.3, 0.12),
                                          on(vanity2, "ToiletRolls", -0.29, 0.05),
                                          hang("Mirror", 2.6, 1.2)], important=(0,)),
        group("Cupboard", "Furniture", [cupboard, on(cupboard, "Towels", 0.15), on(cupboard, "PlantPot", -0.2)],
              important=(0,)),
        group("Plants", "SmallObject", [place("PlantPot", (-3.4, 0, 3.2)), place("PlantPot", (0.2, 0, 3.1))]),
    ], fittings("bathroom", None, door_side=1, side_window=3.6,
                extra=[decor("Tiles", "TileWainscot", (0, 0, 0)), decor("Mat", "BathMat", (0.0, 0, 4.1))]), people)


def boardroom(out):
    left = place("Table", (-0.7, 0, 3.6))
    right = place("Table", (0.7, 0, 3.6))
    chairs = [place("OfficeChair", (x, 0, 4.4)) for x in (-0.7, 0.7)]
    people = [seated_on("Chairman", chairs[1]), seated_on("Director", chairs[0]),
              stand("Presenter", (-2.4, 0, 4.6), 150)]
    return level(out, "Boardroom", "boardroom", 75, [
        group("TableLeft", "Furniture", [left, on(left, "Monitor", -0.2), on(left, "Mug", 0.4, -0.2), chairs[0]],
              important=(0,)),
        group("TableRight", "Furniture", [right, on(right, "Books", 0.2), on(right, "Bottle", -0.3, -0.1), chairs[1]],
              important=(0,)),
        group("Walls", "SmallObject", [hang("Whiteboard", -2.4, 1.2),
                                       hang("Painting", 1.6, 1.5), hang("WallClock", 0.0, 1.9)]),
        group("Corners", "SmallObject", [place("PlantPot", (3.3, 0, 5.1)), place("WaterCooler", (3.4, 0, 3.5)),
                                         place("FilingCabinet", (-3.45, 0, 3.4), -90)]),
    ], fittings("boardroom", None, door_side=1, door_z=1.4, side_window=4.4,
                extra=[rug("RugBlue", (0, 0, 3.6))]), people)


def antique_shop(out):
    cabinet = place("Cabinet", (-2.6, 0, 5.2))
    chest = place("ChestOfDrawers", (-1.3, 0, 5.2))
    counter = place("ShopCounter", (1.8, 0, 4.1))
    shelf = place("Shelf", (0.3, 0, 5.3))
    low, high = SHELVES["Shelf"]
    people = [stand("Dealer", (1.8, 0, 4.85), 180), stand("Collector", (-0.6, 0, 3.5), 30),
              character("Napper", "Sleeping", (-2.6, 0, 3.3), 90)]
    return level(out, "AntiqueShop", "gallery", 75, [
        group("Cabinet", "Furniture", [cabinet, on(cabinet, "RetroTV")], important=(0,)),
        group("Chest", "Furniture", [chest, on(chest, "Clock", -0.25), on(chest, "RedVase", 0.25),
                                     hang("Mirror", -1.3, 1.3)], important=(0,)),
        group("Counter", "Furniture", [counter, on(counter, "CashRegister", 0.35), on(counter, "Globe", -0.35)],
              important=(0,)),
        group("Shelf", "Furniture", [shelf, on(shelf, "Vase", -0.25, height=high), on(shelf, "Amphora", 0.2, -0.025),
                                     on(shelf, "BookRow", -0.2, height=low)], important=(0,)),
        group("Floor", "SmallObject", [place("GuitarOnStand", (3.3, 0, 5.1)), place("BlueAmphora", (-0.6, 0, 4.9)),
                                       hang("Painting", 2.2, 1.6)]),
    ], fittings("gallery", None, door_side=1, side_window=3.6, extra=[rug("RugRed", (0, 0, 3.2))]), people)


def banquet_hall(out):
    tables = [place("Table", (x, 0, 3.6)) for x in (-1.45, 0.0, 1.45)]
    chairs = [place("Chair", (x, 0, 4.35)) for x in (-1.8, -0.2, 1.1)]
    people = [seated_on("Host", chairs[1]), seated_on("Guest", chairs[0]), seated_on("Aunt", chairs[2]),
              character("Dancer", "SillyDancing", (2.6, 0, 4.6), 200)]
    items = []
    # Each chair belongs with its table: a seated guest shields the chair, the table's fall takes it.
    for t, c, (a, b) in zip(tables, chairs, (("Plate", "Bottle"), ("Mug", "BrownBottle"), ("Plate", "FruitBowl"))):
        items.append(group(f"Table{len(items) + 1}", "Furniture", [t, on(t, a, -0.35, -0.15), on(t, b, 0.3, 0.1), c],
                           important=(0,)))
    return level(out, "BanquetHall", "dining", 75, items + [
        group("Side", "SmallObject", [place("SuperBomb", (-3.2, 0, 4.9)), place("SuperBomb", (-2.7, 0, 5.05)),
                                      hang("Painting", 0.0, 1.6), place("PlantPot", (3.3, 0, 3.2))]),
    ], fittings("dining", 1.8, side_window=3.4, extra=[rug("RugRed", (0, 0, 3.7))]), people)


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


NORMAL = [living_room, dining_room, study, kitchen, bedroom, bathroom, office, classroom, corner_shop, garage, diner,
          library, museum, kids_room, music_room, laundry, family_kitchen, guest_bedroom, open_office, science_lab,
          toy_shop, workshop, cafe, reading_room, gallery, lounge, spa_bathroom, boardroom, antique_shop, banquet_hall]
BONUS = [bonus_storeroom, bonus_china_shop, bonus_bottle_bar, bonus_pottery_shed, bonus_museum_vault, bonus_tv_shop]
# The short sequence leaves out most second rooms of a kind: twenty levels.
SHORT_SKIPS = {"DiningRoom", "FamilyKitchen", "GuestBedroom", "OpenOffice", "ScienceLab", "ReadingRoom", "SpaBathroom",
               "Boardroom", "AntiqueShop", "BanquetHall"}


def write_levels(out):
    normal = [make(out) for make in NORMAL]
    bonus = [make(out) for make in BONUS]
    assert len(set(normal + bonus)) == len(normal) + len(bonus), "a fresh room every level"
    out.json("levels/LevelDesign.json", {
        "shortLevels": [f"Levels/{n}" for n in normal if n not in SHORT_SKIPS],
        "longLevels": [f"Levels/{n}" for n in normal],
        "bonusLevels": [f"Levels/{n}" for n in bonus]})
