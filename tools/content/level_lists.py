"""The level lists: every room in play order, the bonus rooms, and the short sequence."""
from bonus_rooms import (bonus_bottle_bar, bonus_china_shop, bonus_museum_vault, bonus_pottery_shed, bonus_storeroom,
                         bonus_tv_shop)
from levels import (bathroom, bedroom, classroom, corner_shop, diner, dining_room, garage, kitchen, library,
                    living_room, museum, office, study)
from second_rooms import (antique_shop, banquet_hall, boardroom, cafe, family_kitchen, gallery, guest_bedroom,
                          kids_room, laundry, lounge, music_room, open_office, reading_room, science_lab,
                          spa_bathroom, toy_shop, workshop)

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
