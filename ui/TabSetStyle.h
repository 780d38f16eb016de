// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the notebook's tab set: flat tabs side by side, the one shown
// in the window's colour and the others in a darker one, each with a line
// on its right, as narrow as their texts allow. Tabs are measured and their
// texts drawn by this style alone, in the tab set's font, so that a text
// always has the room it was measured with; the tab set measures again when
// its font or style changes.
#pragma once

#include <QProxyStyle>

namespace karvel::ui {

class TTabSetStyle final : public QProxyStyle {
 public:
  // Room around a tab's text, in pixels: across and down, on each side.
  static constexpr int kPaddingAcross = 3;
  static constexpr int kPaddingDown = 1;

  using QProxyStyle::QProxyStyle;

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace karvel::ui
