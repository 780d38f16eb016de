#include "ui/QtDialogs.h"

#include <QMessageBox>
#include <QStringDecoder>

namespace karvel::ui {
namespace {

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
  if (utf8.hasError()) s = QString::fromLatin1(bytes);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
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

bool QtDialogs::Confirm(const std::string& text) {
  return Show(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
              QMessageBox::Yes) == QMessageBox::Yes;
}

void QtDialogs::Information(const std::string& text) {
  Show(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace karvel::ui
