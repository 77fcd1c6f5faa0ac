"""The levels: one furnished room each, in play order, and the level lists.

Each level function builds its room: groups of props (a load-bearing piece of furniture and what
stands on it, or a set of small things), the fittings of its kind of room and a few people. This file
holds what every level is built with (and each level's strength, TOUGHNESS) and the first rooms; the
others are in second_rooms.py and bonus_rooms.py, the lists of levels in level_lists.py.
"""
import rooms
from room_looks import ROOM_FRONT, decor, fittings
from rooms import SHELVES, SOFA_SEAT, asleep_on, character, group, on, place, seated_on, stand, surface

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
    "Lounge": 5.39,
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
