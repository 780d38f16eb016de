// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SheetKit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <algorithm>
#include <climits>
#include <vector>

#include "savefile/Fields.h"
#include "ui/Access.h"
#include "ui/Artwork.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"
#include "ui/Translate.h"

namespace karvel::ui {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString DefaultHint(int32_t min, int32_t max) {
  return QStringLiteral("%1 .. %2").arg(min).arg(max);
}

QLabel* MakePicture(QWidget* page, const char* name, PagePictureId id, int x, int y) {
  auto* picture = new QLabel(page);
  picture->setObjectName(QString::fromLatin1(name));
  picture->setGeometry(x, y, 32, 32);
  picture->setPixmap(PagePicture(id));
  picture->setToolTip(PagePictureToolTip(id));
  return picture;
}

namespace {

// Marks a title, made bold and sized once the page is scaled (so that no
// font of the design size is loaded to measure it).
constexpr const char* kFitsItsText = "karvelFitsItsText";

}  // namespace

QLabel* MakeTitle(QWidget* page, const char* name, const char* text, int x, int y) {
  auto* label = new QLabel(Sheet::tr(text), page);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setProperty(kFitsItsText, true);
  label->move(x, y);
  return label;
}

void FitTitles(QWidget* page) {
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!label->property(kFitsItsText).toBool()) continue;
    // Only the weight is the title's own: the size is the page's.
    QFont bold;
    bold.setBold(true);
    label->setFont(bold);
    label->adjustSize();
  }
}

QFrame* MakePanel(QWidget* page, const char* name, const QRect& geometry) {
  auto* panel = new QFrame(page);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(geometry);
  return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align);
  label->setGeometry(geometry);
  return label;
}

TSpinEdit* MakeSpinEdit(QWidget* parent, const char* name, int32_t min, int32_t max,
                        const QRect& geometry, const QString& hint, bool hintAsToolTip) {
  auto* edit = new TSpinEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetRange(min, max);
  edit->SetHint(hint.isEmpty() ? DefaultHint(min, max) : hint, hintAsToolTip);
  edit->setGeometry(geometry);
  return edit;
}

QComboBox* MakeList(QWidget* parent, const char* name, std::span<const std::string_view> items,
                    const QRect& geometry, int rows, bool selector) {
  auto* list = new TComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  for (std::string_view item : items) list->addItem(Latin1(item));
  list->setMaxVisibleItems(rows);
  list->setGeometry(geometry);
  ApplySheetListBehaviour(list);
  // Styles draw a closed list from either colour role, so both are set: a
  // selector in the button face, a value list in the window colour.
  QPalette p = list->palette();
  if (selector)
    p.setColor(QPalette::Base, p.color(QPalette::Button));
  else
    p.setColor(QPalette::Button, p.color(QPalette::Base));
  list->setPalette(p);
  return list;
}

namespace {

class PageKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  }
};

}  // namespace

namespace {

// The application's style, except that lists drop down below their box.
class DropDownListStyle final : public QProxyStyle {
 public:
  explicit DropDownListStyle(QStyle* base) : QProxyStyle(base) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Keeps a list from hearing of its new style while the style is set. A list
// that hears of it makes its drop-down part at once to fit the style; unheard,
// the drop-down is made when it is first opened, for the style the list has
// then. Nothing else of a list made a moment ago depends on its style yet.
class QuietStyleChange final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::StyleChange;
  }
};

// One instance for every list, made when the first list is.
QStyle* DropDownStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new DropDownListStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

void ApplySheetListBehaviour(QComboBox* list) {
  // Styles that open a list as a menu over the closed box ignore the number
  // of rows; a list that drops down below the box shows exactly that many.
  // (A style, not a style sheet per list: sheets cost start-up time.)
  QuietStyleChange quiet;
  list->installEventFilter(&quiet);
  list->setStyle(DropDownStyle());
  list->removeEventFilter(&quiet);
  list->installEventFilter(new PageKeyFilter(list));
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption,
                        const QRect& geometry, const char* toolTip) {
  auto* box = new QCheckBox(Sheet::tr(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  if (toolTip) box->setToolTip(Sheet::tr(toolTip));
  return box;
}

namespace {

// Moves the focus between the check boxes of one panel with the arrow keys.
class CheckBoxGroupFilter : public QObject {
 public:
  explicit CheckBoxGroupFilter(QWidget* panel) : QObject(panel), panel_(panel) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    if (!back && !forward) return false;
    const auto boxes = panel_->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    const auto order = FocusOrder(boxes);
    const qsizetype at = order.indexOf(static_cast<QCheckBox*>(watched));
    if (at < 0 || order.isEmpty()) return false;
    const qsizetype next = (at + (forward ? 1 : order.size() - 1)) % order.size();
    order[next]->setFocus(Qt::TabFocusReason);
    return true;
  }

 private:
  // The boxes in the order Tab would visit them when each were a tab stop.
  static QList<QCheckBox*> FocusOrder(const QList<QCheckBox*>& boxes) {
    QList<QCheckBox*> order = boxes;
    std::stable_sort(order.begin(), order.end(), [](QCheckBox* a, QCheckBox* b) {
      return a->property("groupOrder").toInt() < b->property("groupOrder").toInt();
    });
    return order;
  }
  QWidget* panel_;
};

}  // namespace

void MakeCheckBoxGroup(QWidget* panel) {
  const auto boxes = panel->findChildren<QCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
  auto* filter = new CheckBoxGroupFilter(panel);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    QCheckBox* box = boxes[i];
    if (!box->property("groupOrder").isValid()) box->setProperty("groupOrder", static_cast<int>(i));
    box->installEventFilter(filter);
  }
  // Only the first box in the group's order takes Tab; the others are reached
  // with the arrow keys or the mouse.
  int first = -1;
  QCheckBox* firstBox = nullptr;
  for (QCheckBox* box : boxes) {
    const int order = box->property("groupOrder").toInt();
    if (!firstBox || order < first) {
      first = order;
      firstBox = box;
    }
  }
  for (QCheckBox* box : boxes)
    box->setFocusPolicy(box == firstBox ? Qt::StrongFocus : Qt::ClickFocus);
}

void ShowValue(QWidget* control, const std::optional<FieldValue>& value) {
  if (!value) return;
  if (auto* edit = qobject_cast<TSpinEdit*>(control)) {
    if (const auto* n = std::get_if<int64_t>(&*value))
      edit->ShowStored(static_cast<int32_t>(std::clamp<int64_t>(*n, INT32_MIN, INT32_MAX)));
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    if (const auto* item = std::get_if<ListItem>(&*value)) list->setCurrentIndex(item->index);
  } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
    if (const auto* checked = std::get_if<bool>(&*value)) box->setChecked(*checked);
  }
}

void BindFields(TFormMain& form, Section section, QWidget* panel, BlockId block) {
  std::vector<std::pair<FieldRef, QPointer<QWidget>>> bound;
  for (const FieldDef& f : Fields()) {
    if (f.block != block) continue;
    auto* control = panel->findChild<QWidget*>(Latin1(ControlOf(f)), Qt::FindDirectChildrenOnly);
    if (!control) continue;
    const FieldRef ref = FieldRef::Of(f);
    bound.emplace_back(ref, control);
    form.AddView(ref, [&form, ref, control = QPointer<QWidget>(control)] {
      if (control) ShowValue(control, Read(form.File(), ref));
    });
    if (auto* edit = qobject_cast<TSpinEdit*>(control)) {
      form.BindExit(edit, [&form, ref, edit] {
        edit->ExitStep();
        form.Edit(ref, int64_t{edit->Value()});
        form.ClearMessageSection();
      });
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      QObject::connect(list, &QComboBox::activated, &form, [&form, ref](int index) {
        form.Edit(ref, ListItem{index, index});
      });
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      QObject::connect(box, &QCheckBox::clicked, &form,
                       [&form, ref](bool checked) { form.Edit(ref, checked); });
    }
  }
  form.RegisterSection(section, [&form, bound] {
    for (const auto& [ref, control] : bound)
      if (control) ShowValue(control, Read(form.File(), ref));
  });
}

}  // namespace karvel::ui
