// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace karvel::ui {
namespace {

// Room kept between a grown caption and its neighbour or its parent's edge.
constexpr int kGap = 2;
// The smallest font a caption is given, in points.
constexpr qreal kSmallestPoints = 5.0;

QString Shown(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  shown.remove(u'&');
  shown.replace(u'\x01', u'&');
  return shown;
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

int LabelWidthNeeded(const QLabel* label, const QFont& font) {
  if (label->text().isEmpty() || !label->pixmap().isNull() || label->wordWrap()) return 0;
  const QMargins margins = label->contentsMargins();
  const int indent = std::max(label->indent(), 0);
  return WidestLine(QFontMetrics(font), Shown(label->text())) + 2 * label->margin() +
         2 * label->frameWidth() + margins.left() + margins.right() + indent;
}

// Whether the control's caption is one to fit here.
bool IsCaption(const QWidget* w) {
  if (w->isWindow() || (w->parentWidget() && w->parentWidget()->layout())) return false;
  if (auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return !button->text().isEmpty();
  return false;
}

// Whether a sibling takes room a caption must not grow into. Lists that only
// hold data for others and are never shown do not.
bool TakesRoom(const QWidget* sibling) {
  if (sibling->isHidden() && sibling->focusPolicy() == Qt::NoFocus) return false;
  if (auto* list = qobject_cast<const QComboBox*>(sibling))
    return list->focusPolicy() != Qt::NoFocus;
  if (auto* label = qobject_cast<const QLabel*>(sibling))
    return !label->text().isEmpty() || !label->pixmap().isNull();
  return true;
}

// How far the control can reach to the left and to the right of its place
// without meeting a sibling on its line or leaving its parent.
std::pair<int, int> FreeRoom(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  const QRect at = control->geometry();
  int left = kGap, right = parent->width() - kGap;
  for (const QObject* child : parent->children()) {
    auto* sibling = qobject_cast<const QWidget*>(child);
    if (!sibling || sibling == control || sibling->isWindow() || !TakesRoom(sibling)) continue;
    const QRect other = sibling->geometry();
    if (other.bottom() < at.top() || other.top() > at.bottom()) continue;
    if (other.right() < at.left()) left = std::max(left, other.right() + 1 + kGap);
    if (other.left() > at.right()) right = std::min(right, other.left() - kGap);
  }
  return {std::min(left, at.left()), std::max(right, at.right() + 1)};
}

void Fit(QWidget* control) {
  const int need = TextWidthNeeded(control);
  QRect at = control->geometry();
  if (need <= at.width()) return;
  const auto [left, right] = FreeRoom(control);
  Qt::Alignment align = Qt::AlignLeft;
  if (auto* label = qobject_cast<QLabel*>(control)) align = label->alignment();
  const int more = need - at.width();
  if (align & Qt::AlignRight) {
    at.setLeft(std::max(left, at.left() - more));
  } else if (align & Qt::AlignHCenter) {
    const int each = (more + 1) / 2;
    at.setLeft(std::max(left, at.left() - each));
    at.setRight(std::min(right - 1, at.right() + each));
    if (at.width() < need) at.setLeft(std::max(left, at.right() + 1 - need));
    if (at.width() < need) at.setRight(std::min(right - 1, at.left() + need - 1));
  } else {
    at.setRight(std::min(right - 1, at.right() + more));
  }
  control->setGeometry(at);
  if (TextWidthNeeded(control) <= at.width()) return;
  // Not room enough: the largest smaller font that fits.
  QFont font = control->font();
  const qreal points = font.pointSizeF();
  if (points <= 0) return;
  for (qreal size = points - 0.5; size >= kSmallestPoints; size -= 0.5) {
    font.setPointSizeF(size);
    control->setFont(font);
    if (TextWidthNeeded(control) <= at.width()) return;
  }
}

}  // namespace

int TextWidthNeeded(const QWidget* control) {
  if (auto* label = qobject_cast<const QLabel*>(control))
    return LabelWidthNeeded(label, label->font());
  auto* button = qobject_cast<const QAbstractButton*>(control);
  if (!button || button->text().isEmpty()) return 0;
  // A push button's hint has a least width of the style's; the text needs
  // only its own room, the icon's and the button's margins.
  if (qobject_cast<const QPushButton*>(button)) {
    const QStyle* style = button->style();
    int need = WidestLine(button->fontMetrics(), Shown(button->text())) +
               2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (!button->icon().isNull()) need += button->iconSize().width() + 4;
    return need;
  }
  return button->sizeHint().width();
}

void FitTexts(QWidget* root) {
  for (QWidget* control : root->findChildren<QWidget*>())
    if (IsCaption(control)) Fit(control);
}

}  // namespace karvel::ui
