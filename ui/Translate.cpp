// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translate.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include "savefile/Messages.h"

namespace karvel::ui {

QStringList TranslationFolders() {
  const QString sub = QStringLiteral("karvel16/translations");
  QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, sub,
                                                  QStandardPaths::LocateDirectory);
  const QString beside =
      QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + sub);
  if (QDir(beside).exists() && !folders.contains(beside)) folders << beside;
  return folders;
}

namespace {

// Installs `name`_<language>.qm of the first of `languages` that has one in
// one of `folders`, stopping at English, the source language. The
// translator, or null.
QTranslator* InstallFirst(const QStringList& languages, const QString& name,
                          const QStringList& folders) {
  for (const QString& language : languages) {
    const QLocale wanted(language);
    if (wanted.language() == QLocale::English || wanted.language() == QLocale::C) break;
    for (const QString& folder : folders) {
      // Kept for the rest of the program, as the application keeps using it.
      auto* translator = new QTranslator(QCoreApplication::instance());
      if (translator->load(wanted, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator;
      }
      delete translator;
    }
  }
  return nullptr;
}

}  // namespace

Translations InstallTranslations(const QLocale& locale) {
  const QStringList languages = locale.uiLanguages();
  Translations installed;
  installed.qt = InstallFirst(languages, QStringLiteral("qtbase"),
                              {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
  installed.window = InstallFirst(languages, QStringLiteral("karvel16"), TranslationFolders());
  return installed;
}

// Installs a translator that looks each message up by its English text and returns it as UTF-8.
void TranslateCoreMessages() {
  messages::SetMessageTranslator([](messages::MessageId, const char* english) {
    return QCoreApplication::translate("Messages", english).toStdString();
  });
}

}  // namespace karvel::ui
