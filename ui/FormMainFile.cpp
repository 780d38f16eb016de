// The life of one savefile in the main window: opening it, loading it into
// the sheet, saving, closing and reloading.
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "savefile/Messages.h"
#include "ui/FormMain.h"
#include "ui/KeptFocus.h"
#include "ui/SheetKit.h"
#include "ui/StatusLine.h"

namespace karvel::ui {

namespace {

// A path chosen in Qt, as the bytes the system knows it by.
std::string ToLocal(const QString& s) {
  return QFile::encodeName(s).toStdString();
}

// Text from the file on one line of the status line: every control
// character (C0, DEL and C1; a tab or a line break would split or clip the
// section) becomes U+FFFD, the replacement character. No byte of a Latin-1
// name can stand for U+FFFD itself, so the mark is never mistaken for a
// letter of the name.
QString OneLine(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  return text;
}

}  // namespace

void TFormMain::FormCreate() {
  HideSheet();
  SetNoFileCommands();
  OpenFromCommandLine();
  if (file_.SaveFileHandle != -1) LoadCharacter();
}

void TFormMain::HideSheet() {
  NoteBook->hide();
  TabSet->hide();
}

void TFormMain::ShowSheet() {
  BuildPage(NoteBook->currentIndex());
  NoteBook->show();
  TabSet->show();
}

void TFormMain::SetNoFileCommands() {
  MenuItemOpen->setEnabled(true);
  MenuItemClose->setEnabled(false);
  SpeedButtonOpen->show();
  SpeedButtonClose->hide();
  SetFileCommands(false);
}

void TFormMain::SetFileCommands(bool enabled) {
  // A file open for viewing only can be reloaded, never saved.
  const bool writable = enabled && !file_.ReadOnly;
  MenuItemSave->setEnabled(writable);
  MenuItemKeepBackup->setEnabled(writable);
  MenuItemReload->setEnabled(enabled);
  SpeedButtonSave->setEnabled(writable);
  SpeedButtonReload->setEnabled(enabled);
}

void TFormMain::OpenFromCommandLine() {
  if (commandLinePath_) {
    OpenPath(*commandLinePath_);
  } else {
    OpenPath(arguments_.isEmpty() ? std::string() : ToLocal(arguments_.first()));
  }
}

void TFormMain::OpenPath(const std::string& path) {
  HeaderFooter->AddSection();
  HeaderFooter->SetSectionText(1, QStringLiteral("Opening file..."));
  file_.SaveFileHandle = -1;
  if (!path.empty() && file_.OpenAndCheck(path, OpenMode::ReadWrite, true)) {
    HeaderFooter->AddSection();
    return;
  }
  file_.SaveFileName.clear();
  file_.SaveFileHandle = -1;
  HeaderFooter->DeleteSection(1);
}

void TFormMain::OpenFromDialog() {
  HeaderFooter->AddSection();
  HeaderFooter->SetSectionText(1, QStringLiteral("Opening file..."));
  file_.SaveFileHandle = -1;
  const QString chosen = OpenDialog ? OpenDialog() : QString();
  if (!chosen.isEmpty() && file_.OpenAndCheck(ToLocal(chosen), OpenMode::ReadWrite, true)) {
    HeaderFooter->AddSection();
    return;
  }
  file_.SaveFileName.clear();
  file_.SaveFileHandle = -1;
  HeaderFooter->DeleteSection(1);
}

QString TFormMain::NameText() const {
  return OneLine(Latin1(file_.CharacterName()));
}

QString TFormMain::EditingText() const {
  QString text = QStringLiteral("Editing character: ") + NameText();
  if (file_.ReadOnly) text += QStringLiteral(" (Read-only)");
  return text;
}

void TFormMain::ReadCharacter() {
  SetMessageSection(QStringLiteral("Loading fixed-offset data..."));
  HeaderFooter->repaint();
  file_.ReadCharacterName(file_.SaveFileHandle, file_.NameBuffer);
  HeaderFooter->SetSectionText(1, EditingText());
  file_.ReadAllBlocks();
  SetMessageSection(QStringLiteral("Loading variable-offset data..."));
  HeaderFooter->repaint();
  file_.LoadVariableTables();
  SetMessageSection(QString());
  file_.WarnIfPartlyLoaded();
}

void TFormMain::LoadCharacter() {
  HideSheet();
  ReadCharacter();
  MenuItemOpen->setEnabled(false);
  MenuItemClose->setEnabled(true);
  SpeedButtonOpen->hide();
  SpeedButtonClose->show();
  SetFileCommands(true);
  ApplyBlockAvailability();
  HideLookupLists();
  BlocksToControls();
  TabSet->setCurrentIndex(PageBackground);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  ShowSheet();
}

bool TFormMain::SaveCharacter() {
  const int n = HeaderFooter->SectionCount();
  HeaderFooter->SetSectionText(n - 1, QStringLiteral("Saving changes..."));
  HeaderFooter->repaint();
  const int tab = TabSet->currentIndex();
  HideSheet();
  ControlsToBlocks();
  const SaveOutcome outcome = file_.SaveChecked(MenuItemKeepBackup->isChecked(), LockWaitMs);
  BlocksToControls();
  TabSet->setCurrentIndex(tab);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  ShowSheet();
  HeaderFooter->SetSectionText(n - 1, QString());
  if (outcome == SaveOutcome::ReloadWanted) ReloadFromDisk();
  return outcome == SaveOutcome::Saved;
}

bool TFormMain::CloseSaveFile() {
  HeaderFooter->DeleteSection(2);
  HeaderFooter->SetSectionText(1, QStringLiteral("Closing file..."));
  if (MenuItemSave->isEnabled()) {
    const Answer a = dialogs_.Ask(messages::SaveQuestion(file_.SaveFileName),
                                  {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes);
    // Cancel (also Escape and the box's close button) steps back; so does a
    // save that did not reach the file: nothing of the edits is lost.
    if (a == Answer::Cancel || (a == Answer::Yes && !SaveCharacter())) {
      HeaderFooter->SetSectionText(1, EditingText());
      HeaderFooter->AddSection();
      return false;
    }
  }
  HideSheet();
  file_.CloseFile();
  SetNoFileCommands();
  HeaderFooter->SetSectionText(1, QString());
  HeaderFooter->DeleteSection(1);
  return true;
}

void TFormMain::MenuItemOpenClick() {
  if (file_.SaveFileHandle != -1) return;
  OpenFromDialog();
  if (file_.SaveFileHandle != -1) LoadCharacter();
}

void TFormMain::MenuItemCloseClick() {
  if (file_.SaveFileHandle != -1) CloseSaveFile();
}

void TFormMain::MenuItemSaveClick() {
  if (file_.SaveFileHandle == -1) return;
  const KeptFocus kept(this);
  SaveCharacter();
}

void TFormMain::MenuItemReloadClick() {
  if (file_.SaveFileHandle != -1) ReloadFromDisk();
}

void TFormMain::ReloadFromDisk() {
  // A file saved by rename is a new file at the same path: read that one.
  // When it does not open as a savefile (reported), the old one stays.
  if (!file_.PathStillOpen() && !file_.Reopen()) return;
  const KeptFocus kept(this);
  const int tab = TabSet->currentIndex();
  LoadCharacter();
  TabSet->setCurrentIndex(tab);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
}

}  // namespace karvel::ui
