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
// A skill refused because every slot of the skills table holds an entry to
// keep.
std::string NoFreeSkillSlot();

}  // namespace karvel::messages
