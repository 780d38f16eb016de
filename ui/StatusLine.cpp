// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusLine.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace karvel::ui {

// Keeps a row of labels in step with a vector: a section's index is its place in both the layout
// and the vector, so adding and deleting change the two together. The stretch added here stays
// behind the sections and takes the spare width, which packs them at the left. An index out of
// range changes nothing and reads as an empty text or 0.
TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(2);
  layout_->addStretch(1);
}

int TStatusLine::AddSection(const QString& text, int width) {
  auto* label = new QLabel(this);
  label->setTextFormat(Qt::PlainText);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setObjectName(QStringLiteral("HeaderSection%1").arg(sections_.size()));
  label->setMargin(1);
  // The old section count is the position just before the stretch.
  layout_->insertWidget(static_cast<int>(sections_.size()), label);
  sections_.push_back(label);
  const int index = static_cast<int>(sections_.size()) - 1;
  label->setText(text);
  if (width >= 0) {
    label->setFixedWidth(width);
  } else {
    SetSectionText(index, text);
  }
  return index;
}

void TStatusLine::DeleteSection(int index) {
  if (index < 0 || index >= SectionCount()) return;
  QLabel* label = sections_[static_cast<size_t>(index)];
  // Later sections move down by one: after deleting 1, the former 2 is 1.
  sections_.erase(sections_.begin() + index);
  layout_->removeWidget(label);
  delete label;
}

QString TStatusLine::SectionText(int index) const {
  if (index < 0 || index >= SectionCount()) return {};
  return sections_[static_cast<size_t>(index)]->text();
}

int TStatusLine::SectionWidth(int index) const {
  if (index < 0 || index >= SectionCount()) return 0;
  // A fixed width sets minimum and maximum alike, so this is the width asked for, even before the
  // layout has run.
  return sections_[static_cast<size_t>(index)]->maximumWidth();
}

void TStatusLine::SetSectionWidth(int index, int width) {
  if (index < 0 || index >= SectionCount()) return;
  sections_[static_cast<size_t>(index)]->setFixedWidth(width);
}

void TStatusLine::SetSectionText(int index, const QString& text, bool autoWidth) {
  if (index < 0 || index >= SectionCount()) return;
  QLabel* label = sections_[static_cast<size_t>(index)];
  label->setText(text);
  if (autoWidth) {
    // Frame and margin take room on both sides: with both at 1, a 50-pixel text gives 50 + 8 + 4 =
    // 62.
    const int frame = 2 * (label->frameWidth() + label->margin());
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(text) + 8 + frame);
  }
}

}  // namespace karvel::ui
