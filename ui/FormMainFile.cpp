// SPDX-License-Identifier: GPL-3.0-or-later
// The life of one savefile in the main window: opening it, loading it into
// the sheet, saving, closing and reloading.
#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "savefile/Messages.h"
#include "ui/FormMain.h"
#include "ui/KeptFocus.h"
#include "ui/SheetKit.h"
#include "ui/StatusLine.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// A path chosen in Qt, as the bytes the system knows it by.
std::string ToLocal(const QString& s) {
  return QFile::encodeName(s).toStdString();
}

}  // namespace

// Text from the file on one line of the status line: every control
// character (C0, DEL and C1; a tab or a line break would split or clip the
// section) becomes U+FFFD, the replacement character. No byte of a Latin-1
// name can stand for U+FFFD itself, so the mark is never mistaken for a
// letter of the name.
QString OneLineText(QString text) {
  for (QChar& c : text)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  return text;
}

void TFormMain::FormCreate() {
  HideSheet();
  SetNoFileCommands();
  OpenFromCommandLine();
  if (file_.SaveFileHandle() != -1) LoadCharacter();
}

void TFormMain::AbandonFile() {
  HideSheet();
  file_.CloseFile();
  UnwatchFile();
  UpdateTitle();
  SetNoFileCommands();
  while (HeaderFooter->SectionCount() > 1)
    HeaderFooter->DeleteSection(HeaderFooter->SectionCount() - 1);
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
  MenuItemSaveAs->setEnabled(false);
  MenuItemChanges->setEnabled(false);
  MenuItemRestoreBackup->setEnabled(false);
  history_.Clear();
  if (MenuItemUndo) UpdateUndoCommands();
}

void TFormMain::SetFileCommands(bool enabled) {
  // A file open for viewing only can be reloaded, never saved.
  const bool writable = enabled && !file_.ReadOnly();
  MenuItemSave->setEnabled(writable);
  MenuItemRestoreBackup->setEnabled(writable);
  MenuItemSaveAs->setEnabled(enabled);
  MenuItemChanges->setEnabled(enabled);
  MenuItemPrint->setEnabled(enabled);
  MenuItemExportSheet->setEnabled(enabled);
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
  HeaderFooter->SetSectionText(1, Sheet::tr("Opening file..."));
  if (!path.empty() && file_.OpenAndCheck(path, OpenMode::ReadWrite, true)) {
    HeaderFooter->AddSection();
    return;
  }
  HeaderFooter->DeleteSection(1);
}

void TFormMain::OpenFromDialog() {
  HeaderFooter->AddSection();
  HeaderFooter->SetSectionText(1, Sheet::tr("Opening file..."));
  const QString chosen = OpenDialog ? OpenDialog() : QString();
  if (!chosen.isEmpty() && file_.OpenAndCheck(ToLocal(chosen), OpenMode::ReadWrite, true)) {
    HeaderFooter->AddSection();
    return;
  }
  HeaderFooter->DeleteSection(1);
}

QString TFormMain::NameText() const {
  return OneLineText(Latin1(file_.CharacterName()));
}

QString TFormMain::EditingText() const {
  return (file_.ReadOnly() ? Sheet::tr("Editing character: %1 (Read-only)")
                           : Sheet::tr("Editing character: %1"))
      .arg(NameText());
}

bool TFormMain::ReadCharacter() {
  using Step = SaveFile::LoadStep;
  return file_.ReadEverything([this](Step step) {
    switch (step) {
      case Step::FixedOffsetData:
        SetMessageSection(Sheet::tr("Loading fixed-offset data..."));
        HeaderFooter->repaint();
        break;
      case Step::NameRead:
        HeaderFooter->SetSectionText(1, EditingText());
        break;
      case Step::VariableOffsetData:
        SetMessageSection(Sheet::tr("Loading variable-offset data..."));
        HeaderFooter->repaint();
        break;
      case Step::Done:
        SetMessageSection(QString());
        break;
    }
  });
}

bool TFormMain::LoadCharacter() {
  HideSheet();
  // A read that failed is no short file: nothing of it is shown as loaded.
  if (!ReadCharacter()) {
    AbandonFile();
    return false;
  }
  MenuItemOpen->setEnabled(false);
  MenuItemClose->setEnabled(true);
  SpeedButtonOpen->hide();
  SpeedButtonClose->show();
  SetFileCommands(true);
  ApplyBlockAvailability();
  HideLookupLists();
  history_.Start(file_);
  typingKey_.reset();
  BlocksToControls();
  TabSet->setCurrentIndex(PageBackground);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  ShowSheet();
  UpdateTitle();
  UpdateUndoCommands();
  WatchFile();
  return true;
}

bool TFormMain::SaveCharacter() {
  const int n = HeaderFooter->SectionCount();
  HeaderFooter->SetSectionText(n - 1, Sheet::tr("Saving changes..."));
  HeaderFooter->repaint();
  const int tab = TabSet->currentIndex();
  // Hiding the sheet ends the user's entry in a field: it is an edit now.
  HideSheet();
  // A restore of the backup keeps the file as it was as the new backup.
  const SaveOutcome outcome =
      file_.Save({MenuItemKeepBackup->isChecked() || freshBackup_, LockWaitMs, true, freshBackup_})
          .outcome;
  if (outcome == SaveOutcome::Saved) {
    // What another program saved meanwhile in pieces this save did not
    // write is what the file holds, and what the sheet shows.
    file_.TakeFileAfterSave();
    history_.MarkSaved(file_);
  }
  BlocksToControls();
  TabSet->setCurrentIndex(tab);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  ShowSheet();
  HeaderFooter->SetSectionText(n - 1, QString());
  UpdateUndoCommands();
  if (outcome == SaveOutcome::ReloadWanted) ReloadFromDisk();
  if (outcome == SaveOutcome::SaveAsWanted) return SaveCharacterAs();
  return outcome == SaveOutcome::Saved;
}

bool TFormMain::SaveCharacterAs() {
  const QString chosen = SaveAsDialog ? SaveAsDialog() : QString();
  if (chosen.isEmpty()) return false;
  const std::string target = ToLocal(chosen);
  const int tab = TabSet->currentIndex();
  HideSheet();
  std::string reason;
  // The new file holds the edits: it is the one open from now on.
  const bool saved = file_.SaveAs(target, reason) && file_.Reopen(target, OpenMode::ReadWrite);
  if (saved) {
    LoadCharacter();
  } else {
    BlocksToControls();
  }
  TabSet->setCurrentIndex(tab);
  NoteBook->setCurrentIndex(TabSet->currentIndex());
  if (file_.SaveFileHandle() != -1) ShowSheet();
  return saved;
}

bool TFormMain::CloseSaveFile() {
  HeaderFooter->DeleteSection(2);
  HeaderFooter->SetSectionText(1, Sheet::tr("Closing file..."));
  const auto stayOpen = [this] {
    HeaderFooter->SetSectionText(1, EditingText());
    HeaderFooter->AddSection();
    return false;
  };
  if (MenuItemSave->isEnabled()) {
    // The question says what is waiting to be saved (asked even when
    // nothing is: Save then writes nothing).
    const std::string question = messages::SaveQuestion(file_.SaveFileName()) + "\r\n\r\n" +
                                 PendingText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
    const Answer a = dialogs_.Ask(question, {Answer::Yes, Answer::No, Answer::Cancel}, Answer::Yes);
    // Cancel (also Escape and the box's close button) steps back; so does a
    // save that did not reach the file: nothing of the edits is lost.
    if (a == Answer::Cancel || (a == Answer::Yes && !SaveCharacter())) return stayOpen();
  } else if (file_.ReadOnly() && file_.SaveFileHandle() != -1) {
    // A file open for viewing cannot take the edits: they go elsewhere or
    // are dropped, but never without a word.
    // The user's entry in a field ends here: it is an edit too.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
      focus->clearFocus();
    if (history_.ChangedSinceLoaded(file_)) {
      const Answer a =
          dialogs_.Ask(messages::ReadOnlyEdits(file_.SaveFileName()),
                       {Answer::SaveAs, Answer::Discard, Answer::Cancel}, Answer::Cancel);
      if (a == Answer::Cancel || (a == Answer::SaveAs && !SaveCharacterAs())) return stayOpen();
    }
  }
  HideSheet();
  file_.CloseFile();
  UnwatchFile();
  UpdateTitle();
  SetNoFileCommands();
  HeaderFooter->SetSectionText(1, QString());
  HeaderFooter->DeleteSection(1);
  return true;
}

void TFormMain::MenuItemOpenClick() {
  if (file_.SaveFileHandle() != -1) return;
  OpenFromDialog();
  if (file_.SaveFileHandle() != -1) LoadCharacter();
}

void TFormMain::MenuItemCloseClick() {
  if (file_.SaveFileHandle() != -1) CloseSaveFile();
}

void TFormMain::MenuItemSaveClick() {
  if (file_.SaveFileHandle() == -1) return;
  const KeptFocus kept(this);
  SaveCharacter();
}

void TFormMain::MenuItemSaveAsClick() {
  if (file_.SaveFileHandle() == -1) return;
  const KeptFocus kept(this);
  SaveCharacterAs();
}

void TFormMain::MenuItemReloadClick() {
  if (file_.SaveFileHandle() != -1) ReloadFromDisk();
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
