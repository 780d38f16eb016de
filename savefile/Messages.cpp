// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/Messages.h"

#include <algorithm>
#include <iterator>

#include "savefile/Settings.h"

// Marks a pattern for the translators' template (lupdate reads it like
// QT_TRANSLATE_NOOP); the core itself stays free of Qt.
#define KARVEL16_MESSAGE(context, text) text

namespace karvel::messages {
namespace {

// Builds the texts that the savefile core shows, each from a pattern and its arguments. Text takes
// the English pattern of an id from this table, offers it to the translator if one is set, and has
// Fill put the arguments in. The named functions below mainly fix an id and the order of its
// arguments. PieceWords turns the names a save uses into words, and DescribeFailure and SaveFailed
// join such words into a report of several lines. The one piece of changeable state is the
// translator pointer, read at every Text call, so a new language shows only in texts built
// afterwards.
constexpr MessagePattern kPatterns[] = {
    {MessageId::CouldNotOpen, KARVEL16_MESSAGE("Messages", "I couldn't open the file %1")},
    {MessageId::NotASaveFile,
     KARVEL16_MESSAGE("Messages", "The file %1 is not an Orvane 0.9.9 savefile")},
    {MessageId::PartlyLoaded,
     KARVEL16_MESSAGE(
         "Messages",
         "I could't load part of your character's data!\r\n\r\n"
         "If the error persists, please compress the savefile with WinZip, PKZip or similar "
         "\r\nand send it to %1")},
    {MessageId::TableNotLocated,
     KARVEL16_MESSAGE(
         "Messages",
         "I couldn't locate the %1 table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
         "savefile?\r\n\r\n"
         "If so, please compress it with WinZip, PKZip or similar \r\nand send it to %2!")},
    //: The name of a table in "I couldn't locate the %1 table"
    {MessageId::SkillsTableName, KARVEL16_MESSAGE("Messages", "Skills")},
    //: The name of a table in "I couldn't locate the %1 table"
    {MessageId::WeaponSkillsTableName, KARVEL16_MESSAGE("Messages", "Weapon Skills")},
    //: The name of a table in "I couldn't locate the %1 table"
    {MessageId::SpellsTableName, KARVEL16_MESSAGE("Messages", "Spells")},
    {MessageId::TooFewTurns,
     KARVEL16_MESSAGE(
         "Messages",
         "I couldn't locate the Equipment table\r\nTo find its offset, your character must have "
         "played for at least 3 turns (--just go to Terinyo!)")},
    {MessageId::EquipmentNotFound,
     KARVEL16_MESSAGE(
         "Messages",
         "I couldn't locate the Equipment table\r\nAre you sure this is a G13, G14, G15 or G16pr2 "
         "savefile?\r\nIf so, take off the item(s) you want to edit and then retry\r\n(To verify "
         "its offset, I need at least 3 items)")},
    {MessageId::EquipmentTooBig, KARVEL16_MESSAGE("Messages",
                                                  "The Equipment table is too big!\r\n(You are "
                                                  "carrying more than %1 items)\r\nDrop some and "
                                                  "then retry")},
    {MessageId::WritingFailed, KARVEL16_MESSAGE("Messages", "Writing %1 failed.")},
    //: %2: why, as the system or the check after the write gave it
    {MessageId::WritingFailedBecause, KARVEL16_MESSAGE("Messages", "Writing %1 failed: %2.")},
    {MessageId::PieceNotWritten, KARVEL16_MESSAGE("Messages", "%1 was not written.")},
    //: %2: why, as the system or the check after the write gave it
    {MessageId::PieceNotWrittenBecause, KARVEL16_MESSAGE("Messages", "%1 was not written: %2.")},
    {MessageId::ElapsedTimeBlock, KARVEL16_MESSAGE("Messages", "the elapsed time block")},
    {MessageId::BackgroundBlock, KARVEL16_MESSAGE("Messages", "the background block")},
    {MessageId::HistoryBlock, KARVEL16_MESSAGE("Messages", "the history block")},
    {MessageId::StatsBlock, KARVEL16_MESSAGE("Messages", "the stats block")},
    {MessageId::AttributesBlock, KARVEL16_MESSAGE("Messages", "the attributes block")},
    {MessageId::IntrinsicsBlock, KARVEL16_MESSAGE("Messages", "the intrinsics block")},
    {MessageId::NonIntrinsicsBlock, KARVEL16_MESSAGE("Messages", "the non-intrinsics block")},
    {MessageId::CorruptionEffectsBlock,
     KARVEL16_MESSAGE("Messages", "the corruption effects block")},
    {MessageId::AchievementsBlock, KARVEL16_MESSAGE("Messages", "the achievements block")},
    {MessageId::ExplorationModeBlock, KARVEL16_MESSAGE("Messages", "the exploration mode block")},
    {MessageId::SkillsTable, KARVEL16_MESSAGE("Messages", "the skills table")},
    {MessageId::WeaponSkillsTable, KARVEL16_MESSAGE("Messages", "the weapon skills table")},
    {MessageId::SpellsTable, KARVEL16_MESSAGE("Messages", "the spells table")},
    {MessageId::EquipmentTable, KARVEL16_MESSAGE("Messages", "the equipment table")},
    //: What a save writes, in "Writing %1 failed"
    {MessageId::TheFile, KARVEL16_MESSAGE("Messages", "the file")},
    //: What a save writes, in "Writing %1 failed"
    {MessageId::TheFileSize, KARVEL16_MESSAGE("Messages", "the file's size")},
    //: What a save writes, in "Writing %1 failed"
    {MessageId::TheFileData, KARVEL16_MESSAGE("Messages", "the file's data to the disk")},
    {MessageId::PiecePastEnd, KARVEL16_MESSAGE("Messages", "%1 lies past the end of the file")},
    {MessageId::PieceElsewhereInBackup,
     KARVEL16_MESSAGE("Messages",
                      "%1 lies elsewhere in the backup or holds another number of items")},
    //: Why a piece was not written; %1: the system's reason
    {MessageId::ReadBackFailed, KARVEL16_MESSAGE("Messages", "reading it back failed: %1")},
    //: Why a piece was not written
    {MessageId::ReadBackDiffers,
     KARVEL16_MESSAGE("Messages", "the bytes read back differ from those written")},
    //: Why a piece was not written
    {MessageId::LiesPastEnd, KARVEL16_MESSAGE("Messages", "it lies past the end of the file")},
    //: Why Save As wrote nothing
    {MessageId::IsTheOpenFile,
     KARVEL16_MESSAGE("Messages", "it is the file that is open; save it with Save")},
    {MessageId::SaveFailed, KARVEL16_MESSAGE("Messages", "I couldn't save the file %1!")},
    {MessageId::SaveFailedMore,
     KARVEL16_MESSAGE("Messages", "... and %1 more parts were not written.")},
    {MessageId::SaveFailedWritten, KARVEL16_MESSAGE("Messages", "Written: %1.")},
    {MessageId::ListMore, KARVEL16_MESSAGE("Messages", "%1 and %2 more")},
    {MessageId::SaveFailedEnd,
     KARVEL16_MESSAGE(
         "Messages",
         "Your changes are still in the editor. Check the disk and the file, then save again.")},
    {MessageId::ReadFailed, KARVEL16_MESSAGE("Messages", "I couldn't read the file %1: %2")},
    {MessageId::SaveQuestion, KARVEL16_MESSAGE("Messages", "Do you want to save the file %1")},
    {MessageId::ChangedOnDisk,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 has changed on disk since it was loaded (the game may have saved it).\r\n\r\n"
         "Overwrite: copy the file as it is now to %1.bak, then write the values of the editor "
         "over "
         "it.\r\n"
         "Reload: drop your changes and load the file as it is now.\r\n"
         "Cancel: write nothing and keep editing.")},
    {MessageId::ReplacedOnDisk,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 has been replaced on disk since it was loaded (the game may have saved "
         "it).\r\n\r\n"
         "Reload: drop your changes and load the new file.\r\n"
         "Save As: write your character to another file.\r\n"
         "Cancel: write nothing and keep editing.")},
    {MessageId::DeletedFromDisk,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 has been deleted since it was loaded.\r\n\r\n"
         "Nothing was written. Your changes are still in the editor: Save As writes them to "
         "another file.")},
    {MessageId::ShortenedDuringSave,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 was made shorter while it was being saved; what lay past its new end was not "
         "written.\r\n\r\nYour changes are still in the editor: reload, or save them as another "
         "file.")},
    {MessageId::DeletedDuringSave,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 was deleted while it was being saved.\r\n\r\nYour changes are still in the "
         "editor: reload, or save them as another file.")},
    {MessageId::ReplacedDuringSave,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 was replaced while it was being saved (another program saved it too); the "
         "changes went into the old file, which is no longer there.\r\n\r\nYour changes are still "
         "in the editor: reload, or save them as another file.")},
    {MessageId::OwnBackup,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 leads to its own backup %2; nothing was written.\r\nTurn the backup off or "
         "open the file by its real name.")},
    {MessageId::JournalFailed,
     KARVEL16_MESSAGE("Messages",
                      "I couldn't write the record of the save %1; nothing was written.\r\n%2")},
    {MessageId::InterruptedSave,
     KARVEL16_MESSAGE("Messages",
                      "A save of the file %1 did not finish (the editor was stopped while it "
                      "wrote): some of its "
                      "parts hold the new values and some the old ones.\r\n\r\n"
                      "Finish the save: write the rest of the new values.\r\n"
                      "Put back: make the file as it was before that save.\r\n"
                      "Cancel: leave the file as it is for now.")},
    {MessageId::InterruptedSaveFinished,
     KARVEL16_MESSAGE("Messages",
                      "A save of the file %1 had not finished; the rest of it was written now.")},
    {MessageId::InterruptedSaveNotSettled,
     KARVEL16_MESSAGE("Messages",
                      "A save of the file %1 did not finish, and I couldn't finish it: %2\r\nThe "
                      "file holds some "
                      "new values and some old ones.")},
    {MessageId::ReadOnlyEdits,
     KARVEL16_MESSAGE(
         "Messages",
         "The file %1 is open for viewing only: your changes cannot be saved into it.\r\n\r\n"
         "Save As: write them to another file.\r\n"
         "Discard: drop them.\r\n"
         "Cancel: keep editing.")},
    {MessageId::CheckFailed,
     KARVEL16_MESSAGE("Messages",
                      "I couldn't check the file %1 before saving; nothing was written.\r\n%2")},
    {MessageId::LockFailed,
     KARVEL16_MESSAGE("Messages",
                      "I couldn't lock the file %1 for saving; nothing was written.\r\n%2")},
    {MessageId::BackupFailed,
     KARVEL16_MESSAGE(
         "Messages",
         "I couldn't make the backup %1; nothing was written.\r\n%2\r\n\r\nSave without a backup, "
         "or Cancel to keep editing.")},
    {MessageId::OpenedReadOnly,
     KARVEL16_MESSAGE("Messages", "The file %1 is open for viewing only; nothing was written.")},
    {MessageId::NoFreeSkillSlot,
     KARVEL16_MESSAGE(
         "Messages",
         "The skill was not added: every slot of the skills table holds an entry of this file")},
    {MessageId::UnfinishedSaveShown,
     KARVEL16_MESSAGE("Messages",
                      "A save of the file %1 did not finish: some of its parts may hold the new "
                      "values and some the old ones. The file is shown as it is, and nothing was "
                      "written.\r\nThe record of that save is %2.")},
    {MessageId::RecordNotUsed,
     KARVEL16_MESSAGE("Messages",
                      "The record %1 beside the file %2 was not used: %3.\r\nIt is left as it "
                      "is; remove it if it is not yours.")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordNotRegular, KARVEL16_MESSAGE("Messages", "it is not a regular file")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordManyNames, KARVEL16_MESSAGE("Messages", "it has more than one name")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordOtherUser, KARVEL16_MESSAGE("Messages", "it belongs to another user")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordOthersMayWrite, KARVEL16_MESSAGE("Messages", "other users may write it")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordOtherSystem,
     KARVEL16_MESSAGE("Messages", "it was written on another operating system")},
    //: Why a record was not used: "... was not used: %3."
    {MessageId::RecordTooLarge,
     KARVEL16_MESSAGE("Messages", "it is larger than any record of this file can be")},
    {MessageId::RecordUnreadable,
     KARVEL16_MESSAGE("Messages",
                      "I couldn't read the record %1 of a save of the file %2: %3\r\nIt is left "
                      "as it is.")},
    {MessageId::WrittenSinceSave,
     KARVEL16_MESSAGE("Messages",
                      "The file %1 was written by another program after a save of it had stopped "
                      "half-way. The file is kept as it is, and the record of that save (%2) was "
                      "removed.")},
    {MessageId::WrittenSinceShown,
     KARVEL16_MESSAGE("Messages",
                      "The file %1 was written by another program after a save of it had stopped "
                      "half-way; the record of that save (%2) no longer applies. The file is "
                      "shown as it is.")},
    {MessageId::InterruptedSavePutBack,
     KARVEL16_MESSAGE("Messages",
                      "A save of the file %1 had not finished; the file was put back as it was "
                      "before that save.")},
    {MessageId::InterruptedSaveMoving,
     KARVEL16_MESSAGE("Messages", "the file kept changing while I looked at it")},
    {MessageId::SavePutBack,
     KARVEL16_MESSAGE("Messages",
                      "The parts that were written were put back: the file is as it was before "
                      "the save.")},
    {MessageId::SaveRecordKept,
     KARVEL16_MESSAGE("Messages",
                      "The file may hold some new values and some old ones. The record %1 beside "
                      "it is kept: the next open or save of the file puts it right.")},
};

// Compares each row's id with its position, because English uses the id as an index and does not
// search. If the row at index 3 carried SkillsTableName, whose value is 4, instead of
// TableNotLocated, the result would be false.
constexpr bool InIdOrder() {
  for (size_t i = 0; i < std::size(kPatterns); ++i)
    if (static_cast<size_t>(kPatterns[i].id) != i) return false;
  return true;
}
// Evaluated while compiling: a row out of place stops the build instead of showing the words of
// another message at run time.
static_assert(InIdOrder(), "one pattern per message, in the order of MessageId");
// InIdOrder walks only the rows that exist, so it would accept a table whose last rows are absent;
// this line checks the length. SaveRecordKept has to be the last id of the enum for that to work:
// when an id is appended after it, name the new last one here and add its row.
static_assert(std::size(kPatterns) == static_cast<size_t>(MessageId::SaveRecordKept) + 1);

// Null means English. It is read without a lock, so set it while no other thread is building a
// text.
MessageTranslator translator = nullptr;

// Used where a sentence opens with a filled-in name such as "the stats block". Only a first byte
// from a to z changes: 's' is 115, and 115 - 97 + 65 gives 83, 'S'. Other first bytes, such as
// those of accented letters in UTF-8, stay as they are, so a multi-byte character is not broken.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The table's name is a message of its own, so it is looked up and translated first and then goes
// in as %1; the contact address is %2.
std::string NotLocated(MessageId table) {
  // The string from the inner Text call lives until this whole expression ends, so the view of it
  // in the argument list stays valid while Fill copies from it.
  return Text(MessageId::TableNotLocated, {Text(table), settings::ContactEmail});
}

// The pieces of the file and the steps of a save by the names the save gives
// them.
struct PieceName {
  // The key, compared byte for byte and with case; it has to match the name the save reports
  // exactly.
  std::string_view what;
  // An id and not a finished text, so that the language is chosen at each lookup and not once at
  // start-up.
  MessageId words;
};
// Two sorts of key share this table: identifiers such as "StatsBlock", and phrases such as "the
// file's size" that are already words. Without a translator the phrase rows give back the same
// text; they are there so that a translator is asked for them. A new block or table needs a row,
// or its identifier is shown to the user as it stands.
constexpr PieceName kPieceNames[] = {
    {"ElapsedTimeBlock", MessageId::ElapsedTimeBlock},
    {"BackgroundBlock", MessageId::BackgroundBlock},
    {"HistoryBlock", MessageId::HistoryBlock},
    {"StatsBlock", MessageId::StatsBlock},
    {"AttributesBlock", MessageId::AttributesBlock},
    {"IntrinsicsBlock", MessageId::IntrinsicsBlock},
    {"NonIntrinsicsBlock", MessageId::NonIntrinsicsBlock},
    {"CorruptionEffectsBlock", MessageId::CorruptionEffectsBlock},
    {"AchievementsBlock", MessageId::AchievementsBlock},
    {"ExplorationModeBlock", MessageId::ExplorationModeBlock},
    {"SkillsTable", MessageId::SkillsTable},
    {"WeaponSkillsTable", MessageId::WeaponSkillsTable},
    {"SpellsTable", MessageId::SpellsTable},
    {"EquipmentTable", MessageId::EquipmentTable},
    {"the file", MessageId::TheFile},
    {"the file's size", MessageId::TheFileSize},
    {"the file's data to the disk", MessageId::TheFileData},
};

}  // namespace

// A view of the static table, valid as long as the program runs; element n is the message whose id
// has the value n.
std::span<const MessagePattern> Patterns() {
  return kPatterns;
}

// A direct index with no range check, so the id has to be a real enumerator: TableNotLocated has
// the value 3 and reads row 3. The pointer leads to a string literal, which the caller does not
// own or free.
const char* English(MessageId id) {
  return kPatterns[static_cast<size_t>(id)].english;
}

// Replaces the translator set before. Texts already built are plain strings and keep their
// language, so a window that switches languages has to ask for them again.
void SetMessageTranslator(MessageTranslator translate) {
  translator = translate;
}

// One pass from left to right over the pattern. Arguments are copied and not scanned again, so a
// file named "a%2" keeps its "%2". A placeholder has a single digit: "%12" is argument 1 followed
// by the character 2. Example: "%1 and %2 more" with "x, y" and "3" gives "x, y and 3 more".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  // A first estimate only; the string still grows when the arguments are longer than their
  // placeholders.
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // The value of the digit after position i, or 0 when there is none from 1 to 9. The length
    // test has to come first: it keeps the look-ahead inside the view when i is at the last
    // character, so a "%" at the very end gives 0.
    const size_t n = i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9'
                         ? static_cast<size_t>(pattern[i + 1] - '0')
                         : 0;
    // A placeholder with no argument fails the last test and is copied as it stands: "%3" with two
    // arguments stays "%3". There is no escape for the percent sign either: "%%1" gives one "%"
    // followed by argument 1.
    if (pattern[i] == '%' && n >= 1 && n <= args.size()) {
      // Placeholders count from 1 and the list from 0, so %1 takes element 0.
      out += *(args.begin() + (n - 1));
      // Steps over the digit, while the loop's own step passes the "%". Without it, "%1" filled
      // with "x" would come out as "x1".
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Arguments are matched by position alone, so their order at each call has to follow the numbers
// in the pattern. A translation may move %1 and %2 about or repeat them, and the call stays the
// same.
std::string Text(MessageId id, std::initializer_list<std::string_view> args) {
  const char* english = English(id);
  // What the translator returns is used as it comes, with no second try in English here; that is
  // why the translator itself has to hand back the English pattern when it knows no other.
  return Fill(translator ? translator(id, english) : std::string(english), args);
}

std::string CouldNotOpen(const std::string& name) {
  return Text(MessageId::CouldNotOpen, {name});
}

std::string NotASaveFile(const std::string& name) {
  return Text(MessageId::NotASaveFile, {name});
}

std::string PartlyLoaded() {
  return Text(MessageId::PartlyLoaded, {settings::ContactEmail});
}

// This function and the next two share one pattern through NotLocated and differ only in the
// table's name.
std::string SkillsNotFound() {
  return NotLocated(MessageId::SkillsTableName);
}
std::string WeaponSkillsNotFound() {
  return NotLocated(MessageId::WeaponSkillsTableName);
}
std::string SpellsNotFound() {
  return NotLocated(MessageId::SpellsTableName);
}

std::string TooFewTurns() {
  return Text(MessageId::TooFewTurns);
}

std::string EquipmentNotFound() {
  return Text(MessageId::EquipmentNotFound);
}

std::string EquipmentTooBig() {
  // The number in the text comes from the limit itself, so the two cannot drift apart when the
  // limit changes.
  return Text(MessageId::EquipmentTooBig, {std::to_string(MaxItemCount)});
}

// Searches the rows in order and stops at the first equal key. The words begin with a small
// letter, since they usually stand inside a sentence; DescribeFailure raises it where they open
// one.
std::string PieceWords(std::string_view what) {
  for (const PieceName& piece : kPieceNames)
    if (piece.what == what) return Text(piece.words);
  // A name with no row still appears in the report, so the user can at least see which piece was
  // meant.
  return std::string(what);
}

// Takes the name the save uses, such as "StatsBlock", and not finished words: PieceWords makes
// them here, giving "the stats block lies past the end of the file".
std::string PiecePastEnd(std::string_view what) {
  return Text(MessageId::PiecePastEnd, {PieceWords(what)});
}

std::string PieceElsewhereInBackup(std::string_view what) {
  return Text(MessageId::PieceElsewhereInBackup, {PieceWords(what)});
}

// A clause without a capital or a full stop, as are the next three: the pattern it is put into
// supplies the colon before it and the stop after it. The system's reason is thus nested twice, as
// in "... was not written: reading it back failed: <reason>."
std::string ReadBackFailed(const std::string& reason) {
  return Text(MessageId::ReadBackFailed, {reason});
}

std::string ReadBackDiffers() {
  return Text(MessageId::ReadBackDiffers);
}

std::string LiesPastEnd() {
  return Text(MessageId::LiesPastEnd);
}

std::string IsTheOpenFile() {
  return Text(MessageId::IsTheOpenFile);
}

// Two questions pick one of four patterns: is the offset negative, and is there a reason.
// "StatsBlock" at offset 512 with no reason gives "The stats block was not written."; "the file's
// size" at offset -1 with no reason gives "Writing the file's size failed."
std::string DescribeFailure(const WriteFailure& failure) {
  // Steps of the save that are no piece of the file say what they are.
  const std::string what = PieceWords(failure.what);
  // An empty reason needs a pattern of its own, or the line would end in a colon with nothing
  // behind it.
  const bool because = !failure.why.empty();
  // Offset 0 is a real place in the file, so only a negative one marks a step of the save.
  if (failure.offset < 0) {
    return because ? Text(MessageId::WritingFailedBecause, {what, failure.why})
                   : Text(MessageId::WritingFailed, {what});
  }
  // These patterns open with %1, so the capital can be set only after the filling. The patterns of
  // the branch above begin with a word of their own and need none.
  return Capitalised(because ? Text(MessageId::PieceNotWrittenBecause, {what, failure.why})
                             : Text(MessageId::PieceNotWritten, {what}));
}

// Puts together the headline, the failures one to a line, the pieces that were written on a single
// line, and the closing advice after an empty line. With 10 failures, 8 are described and the next
// line reads "... and 2 more parts were not written."
std::string SaveFailed(const std::string& name, const std::vector<WriteFailure>& failures,
                       const std::vector<std::string>& written) {
  // At most this many lines of failures: the box stays on the screen.
  constexpr size_t kMaxLines = 8;
  // The headline and the closing advice appear even when both lists are empty; the parts between
  // depend on what the lists hold.
  std::string text = Text(MessageId::SaveFailed, {name}) + "\r\n";
  for (size_t i = 0; i < failures.size() && i < kMaxLines; ++i)
    text += DescribeFailure(failures[i]) + "\r\n";
  // With exactly 8 failures nothing is left over and no line is added. The test also guards the
  // subtraction, which is unsigned and would wrap round to a huge number below 8.
  if (failures.size() > kMaxLines)
    text += Text(MessageId::SaveFailedMore, {std::to_string(failures.size() - kMaxLines)}) + "\r\n";
  // Without this test a save that wrote nothing would report "Written: ." with no names.
  if (!written.empty()) {
    std::string list;
    // The limit for lines serves here as a limit for names, though these are joined with commas on
    // one line.
    for (size_t i = 0; i < written.size() && i < kMaxLines; ++i) {
      // The comma goes before each name but the first, so none is left hanging when the loop stops
      // at the limit.
      if (i > 0) list += ", ";
      list += PieceWords(written[i]);
    }
    // The list so far becomes %1 of a new string: with 10 pieces it reads "<8 names> and 2 more".
    // The new string is complete before it is assigned, so the view of the old list stays valid
    // while it is read.
    if (written.size() > kMaxLines)
      list = Text(MessageId::ListMore, {list, std::to_string(written.size() - kMaxLines)});
    text += Text(MessageId::SaveFailedWritten, {list}) + "\r\n";
  }
  // The text already ends its last line, so this further line break makes the empty line before
  // the advice.
  return text + "\r\n" + Text(MessageId::SaveFailedEnd);
}

std::string ReadFailed(const std::string& name, const std::string& reason) {
  return Text(MessageId::ReadFailed, {name, reason});
}

std::string SaveQuestion(const std::string& name) {
  return Text(MessageId::SaveQuestion, {name});
}

// One argument fills two kinds of place, the name itself and "%1.bak". The backup's name in this
// text therefore comes from the pattern and not from the caller, and has to agree with the name
// the save gives its backup.
std::string ChangedOnDisk(const std::string& name) {
  return Text(MessageId::ChangedOnDisk, {name});
}

std::string ReplacedOnDisk(const std::string& name) {
  return Text(MessageId::ReplacedOnDisk, {name});
}

std::string DeletedFromDisk(const std::string& name) {
  return Text(MessageId::DeletedFromDisk, {name});
}

// Only the shortened and deleted cases are tested; any other value gets the text about a replaced
// file. Call it just for problems that arose during the write, since a different one would be
// described wrongly.
std::string ChangedDuringSave(const std::string& name, SaveProblem problem) {
  const MessageId id = problem == SaveProblem::ShortenedDuring ? MessageId::ShortenedDuringSave
                       : problem == SaveProblem::DeletedDuring ? MessageId::DeletedDuringSave
                                                               : MessageId::ReplacedDuringSave;
  return Text(id, {name});
}

std::string OwnBackup(const std::string& name, const std::string& backupName) {
  return Text(MessageId::OwnBackup, {name, backupName});
}

// The first argument is the record's own name and not the savefile's; BackupFailed likewise takes
// the backup's name first. The reason goes on a line of its own.
std::string JournalFailed(const std::string& journalName, const std::string& reason) {
  return Text(MessageId::JournalFailed, {journalName, reason});
}

std::string InterruptedSave(const std::string& name) {
  return Text(MessageId::InterruptedSave, {name});
}

std::string InterruptedSaveFinished(const std::string& name) {
  return Text(MessageId::InterruptedSaveFinished, {name});
}

// The reason stands in the middle of the text, followed by a line break, so it needs no full stop
// of its own.
std::string InterruptedSaveNotSettled(const std::string& name, const std::string& reason) {
  return Text(MessageId::InterruptedSaveNotSettled, {name, reason});
}

std::string ReadOnlyEdits(const std::string& name) {
  return Text(MessageId::ReadOnlyEdits, {name});
}

std::string CheckFailed(const std::string& name, const std::string& reason) {
  return Text(MessageId::CheckFailed, {name, reason});
}

std::string LockFailed(const std::string& name, const std::string& reason) {
  return Text(MessageId::LockFailed, {name, reason});
}

std::string BackupFailed(const std::string& backupName, const std::string& reason) {
  return Text(MessageId::BackupFailed, {backupName, reason});
}

std::string OpenedReadOnly(const std::string& name) {
  return Text(MessageId::OpenedReadOnly, {name});
}

std::string NoFreeSkillSlot() {
  return Text(MessageId::NoFreeSkillSlot);
}

std::string InterruptedSavePutBack(const std::string& name) {
  return Text(MessageId::InterruptedSavePutBack, {name});
}
// Worded as a clause with a small first letter and no full stop, to stand as the reason inside
// another message.
std::string InterruptedSaveMoving() {
  return Text(MessageId::InterruptedSaveMoving);
}
// The savefile's name comes first and the record's second, while RecordNotUsed and
// RecordUnreadable take the record's first. Both are strings, so the compiler does not notice a
// swap.
std::string UnfinishedSaveShown(const std::string& name, const std::string& journalName) {
  return Text(MessageId::UnfinishedSaveShown, {name, journalName});
}
// The reason is one of the clauses made by the functions that follow; the pattern adds the full
// stop. Filled in: "The record a.jnl beside the file a was not used: it has more than one name."
std::string RecordNotUsed(const std::string& journalName, const std::string& name,
                          const std::string& reason) {
  return Text(MessageId::RecordNotUsed, {journalName, name, reason});
}
std::string RecordNotRegular() {
  return Text(MessageId::RecordNotRegular);
}
std::string RecordManyNames() {
  return Text(MessageId::RecordManyNames);
}
std::string RecordOtherUser() {
  return Text(MessageId::RecordOtherUser);
}
std::string RecordOthersMayWrite() {
  return Text(MessageId::RecordOthersMayWrite);
}
std::string RecordOtherSystem() {
  return Text(MessageId::RecordOtherSystem);
}
std::string RecordTooLarge() {
  return Text(MessageId::RecordTooLarge);
}
std::string RecordUnreadable(const std::string& journalName, const std::string& name,
                             const std::string& reason) {
  return Text(MessageId::RecordUnreadable, {journalName, name, reason});
}
// Says that the record was removed, so it is true only once that has been done. WrittenSinceShown
// is the text for the case where the record stays.
std::string WrittenSinceSave(const std::string& name, const std::string& journalName) {
  return Text(MessageId::WrittenSinceSave, {name, journalName});
}
std::string WrittenSinceShown(const std::string& name, const std::string& journalName) {
  return Text(MessageId::WrittenSinceShown, {name, journalName});
}
// A whole sentence, unlike the reasons above, and one that says just "the file": it has to follow
// a message that names it. SaveRecordKept is its counterpart for a file left mixed, and names only
// the record.
std::string SavePutBack() {
  return Text(MessageId::SavePutBack);
}
std::string SaveRecordKept(const std::string& journalName) {
  return Text(MessageId::SaveRecordKept, {journalName});
}

}  // namespace karvel::messages
