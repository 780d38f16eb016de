// SPDX-License-Identifier: GPL-3.0-or-later
// The player's way back: undo and redo of every edit, the list of what a
// save will write, and the modified mark in the title.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "savefile/Codes.h"
#include "savefile/Lists.h"
#include "ui/FormMain.h"
#include "ui/KeptFocus.h"
#include "ui/PageEquipment.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// Records edits to the open savefile as named steps that can be undone and redone, and puts steps
// and differences between files into words. RecordEdit writes a value through history_ and names
// the step with FieldName and ValueName; ChangeLines uses the same two for the close question, the
// list of changes and the restore of a backup. TakeBack moves the history one step, refreshes the
// controls and goes to the page stored with the step. After such a move UpdateUndoCommands has to
// run, or the menu and the modified mark go stale.
QString Words(std::string_view key) {
  QString text = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
  // A key such as "hit_points" comes out as "Hit points".
  text.replace(u'_', u' ');
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// The length is passed along because a string_view need not end in a null byte.
QString FromView(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A label's text without its mnemonic and its colon.
QString Plain(QString text) {
  // "&Level: " loses the ampersand, then the space, then the colon, and leaves "Level".
  text.remove(u'&');
  while (text.endsWith(u':') || text.endsWith(u' ')) text.chop(1);
  return text;
}

}  // namespace

// Prefers the caption the player sees on the sheet, so that undo names and change lists speak as
// the window does. For a skill or weapon skill, ref.index must already lie within its list: it is
// used here unchecked.
QString TFormMain::FieldName(const FieldRef& ref) const {
  switch (ref.kind) {
    case RefKind::Field: {
      const QString control = FromView(ControlOf(*ref.field));
      // A check box carries its own caption; any other control is named by the label whose buddy
      // it is.
      if (const auto* box = findChild<QCheckBox*>(control)) return Plain(box->text());
      if (const auto* edit = findChild<QWidget*>(control)) {
        for (const QLabel* label : edit->parentWidget()->findChildren<QLabel*>())
          if (label->buddy() == edit) return Plain(label->text());
      }
      // No control of that name, or no label tied to it: the field's own key is made readable
      // instead.
      return Words(ref.field->name);
    }
    case RefKind::Skill:
      return FromView(lists::SkillNames()[static_cast<size_t>(ref.index)]);
    case RefKind::WeaponSkill:
      return FromView(lists::WeaponSkillNames()[static_cast<size_t>(ref.index)]);
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity: {
      // Here ref.index is a spell's code, not its position in the list, so the list is searched
      // for it. A code that no spell has is shown as its number.
      QString name = QString::number(ref.index);
      const auto spells = lists::Spells();
      for (size_t i = 0; i < spells.size(); ++i)
        if (SpellCodeAt(i) == ref.index) name = FromView(spells[i].name);
      return (ref.kind == RefKind::SpellKnowledge ? Sheet::tr("%1 (knowledge)")
                                                  : Sheet::tr("%1 (effectivity)"))
          .arg(name);
    }
    case RefKind::Item:
      return Sheet::tr("Item %1: %2")
          .arg(QString::number(ref.item), Words(ref.itemField->name).toLower());
  }
  return QString();
}

// Turns a value into the text the player knows it by. A value that has no name falls back to its
// number, so an odd value in a file still shows up in the lists.
QString TFormMain::ValueName(const FieldRef& ref, const std::optional<FieldValue>& value) const {
  if (!value) return Sheet::tr("(none)");
  if (const auto* n = std::get_if<int64_t>(&*value)) return QString::number(*n);
  if (const auto* b = std::get_if<bool>(&*value)) return *b ? Sheet::tr("on") : Sheet::tr("off");
  if (const auto* item = std::get_if<ListItem>(&*value)) {
    const auto list = ListOf(ref);
    // With a list of 5 entries, index 4 gives the last name; index 5 or -1 gives the stored
    // number.
    if (item->index >= 0 && static_cast<size_t>(item->index) < list.size())
      return FromView(list[static_cast<size_t>(item->index)]);
    return QString::number(item->stored);
  }
  if (const auto* code = std::get_if<Code>(&*value)) {
    return code->table ? FromView(CodeDisplayText(*code->table, code->value))
                       : QString::number(code->value);
  }
  // OneLineText keeps control characters out, so a text value can't break the one line per change
  // that ChangeLines builds and PendingText counts.
  if (const auto* text = std::get_if<std::string>(&*value))
    return u'"' + OneLineText(Latin1(*text)) + u'"';
  return QString();
}

// Has to run before the first UpdateUndoCommands, which uses both actions without a check;
// SetNoFileCommands tests MenuItemUndo for that reason.
void TFormMain::BuildEditMenu() {
  QMenu* edit = menuBar()->addMenu(Sheet::tr("&Edit"));
  edit->setObjectName(QStringLiteral("MenuItemEdit"));
  MenuItemUndo = edit->addAction(Sheet::tr("&Undo"));
  MenuItemUndo->setObjectName(QStringLiteral("MenuItemUndo"));
  MenuItemUndo->setShortcut(QKeySequence::Undo);
  MenuItemRedo = edit->addAction(Sheet::tr("&Redo"));
  MenuItemRedo->setObjectName(QStringLiteral("MenuItemRedo"));
  MenuItemRedo->setShortcuts(
      {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
  connect(MenuItemUndo, &QAction::triggered, this, &TFormMain::MenuItemUndoClick);
  connect(MenuItemRedo, &QAction::triggered, this, &TFormMain::MenuItemRedoClick);
  UpdateUndoCommands();
}

// Brings both commands and the window's modified mark in line with history_. The note on dropped
// edits must come after the first call of set, which would overwrite it.
void TFormMain::UpdateUndoCommands() {
  // The command names the step it takes back or again.
  const auto set = [](QAction* action, const QString& command, const QString& naming, bool can,
                      const std::string& name) {
    action->setEnabled(can);
    action->setText(can ? naming.arg(QString::fromStdString(name)) : command);
  };
  set(MenuItemUndo, Sheet::tr("&Undo"), Sheet::tr("Undo %1"), history_.CanUndo(),
      history_.UndoName());
  // Past the history's bound the oldest edits cannot be taken back.
  if (!history_.CanUndo() && history_.Dropped() > 0)
    MenuItemUndo->setText(Sheet::tr("&Undo (the %n oldest edits can no longer be undone)", nullptr,
                                    static_cast<int>(history_.Dropped())));
  set(MenuItemRedo, Sheet::tr("&Redo"), Sheet::tr("Redo %1"), history_.CanRedo(),
      history_.RedoName());
  // Undoing back to the saved state clears the mark again, since it follows the history's position
  // and not the number of edits.
  setWindowModified(!history_.AtSaved());
}

// Gives the page that shows a field. RecordEdit stores it with the step so TakeBack can return
// there, and ChangeLines groups by it. A block without a case of its own ends up on
// PageBackground.
int TFormMain::PageOf(const FieldRef& ref) {
  switch (ref.kind) {
    case RefKind::Field:
      switch (ref.field->block) {
        case BlockId::Stats:
        case BlockId::Attributes:
          return PageAttributesStats;
        case BlockId::Background:
        case BlockId::ElapsedTime:
          return PageBackground;
        case BlockId::History:
          return PageHistory;
        case BlockId::Intrinsics:
          return PageIntrinsics;
        case BlockId::NonIntrinsics:
          return PageNonIntrinsics;
        case BlockId::CorruptionEffects:
          return PageCorruptionEffects;
        case BlockId::Achievements:
        case BlockId::ExplorationMode:
          return PageAchievements;
      }
      break;
    case RefKind::Item:
      return PageEquipment;
    case RefKind::Skill:
    case RefKind::WeaponSkill:
    case RefKind::SpellKnowledge:
    case RefKind::SpellEffectivity:
      return PageSkillsSpells;
  }
  return PageBackground;
}

// Writes one value through the history and names the step. With typing set, calls for the same
// field share a key and so form one step; the first call without it still joins that step and ends
// the run.
WriteResult TFormMain::RecordEdit(const FieldRef& ref, const FieldValue& value, WritePolicy policy,
                                  bool typing) {
  // Entry -1 stands for an edit that belongs to no item.
  const EditPlace place{PageOf(ref), static_cast<int>(ref.kind == RefKind::Item ? ref.item : -1)};
  // The keys typed into a field, and the leaving of it, are one step.
  const bool goingOn = typingKey_ == ref;
  // If the serial is 4, the first key typed into a field makes it 5. Further keys there, and the
  // leaving of the field, also pass "5"; an edit outside a run passes an empty key.
  if (typing && !goingOn) ++typingSerial_;
  const std::string key = typing || goingOn ? std::to_string(typingSerial_) : std::string();
  typingKey_ = typing ? std::optional<FieldRef>(ref) : std::nullopt;
  if (!goingOn) stepStart_.reset();
  // Read before Apply overwrites it: the step's name needs the old value.
  const auto before = Read(file_, ref);
  StepResult step = StepResult::None;
  const WriteResult result = history_.Apply(file_, ref, value, policy, place, key, &step);
  // A typed run back at its start is gone, and the step before keeps its name.
  if (step == StepResult::Kept || step == StepResult::Grown) {
    // The name runs from the start of the run: typing 1 and then 2 over a 10 gives "10 to 1", then
    // "10 to 12", not "1 to 12". The new value is read back from the file, so the name tells what
    // was really stored. Passing all three texts to one arg() call keeps a "%1" inside a value
    // from being filled in.
    history_.NameLast(Sheet::tr("%1 %2 to %3")
                          .arg(FieldName(ref), ValueName(ref, stepStart_.value_or(before)),
                               ValueName(ref, Read(file_, ref)))
                          .toStdString());
  }
  stepStart_ = typing ? std::optional(stepStart_.value_or(before)) : std::nullopt;
  UpdateUndoCommands();
  return result;
}

// Undo and redo share this path: finish the entry, move the history, refresh the controls, then
// show the place of the step.
void TFormMain::TakeBack(bool redo) {
  if (!file_.IsOpen()) return;
  // A number being entered is an edit of its own first: Undo takes it back.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    // The focus may sit on a child of the spin edit, hence the walk up through the parents.
    if (auto* edit = qobject_cast<TSpinEdit*>(w)) {
      edit->Commit();
      break;
    }
  }
  // Ends the typed run, so the next key starts a step of its own instead of joining one just taken
  // back. RecordEdit then drops stepStart_ too.
  typingKey_.reset();
  const EditPlace place = redo ? history_.Redo(file_) : history_.Undo(file_);
  // A negative page means there was no step to take.
  if (place.page < 0) return;
  BlocksToControls();
  TabSet->setCurrentIndex(place.page);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  // An item's edit shows that item.
  if (auto* items = findChild<TEquipmentPage*>(); items && place.entry >= 1) {
    // Entries count items from 1 and CurrentItem from 0: entry 3 selects item 2.
    items->CurrentItem = static_cast<uint16_t>(place.entry - 1);
    items->ShowCurrentItem();
  }
  UpdateUndoCommands();
}

std::vector<karvel::Edit> TFormMain::PendingChanges() {
  if (!file_.IsOpen()) return {};
  return history_.ChangesSinceSaved(file_);
}

// Goes through the changes once for each page, so they come out in page order and keep their given
// order within a page. One change on each of two pages makes five lines: title, change, blank,
// title, change.
QStringList TFormMain::ChangeLines(const std::vector<karvel::Edit>& changes) const {
  QStringList lines;
  for (int page = 0; page < PageCount; ++page) {
    bool titled = false;
    for (const karvel::Edit& e : changes) {
      if (PageOf(e.ref) != page) continue;
      if (!titled) {
        if (!lines.isEmpty()) lines << QString();
        lines << Sheet::tr("%1:").arg(TabCaption(page));
        titled = true;
      }
      lines << Sheet::tr("  %1: %2 -> %3")
                   .arg(FieldName(e.ref), ValueName(e.ref, e.old), ValueName(e.ref, e.now));
    }
  }
  return lines;
}

QString TFormMain::PendingText() {
  const std::vector<karvel::Edit> changes = PendingChanges();
  if (changes.empty()) return Sheet::tr("Nothing was changed since the file was loaded or saved.");
  // A box stays on the screen: the first lines, then how many more.
  constexpr qsizetype kShown = 12;
  QStringList lines = ChangeLines(changes);
  // Titles and blank lines count too: of 15 lines, 12 are shown and the last line speaks of 3
  // more. A short list gives a negative number here, which is why the type is signed.
  const qsizetype more = lines.size() - kShown;
  if (more > 0) {
    lines = lines.mid(0, kShown);
    lines << Sheet::tr("  ... and %n more lines (File > Changes... lists them all)", nullptr,
                       static_cast<int>(more));
  }
  // The count in the plural forms of the language shown; English has its
  // own sentence for one.
  const QString list = lines.join(u'\n');
  return changes.size() == 1 ? Sheet::tr("1 change is waiting to be saved:\n%1").arg(list)
                             : Sheet::tr("%n changes are waiting to be saved:\n%1", nullptr,
                                         static_cast<int>(changes.size()))
                                   .arg(list);
}

void TFormMain::MenuItemChangesClick() {
  if (!file_.IsOpen()) return;
  const QStringList lines = ChangeLines(PendingChanges());
  const QString text = lines.isEmpty() ? Sheet::tr("Nothing was changed.") : lines.join(u'\n');
  // When ShowChanges is set it receives the text in place of the dialog.
  if (ShowChanges) {
    ShowChanges(text);
    return;
  }
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FormChanges"));
  dialog.setWindowTitle(Sheet::tr("Changes"));
  auto* column = new QVBoxLayout(&dialog);
  auto* list = new QPlainTextEdit(&dialog);
  list->setObjectName(QStringLiteral("MemoChanges"));
  list->setReadOnly(true);
  list->setPlainText(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // Qt gives the Close button the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(list);
  column->addWidget(buttons);
  dialog.resize(480, 320);
  dialog.exec();
}

namespace {

// The boxes of a load that is only looked at: kept, not shown.
class KeptBoxes final : public Dialogs {
 public:
  std::vector<std::string> texts;
  void Warning(const std::string& text) override { texts.push_back(text); }
  void Error(const std::string& text, ErrorButton) override { texts.push_back(text); }
  // Answers Cancel at once, so no question can hold up the load.
  Answer Ask(const std::string& text, const std::vector<Answer>&, Answer) override {
    texts.push_back(text);
    return Answer::Cancel;
  }
  void Information(const std::string& text) override { texts.push_back(text); }
};

}  // namespace

// Loads the backup beside the open file, shows what would change, takes its contents over as one
// undoable step and saves. Until the player says Yes, file_ is untouched.
void TFormMain::MenuItemRestoreBackupClick() {
  if (!file_.IsOpen() || file_.ReadOnly()) return;
  const std::string name = file_.BackupName();
  // Declared before backup so that it outlives it.
  KeptBoxes kept;
  SaveFile backup(file_.Files(), kept);
  if (!backup.OpenAndCheck(name, OpenMode::ReadOnly) || !backup.ReadEverything()) {
    dialogs_.Error(kept.texts.empty()
                       ? Fill(Sheet::tr("There is no backup %1 that I could load."), {name})
                       : Fill(Sheet::tr("There is no backup %1 that I could load:\r\n%2"),
                              {name, kept.texts.front()}),
                   ErrorButton::Ok);
    backup.CloseFile();
    return;
  }
  // What the backup would change, in the same words as File > Changes...
  const std::vector<karvel::Edit> changes = ValueDifferences(file_, backup);
  QStringList lines = ChangeLines(changes);
  constexpr qsizetype kShown = 12;
  // Cut as in PendingText, but without pointing to File > Changes..., which doesn't list these
  // differences: they are not made yet.
  if (lines.size() > kShown) {
    const qsizetype more = lines.size() - kShown;
    lines = lines.mid(0, kShown);
    lines << Sheet::tr("  ... and %n more lines", nullptr, static_cast<int>(more));
  }
  const std::string text =
      Fill(Sheet::tr("Restore the backup %1?"), {name}) + "\r\n\r\n" +
      (changes.empty() ? Sheet::tr("It holds the values shown now.").toStdString()
                       : Sheet::tr("It would change:").toStdString() + "\r\n" +
                             lines.join(QStringLiteral("\r\n")).toStdString()) +
      "\r\n\r\n" +
      Sheet::tr("The file as it is now is kept as the new backup, so this can be undone.")
          .toStdString();
  if (dialogs_.Ask(text, {Answer::Yes, Answer::Cancel}, Answer::Cancel) != Answer::Yes) {
    backup.CloseFile();
    return;
  }
  std::string why;
  bool taken = false;
  // The whole restore is a single step, tied to the tab open now and to no item. It gets a name
  // only if the history recorded one; otherwise NameLast would rename an older step.
  if (history_.Do(file_, {TabSet->currentIndex(), -1},
                  [&] { taken = file_.TakeImagesOf(backup, why); }) != StepResult::None)
    history_.NameLast(Sheet::tr("Restore the backup").toStdString());
  backup.CloseFile();
  if (!taken) {
    dialogs_.Error(Fill(Sheet::tr("I couldn't restore the backup %1: %2"), {name, why}),
                   ErrorButton::Ok);
    return;
  }
  // Comes before the save: hiding the sheet there ends the entry in a field as an edit, and the
  // controls should hold the restored values by then.
  BlocksToControls();
  // Makes SaveCharacter keep a backup even when the menu option is off. Lowered right after, or
  // later saves would be treated as restores too.
  freshBackup_ = true;
  const KeptFocus focus(this);
  SaveCharacter();
  freshBackup_ = false;
  UpdateUndoCommands();
}

void TFormMain::MenuItemUndoClick() {
  TakeBack(false);
}
void TFormMain::MenuItemRedoClick() {
  TakeBack(true);
}

}  // namespace karvel::ui
