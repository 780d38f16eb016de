// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: menu, speed buttons, the notebook of nine pages with its
// tab set, the status line, and the life of one savefile in the window.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "savefile/EditHistory.h"
#include "savefile/FieldAccess.h"
#include "savefile/SaveFile.h"

class QAction;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QFrame;
class QFileSystemWatcher;
class QPushButton;
class QTimer;

namespace karvel::ui {

// Text from the file on one line: every control character becomes U+FFFD.
QString OneLineText(QString text);

class TStatusLine;
class TSpinEdit;

// The sections of the sheet a load shows, in the order the show runs.
enum class Section {
  Achievements,
  Attributes,
  Stats,
  Background,
  ElapsedTime,
  CorruptionEffects,
  Equipment,
  History,
  Intrinsics,
  NonIntrinsics,
  Skills,
  Spells,
  WeaponSkills,
  ExplorationMode,
};
inline constexpr int SectionCount = 14;

// The range a numeric field names in the message section while it has the
// focus; several fields share one.
enum class EntryRange {
  Attribute,          // 0 .. 99
  Level,              // 1 .. 50
  Count,              // 0 .. 2147483647
  RegenerationTurns,  // 1 .. 2147483647
  Alignment,
  DayOfMonth,
  Years,
  DayOfYear,
  Hour,
  MinuteOrSecond,
  EffectTurns,  // -1 for permanent
  Modifier,     // signed
  SkillValue,
  SpellValue,
  WeaponSkillLevel,
};
// The message section's text for the range.
QString EntryText(EntryRange range);

inline constexpr int PageCount = 9;
enum PageIndex {
  PageAttributesStats,
  PageBackground,
  PageCorruptionEffects,
  PageEquipment,
  PageHistory,
  PageIntrinsics,
  PageNonIntrinsics,
  PageSkillsSpells,
  PageAchievements,
};

class TFormMain : public QMainWindow {
  Q_OBJECT
 public:
  // `arguments` are the program's arguments without the program name.
  // `commandLinePath`, when given, is the savefile they name, as the bytes
  // the system gave (a name need not be valid text in any encoding);
  // otherwise the first argument is taken.
  TFormMain(SaveFile& file, Dialogs& dialogs, const QStringList& arguments,
            std::optional<std::string> commandLinePath = std::nullopt, QWidget* parent = nullptr);
  ~TFormMain() override;

  SaveFile& File() { return file_; }
  Dialogs& Boxes() { return dialogs_; }

  // Replaceable for tests: the open dialog (returns the chosen path or an
  // empty text) and the two information dialogs.
  std::function<QString()> OpenDialog;
  // The file dialog of Save As (the chosen path, or an empty text).
  std::function<QString()> SaveAsDialog;
  std::function<void()> ShowAbout;
  std::function<void()> ShowCredits;

  // ---- for the pages ----
  QWidget* Page(int index) const;
  // A tab's text as it is shown, without the marks of its underlined letter.
  QString TabCaption(int index) const;
  // Makes the controls of a page that has none yet; BuildAllPages makes
  // every page's.
  void BuildPage(int index);
  void BuildAllPages();
  // Registers what a page does when its section is shown after a load or a
  // save.
  void RegisterSection(Section section, std::function<void()> show);
  // ---- the edits of the open file ----
  // Stores what the user entered through the one record of the load's
  // changes (WritePolicy::Normalise) and shows again every value it changed
  // (the other part of the birthday, say). The result says what changed or
  // why nothing was stored.
  WriteResult Edit(const FieldRef& ref, const FieldValue& value,
                   WritePolicy policy = WritePolicy::Normalise);
  const EditHistory& History() const { return history_; }
  // What shows `ref`, for Edit to show it again.
  void AddView(const FieldRef& ref, std::function<void()> show);
  bool SectionLoaded(Section section) const;
  // The message section of the status line (index 2).
  void SetMessageSection(const QString& text);
  // Clears the message section, but only while the status line has all
  // three sections.
  void ClearMessageSection();
  // Entry shows the range's text; exit runs SpinEditAnyExit.
  void BindSpinEdit(TSpinEdit* edit, EntryRange range);
  void BindEntry(TSpinEdit* edit, EntryRange range);
  // Runs `exitStep` when the user's entry of the field ends. A field that
  // nobody typed or stepped in stores nothing when it is left, whoever gave
  // it the focus: it only clears the message section.
  void BindExit(TSpinEdit* edit, std::function<void()> exitStep);
  void SpinEditAnyExit(TSpinEdit* edit);

  // ---- lifecycle ----
  void FormCreate();
  void FormKeyDown(int key);
  void MenuItemOpenClick();
  void MenuItemCloseClick();
  void MenuItemSaveClick();
  void MenuItemSaveAsClick();
  void MenuItemReloadClick();
  void MenuItemExitClick();
  void MenuItemAboutClick();
  void MenuItemCreditsClick();
  void TabSetClick(int index);

  void HideSheet();
  void ShowSheet();
  void SetNoFileCommands();
  void SetFileCommands(bool enabled);
  void OpenFromCommandLine();
  void OpenFromDialog();
  // False when a read failed (reported).
  bool ReadCharacter();
  // False when a read failed (reported; the file is closed again).
  bool LoadCharacter();
  // Returns false when the save did not reach the file (already reported).
  bool SaveCharacter();
  // Writes the character to a file the user chooses, which is then the one
  // open; false when none was chosen or the write failed (reported).
  bool SaveCharacterAs();
  // Closes the file without a question, after a load that failed.
  void AbandonFile();

  // ---- the way back (FormMainEdit.cpp) ----
  void MenuItemUndoClick();
  void MenuItemRedoClick();
  // Enables Undo and Redo with the names of their steps, and sets the
  // modified mark.
  void UpdateUndoCommands();
  // The name and the values of a field as the window shows them.
  QString FieldName(const FieldRef& ref) const;
  QString ValueName(const FieldRef& ref, const std::optional<FieldValue>& value) const;
  static int PageOf(const FieldRef& ref);
  // What a save would write, as values: each field that differs from what
  // the file holds (at the load or the last save), and the same as lines
  // ("Level: 7 -> 12") under the title of their page.
  std::vector<karvel::Edit> PendingChanges();
  QStringList ChangeLines(const std::vector<karvel::Edit>& changes) const;
  // The part of the save question that says what is waiting to be saved.
  QString PendingText();
  void MenuItemChangesClick();
  // File > Restore the backup...: what NAME.bak would change, then on Yes its
  // values saved through the checked save, the file as it was kept as the
  // new NAME.bak.
  void MenuItemRestoreBackupClick();
  // Replaceable for tests: shows the text of File > Changes...
  std::function<void(const QString&)> ShowChanges;

  // ---- the character sheet (FormMainSheet.cpp) ----
  // File > Print...: the sheet in Qt's preview, printed through its print
  // dialog. File > Export Sheet...: to PDF, PNG or HTML.
  void MenuItemPrintClick();
  void MenuItemExportSheetClick();
  QAction *MenuItemPrint = nullptr, *MenuItemExportSheet = nullptr;
  // Replaceable for tests: the file dialog of Export Sheet (the chosen path,
  // or an empty text; a name without a known suffix gets the chosen type's).
  std::function<QString()> ExportSheetDialog;

  // ---- the open file on the desktop (FormMainWatch.cpp) ----
  // "Karvel-16 - NAME" with the modified mark's place, and the file's path.
  void UpdateTitle();
  // Watches the open file (and its folder, for a file saved by rename);
  // a change that is not this editor's own shows the bar above the sheet.
  void WatchFile();
  void UnwatchFile();
  void LookAtDisk();
  // Returns false when the file stayed open because the save asked for
  // before closing failed.
  bool CloseSaveFile();

  // ---- binding ----
  void ApplyBlockAvailability();
  static void SetPanelChildrenVisible(QWidget* panel, bool visible);
  void HideLookupLists();
  void BlocksToControls();

  // How long a save waits for another program's lock on the file.
  static constexpr int LockWaitMs = 5000;

  // The least width; the window is as wide as its tab set needs.
  static constexpr int FormWidth = 617;
  static constexpr int FormHeight = 480;
  // The header's title section: its width, and the room beside its text.
  static constexpr int kTitleSectionWidth = 135;
  static constexpr int kTitleSectionMargin = 12;
  // The window's size: the layout's, scaled to the desktop's font. It is
  // fixed unless the screen is too small for it (IsFixedSize false); then
  // the window may be made smaller, down to the screen, and the sheet scrolls.
  int FixedWidth() const { return formWidth_; }
  int FixedHeight() const { return formHeight_; }
  bool IsFixedSize() const { return fixedSize_; }
  // How much larger than its design the layout is (1 at 8 points and 96 dpi).
  qreal LayoutScaleFactor() const { return scale_; }
  // Fixes the window at its size, or lets it fit a screen too small for it.
  void FitToScreen();
  static QString TitleText();

  // A file dropped onto the window: closes the open file first (with the
  // save question of Close), then opens and loads `path` as one named on the
  // command line. Nothing else happens when the open file stays open.
  void OpenDroppedFile(const std::string& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A file dragged over a control of the window is the window's drop.
  bool TakeFileDrag(QObject* watched, QEvent* event);

 private:
  // The window's controls, by the names they have as Qt object names (tests
  // and assistive technology find them by those). HeaderFooter is the status
  // line at the foot of the window; PanelChangedOnDisk the bar above the
  // sheet; MenuItemKeepBackup, while checked, has the file copied to
  // NAME.bak before the first write after each open or reload.
  TStatusLine* HeaderFooter = nullptr;
  QStackedWidget* NoteBook = nullptr;
  QTabBar* TabSet = nullptr;
  QScrollArea* SheetScroll = nullptr;
  QAction *MenuItemOpen = nullptr, *MenuItemClose = nullptr, *MenuItemSave = nullptr,
          *MenuItemSaveAs = nullptr, *MenuItemReload = nullptr, *MenuItemExit = nullptr,
          *MenuItemAbout = nullptr, *MenuItemCredits = nullptr;
  QAction* MenuItemKeepBackup = nullptr;
  QAction *MenuItemUndo = nullptr, *MenuItemRedo = nullptr, *MenuItemChanges = nullptr;
  QAction* MenuItemRestoreBackup = nullptr;
  QToolButton *SpeedButtonOpen = nullptr, *SpeedButtonClose = nullptr, *SpeedButtonSave = nullptr,
              *SpeedButtonReload = nullptr, *SpeedButtonExit = nullptr;
  QFrame* PanelChangedOnDisk = nullptr;
  QPushButton *ButtonReloadChanged = nullptr, *ButtonKeepEditing = nullptr;

  void FillTabSet();
  void BuildMenu();
  void BuildFrame();
  void BuildDiskBar(QWidget* place);
  void BuildEditMenu();
  // Applies an edit as one step of the record (keys typed into one field
  // become one step).
  WriteResult RecordEdit(const FieldRef& ref, const FieldValue& value, WritePolicy policy,
                         bool typing);
  void TakeBack(bool redo);
  void FormResize();
  // Ctrl+Tab and Ctrl+Shift+Tab turn the page; true when the key did.
  bool TurnPageByCtrlTab(QEvent* event);
  QString NameText() const;
  QString EditingText() const;
  // Loads the file as it is on disk now, through a new handle when the path
  // names another file than the one open.
  void ReloadFromDisk();
  // Opens and checks the file at `path` (bytes as the system names it; none
  // when empty).
  void OpenPath(const std::string& path);
  void ApplyBlockAvailabilityIn(QWidget* root);
  void HideLookupListsIn(QWidget* root);

  SaveFile& file_;
  Dialogs& dialogs_;
  QStringList arguments_;
  std::optional<std::string> commandLinePath_;
  std::array<std::function<void()>, SectionCount> show_{};
  // The record of the changes since the load; what shows each value.
  EditHistory history_;
  // The field being typed in, the value it had before, and which typing.
  std::optional<FieldRef> typingKey_;
  std::optional<std::optional<FieldValue>> stepStart_;
  int typingSerial_ = 0;
  bool freshBackup_ = false;  // the next save makes the backup anew
  std::vector<std::pair<FieldRef, std::function<void()>>> views_;
  // The key press last previewed at a control, until it has passed up to
  // the window or its key is released (outside FormKeyDown, whose boxes see
  // releases of their own).
  const QEvent* previewedKey_ = nullptr;
  int keyDownDepth_ = 0;
  bool activatedOnce_ = false;
  bool drawnOnce_ = false;  // the window's first drawing has been put up
  int formWidth_ = FormWidth;
  int formHeight_ = FormHeight;
  bool fixedSize_ = true;
  bool watchingScreen_ = false;
  qreal scale_ = 1.0;
  QFont desktopFont_;
  std::array<bool, PageCount> pageBuilt_{};
  int buildingPage_ = -1;
  // The page whose builder registered each section.
  std::array<int, SectionCount> sectionPage_{};
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* diskTimer_ = nullptr;
};

// Page builders, one file each: they create the page's controls inside `page`
// and register their sections with the window.
void BuildAttributesPage(TFormMain& form, QWidget* page);
void BuildBackgroundPage(TFormMain& form, QWidget* page);
void BuildCorruptionEffectsPage(TFormMain& form, QWidget* page);
void BuildEquipmentPage(TFormMain& form, QWidget* page);
void BuildHistoryPage(TFormMain& form, QWidget* page);
void BuildIntrinsicsPage(TFormMain& form, QWidget* page);
void BuildNonIntrinsicsPage(TFormMain& form, QWidget* page);
void BuildSkillsPage(TFormMain& form, QWidget* page);
void BuildAchievementsPage(TFormMain& form, QWidget* page);

}  // namespace karvel::ui
