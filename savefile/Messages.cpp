// SPDX-License-Identifier: GPL-3.0-or-later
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

std::string CouldNotOpen(const std::string& name) {
  return "I couldn't open the file " + name;
}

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

std::string SkillsNotFound() {
  return NotLocated("Skills");
}
std::string WeaponSkillsNotFound() {
  return NotLocated("Weapon Skills");
}
std::string SpellsNotFound() {
  return NotLocated("Spells");
}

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

std::string PieceWords(std::string_view what) {
  // "WeaponSkillsTable" -> "the weapon skills table"
  std::string words = "the";
  for (size_t i = 0; i < what.size(); ++i) {
    const char c = what[i];
    if (c >= 'A' && c <= 'Z') {
      words += ' ';
      words += static_cast<char>(c - 'A' + 'a');
    } else {
      words += c;
    }
  }
  if (const size_t at = words.find("non intrinsics"); at != std::string::npos) words[at + 3] = '-';
  return words;
}

namespace {

std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

}  // namespace

std::string DescribeFailure(const WriteFailure& failure) {
  // Steps of the save that are no piece of the file say what they are.
  std::string text = failure.offset < 0
                         ? "Writing " + failure.what + " failed"
                         : Capitalised(PieceWords(failure.what)) + " was not written";
  if (!failure.why.empty()) text += ": " + failure.why;
  return text + ".";
}

std::string SaveFailed(const std::string& name, const std::vector<WriteFailure>& failures,
                       const std::vector<std::string>& written) {
  // At most this many lines of failures: the box stays on the screen.
  constexpr size_t kMaxLines = 8;
  std::string text = "I couldn't save the file " + name + "!\r\n";
  for (size_t i = 0; i < failures.size() && i < kMaxLines; ++i)
    text += DescribeFailure(failures[i]) + "\r\n";
  if (failures.size() > kMaxLines)
    text += "... and " + std::to_string(failures.size() - kMaxLines) +
            " more parts were not written.\r\n";
  if (!written.empty()) {
    std::string list;
    for (size_t i = 0; i < written.size() && i < kMaxLines; ++i) {
      if (i > 0) list += ", ";
      list += PieceWords(written[i]);
    }
    if (written.size() > kMaxLines)
      list += " and " + std::to_string(written.size() - kMaxLines) + " more";
    text += "Written: " + list + ".\r\n";
  }
  text += "\r\nYour changes are still in the editor. Check the disk and the file, then save again.";
  return text;
}

std::string ReadFailed(const std::string& name, const std::string& reason) {
  return "I couldn't read the file " + name + ": " + reason;
}

std::string SaveQuestion(const std::string& name) {
  return "Do you want to save the file " + name;
}

std::string ChangedOnDisk(const std::string& name) {
  return "The file " + name +
         " has changed on disk since it was loaded (the game may have saved it).\r\n\r\n"
         "Overwrite: copy the file as it is now to " +
         name +
         ".bak, then write the values of the "
         "editor over it.\r\n"
         "Reload: drop your changes and load the file as it is now.\r\n"
         "Cancel: write nothing and keep editing.";
}

std::string ReplacedOnDisk(const std::string& name) {
  return "The file " + name +
         " has been replaced on disk since it was loaded (the game may have saved it).\r\n\r\n"
         "Reload: drop your changes and load the new file.\r\n"
         "Save As: write your character to another file.\r\n"
         "Cancel: write nothing and keep editing.";
}

std::string DeletedFromDisk(const std::string& name) {
  return "The file " + name +
         " has been deleted since it was loaded.\r\n\r\n"
         "Nothing was written. Your changes are still in the editor: Save As writes them to "
         "another file.";
}

std::string ChangedDuringSave(const std::string& name, SaveProblem problem) {
  std::string what = problem == SaveProblem::ShortenedDuring
                         ? " was made shorter while it was being saved; what lay past its new "
                           "end was not written"
                     : problem == SaveProblem::DeletedDuring
                         ? " was deleted while it was being saved"
                         : " was replaced while it was being saved (another program saved it "
                           "too); the changes went into the old file, which is no longer there";
  return "The file " + name + what +
         ".\r\n\r\nYour changes are still in the editor: reload, or save them as another file.";
}

std::string OwnBackup(const std::string& name, const std::string& backupName) {
  return "The file " + name + " leads to its own backup " + backupName +
         "; nothing was written.\r\nTurn the backup off or open the file by its real name.";
}

std::string JournalFailed(const std::string& journalName, const std::string& reason) {
  return "I couldn't write the record of the save " + journalName + "; nothing was written.\r\n" +
         reason;
}

std::string InterruptedSave(const std::string& name) {
  return "A save of the file " + name +
         " did not finish (the editor was stopped while it wrote): some of its parts hold the "
         "new values and some the old ones.\r\n\r\n"
         "Finish the save: write the rest of the new values.\r\n"
         "Put back: make the file as it was before that save.\r\n"
         "Cancel: leave the file as it is for now.";
}

std::string InterruptedSaveFinished(const std::string& name) {
  return "A save of the file " + name + " had not finished; the rest of it was written now.";
}

std::string InterruptedSaveNotSettled(const std::string& name, const std::string& reason) {
  return "A save of the file " + name + " did not finish, and I couldn't finish it: " + reason +
         "\r\nThe file holds some new values and some old ones.";
}

std::string ReadOnlyEdits(const std::string& name) {
  return "The file " + name +
         " is open for viewing only: your changes cannot be saved into it."
         "\r\n\r\nSave As: write them to another file.\r\n"
         "Discard: drop them.\r\n"
         "Cancel: keep editing.";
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
