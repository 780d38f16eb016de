// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "savefile/Fields.h"
#include "savefile/Messages.h"
#include "ui/Access.h"
#include "ui/Artwork.h"
#include "ui/FieldControls.h"
#include "ui/FormAbout.h"
#include "ui/FormCredits.h"
#include "ui/Scaling.h"
#include "ui/SheetKit.h"
#include "ui/SpinEdit.h"
#include "ui/StatusLine.h"
#include "ui/TabSetStyle.h"
#include "ui/TextFit.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// Alt and the underlined letter turn to a page; the letters keep clear of
// the menus' (F, E, I).
const char* const kTabTexts[PageCount] = {
    QT_TRANSLATE_NOOP("Sheet", "&Attributes && Stats"),
    QT_TRANSLATE_NOOP("Sheet", "&Background && Elapsed Time"),
    QT_TRANSLATE_NOOP("Sheet", "&Corruption Effects"),
    QT_TRANSLATE_NOOP("Sheet", "E&quipment"),
    QT_TRANSLATE_NOOP("Sheet", "&History"),
    QT_TRANSLATE_NOOP("Sheet", "I&ntrinsics"),
    QT_TRANSLATE_NOOP("Sheet", "N&on-Intrinsics"),
    QT_TRANSLATE_NOOP("Sheet", "&Skills && Spells"),
    QT_TRANSLATE_NOOP("Sheet", "Some Achievements && E&xploration Mode"),
};

// The field whose range text each entry range shows, in the order of the ranges.
constexpr std::string_view kRangeFields[] = {
    "SpinEditAttributeValue", "SpinEditLevel",     "SpinEditExperience",
    "SpinEditTurnsHP",        "SpinEditAlignment", "SpinEditBirthdayDay",
    "SpinEditYears",          "SpinEditDays",      "SpinEditHours",
    "SpinEditMinutes",        "SpinEditBlind",     "SpinEditModifierOrReadTimes",
    "SpinEditSkillsValues",   "SpinEditKnowledge", "SpinEditWeaponSkillsValues",
};

static_assert(std::size(kRangeFields) == static_cast<size_t>(EntryRange::WeaponSkillLevel) + 1);

}  // namespace

QString EntryText(EntryRange range) {
  return Latin1(EntryText(kRangeFields[static_cast<size_t>(range)]));
}

QString TFormMain::TitleText() {
  return QStringLiteral("Karvel-16 v 1.12.16pr2");
}

TFormMain::TFormMain(SaveFile& file, Dialogs& dialogs, const QStringList& arguments,
                     std::optional<std::string> commandLinePath, QWidget* parent)
    : QMainWindow(parent),
      file_(file),
      dialogs_(dialogs),
      arguments_(arguments),
      commandLinePath_(std::move(commandLinePath)) {
  setObjectName(QStringLiteral("FormMain"));
  TranslateCoreMessages();
  setWindowTitle(QStringLiteral("Karvel-16"));
  // Placed for the design font, then scaled to the desktop's font; made in
  // the font shown, so that no font is loaded only to be measured at the
  // design size.
  desktopFont_ = QApplication::font();
  scale_ = LayoutScale(desktopFont_);
  setFont(SheetFont(desktopFont_));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  OpenDialog = [this] {
    return QFileDialog::getOpenFileName(this, Sheet::tr("Open Orvane savefile"), QString(),
                                        Sheet::tr("Orvane savefiles (*.svg);;All files (*)"));
  };
  SaveAsDialog = [this] {
    // In the folder of the open file.
    QFileDialog dialog(this, Sheet::tr("Save the character as"),
                       QFileInfo(QFile::decodeName(QByteArray::fromStdString(file_.SaveFileName())))
                           .absolutePath(),
                       Sheet::tr("Orvane savefiles (*.svg);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
  };
  ShowAbout = [this] {
    TFormAbout about(this);
    about.exec();
  };
  ShowCredits = [this] {
    TFormCredits credits(this);
    credits.exec();
  };

  BuildMenu();
  BuildFrame();
  NameControlsForAccess(this);
  ScaleLayout(centralWidget(), scale_, scale_);
  // The title section is 135 pixels wide (scaled), or wider when the text
  // needs it.
  const int titleWidth = HeaderFooter->fontMetrics().horizontalAdvance(TitleText()) +
                         Scaled(kTitleSectionMargin, scale_);
  if (titleWidth > HeaderFooter->SectionWidth(0)) HeaderFooter->SetSectionWidth(0, titleWidth);
  FillTabSet();
  // As wide as the nine tabs need at the window's font, never narrower than
  // the sheet's pages.
  formWidth_ = std::max(Scaled(FormWidth, scale_), TabSet->sizeHint().width());
  formHeight_ = Scaled(FormHeight, scale_);
  FitToScreen();
  setAcceptDrops(true);
  qApp->installEventFilter(this);

  sectionPage_.fill(-1);
  FormCreate();
}

TFormMain::~TFormMain() {
  qApp->removeEventFilter(this);
}

void TFormMain::BuildMenu() {
  QMenu* file = menuBar()->addMenu(Sheet::tr("&File"));
  file->setObjectName(QStringLiteral("MenuItemFile"));
  auto add = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& keys,
                    void (TFormMain::*handler)()) {
    QAction* a = menu->addAction(Sheet::tr(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return a;
  };
  MenuItemOpen = add(file, "MenuItemOpen", QT_TRANSLATE_NOOP("Sheet", "&Open"),
                     QKeySequence(QStringLiteral("Ctrl+O")), &TFormMain::MenuItemOpenClick);
  MenuItemClose = add(file, "MenuItemClose", QT_TRANSLATE_NOOP("Sheet", "&Close"),
                      QKeySequence(QStringLiteral("Ctrl+F4")), &TFormMain::MenuItemCloseClick);
  MenuItemSave = add(file, "MenuItemSave", QT_TRANSLATE_NOOP("Sheet", "&Save"),
                     QKeySequence(QStringLiteral("Ctrl+S")), &TFormMain::MenuItemSaveClick);
  MenuItemSaveAs =
      add(file, "MenuItemSaveAs", QT_TRANSLATE_NOOP("Sheet", "Save &As..."),
          QKeySequence(QStringLiteral("Ctrl+Shift+S")), &TFormMain::MenuItemSaveAsClick);
  MenuItemReload = add(file, "MenuItemReload", QT_TRANSLATE_NOOP("Sheet", "&Reload"),
                       QKeySequence(), &TFormMain::MenuItemReloadClick);
  MenuItemChanges = add(file, "MenuItemChanges", QT_TRANSLATE_NOOP("Sheet", "C&hanges..."),
                        QKeySequence(), &TFormMain::MenuItemChangesClick);
  MenuItemRestoreBackup =
      add(file, "MenuItemRestoreBackup", QT_TRANSLATE_NOOP("Sheet", "Restore the &backup..."),
          QKeySequence(), &TFormMain::MenuItemRestoreBackupClick);
  file->addSeparator()->setObjectName(QStringLiteral("MenuItemHyphenSheet"));
  MenuItemPrint = add(file, "MenuItemPrint", QT_TRANSLATE_NOOP("Sheet", "&Print..."),
                      QKeySequence(QStringLiteral("Ctrl+P")), &TFormMain::MenuItemPrintClick);
  MenuItemExportSheet =
      add(file, "MenuItemExportSheet", QT_TRANSLATE_NOOP("Sheet", "E&xport Sheet..."),
          QKeySequence(), &TFormMain::MenuItemExportSheetClick);
  file->addSeparator()->setObjectName(QStringLiteral("MenuItemHyphenBackup"));
  MenuItemKeepBackup = file->addAction(Sheet::tr("&Keep a backup when saving"));
  MenuItemKeepBackup->setObjectName(QStringLiteral("MenuItemKeepBackup"));
  MenuItemKeepBackup->setCheckable(true);
  MenuItemKeepBackup->setChecked(true);
  file->addSeparator()->setObjectName(QStringLiteral("MenuItemHyphen1"));
  MenuItemExit = add(file, "MenuItemExit", QT_TRANSLATE_NOOP("Sheet", "&Exit"),
                     QKeySequence(QStringLiteral("Alt+F4")), &TFormMain::MenuItemExitClick);
  BuildEditMenu();
  QMenu* info = menuBar()->addMenu(Sheet::tr("&Info"));
  info->setObjectName(QStringLiteral("MenuItemInfo"));
  MenuItemAbout = add(info, "MenuItemAbout", QT_TRANSLATE_NOOP("Sheet", "&About"),
                      QKeySequence(QStringLiteral("Ctrl+A")), &TFormMain::MenuItemAboutClick);
  MenuItemCredits = add(info, "MenuItemCredits", QT_TRANSLATE_NOOP("Sheet", "&Thank you!"),
                        QKeySequence(), &TFormMain::MenuItemCreditsClick);
}

// The tab set lays all its tabs out again at each tab added: they are added
// once the window has its own font, so that they are measured in that font
// only.
void TFormMain::FillTabSet() {
  for (const char* text : kTabTexts) {
    const int index = TabSet->addTab(Sheet::tr(text));
    TabSet->setTabToolTip(index, TabCaption(index));
  }
  connect(TabSet, &QTabBar::currentChanged, this, &TFormMain::TabSetClick);
}

void TFormMain::BuildFrame() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("ClientArea"));
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bevel = new QFrame(central);
  bevel->setObjectName(QStringLiteral("BevelSpeedButtons"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  column->addWidget(bevel);

  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  auto* buttons = new QFrame(central);
  buttons->setObjectName(QStringLiteral("PanelButtons"));
  buttons->setFixedSize(137, 31);
  auto* blank = new QFrame(central);
  blank->setObjectName(QStringLiteral("PanelBlank"));
  blank->setFixedHeight(31);
  BuildDiskBar(blank);
  row->addWidget(buttons);
  row->addWidget(blank, 1);
  column->addLayout(row);

  auto speed = [buttons, this](const char* name, int left, const char* tip, SpeedGlyph glyph,
                               void (TFormMain::*handler)()) {
    auto* b = new QToolButton(buttons);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 3, 25, 25);
    b->setIcon(SpeedButtonGlyph(glyph));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    b->setToolTip(Sheet::tr(tip));
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return b;
  };
  SpeedButtonOpen = speed("SpeedButtonOpen", 4, QT_TRANSLATE_NOOP("Sheet", "Open File"),
                          SpeedGlyph::Open, &TFormMain::MenuItemOpenClick);
  SpeedButtonClose = speed("SpeedButtonClose", 4, QT_TRANSLATE_NOOP("Sheet", "Close File"),
                           SpeedGlyph::Close, &TFormMain::MenuItemCloseClick);
  SpeedButtonSave = speed("SpeedButtonSave", 28, QT_TRANSLATE_NOOP("Sheet", "Save File"),
                          SpeedGlyph::Save, &TFormMain::MenuItemSaveClick);
  SpeedButtonReload =
      speed("SpeedButtonReload", 52, QT_TRANSLATE_NOOP("Sheet", "Undo changes (Reload File)"),
            SpeedGlyph::Reload, &TFormMain::MenuItemReloadClick);
  SpeedButtonExit = speed("SpeedButtonExit", 107, QT_TRANSLATE_NOOP("Sheet", "Exit"),
                          SpeedGlyph::Exit, &TFormMain::MenuItemExitClick);
  SpeedButtonClose->hide();
  SpeedButtonSave->setEnabled(false);
  SpeedButtonReload->setEnabled(false);

  // The sheet's place keeps its size while the sheet is hidden.
  auto* sheetArea = new QWidget(central);
  sheetArea->setObjectName(QStringLiteral("SheetArea"));
  auto* sheet = new QVBoxLayout(sheetArea);
  sheet->setContentsMargins(0, 0, 0, 0);
  sheet->setSpacing(0);
  NoteBook = new QStackedWidget(sheetArea);
  NoteBook->setObjectName(QStringLiteral("NoteBook"));
  for (int i = 0; i < PageCount; ++i) {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("NoteBookPage%1").arg(i));
    NoteBook->addWidget(page);
  }
  // The pages take the whole width of the window, which may be wider than
  // their design for the tab set: they are spread across it when built.
  sheet->addWidget(NoteBook, 1);

  TabSet = new QTabBar(central);
  TabSet->setObjectName(QStringLiteral("TabSet"));
  TabSet->setShape(QTabBar::RoundedSouth);
  TabSet->setDrawBase(false);
  TabSet->setExpanding(false);
  // All nine tabs are in sight with their whole texts: the window is made as
  // wide as they need, so the tab set never scrolls. Neither the tab set nor
  // anything in it is a stop of the Tab key; Page Up and Page Down turn the
  // pages. Every tab carries its whole text as a tooltip as well.
  TabSet->setUsesScrollButtons(false);
  TabSet->setElideMode(Qt::ElideNone);
  TabSet->setFocusPolicy(Qt::NoFocus);
  for (QWidget* part : TabSet->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);
  // Flat tabs, drawn by a style of their own (a style sheet would cost the
  // tab set a rule match at every measure and drawing of a tab).
  auto* tabStyle = new TTabSetStyle();
  tabStyle->setParent(TabSet);
  TabSet->setStyle(tabStyle);
  // On a screen too small for the whole window the sheet scrolls.
  SheetScroll = new QScrollArea(central);
  SheetScroll->setObjectName(QStringLiteral("SheetScroll"));
  SheetScroll->setFrameShape(QFrame::NoFrame);
  SheetScroll->setWidgetResizable(true);
  SheetScroll->setFocusPolicy(Qt::NoFocus);
  // The control the keyboard goes to is scrolled into sight.
  connect(qApp, &QApplication::focusChanged, SheetScroll, [this](QWidget*, QWidget* now) {
    if (!now || fixedSize_ || !SheetScroll->widget()->isAncestorOf(now)) return;
    // The whole control, not only its text cursor (ensureWidgetVisible's
    // aim); of a control wider or taller than the view, its start.
    const QRect place(now->mapTo(SheetScroll->widget(), QPoint(0, 0)), now->size());
    const QSize view = SheetScroll->viewport()->size() - QSize(16, 16);
    const int across = std::max(1, std::min(place.width(), view.width())) / 2;
    const int down = std::max(1, std::min(place.height(), view.height())) / 2;
    SheetScroll->ensureVisible(place.left() + across, place.top() + down, across + 8, down + 8);
  });
  SheetScroll->setWidget(sheetArea);
  column->addWidget(SheetScroll, 1);
  // The tabs stay in sight below it.
  column->addWidget(TabSet);

  HeaderFooter = new TStatusLine(central);
  HeaderFooter->setObjectName(QStringLiteral("HeaderFooter"));
  HeaderFooter->setFixedHeight(18);
  // Widened to its text, if need be, once scaled.
  HeaderFooter->AddSection(TitleText(), kTitleSectionWidth);
  column->addWidget(HeaderFooter);

  setCentralWidget(central);
}

QString TFormMain::TabCaption(int index) const {
  // The tab's text as shown: "&&" is an ampersand, a single "&" marks the
  // underlined letter.
  const QString text = TabSet->tabText(index);
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

QWidget* TFormMain::Page(int index) const {
  return NoteBook->widget(index);
}

void TFormMain::RegisterSection(Section section, std::function<void()> show) {
  sectionPage_[static_cast<size_t>(section)] = buildingPage_;
  show_[static_cast<size_t>(section)] = std::move(show);
}

WriteResult TFormMain::Edit(const FieldRef& ref, const FieldValue& value, WritePolicy policy) {
  // A number being typed, and a text (stored at every key), is typing: its
  // keys are one step.
  const bool typing = policy == WritePolicy::AsTyped || std::holds_alternative<std::string>(value);
  const WriteResult r = RecordEdit(ref, value, policy, typing);
  for (const karvel::Edit& e : r.edits) {
    for (const auto& [shown, show] : views_)
      if (shown == e.ref) show();
  }
  // A refused edit (a day without a month) leaves the value as stored: its
  // control shows that again, so that what Save stores is what is shown.
  if (!r.accepted) {
    for (const auto& [shown, show] : views_)
      if (shown == ref) show();
  }
  return r;
}

void TFormMain::AddView(const FieldRef& ref, std::function<void()> show) {
  views_.emplace_back(ref, std::move(show));
}

bool TFormMain::SectionLoaded(Section section) const {
  switch (section) {
    case Section::Achievements:
      return file_.BlockOf(BlockId::Achievements).Loaded;
    case Section::Attributes:
      return file_.BlockOf(BlockId::Attributes).Loaded;
    case Section::Stats:
      return file_.BlockOf(BlockId::Stats).Loaded;
    case Section::Background:
      return file_.BlockOf(BlockId::Background).Loaded;
    case Section::ElapsedTime:
      return file_.BlockOf(BlockId::ElapsedTime).Loaded;
    case Section::CorruptionEffects:
      return file_.BlockOf(BlockId::CorruptionEffects).Loaded;
    case Section::Equipment:
      return file_.TableOf(TableId::Equipment).Loaded;
    case Section::History:
      return file_.BlockOf(BlockId::History).Loaded;
    case Section::Intrinsics:
      return file_.BlockOf(BlockId::Intrinsics).Loaded;
    case Section::NonIntrinsics:
      return file_.BlockOf(BlockId::NonIntrinsics).Loaded;
    case Section::Skills:
      return file_.TableOf(TableId::Skills).Loaded;
    case Section::Spells:
      return file_.TableOf(TableId::Spells).Loaded;
    case Section::WeaponSkills:
      return file_.TableOf(TableId::WeaponSkills).Loaded;
    case Section::ExplorationMode:
      return file_.BlockOf(BlockId::ExplorationMode).Loaded;
  }
  return false;
}

void TFormMain::SetMessageSection(const QString& text) {
  if (HeaderFooter->SectionCount() == 3) HeaderFooter->SetSectionText(2, text);
}

void TFormMain::ClearMessageSection() {
  if (HeaderFooter->SectionCount() == 3) HeaderFooter->SetSectionText(2, QString());
}

void TFormMain::BindEntry(TSpinEdit* edit, EntryRange range) {
  connect(edit, &TSpinEdit::Entered, this, [this, range] { SetMessageSection(EntryText(range)); });
}

void TFormMain::BindExit(TSpinEdit* edit, std::function<void()> exitStep) {
  connect(edit, &TSpinEdit::Exited, this, [this, edit, exitStep = std::move(exitStep)] {
    // Only what the user changed is stored: a field the focus passed
    // through keeps what the file holds, also a value outside its range.
    if (edit->Edited())
      exitStep();
    else
      ClearMessageSection();
  });
}

void TFormMain::BindSpinEdit(TSpinEdit* edit, EntryRange range) {
  BindEntry(edit, range);
  BindExit(edit, [this, edit] { SpinEditAnyExit(edit); });
}

void TFormMain::SpinEditAnyExit(TSpinEdit* edit) {
  edit->ExitStep();
  ClearMessageSection();
}

void TFormMain::MenuItemExitClick() {
  close();
}

void TFormMain::MenuItemAboutClick() {
  if (ShowAbout) ShowAbout();
}

void TFormMain::MenuItemCreditsClick() {
  if (ShowCredits) ShowCredits();
}

void TFormMain::TabSetClick(int index) {
  if (index < 0) return;
  BuildPage(index);
  // A page turned to is shown from its start.
  SheetScroll->ensureVisible(0, 0, 0, 0);
  NoteBook->setCurrentIndex(index);
}

namespace {

using PageBuilder = void (*)(TFormMain&, QWidget*);
constexpr PageBuilder kPageBuilders[PageCount] = {
    BuildAttributesPage,    BuildBackgroundPage, BuildCorruptionEffectsPage,
    BuildEquipmentPage,     BuildHistoryPage,    BuildIntrinsicsPage,
    BuildNonIntrinsicsPage, BuildSkillsPage,     BuildAchievementsPage,
};

}  // namespace

// A page's controls are made when the page is first shown, not all at
// start-up: the window comes up sooner.
void TFormMain::BuildPage(int index) {
  if (index < 0 || index >= PageCount || pageBuilt_[static_cast<size_t>(index)]) return;
  pageBuilt_[static_cast<size_t>(index)] = true;
  buildingPage_ = index;
  QWidget* page = Page(index);
  // Placed for the design font and width, then scaled to the window's; the
  // titles fit their text in the font shown.
  kPageBuilders[index](*this, page);
  ScaleLayout(page, static_cast<qreal>(formWidth_) / FormWidth, scale_);
  FitTitles(page);
  FitTexts(page);
  NameControlsForAccess(page);
  buildingPage_ = -1;
  if (file_.SaveFileHandle() == -1) return;
  // Made after the load: the page shows what the load read, as the pages
  // made before it were shown by LoadCharacter.
  ApplyBlockAvailabilityIn(Page(index));
  HideLookupListsIn(Page(index));
  for (int i = 0; i < SectionCount; ++i) {
    const auto section = static_cast<Section>(i);
    if (sectionPage_[static_cast<size_t>(i)] == index && SectionLoaded(section) &&
        show_[static_cast<size_t>(i)])
      show_[static_cast<size_t>(i)]();
  }
}

void TFormMain::BuildAllPages() {
  for (int i = 0; i < PageCount; ++i) BuildPage(i);
}

void TFormMain::FormKeyDown(int key) {
  if (TabSet->isHidden()) return;
  const int index = TabSet->currentIndex();
  if (key == Qt::Key_PageUp) {
    if (index > 0) {
      TabSet->setCurrentIndex(index - 1);
      NoteBook->setCurrentIndex(TabSet->currentIndex());
    }
  } else if (key == Qt::Key_PageDown) {
    if (index < TabSet->count() - 1) {
      TabSet->setCurrentIndex(index + 1);
      NoteBook->setCurrentIndex(TabSet->currentIndex());
    }
  } else if (key == Qt::Key_F1) {
    dialogs_.Information(Sheet::tr("Press [Page Up] to go to the previous notebook page\n\rPress "
                                   "[Page Down] to go to the next notebook page")
                             .toStdString());
  }
}

bool TFormMain::TurnPageByCtrlTab(QEvent* event) {
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  if (!tab || !(key->modifiers() & Qt::ControlModifier) || TabSet->isHidden()) return false;
  // Ctrl+Tab turns to the next page, Ctrl+Shift+Tab to the previous one,
  // round from the last page to the first and back.
  const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
  const int count = TabSet->count();
  TabSet->setCurrentIndex((TabSet->currentIndex() + (back ? count - 1 : 1)) % count);
  return true;
}

void TFormMain::FitToScreen() {
  const QSize design(formWidth_, formHeight_);
  const QScreen* where = screen();
  // Room left for the window's frame and title bar.
  const QSize frame(16, 48);
  const QSize room = where ? where->availableGeometry().size() - frame : design;
  fixedSize_ = design.width() <= room.width() && design.height() <= room.height();
  SheetScroll->widget()->setMinimumSize(0, 0);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // In a narrower window the tab set scrolls rather than cut tabs off.
  TabSet->setUsesScrollButtons(!fixedSize_);
  if (fixedSize_) {
    setFixedSize(design);
    return;
  }
  // Too large for the screen: the window opens as large as the screen
  // allows, and the sheet keeps its size and scrolls.
  setFixedSize(design);
  layout()->activate();
  centralWidget()->layout()->activate();
  SheetScroll->widget()->setMinimumSize(SheetScroll->size());
  setMinimumSize(std::min(design.width(), 320), std::min(design.height(), 240));
  setMaximumSize(design);
  resize(design.boundedTo(room));
}

void TFormMain::FormResize() {
  if (!fixedSize_) return;
  if (height() != formHeight_) resize(width(), formHeight_);
  if (width() != formWidth_) resize(formWidth_, height());
}

void TFormMain::closeEvent(QCloseEvent* event) {
  if (file_.SaveFileHandle() != -1 && !CloseSaveFile()) {
    event->ignore();
    return;
  }
  event->accept();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TFormMain::event(QEvent* event) {
  // The window's first drawing comes before anything that can wait: the
  // About box of the first activation and the fonts it needs follow it.
  if (event->type() == QEvent::Show && !drawnOnce_ && windowHandle())
    windowHandle()->installEventFilter(this);
  // Moved to another screen, the window fits that one.
  if (event->type() == QEvent::Show && windowHandle() && !watchingScreen_) {
    watchingScreen_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, &TFormMain::FitToScreen);
  }
  if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
    activatedOnce_ = true;
    if (drawnOnce_) QTimer::singleShot(0, this, &TFormMain::MenuItemAboutClick);
  }
  return QMainWindow::event(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !drawnOnce_ &&
      windowHandle()->isExposed()) {
    // Queued: the window is drawn while this expose is handled.
    drawnOnce_ = true;
    windowHandle()->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      // The desktop takes the icon in every size it is drawn at (on X11 the
      // window's icon property holds them all): that follows the drawing.
      setWindowIcon(ProgramIcon());
      TFormAbout::Prepare();
      if (activatedOnce_) MenuItemAboutClick();
    });
  }
  if (TakeFileDrag(watched, event)) return true;
  // Key preview: the window sees every key pressed in it before the focused
  // control does, and leaves the key to that control.
  if (event->type() == QEvent::KeyRelease && keyDownDepth_ == 0) previewedKey_ = nullptr;
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == this && event == previewedKey_) {
      // The key seen at the focused control, passed up to the window because
      // the control did not take it. A box shown for it may have left the
      // window without a focused control for now: that is no new key.
      previewedKey_ = nullptr;
    } else {
      QWidget* focus = QApplication::focusWidget();
      const bool firstReceiver =
          widget != nullptr && (widget == focus || (!focus && widget == this));
      if (firstReceiver && widget->window() == this && TurnPageByCtrlTab(event)) return true;
      if (firstReceiver && widget->window() == this) {
        previewedKey_ = widget == this ? nullptr : event;
        ++keyDownDepth_;
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
        --keyDownDepth_;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ binding

namespace {

struct PanelRow {
  Section section;
  const char* panel;
};
// Panels by block and table, in the order their availability is applied.
constexpr PanelRow kPanels[] = {
    {Section::ElapsedTime, "PanelElapsedTime"},
    {Section::Background, "PanelBackground"},
    {Section::History, "PanelHistory"},
    {Section::Stats, "PanelStats"},
    {Section::Attributes, "PanelAttributes"},
    {Section::Intrinsics, "PanelIntrinsics"},
    {Section::NonIntrinsics, "PanelNonIntrinsics"},
    {Section::CorruptionEffects, "PanelCorruptionEffects"},
    {Section::Achievements, "PanelSomeAchievements"},
    {Section::Skills, "PanelSkills"},
    {Section::WeaponSkills, "PanelWeaponSkills"},
    {Section::Spells, "PanelSpells"},
    {Section::Equipment, "PanelEquipment"},
    {Section::ExplorationMode, "PanelExplorationMode"},
};

constexpr const char* kEquipmentNavigation[] = {"BitBtnFirst",      "BitBtnLast",
                                                "BitBtnNext",       "BitBtnPrevious",
                                                "LabelItemNumber1", "LabelItemNumber2"};

constexpr const char* kLookupLists[] = {
    "ComboBoxMonsterIndex",
    "ComboBoxObjectIndex",
    "ComboBoxEquipmentSpellbookIndex",
    "ComboBoxEarlyChildhood",
    "ComboBoxChildhood",
    "ComboBoxYouth",
    "ComboBoxYoungAdulthood",
    "ComboBoxSpellsSpellbookIndex",
};

}  // namespace

void TFormMain::SetPanelChildrenVisible(QWidget* panel, bool visible) {
  if (!panel) return;
  const auto children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) child->setVisible(visible);
}

void TFormMain::ApplyBlockAvailability() {
  ApplyBlockAvailabilityIn(this);
}

void TFormMain::ApplyBlockAvailabilityIn(QWidget* root) {
  for (const PanelRow& row : kPanels) {
    SetPanelChildrenVisible(root->findChild<QWidget*>(QString::fromLatin1(row.panel)),
                            SectionLoaded(row.section));
  }
  for (const char* name : kEquipmentNavigation) {
    if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(name)))
      w->setVisible(file_.TableOf(TableId::Equipment).Loaded);
  }
}

void TFormMain::HideLookupLists() {
  HideLookupListsIn(this);
}

void TFormMain::HideLookupListsIn(QWidget* root) {
  for (const char* name : kLookupLists) {
    if (auto* w = root->findChild<QWidget*>(QString::fromLatin1(name))) w->hide();
  }
}

void TFormMain::BlocksToControls() {
  for (int i = 0; i < SectionCount; ++i) {
    const auto section = static_cast<Section>(i);
    if (SectionLoaded(section) && show_[static_cast<size_t>(i)]) show_[static_cast<size_t>(i)]();
  }
}

}  // namespace karvel::ui
