// Karvel-16: the editor's start.
#include <QApplication>

#include "savefile/FileAccess.h"
#include "savefile/SaveFile.h"
#include "ui/FormMain.h"
#include "ui/QtDialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Karvel-16"));

  karvel::PosixFileAccess files;
  karvel::ui::QtDialogs dialogs;
  karvel::SaveFile saveFile(files, dialogs);

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  karvel::ui::TFormMain form(saveFile, dialogs, arguments);
  dialogs.SetParent(&form);
  form.show();
  return app.exec();
}
