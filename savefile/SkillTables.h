// SPDX-License-Identifier: GPL-3.0-or-later
// Layouts of the skills, weapon-skills and spells tables and the rules by
// which an edit changes them. Every function works on the table's bytes as
// loaded by SaveFile (SkillsTable, WeaponSkillsTable, SpellsTable) and does
// nothing (or returns 0) when the buffer is too small or an index is out of
// range.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace karvel {

// ---- skills table: 42 slots of 20 bytes; slots 0..40 are skill entries ----
inline constexpr int SkillEntrySize = 20;
inline constexpr int SkillSlotCount = 42;  // slot 41 is not a skill and is never touched
inline constexpr int SkillCount = 41;      // skill numbers 0..40
inline constexpr int MaxSkillValue = 127;

// Byte offsets inside a skill entry.
inline constexpr int SkillNumberAt = 0;
inline constexpr int SkillPresentAt = 4;
inline constexpr int SkillValueAt = 16;
inline constexpr int SkillMarkAt = 17;  // 8 whenever a value is stored
inline constexpr uint8_t NoSkillValue = 255;

// The pattern of a slot without a skill.
inline constexpr std::array<uint8_t, SkillEntrySize> EmptySkillEntry = {
    0x2A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00};

// The 20 bytes of slot k (0..41); empty when out of range.
std::span<const uint8_t> SkillSlot(std::span<const uint8_t> table, int k);

// True when the entry's present flag is set.
bool SkillPresent(std::span<const uint8_t> entry);
// The value shown for an entry: 0 when its skill value is 255, else the value.
int ShownSkillValue(std::span<const uint8_t> entry);

// In the spread form slot k stands for skill k only when it holds skill k's
// own entry: present and numbered k. A present entry in slot k with another
// number (above 40, or a second entry for a skill) is a stranger: it is
// never shown or edited as skill k, and it is written back as it was read.
bool HasSkill(std::span<const uint8_t> table, int k);
// The value the page shows for skill k of the spread table: 0 unless the
// character has the skill.
int SkillValueOf(std::span<const uint8_t> table, int k);

// Packed form (as in the file) -> spread form (slot k holds skill k's entry
// whenever the character has skill k). Strangers (a skill number above 40,
// or a second entry with the same number) stay where they were, or move to
// a free slot when theirs is needed; no present entry is lost.
void SpreadSkillsTable(std::span<uint8_t> table);
// Spread form -> packed form, each entry byte for byte: by skill number,
// each skill's entry with any second entry of the same number beside it,
// then the entries numbered above 40. A second entry is placed so that the
// next spread takes the skill's own entry again: what the page showed before
// a save, it shows after it.
void PackSkillsTable(std::span<uint8_t> table);
// Stores value v for skill k in the spread table: 1..127 gives the character
// the skill (values above 127 are stored as 127); 0 or less removes it. A
// stranger in slot k moves to a free slot first; when there is none, nothing
// changes and the answer is false (every slot holds an entry to keep).
// Removing a skill also removes a second entry of the same number.
bool SetSkillValue(std::span<uint8_t> table, int k, int v);

// ---- weapon-skills table: 20 entries of 72 bytes; entries 0..18 are shown ----
inline constexpr int WeaponSkillEntrySize = 72;
inline constexpr int WeaponSkillEntryCount = 20;
inline constexpr int WeaponSkillCount = 19;
inline constexpr int MaxWeaponSkillLevel = 15;
// Byte offsets inside a weapon-skill entry: the level, the progress, then the
// sixteen thresholds.
inline constexpr int WeaponSkillLevelAt = 0;
inline constexpr int WeaponSkillProgressAt = 4;
inline constexpr int WeaponSkillThresholdsAt = 8;

int32_t WeaponSkillLevel(std::span<const uint8_t> table, int w);
int32_t WeaponSkillProgress(std::span<const uint8_t> table, int w);
// The threshold of level L (0..15) of entry w.
int32_t WeaponSkillThreshold(std::span<const uint8_t> table, int w, int L);
// Level := L, progress := the threshold of level L.
void SetWeaponSkillLevel(std::span<uint8_t> table, int w, int L);

// ---- spells table: 47 entries of 16 bytes, entry c for spell code c ----
inline constexpr int SpellEntrySize = 16;
inline constexpr int SpellCount = 47;
inline constexpr int MaxSpellValue = 32767;
// Byte offsets inside a spell entry: the knowledge (4 bytes), the effectivity (2).
inline constexpr int SpellKnowledgeAt = 8;
inline constexpr int SpellEffectivityAt = 12;

int32_t SpellKnowledge(std::span<const uint8_t> table, int code);
void SetSpellKnowledge(std::span<uint8_t> table, int code, int32_t knowledge);
int16_t SpellEffectivity(std::span<const uint8_t> table, int code);
void SetSpellEffectivity(std::span<uint8_t> table, int code, int16_t effectivity);

}  // namespace karvel
