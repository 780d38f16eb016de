// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: a row of text sections, each a plain-text label with a
// width of its own.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;
class QHBoxLayout;

namespace karvel::ui {

class TStatusLine : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusLine(QWidget* parent = nullptr);

  // Appends a section; returns its index.
  int AddSection(const QString& text = {}, int width = -1);
  void DeleteSection(int index);
  int SectionCount() const { return static_cast<int>(sections_.size()); }
  QString SectionText(int index) const;
  int SectionWidth(int index) const;
  void SetSectionWidth(int index, int width);
  // Sets the text; with autoWidth the section becomes the text's width + 8.
  void SetSectionText(int index, const QString& text, bool autoWidth = true);

 private:
  QHBoxLayout* layout_;
  std::vector<QLabel*> sections_;
};

}  // namespace karvel::ui
