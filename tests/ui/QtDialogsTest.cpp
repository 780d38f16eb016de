// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the message boxes as the window shows them.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "savefile/Messages.h"
#include "ui/QtDialogs.h"

using karvel::ui::BoxText;

TEST(QtDialogs, BoxTextsShowPathsAsTheyWereChosenAndOneBreakPerLine) {
  struct Case {
    const char* what;
    std::string text;
    QString shown;
  };
  // The window hands paths to the core as UTF-8 (what the file system takes).
  const std::string home = QStringLiteral("/home/j\u00F6rg/\u00C5sa/h\u00E9ros.svg").toStdString();
  const Case cases[] = {
      {"save question", karvel::messages::SaveQuestion(home),
       QStringLiteral("Do you want to save the file /home/j\u00F6rg/\u00C5sa/h\u00E9ros.svg")},
      {"open failure", karvel::messages::CouldNotOpen(home),
       QStringLiteral("I couldn't open the file /home/j\u00F6rg/\u00C5sa/h\u00E9ros.svg")},
      {"page help", "Press [Page Up] to go\n\rPress [Page Down] to go",
       QStringLiteral("Press [Page Up] to go\nPress [Page Down] to go")},
      {"cr lf", "one\r\n\r\ntwo \r\nthree", QStringLiteral("one\n\ntwo \nthree")},
      // Bytes that are no UTF-8 are shown one character each.
      {"single bytes", "caf\xE9 \xFF", QStringLiteral("caf\u00E9 \u00FF")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoxText(c.text).toStdString(), c.shown.toStdString());
  }
}
