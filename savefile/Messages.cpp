#include "savefile/Messages.h"

#include "savefile/Settings.h"

namespace karvel::messages {
namespace {

std::string NotLocated(const char* table) {
  return std::string("I couldn't locate the ") + table +
         " table\r\nAre you sure this is a G13, G14, G15 or G16pr2 savefile?\r\n\r\n"
         "If so, please compress it with WinZip, PKZip or similar \r\nand send it to " +
         settings::ContactEmail + "!";
}

}  // namespace

std::string CouldNotOpen(const std::string& name) { return "I couldn't open the file " + name; }

std::string NotASaveFile(const std::string& name) {
  return "The file " + name + " is not an Orvane 0.9.9 savefile";
}

std::string PartlyLoaded() {
  return std::string(
             "I could't load part of your character's data!\r\n\r\n"
             "If the error persists, please compress the savefile with WinZip, PKZip or similar "
             "\r\nand send it to ") +
         settings::ContactEmail;
}

std::string SkillsNotFound() { return NotLocated("Skills"); }
std::string WeaponSkillsNotFound() { return NotLocated("Weapon Skills"); }
std::string SpellsNotFound() { return NotLocated("Spells"); }

std::string TooFewTurns() {
  return "I couldn't locate the Equipment table\r\nTo find its offset, your character must have "
         "played for at least 3 turns (--just go to Terinyo!)";
}

std::string EquipmentNotFound() {
  return "I couldn't locate the Equipment table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
         "savefile?\r\nIf so, take off the item(s) you want to edit and then retry\r\n(To verify "
         "its offset, I need at least 3 items)";
}

std::string EquipmentTooBig() {
  return "The Equipment table is too big!\r\n(You are carrying more than " +
         std::to_string(MaxItemCount) + " items)\r\nDrop some and then retry";
}

std::string DescribeFailure(const WriteFailure& failure) {
  std::string text = "Writing " + failure.what;
  if (failure.offset >= 0) text += " at offset " + std::to_string(failure.offset);
  text += " failed";
  if (!failure.why.empty()) text += ": " + failure.why;
  return text + ".";
}

std::string SaveFailed(const std::string& name, const std::vector<WriteFailure>& failures) {
  std::string text = "I couldn't save the file " + name + "!\r\n";
  for (const auto& f : failures) text += DescribeFailure(f) + "\r\n";
  text +=
      "\r\nYour changes are still in the editor. Check the disk and the file, then save again.";
  return text;
}

std::string SaveQuestion(const std::string& name) { return "Do you want to save the file " + name; }

std::string ChangedOnDisk(const std::string& name) {
  return "The file " + name +
         " has changed on disk since it was loaded (the game may have saved it).\r\n\r\n"
         "Overwrite: write the values of the editor over it.\r\n"
         "Reload: drop your changes and load the file as it is now.\r\n"
         "Cancel: write nothing and keep editing.";
}

std::string ReplacedOnDisk(const std::string& name) {
  return "The file " + name +
         " has been replaced on disk since it was loaded (the game may have saved it).\r\n\r\n"
         "Reload: drop your changes and load the new file.\r\n"
         "Cancel: write nothing and keep editing.";
}

std::string DeletedFromDisk(const std::string& name) {
  return "The file " + name + " has been deleted since it was loaded.\r\n\r\n"
         "Nothing was written. Your changes are still in the editor.";
}

std::string CheckFailed(const std::string& name, const std::string& reason) {
  return "I couldn't check the file " + name + " before saving; nothing was written.\r\n" + reason;
}

std::string LockFailed(const std::string& name, const std::string& reason) {
  return "I couldn't lock the file " + name + " for saving; nothing was written.\r\n" + reason;
}

std::string BackupFailed(const std::string& backupName, const std::string& reason) {
  return "I couldn't make the backup " + backupName + "; nothing was written.\r\n" + reason +
         "\r\n\r\nSave without a backup, or Cancel to keep editing.";
}

std::string OpenedReadOnly(const std::string& name) {
  return "The file " + name + " is open for viewing only; nothing was written.";
}

std::string NoFreeSkillSlot() {
  return "The skill was not added: every slot of the skills table holds an entry of this file";
}

}  // namespace karvel::messages
