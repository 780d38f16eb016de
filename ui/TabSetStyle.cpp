// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/TabSetStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace karvel::ui {

// The metrics here set the room around a tab's text, sizeFromContents passes on the resulting size
// unchanged, and drawControl paints the tab's flat background. Whatever is not about these tab
// details goes to the base style, including the tab's label.
int TTabSetStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    case PM_TabBarTabHSpace:
      // With a padding of 3 this is 7.
      return 2 * kPaddingAcross + 1;  // and the line on the right
    case PM_TabBarTabVSpace:
      return 2 * kPaddingDown;
    case PM_TabBarTabOverlap:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarBaseOverlap:
      // Without overlap or shift the shown tab keeps its place in the row.
      return 0;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QSize TTabSetStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& size, const QWidget* widget) const {
  // The tab bar gives the text's size with the room above: nothing more.
  if (type == CT_TabBarTab) return size;
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void TTabSetStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element == CE_TabBarTabShape) {
    const bool shown = option->state & State_Selected;
    const QRect r = option->rect;
    painter->fillRect(r, option->palette.brush(shown ? QPalette::Window : QPalette::Mid));
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), option->palette.dark());
    return;
  }
  // The text in the room the tab was measured with (sizeFromContents): drawn
  // here, not by the base style, which may pad the text by metrics of its
  // own (a platform theme's style wraps another one, whose drawing asks the
  // wrapper, not this style, for the padding) and clip it.
  if (element == CE_TabBarTabLabel) {
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
      const QRect room =
          tab->rect.adjusted(kPaddingAcross, kPaddingDown, -kPaddingAcross - 1, -kPaddingDown);
      int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
      if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget)) flags |= Qt::TextHideMnemonic;
      proxy()->drawItemText(painter, room, flags, tab->palette, tab->state & State_Enabled,
                            tab->text, QPalette::WindowText);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace karvel::ui
