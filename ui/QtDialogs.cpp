// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringDecoder>

#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// Shows messages in modal boxes and waits for each to be closed. Warning, Error and Information go
// through Show with a single button and drop its result. Ask builds its own box, since it needs
// captions of its own and a way back from the clicked button to an Answer. Both routes pass the
// text through BoxText and set plain text, so that a path with "<" or "&" in it is not read as
// markup.
QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, QStringLiteral("Karvel-16"), BoxText(text), buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QString BoxText(const std::string& text) {
  // The texts carry file paths as the window handed them to the core, in
  // UTF-8; anything that is no UTF-8 is taken byte by byte.
  const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = utf8.decode(bytes);
  // decode() only prepares the work; it runs when the result becomes a QString, so the error can
  // be asked for only after that. One bad byte sends the whole text through Latin-1: a valid
  // two-byte letter elsewhere in it then shows as two characters, while ASCII stays as it is.
  if (utf8.hasError()) s = QString::fromLatin1(bytes);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  // A CR outside a pair is dropped, not made a break: "a\rb" gives "ab".
  s.remove(QLatin1Char('\r'));
  return s;
}

void QtDialogs::Warning(const std::string& text) {
  Show(parent_, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Error(const std::string& text, ErrorButton button) {
  const QMessageBox::StandardButton b = button == ErrorButton::Abort    ? QMessageBox::Abort
                                        : button == ErrorButton::Cancel ? QMessageBox::Cancel
                                                                        : QMessageBox::Ok;
  Show(parent_, QMessageBox::Critical, text, b, b);
}

Answer QtDialogs::Ask(const std::string& text, const std::vector<Answer>& buttons,
                      Answer defaultButton) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Karvel-16"), BoxText(text),
                  QMessageBox::NoButton, parent_);
  box.setTextFormat(Qt::PlainText);
  // Pairs each button with its answer. The role cannot tell them apart, as several answers share
  // AcceptRole; it only guides where the style places the button.
  std::vector<std::pair<QAbstractButton*, Answer>> made;
  for (const Answer a : buttons) {
    QAbstractButton* b = nullptr;
    switch (a) {
      case Answer::Yes:
        b = box.addButton(QMessageBox::Yes);
        break;
      case Answer::No:
        b = box.addButton(QMessageBox::No);
        break;
      case Answer::Cancel:
        b = box.addButton(QMessageBox::Cancel);
        // Without Cancel in the list Qt picks the escape button itself: of Yes and No it takes No.
        box.setEscapeButton(b);
        break;
      case Answer::Overwrite:
        b = box.addButton(Sheet::tr("&Overwrite"), QMessageBox::DestructiveRole);
        break;
      case Answer::Reload:
        b = box.addButton(Sheet::tr("&Reload"), QMessageBox::ResetRole);
        break;
      case Answer::SaveWithoutBackup:
        b = box.addButton(Sheet::tr("&Save without a backup"), QMessageBox::AcceptRole);
        break;
      case Answer::SaveAs:
        b = box.addButton(Sheet::tr("Save &As..."), QMessageBox::AcceptRole);
        break;
      case Answer::Discard:
        b = box.addButton(QMessageBox::Discard);
        break;
      case Answer::FinishSave:
        b = box.addButton(Sheet::tr("&Finish the save"), QMessageBox::AcceptRole);
        break;
      case Answer::PutBack:
        b = box.addButton(Sheet::tr("&Put back"), QMessageBox::ResetRole);
        break;
    }
    if (a == defaultButton) box.setDefaultButton(qobject_cast<QPushButton*>(b));
    made.emplace_back(b, a);
  }
  box.exec();
  // Escape and the close button give the escape button, Cancel.
  for (const auto& [button, answer] : made) {
    if (box.clickedButton() == button) return answer;
  }
  // Reached when no listed button was clicked, so a caller may get Cancel without having offered
  // it.
  return Answer::Cancel;
}

void QtDialogs::Information(const std::string& text) {
  Show(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace karvel::ui
