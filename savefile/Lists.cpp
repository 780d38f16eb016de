// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Lists.h"

namespace karvel::lists {
namespace {

// Holds the fixed names of the character sheet and hands them out as read-only spans. Each list is
// a constexpr array with a function that returns a view of it, so no call copies anything and
// there is no state to set up. In the plain name lists the position is the value, counted from 0:
// Human is 0, Troll 1, Drakeling 9. Spells differ, as their entries carry a code of their own.
// Order is therefore part of the data: an insertion or a sort would change what a stored number
// means.
constexpr std::string_view kRaces[] = {"Human", "Troll", "High Elf",  "Gray Elf", "Dark Elf",
                                       "Dwarf", "Gnome", "Hurthling", "Orc",      "Drakeling"};
// A full row holds six names, so the rows start at 0, 6, 12 and 18: Merchant is 12, Elementalist
// 18 and Unemployed 20.
constexpr std::string_view kClasses[] = {
    "Fighter",      "Paladin",      "Ranger",      "Thief",     "Assassin",    "Wizard",
    "Priest",       "Bard",         "Monk",        "Healer",    "Weaponsmith", "Archer",
    "Merchant",     "Farmer",       "Mindcrafter", "Barbarian", "Druid",       "Necromancer",
    "Elementalist", "Beastfighter", "Unemployed"};
constexpr std::string_view kSexes[] = {"Male", "Female"};
// Neither sorted nor grouped by use: Bald (11) stands between Gray (10) and Red (12). To offer
// fewer colors somewhere, filter there; dropping one here moves those after it.
constexpr std::string_view kColors[] = {
    "Black",  "White",       "Brown",  "Light blue", "Green", "Golden", "Amber",
    "Purple", "Yellow",      "Blonde", "Gray",       "Bald",  "Red",    "Silver",
    "Blue",   "Light green", "Tanned", "Ruddy",      "Pale",  "Light",  "Dark"};
// Counted from 0, so Raven is 0 and Tree 11; a month counted from 1 needs 1 taken off first.
constexpr std::string_view kMonths[] = {"Raven",      "Book",   "Wand",  "Unicorn",
                                        "Salamander", "Dragon", "Sword", "Falcon",
                                        "Cup",        "Candle", "Wolf",  "Tree"};
constexpr std::string_view kAttributes[] = {"Strength",   "Learning",  "Willpower",
                                            "Dexterity",  "Toughness", "Charisma",
                                            "Appearance", "Mana",      "Perception"};
// Runs parallel to kAttributes: a position names the same attribute in both, e.g. 3 is Dexterity.
// No assertion ties the two together, so a change to one has to be made in the other by hand.
constexpr std::string_view kMaxAttributes[] = {
    "Max. Strength", "Max. Learning",   "Max. Willpower", "Max. Dexterity", "Max. Toughness",
    "Max. Charisma", "Max. Appearance", "Max. Mana",      "Max. Perception"};
constexpr std::string_view kHistoryStages[] = {"Early childhood", "Childhood", "Youth",
                                               "Young adulthood"};
// Position 0 is cursed and 1 is uncursed, so a zeroed value reads as cursed.
constexpr std::string_view kBlessingStates[] = {"cursed", "uncursed", "blessed", "strange"};
// Alphabetical, yet the position is still the skill's number: Alchemy is 0, Healing 22, Woodcraft
// 40. A new name put in its alphabetical place would shift the number of each skill after it.
constexpr std::string_view kSkillNames[] = {"Alchemy",
                                            "Alertness",
                                            "Appraising",
                                            "Archery",
                                            "Athletics",
                                            "Backstabbing",
                                            "Bridge Building",
                                            "Climbing",
                                            "Concentration",
                                            "Cooking",
                                            "Courage",
                                            "Detect Item Status",
                                            "Detect Traps",
                                            "Disarm Traps",
                                            "Dodge",
                                            "Find Weakness",
                                            "First Aid",
                                            "Fletchery",
                                            "Food Preservation",
                                            "Gardening",
                                            "Gemology",
                                            "Haggling",
                                            "Healing",
                                            "Herbalism",
                                            "Law",
                                            "Listening",
                                            "Literacy",
                                            "Metallurgy",
                                            "Mining",
                                            "Music",
                                            "Necromancy",
                                            "Pick Locks",
                                            "Pick Pockets",
                                            "Smithing",
                                            "Stealth",
                                            "Survival",
                                            "Swimming",
                                            "Tactics",
                                            "Two Weapon Combat",
                                            "Ventriloquism",
                                            "Woodcraft"};
// Unlike kSkillNames, not alphabetical: Unarmed fighting is 0, Swords 4, Shields 18. A sorted
// display needs a copy that keeps the positions.
constexpr std::string_view kWeaponSkillNames[] = {"Unarmed fighting",
                                                  "Daggers & knives",
                                                  "Clubs & hammers",
                                                  "Maces & flails",
                                                  "Swords",
                                                  "Axes",
                                                  "Whips",
                                                  "Pole arms",
                                                  "Twohanded weapons",
                                                  "Staves",
                                                  "Slings",
                                                  "Bows",
                                                  "Crossbows",
                                                  "Thrown axes & hammers",
                                                  "Thrown daggers",
                                                  "Thrown rocks & clubs",
                                                  "Thrown spears",
                                                  "Boomerangs & scurgari",
                                                  "Shields"};
// Sorted by name, so the position is not the code: position 0 carries 2E, and code 00 stands at
// position 32. The codes run from 00 to 2E in hexadecimal and each occurs once, so a code leads to
// one entry. They are texts with capital letters and a leading zero; a lookup by number has to
// form them alike, 9 as 09 and 26 as 1A.
constexpr SpellListEntry kSpells[] = {
    {"Acid Ball / Rain of Sorrow", "2E"},
    {"Acid Bolt", "1E"},
    {"Bless", "09"},
    {"Burning Hands / Baptism of Fire", "29"},
    {"Calm Monster", "0B"},
    {"Create Item / Divine Favour", "1A"},
    {"Cure Critical Wounds", "0D"},
    {"Cure Disease", "0F"},
    {"Cure Light Wounds", "05"},
    {"Cure Serious Wounds", "0C"},
    {"Darkness", "04"},
    {"Death Ray / Greater Divine Touch", "26"},
    {"Destroy Undead / Dispel Undead", "12"},
    {"Disarm Trap", "07"},
    {"Earthquake", "17"},
    {"Farsight", "23"},
    {"Fire Bolt / Hellish Flames", "1F"},
    {"Fireball / Major Punishment", "08"},
    {"Frost Bolt / Nether Bolt", "1D"},
    {"Greater Identify / Greater Enlightenment", "16"},
    {"Heal", "0E"},
    {"Ice Ball / Frozen Fury", "2C"},
    {"Identify / Enlightenment", "02"},
    {"Improved Fireball / Invoked Devastation", "22"},
    {"Invisibility / Veil of the Gods", "11"},
    {"Knock / Divine Key", "06"},
    {"Know Alignment", "19"},
    {"Light", "03"},
    {"Lightning Ball / Heavenly Fury", "2D"},
    {"Lightning Bolt / Divine Wrath", "01"},
    {"Magic Lock / Seal of the Spheres", "21"},
    {"Magic Map / Knowledge of Ancients", "27"},
    {"Magic Missile / Minor Punishment", "00"},
    {"Mystic Shovel / Divine Digger", "28"},
    {"Neutralize Poison", "10"},
    {"Petrification", "1C"},
    {"Remove Curse", "15"},
    {"Revelation", "18"},
    {"Scare Monster / Holy Awe", "2B"},
    {"Slow Monster", "0A"},
    {"Slow Poison", "13"},
    {"Strength of Atlas / Lordly Might", "20"},
    {"Stun Ray / Lesser Divine Touch", "25"},
    {"Summon Monsters", "1B"},
    {"Teleportation / Ethereal Bridge", "14"},
    {"Web", "24"},
    {"Wish / Divine Intervention", "2A"},
};

// Catches a lost or extra name at compile time, but only for the seven lists named here, and only
// by count: two swapped names still pass. An intended change of length has to change the number
// here too.
static_assert(std::size(kRaces) == 10 && std::size(kClasses) == 21 && std::size(kColors) == 21 &&
              std::size(kMonths) == 12 && std::size(kSkillNames) == 41 &&
              std::size(kWeaponSkillNames) == 19 && std::size(kSpells) == 47);

}  // namespace

// The span points into static storage, so it may be kept for the whole run. Indexing it is not
// checked: compare a stored value with size() first, as 10 is already outside this list. The same
// holds for the functions below.
std::span<const std::string_view> Races() {
  return kRaces;
}
std::span<const std::string_view> Classes() {
  return kClasses;
}
std::span<const std::string_view> Sexes() {
  return kSexes;
}
std::span<const std::string_view> Colors() {
  return kColors;
}
std::span<const std::string_view> Months() {
  return kMonths;
}
std::span<const std::string_view> Attributes() {
  return kAttributes;
}
std::span<const std::string_view> MaxAttributes() {
  return kMaxAttributes;
}
std::span<const std::string_view> HistoryStages() {
  return kHistoryStages;
}
std::span<const std::string_view> BlessingStates() {
  return kBlessingStates;
}
std::span<const std::string_view> SkillNames() {
  return kSkillNames;
}
std::span<const std::string_view> WeaponSkillNames() {
  return kWeaponSkillNames;
}
std::span<const SpellListEntry> Spells() {
  return kSpells;
}

}  // namespace karvel::lists
