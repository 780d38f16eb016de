// Location, reading and writing of the four variable-offset tables.
// (Placeholder until the table searches land: nothing is located.)
#include "savefile/Messages.h"
#include "savefile/SaveFile.h"

namespace karvel {

void SaveFile::LoadVariableTables() {
  ReleaseTables();
  ItemCount = 0;
}

bool SaveFile::LocateSkillsTable(int32_t) { return false; }
bool SaveFile::LocateWeaponSkillsTable(int32_t) { return false; }
bool SaveFile::LocateSpellsTable() { return false; }
bool SaveFile::ReadTurnCount(int32_t) { return false; }
bool SaveFile::LocateEquipmentTable(int32_t) { return false; }
int32_t SaveFile::CountEquipmentItems(int32_t) { return 0; }
bool SaveFile::ReadSkillsTable(int32_t, std::vector<uint8_t>&) { return false; }
bool SaveFile::ReadWeaponSkillsTable(int32_t, std::vector<uint8_t>&) { return false; }
bool SaveFile::ReadSpellsTable(int32_t, std::vector<uint8_t>&) { return false; }
bool SaveFile::ReadEquipmentTable(int32_t, std::vector<uint8_t>&) { return false; }
bool SaveFile::WriteSkillsTable(int32_t, const std::vector<uint8_t>&) { return true; }
bool SaveFile::WriteWeaponSkillsTable(int32_t, const std::vector<uint8_t>&) { return true; }
bool SaveFile::WriteSpellsTable(int32_t, const std::vector<uint8_t>&) { return true; }
bool SaveFile::WriteEquipmentTable(int32_t, const std::vector<uint8_t>&) { return true; }

void SaveFile::ReleaseTables() {
  SkillsTable.clear();
  WeaponSkillsTable.clear();
  SpellsTable.clear();
  EquipmentTable.clear();
  SkillsLoaded = WeaponSkillsLoaded = SpellsLoaded = EquipmentLoaded = false;
}

}  // namespace karvel
