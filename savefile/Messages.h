// Every text the savefile core shows, in one place.
#pragma once

#include <string>
#include <vector>

#include "savefile/SaveFile.h"

namespace karvel::messages {

std::string CouldNotOpen(const std::string& name);
std::string NotASaveFile(const std::string& name);
std::string PartlyLoaded();
std::string SkillsNotFound();
std::string WeaponSkillsNotFound();
std::string SpellsNotFound();
std::string TooFewTurns();
std::string EquipmentNotFound();
std::string EquipmentTooBig();
// "Writing StatsBlock at offset 14732 failed."
std::string DescribeFailure(const WriteFailure& failure);
std::string SaveFailed(const std::string& name, const std::vector<WriteFailure>& failures);
std::string SaveQuestion(const std::string& name);
// Why a save wrote nothing.
std::string ChangedOnDisk(const std::string& name);
std::string ReplacedOnDisk(const std::string& name);
std::string DeletedFromDisk(const std::string& name);
std::string CheckFailed(const std::string& name, const std::string& reason);
std::string LockFailed(const std::string& name, const std::string& reason);
std::string BackupFailed(const std::string& backupName, const std::string& reason);
std::string OpenedReadOnly(const std::string& name);
// A skill refused because every slot of the skills table holds an entry to
// keep.
std::string NoFreeSkillSlot();

}  // namespace karvel::messages
