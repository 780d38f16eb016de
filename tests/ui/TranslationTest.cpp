// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window goes through Qt's translation: with a translator
// that marks what it translates, every text the window shows is marked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTranslator>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/Messages.h"
#include "ui/FormAbout.h"
#include "ui/FormCredits.h"
#include "ui/FormMain.h"

namespace karvel::ui {
namespace {

// Puts every text it is asked for in brackets, whatever the context.
class MarkingTranslator final : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
  }
  bool isEmpty() const override { return false; }
};

struct Marked {
  MarkingTranslator translator;
  Marked() { QCoreApplication::installTranslator(&translator); }
  ~Marked() { QCoreApplication::removeTranslator(&translator); }
};

bool IsMarked(const QString& text) {
  return text.isEmpty() || text.contains(u'[');
}

// Labels that show what the savefile or the build holds, not a text of the window.
bool ShowsData(const QLabel* label) {
  static const QRegularExpression number(QStringLiteral("^[-0-9/ ]*$"));
  const QString name = label->objectName();
  return !label->pixmap().isNull() || number.match(label->text()).hasMatch() ||
         name.startsWith(QStringLiteral("HeaderSection")) ||
         name.startsWith(QStringLiteral("LabelURL")) || name == QStringLiteral("LabelEMail") ||
         name == QStringLiteral("LabelKarvel") || name == QStringLiteral("Label16");
}

// The words a widget shows of its own: caption, tooltip, accessible name.
void ExpectMarked(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    SCOPED_TRACE(w->objectName().toStdString());
    // What the savefile holds (names, numbers, list items) is no text of the window.
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) continue;
    if (auto* label = qobject_cast<QLabel*>(w); label && !ShowsData(label)) {
      EXPECT_TRUE(IsMarked(label->text())) << label->text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_TRUE(IsMarked(button->text())) << button->text().toStdString();
    }
    // A number field's tip is its range, its name may be the choice of a
    // list beside it.
    if (!qobject_cast<TSpinEdit*>(w)) {
      EXPECT_TRUE(IsMarked(w->toolTip())) << w->toolTip().toStdString();
      EXPECT_TRUE(IsMarked(w->accessibleName())) << w->accessibleName().toStdString();
    }
  }
}

TEST(Translation, EveryTextOfTheWindowGoesThroughTranslation) {
  Marked marked;
  TestWindow w(fixtures::CompleteSave().Data());
  ExpectMarked(w.form.get());
  for (int i = 0; i < w.form->TabSet->count(); ++i)
    EXPECT_TRUE(IsMarked(w.form->TabSet->tabText(i))) << i;
  for (QAction* menu : w.form->menuBar()->actions()) {
    EXPECT_TRUE(IsMarked(menu->text())) << menu->text().toStdString();
    for (QAction* item : menu->menu()->actions())
      EXPECT_TRUE(IsMarked(item->text())) << item->text().toStdString();
  }
  w.form->FormKeyDown(Qt::Key_F1);
  ASSERT_FALSE(w.dialogs.boxes.empty());
  EXPECT_TRUE(IsMarked(QString::fromStdString(w.dialogs.boxes.back().text)));
}

TEST(Translation, TheCoresMessagesAreTranslatedByTheirIdentifiers) {
  Marked marked;
  // Started on a file that is not there: the core's message, in the window's
  // language, with the name filled in as it was given.
  TestWindow w(nullptr, {QStringLiteral("/saves/m\u00e4rz.svg")});
  ASSERT_FALSE(w.dialogs.boxes.empty());
  const std::string shown = w.dialogs.boxes.front().text;
  EXPECT_EQ(shown.front(), '[');
  EXPECT_NE(shown.find("m\xc3\xa4rz.svg"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("%1"), std::string::npos) << shown;
  // Every message has its English pattern, the one the translations are keyed by.
  for (const messages::MessagePattern& p : messages::Patterns())
    EXPECT_STREQ(messages::English(p.id), p.english);
}

TEST(Translation, TheBoxesTextsGoThroughTranslation) {
  Marked marked;
  TFormAbout about;
  ExpectMarked(&about);
  EXPECT_TRUE(IsMarked(about.windowTitle()));
  TFormCredits credits;
  ExpectMarked(&credits);
  EXPECT_TRUE(IsMarked(credits.windowTitle()));
}

}  // namespace
}  // namespace karvel::ui
