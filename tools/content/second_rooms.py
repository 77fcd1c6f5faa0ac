"""The second rooms of the kinds, and a few more kinds (see levels.py for how a level is built)."""
from levels import FLAT, SIGN, hang, level, rug
from room_looks import decor, fittings
from rooms import SHELVES, SOFA_SEAT, asleep_on, character, group, on, place, seated_on, stand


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
