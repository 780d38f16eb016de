// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Translate.h"

#include "savefile/Messages.h"

namespace karvel::ui {

// Installs a translator that looks each message up by its English text and returns it as UTF-8.
void TranslateCoreMessages() {
  messages::SetMessageTranslator([](messages::MessageId, const char* english) {
    return QCoreApplication::translate("Messages", english).toStdString();
  });
}

}  // namespace karvel::ui
