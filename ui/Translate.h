// The window's texts go through Qt's translation: Sheet::tr("...") where a
// text is used, QT_TRANSLATE_NOOP("Sheet", "...") where it is only listed and
// translated later by Sheet::tr. English is the source language.
#pragma once

#include <QCoreApplication>

// Outside any namespace, so that the context translators see is "Sheet".
class Sheet {
  Q_DECLARE_TR_FUNCTIONS(Sheet)
};

#include <QString>
#include <initializer_list>
#include <string>

namespace karvel::ui {

// A translated pattern with its %1, %2, ... filled in by texts kept as the
// bytes they are (file names above all), for the core's std::string texts.
inline std::string Fill(const QString& pattern, std::initializer_list<std::string> args) {
  const std::string text = pattern.toStdString();
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && n >= 1 && n <= args.size()) {
      out += *(args.begin() + (n - 1));
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace karvel::ui
