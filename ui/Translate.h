// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts go through Qt's translation: Sheet::tr("...") where a
// text is used, QT_TRANSLATE_NOOP("Sheet", "...") where it is only listed and
// translated later by Sheet::tr. English is the source language.
#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <initializer_list>
#include <string>
#include <string_view>

#include "savefile/Messages.h"

// Outside any namespace, so that the context translators see is "Sheet".
class Sheet {
  Q_DECLARE_TR_FUNCTIONS(Sheet)
};

namespace karvel::ui {

// The folders where the window's translations (karvel16_<language>.qm) are
// looked for, first to last: "karvel16/translations" in each of the data
// folders (QStandardPaths: ~/.local/share, then $XDG_DATA_DIRS), then
// share/karvel16/translations beside the program's bin/ (an install into a
// prefix the desktop does not know, and the build tree).
QStringList TranslationFolders();

// The translators InstallTranslations installed; null where there was none.
struct Translations {
  QTranslator* qt = nullptr;      // Qt's own texts (qtbase_<language>.qm)
  QTranslator* window = nullptr;  // the window's (karvel16_<language>.qm)
};

// Before the window is made: installs the translations of `locale`'s
// languages (the desktop's, $LANGUAGE first), each from the first language
// that has one, stopping at English, the language of the source: the
// window's own, from the first of TranslationFolders() that holds it, and
// Qt's own texts (the buttons of its boxes and dialogs) from Qt's
// translations folder. The translators belong to the application.
Translations InstallTranslations(const QLocale& locale = QLocale());

// From now on the core's messages come in the language of the window: each
// is looked up by its identifier in the translations ("Messages").
void TranslateCoreMessages();

// A translated pattern with its %1, %2, ... filled in by texts kept as the
// bytes they are (file names above all), for the core's std::string texts.
inline std::string Fill(const QString& pattern, std::initializer_list<std::string_view> args) {
  return messages::Fill(pattern.toStdString(), args);
}

}  // namespace karvel::ui
