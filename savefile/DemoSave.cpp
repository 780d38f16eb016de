// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/DemoSave.h"

#include <algorithm>
#include <string_view>

#include "savefile/Blocks.h"
#include "savefile/Bytes.h"
#include "savefile/Codes.h"
#include "savefile/EquipmentItem.h"
#include "savefile/Fields.h"
#include "savefile/SkillTables.h"
#include "savefile/TableSizes.h"

namespace karvel {
namespace {

// Builds a complete savefile in memory from constant tables. Image owns a zero-filled buffer of
// the full file size, and each Put function writes one part of it at its file offset, so bytes
// that nobody writes stay zero. Character values are placed through the field and block
// descriptions, while the tables go to the offsets in the demo namespace. MakeDemoSave runs the
// Put functions on one Image and finally moves the buffer out.
class Image {
 public:
  Image() : bytes_(static_cast<size_t>(demo::FileSize), 0) {}

  // Takes a file offset and checks no bounds, so a table moved or enlarged in the demo namespace
  // must still end within FileSize.
  uint8_t* At(int32_t offset) { return bytes_.data() + offset; }
  void Int32(int32_t offset, int32_t value) { PutInt32(At(offset), value); }

  // A value of the character sheet, by its command-line key.
  void Field(std::string_view group, std::string_view name, int32_t value) {
    // The group and name must be known to FindField, as the result is used directly.
    const FieldDef* f = FindField(group, name);
    // For a bit field, element is a bit number rather than an int32 index, so the place stays at
    // the block's first int32.
    const int32_t element = f->kind == FieldKind::Bit ? 0 : f->element;
    int32_t place = 4 * element;
    // Turns a position in the block's joined image into a file offset by walking its pieces. With
    // pieces of 8 and 12 bytes, element 3 starts at place 12; taking off the first 8 leaves 4, so
    // it lies at the second piece's offset + 4. A place beyond the last piece writes nothing.
    for (const Piece& p : LayoutOf(f->block).pieces) {
      if (place < p.size) {
        if (f->kind == FieldKind::Bit) {
          const auto bits = static_cast<uint32_t>(GetInt32(At(p.offset + place)));
          // ORs the bit in, so bits set earlier survive. The value argument plays no part here:
          // even 0 would set the bit.
          Int32(p.offset + place, static_cast<int32_t>(bits | (uint32_t{1} << f->element)));
        } else {
          Int32(p.offset + place, value);
        }
        return;
      }
      place -= p.size;
    }
  }
  // Sets one bit of a bit-set block.
  void Bit(std::string_view group, std::string_view name) { Field(group, name, 1); }

  // Hands the buffer over without copying it, so this must be the last use of the image.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

void PutCharacter(Image& image) {
  image.At(0)[0] = 0x00;
  image.At(0)[1] = 0x09;
  image.At(0)[2] = 0x09;
  constexpr std::string_view kName = "Hedda";
  // Copies five letters without a terminator; the rest of the 12-byte name field is already zero.
  for (size_t i = 0; i < kName.size(); ++i) image.At(CharacterNameOffset)[i] = kName[i];
  image.Int32(TurnCountOffset, demo::TurnCount);

  struct Value {
    std::string_view group, name;
    int32_t value;
  };
  constexpr Value kValues[] = {
      {"elapsed_time", "seconds", 12},
      {"elapsed_time", "minutes", 34},
      {"elapsed_time", "hours", 5},
      {"elapsed_time", "days", 17},
      {"elapsed_time", "years", 0},
      {"background", "race", 5},   // Dwarf
      {"background", "class", 0},  // Fighter
      {"background", "sex", 1},    // Female
      {"background", "age", 47},
      {"background", "unnatural_age", 0},
      {"background", "eye_color", 2},    // Brown
      {"background", "hair_color", 12},  // Red
      {"background", "complexion", 17},  // Ruddy
      {"background", "height", 134},
      {"background", "weight", 71},
      {"background", "scars", 3},
      {"background", "birthday_month", 66},  // Wand, 7
      {"history", "early_childhood", 3},
      {"history", "childhood", 1},
      {"history", "youth", 4},
      {"history", "young_adulthood", 8},
      {"stats", "companions_killed", 0},
      {"stats", "hp", 38},
      {"stats", "max_hp", 46},
      {"stats", "turns_hp", 6},
      {"stats", "turns_pp", 11},
      {"stats", "level", 7},
      {"stats", "experience", 5420},
      {"stats", "pp", 9},
      {"stats", "max_pp", 14},
      {"stats", "alcohol", 0},
      {"stats", "satiation", 4150},
      {"stats", "alignment", 180},
      {"stats", "corruption", 132},
      {"stats", "speed", 100},
      {"attributes", "strength", 17},
      {"attributes", "learning", 10},
      {"attributes", "willpower", 12},
      {"attributes", "dexterity", 13},
      {"attributes", "toughness", 18},
      {"attributes", "charisma", 8},
      {"attributes", "appearance", 9},
      {"attributes", "mana", 6},
      {"attributes", "perception", 12},
      {"attributes", "max_strength", 19},
      {"attributes", "max_learning", 12},
      {"attributes", "max_willpower", 13},
      {"attributes", "max_dexterity", 15},
      {"attributes", "max_toughness", 20},
      {"attributes", "max_charisma", 10},
      {"attributes", "max_appearance", 10},
      {"attributes", "max_mana", 8},
      {"attributes", "max_perception", 14},
      {"non_intrinsics", "blessed", 120},
      {"non_intrinsics", "speed_boost", 0},
      {"achievements", "thieves_guild", 1},
      {"exploration", "exploration_mode", 0},
      {"exploration", "cheat_death", 0},
  };
  // Each row finds its own field by key, so the order of the rows doesn't matter.
  for (const Value& v : kValues) image.Field(v.group, v.name, v.value);
  for (const char* bit : {"poison_resistant", "sleep_resistant", "see_invisible"}) {
    image.Bit("intrinsics", bit);
  }
  image.Bit("corruption_effects", "horns");
}

// 42 slots of 20 bytes: the skills the character has, packed in ascending
// order, then empty slots, then the closing slot that ends the signature.
void PutSkills(Image& image) {
  struct Skill {
    uint8_t number, value;
  };
  // Slots are filled in the order of this list, so it must stay sorted by number to keep the table
  // ascending.
  constexpr Skill kSkills[] = {
      {1, 12},   // Alertness
      {7, 5},    // Climbing
      {14, 20},  // Dodge
      {21, 8},   // Haggling
      {27, 15},  // Metallurgy
      {33, 24},  // Smithing
  };
  const int32_t table = demo::SkillsTableOffset;
  for (int slot = 0; slot < SkillCount; ++slot) {
    uint8_t* entry = image.At(table + SkillEntrySize * slot);
    // Every slot starts as a copy of the empty entry, so a used slot keeps that entry's bytes
    // wherever the four assignments below don't reach. With six skills, slots 0 to 5 are filled
    // and the others stay empty.
    std::copy(EmptySkillEntry.begin(), EmptySkillEntry.end(), entry);
    if (slot < static_cast<int>(std::size(kSkills))) {
      entry[SkillNumberAt] = kSkills[slot].number;
      entry[SkillPresentAt] = 1;
      entry[SkillValueAt] = kSkills[slot].value;
      entry[SkillMarkAt] = 8;
    }
  }
  // Slot 41 is no skill; its first two bytes close the table's signature.
  image.At(table + SkillEntrySize * SkillCount)[0] = 0xA0;
  image.At(table + SkillEntrySize * SkillCount)[1] = 0x01;
}

// 47 entries of 16 bytes by spell code: knowledge at 8, effectivity at 12.
void PutSpells(Image& image) {
  struct Spell {
    int code;
    int32_t knowledge;
    int16_t effectivity;
  };
  constexpr Spell kSpells[] = {
      {0, 1840, 14},  // Magic Missile / Minor Punishment
      {5, 960, 9},    // Cure Light Wounds
      {3, 420, 4},    // Light
  };
  // The table's start is derived from SkillsTableOffset, so moving the skills table moves this one
  // with it.
  std::span<uint8_t> table(image.At(demo::SpellsTableOffset), SpellsTableSize);
  // The code picks the entry, so the list needs no order, and spells not listed keep their zero
  // bytes.
  for (const Spell& s : kSpells) {
    SetSpellKnowledge(table, s.code, s.knowledge);
    SetSpellEffectivity(table, s.code, s.effectivity);
  }
}

// 20 entries of 72 bytes: level, progress, 16 level thresholds. The first
// two entries share a progression row; no two other neighbours do, so the
// table is found only where it starts.
void PutWeaponSkills(Image& image) {
  constexpr int32_t kRows[8][2] = {{15, 25}, {14, 23}, {12, 20}, {30, 50},
                                   {22, 37}, {28, 46}, {21, 34}, {24, 40}};
  struct Weapon {
    int32_t level, progressBeyond;
  };
  // A level indexes the 16 thresholds, so it must stay between 0 and 15. The progress beyond it
  // should be less than the gap to the next threshold, or the entry would contradict its own
  // level.
  constexpr Weapon kWeapons[19] = {
      {3, 9}, {2, 4}, {0, 3}, {1, 2}, {0, 0}, {4, 11}, {0, 0}, {0, 0}, {0, 0}, {0, 1},
      {0, 0}, {1, 5}, {0, 0}, {0, 0}, {0, 2}, {0, 0},  {0, 0}, {0, 0}, {2, 7},
  };
  for (int w = 0; w < 19; ++w) {
    // Entries 0 and 1 take row 0; the others cycle through rows 1 to 7, so entry 8 takes row 7 and
    // entry 9 row 1 again. Neighbours from entry 1 on therefore always differ.
    const int row = w < 2 ? 0 : 1 + (w - 2) % 7;
    int32_t thresholds[16] = {0, kRows[row][0], kRows[row][1]};
    for (int level = 3; level < 16; ++level) {
      // Each threshold is the sum of the two before it: row 0 runs 0, 15, 25, 40, 65, 105 and so
      // on.
      thresholds[level] = thresholds[level - 1] + thresholds[level - 2];
    }
    const int32_t entry = demo::WeaponSkillsTableOffset + WeaponSkillEntrySize * w;
    image.Int32(entry, kWeapons[w].level);
    // Progress is stored as a total: the first weapon, at level 3 with 9 beyond, gets 40 + 9 = 49.
    image.Int32(entry + 4, thresholds[kWeapons[w].level] + kWeapons[w].progressBeyond);
    for (int level = 0; level < 16; ++level) image.Int32(entry + 8 + 4 * level, thresholds[level]);
  }
}

void PutEquipment(Image& image) {
  struct Item {
    int32_t object;
    std::string_view name;
    int32_t typeOrAttribute, modifierOrReadTimes, charge, instances;
    int32_t pv, dv, meleeHit, meleeDamage;
  };
  // The codes need upper-case digits, because HexToInt counts a lower-case one as 255. Raising
  // ItemCount without adding a row would give an item with object code 0 and zero instances.
  const Item kItems[demo::ItemCount] = {
      {HexToInt("004"), "Emberline", 0, 2, 0, 1, 0, 0, 3, 5},  // long sword, own name
      {HexToInt("00A"), "", 3, 1, 0, 1, 2, 1, 0, 0},           // leather armor
      {HexToInt("02C"), "", 4, 2, 0, 1, 0, 0, 0, 0},           // ring of protection
      {HexToInt("22C"), "", 0, 3, 0, 1, 0, 1, 0, 0},           // boots of speed
      {HexToInt("058"), "", 8, 4, 0, 1, 0, 0, 0, 0},           // spellbook: Fireball
      {HexToInt("16E"), "", 0, 0, 6, 1, 0, 0, 0, 0},           // wand of fire
      {HexToInt("067"), "", 12, 0, 0, 1, 0, 0, 0, 0},          // corpse
      {HexToInt("03D"), "", 0, 0, 0, 3, 0, 0, 0, 0},           // potion of healing
  };
  for (int i = 0; i < demo::ItemCount; ++i) {
    // The record is a view of the image, so what is written through it lands in the file directly
    // and nothing is copied back.
    ItemBytes record(image.At(demo::EquipmentTableOffset + EquipmentItemSize * i),
                     EquipmentItemSize);
    EquipmentItem item(record);
    const Item& it = kItems[i];
    // The reset comes before the setters so that the values from the row are the ones that stand.
    item.ResetDefaults(it.object);
    if (!it.name.empty()) item.SetItemName(it.name);
    item.SetTypeOrAttribute(it.typeOrAttribute);
    item.SetModifierOrReadTimes(it.modifierOrReadTimes);
    item.SetCharge(it.charge);
    item.SetInstances(it.instances);
    item.SetPVModifier(it.pv);
    item.SetDVModifier(it.dv);
    item.SetMeleeHitBonus(it.meleeHit);
    item.SetMeleeDamageBonus(it.meleeDamage);
    // Uses the same constant as the turn count in PutCharacter, so the two stay equal when it
    // changes.
    PutInt32(record.data() + ItemFieldOffset(ItemField::TurnCountCopy), demo::TurnCount);
  }
}

}  // namespace

std::vector<uint8_t> MakeDemoSave() {
  Image image;
  PutCharacter(image);
  PutEquipment(image);
  PutSpells(image);
  PutSkills(image);
  PutWeaponSkills(image);
  return image.Take();
}

}  // namespace karvel
