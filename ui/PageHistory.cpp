// SPDX-License-Identifier: GPL-3.0-or-later
// The "History" page: one stage of the character's past at a time. The
// selector chooses the stage, the text box shows the text whose number the
// history block holds for it, and the button pair steps that number, storing
// every step into the block at once. Nothing waits in the controls for a save.
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <span>
#include <string>
#include <string_view>

#include "savefile/Fields.h"
#include "savefile/HistoryTexts.h"
#include "savefile/Lists.h"
#include "ui/Access.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/Scaling.h"
#include "ui/SheetKit.h"
#include "ui/SpinButton.h"
#include "ui/Translate.h"

namespace karvel::ui {

namespace {

// The hidden lists of the texts, stage by stage. The texts shown are read from
// HistoryTexts.
constexpr const char* kTextLists[HistoryStageCount] = {
    "ComboBoxEarlyChildhood",
    "ComboBoxChildhood",
    "ComboBoxYouth",
    "ComboBoxYoungAdulthood",
};

constexpr int kFirstText = 0;
constexpr int kLastText = HistoryTextsPerStage - 1;

// Geometry inside PanelHistory.
constexpr int kPanelWidth = 593;
constexpr int kSelectorWidth = 160;
constexpr int kSelectorTop = 10;
constexpr int kSelectorHeight = 24;
constexpr int kMemoLeft = 10;
constexpr int kMemoTop = kSelectorTop + kSelectorHeight + 10;
constexpr int kMemoLines = 6;
constexpr int kSpinGap = 8;
constexpr int kRightMargin = 10;

class HistoryController : public QObject {
 public:
  HistoryController(TFormMain& form, QFrame* panel) : QObject(panel), form_(form) {
    ComboBoxHistoryOption = MakeList(
        panel, "ComboBoxHistoryOption", lists::HistoryStages(),
        QRect((kPanelWidth - kSelectorWidth) / 2, kSelectorTop, kSelectorWidth, kSelectorHeight),
        HistoryStageCount, true);

    MemoHistoryOption = new QPlainTextEdit(panel);
    MemoHistoryOption->setObjectName(QStringLiteral("MemoHistoryOption"));
    MemoHistoryOption->setReadOnly(true);
    MemoHistoryOption->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoHistoryOption->setWordWrapMode(QTextOption::WordWrap);
    MemoHistoryOption->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoHistoryOption->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoHistoryOption->setFocusPolicy(Qt::ClickFocus);
    MemoHistoryOption->setTabChangesFocus(true);
    MemoHistoryOption->setContextMenuPolicy(Qt::NoContextMenu);

    SpinButtonHistoryOption = new TSpinButton(panel);
    SpinButtonHistoryOption->setObjectName(QStringLiteral("SpinButtonHistoryOption"));

    const QSize spin = SpinButtonHistoryOption->sizeHint();
    const int memoWidth = kPanelWidth - kMemoLeft - kSpinGap - spin.width() - kRightMargin;
    const int memoHeight = MemoHeight();
    MemoHistoryOption->setGeometry(kMemoLeft, kMemoTop, memoWidth, memoHeight);
    SpinButtonHistoryOption->setGeometry(kMemoLeft + memoWidth + kSpinGap,
                                         kMemoTop + (memoHeight - spin.height()) / 2, spin.width(),
                                         spin.height());

    // The texts as lists that are never shown.
    for (int s = 0; s < HistoryStageCount; ++s) {
      QComboBox* list = MakeList(panel, kTextLists[s], HistoryTexts(s),
                                 QRect(kMemoLeft, kMemoTop, memoWidth, kSelectorHeight));
      list->setFocusPolicy(Qt::NoFocus);
      list->hide();
    }

    ComboBoxHistoryOption->setAccessibleName(Sheet::tr("Stage of the history"));
    MemoHistoryOption->setAccessibleName(Sheet::tr("What happened at that stage"));
    SpinButtonHistoryOption->setAccessibleName(Sheet::tr("Choose what happened at that stage"));
    QWidget::setTabOrder(ComboBoxHistoryOption, SpinButtonHistoryOption);

    connect(ComboBoxHistoryOption, &QComboBox::activated, this,
            &HistoryController::ComboBoxHistoryOptionChange);
    connect(SpinButtonHistoryOption, &TSpinButton::UpClick, this,
            &HistoryController::SpinButtonHistoryOptionUpClick);
    connect(SpinButtonHistoryOption, &TSpinButton::DownClick, this,
            &HistoryController::SpinButtonHistoryOptionDownClick);
  }

  // After a load or a save the page starts again at the first stage.
  void Show() {
    ComboBoxHistoryOption->setCurrentIndex(0);
    ShowStageText();
  }

  void ComboBoxHistoryOptionChange() { ShowStageText(); }

  // The previous text of the shown stage; stops at the first one.
  void SpinButtonHistoryOptionUpClick() { StepText(-1); }

  // The next text of the shown stage; stops at the last one.
  void SpinButtonHistoryOptionDownClick() { StepText(+1); }

  QComboBox* ComboBoxHistoryOption = nullptr;
  QPlainTextEdit* MemoHistoryOption = nullptr;
  TSpinButton* SpinButtonHistoryOption = nullptr;

 private:
  static FieldRef StageField(int s) { return FieldRef::Of(*HistoryStageField(s)); }

  // One text on from the stored one; the box is filled again only when the
  // number moved.
  void StepText(int32_t by) {
    const int s = Stage();
    if (s >= 0 && form_.Edit(StageField(s), Step{by}).changed) ShowStageText();
  }

  // The chosen stage, or -1 when none is chosen or the block is not there.
  int Stage() const {
    const int s = ComboBoxHistoryOption->currentIndex();
    if (s < 0 || s >= HistoryStageCount || !form_.File().BlockOf(BlockId::History).Loaded)
      return -1;
    return s;
  }

  // The box holds exactly one text: the stored one of the chosen stage, in
  // the window's language, or nothing when the stored number is no text number.
  void ShowStageText() {
    const int s = Stage();
    QString text;
    if (s >= 0) {
      const int64_t v = std::get<int64_t>(*Read(form_.File(), StageField(s)));
      if (v >= kFirstText && v <= kLastText)
        text = Sheet::tr(std::string(HistoryTexts(s)[static_cast<size_t>(v)]).c_str());
    }
    MemoHistoryOption->setPlainText(text);
    // Read out with the pair that steps it: which text of the stage, and the text.
    SpinButtonHistoryOption->setAccessibleDescription(text);
    SpinButtonHistoryOption->SetValue(
        s >= 0 ? static_cast<int>(std::get<int64_t>(*Read(form_.File(), StageField(s)))) + 1 : 0,
        kFirstText + 1, kLastText + 1, false);
  }

  // About six lines of text with the box's frame and margins, in the design
  // font (the page is scaled afterwards).
  int MemoHeight() const {
    const int frame = 2 * MemoHistoryOption->frameWidth();
    const int margin = 2 * static_cast<int>(MemoHistoryOption->document()->documentMargin());
    return kMemoLines * QFontMetrics(DesignFont()).lineSpacing() + frame + margin;
  }

  TFormMain& form_;
};

}  // namespace

void BuildHistoryPage(TFormMain& form, QWidget* page) {
  MakeTitle(page, "LabelHistory", QT_TRANSLATE_NOOP("Sheet", "History:"), 8, 4);
  // The panel's height follows the text box, whose height follows the font.
  QFrame* panel = MakePanel(page, "PanelHistory", QRect(8, 22, kPanelWidth, 0));
  auto* history = new HistoryController(form, panel);
  const QRect memo = history->MemoHistoryOption->geometry();
  panel->resize(kPanelWidth, memo.bottom() + 1 + kSelectorTop);

  // Two pictures side by side at the bottom right of the page.
  constexpr PagePictureId kPictures[] = {PagePictureId::HistoryScroll, PagePictureId::HistoryQuill};
  constexpr const char* kPictureNames[] = {"ImageHistoryScroll", "ImageHistoryQuill"};
  const int pageWidth = 609, pageHeight = 367, size = 32, gap = 8;
  for (int i = 0; i < 2; ++i) {
    auto* picture = new QLabel(page);
    picture->setObjectName(QString::fromLatin1(kPictureNames[i]));
    picture->setGeometry(pageWidth - 8 - (2 - i) * size - (1 - i) * gap, pageHeight - 8 - size,
                         size, size);
    picture->setPixmap(PagePicture(kPictures[i]));
    picture->setToolTip(PagePictureToolTip(kPictures[i]));
  }

  form.RegisterSection(Section::History, [history] { history->Show(); });
}

}  // namespace karvel::ui
