// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the widget tests drive it: started on a savefile held in
// memory, its message boxes recorded, and the few things a user does in it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/SaveBuilder.h"
#include "savefile/Bytes.h"
#include "testing/MemoryFileAccess.h"
#include "testing/RecordingDialogs.h"
#include "ui/FormMain.h"
#include "ui/SpinEdit.h"
#include "ui/StatusLine.h"

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace karvel::ui {

// The savefile every test window opens.
inline const std::string kPath = "/saves/hero.svg";

// A main window over files in memory. `DialogsT` takes the message boxes;
// the About box is never shown.
template <typename DialogsT>
struct BasicTestWindow {
  MemoryFileAccess files;
  DialogsT dialogs;
  SaveFile file{files, dialogs};
  std::unique_ptr<TFormMain> form;

  // Started with kPath as its argument, the file holding `bytes`.
  explicit BasicTestWindow(const std::vector<uint8_t>& bytes)
      : BasicTestWindow(&bytes, {QString::fromStdString(kPath)}) {}
  // Started with `arguments`; kPath exists only when `bytes` is given.
  BasicTestWindow(const std::vector<uint8_t>* bytes, const QStringList& arguments) {
    if (bytes) files.files[kPath] = *bytes;
    form = std::make_unique<TFormMain>(file, dialogs, arguments);
    form->ShowAbout = [] {};
    // Every control of the sheet at hand, as if each page had been shown.
    form->BuildAllPages();
  }
  BasicTestWindow(const BasicTestWindow&) = delete;
  BasicTestWindow& operator=(const BasicTestWindow&) = delete;

  // The control of that object name; a failure when there is none.
  template <typename T = QWidget>
  T* Get(std::string_view name) const {
    T* w =
        form->findChild<T*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TSpinEdit* Edit(std::string_view name) const { return Get<TSpinEdit>(name); }
  QComboBox* List(std::string_view name) const { return Get<QComboBox>(name); }
  QCheckBox* Box(std::string_view name) const { return Get<QCheckBox>(name); }

  // Turns to a page as a click on its tab does.
  void ShowPage(int index) {
    form->findChild<QTabBar*>(QStringLiteral("TabSet"))->setCurrentIndex(index);
  }
  // Shows the window with the keyboard focus in it, for the focus paths.
  bool Activate() {
    form->show();
    QApplication::setActiveWindow(form.get());
    return QTest::qWaitForWindowActive(form.get());
  }

  // The status line, section by section, and its message section.
  QStringList Sections() const {
    QStringList s;
    for (int i = 0;
         i < form->findChild<TStatusLine*>(QStringLiteral("HeaderFooter"))->SectionCount(); ++i)
      s << form->findChild<TStatusLine*>(QStringLiteral("HeaderFooter"))->SectionText(i);
    return s;
  }
  QString Message() const {
    return form->findChild<TStatusLine*>(QStringLiteral("HeaderFooter"))->SectionText(2);
  }

  // The savefile as the file system holds it: whole, a run of bytes, the
  // number at an offset, and element k of a block.
  std::vector<uint8_t>& FileBytes() { return files.files.at(kPath); }
  const std::vector<uint8_t>& FileBytes() const { return files.files.at(kPath); }
  std::vector<uint8_t> FileBytes(size_t offset, size_t n) const {
    const auto begin = FileBytes().begin() + static_cast<std::ptrdiff_t>(offset);
    return std::vector<uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(n));
  }
  int32_t FileInt32(size_t offset) const { return GetInt32(FileBytes().data() + offset); }
  int32_t Saved(BlockId block, int k) const {
    return FileInt32(static_cast<size_t>(fixtures::SaveBuilder::ElementOffset(block, k)));
  }
  // An edit that a save has to write: the first attribute, which its page
  // stores straight into the block.
  void EditAnAttribute() {
    Block& attributes = file.BlockOf(BlockId::Attributes);
    attributes.SetElement(0, attributes.Element(0) ^ 1);
  }
};
using TestWindow = BasicTestWindow<RecordingDialogs>;

// Replaces the field's text as typing would.
inline void Type(TSpinEdit* edit, const QString& text) {
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Backspace);
  else
    QTest::keyClicks(edit, text);
}

// The user types `text` into the field and leaves it: the field's exit step
// stores it (the window must be active and the field's page shown).
inline void Enter(TSpinEdit* edit, const QString& text) {
  Type(edit, text);
  edit->clearFocus();
}

// The user picks an item of a selector.
inline void Pick(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Gives `first` the focus as Tab would, then presses Tab until `count`
// controls have had it: their object names in that order.
inline QStringList TabOrder(QWidget* first, size_t count) {
  first->setFocus(Qt::TabFocusReason);
  QStringList visited{QApplication::focusWidget()->objectName()};
  for (size_t i = 1; i < count; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  return visited;
}

// The label beside a control that names it (its buddy), or null.
inline QLabel* LabelOf(const QWidget* control) {
  for (QLabel* l :
       control->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
    if (l->buddy() == control) return l;
  return nullptr;
}

}  // namespace karvel::ui
