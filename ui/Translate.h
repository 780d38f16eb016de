// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts go through Qt's translation: Sheet::tr("...") where a
// text is used, QT_TRANSLATE_NOOP("Sheet", "...") where it is only listed and
// translated later by Sheet::tr. English is the source language.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

#include "savefile/Messages.h"

// Outside any namespace, so that the context translators see is "Sheet".
class Sheet {
  Q_DECLARE_TR_FUNCTIONS(Sheet)
};

namespace karvel::ui {

// From now on the core's messages come in the language of the window: each
// is looked up by its identifier in the translations ("Messages").
void TranslateCoreMessages();

// A translated pattern with its %1, %2, ... filled in by texts kept as the
// bytes they are (file names above all), for the core's std::string texts.
inline std::string Fill(const QString& pattern, std::initializer_list<std::string_view> args) {
  return messages::Fill(pattern.toStdString(), args);
}

}  // namespace karvel::ui
