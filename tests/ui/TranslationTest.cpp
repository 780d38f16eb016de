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
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTranslator>
#include <set>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/FieldAccess.h"
#include "savefile/HistoryTexts.h"
#include "savefile/Messages.h"
#include "ui/FormAbout.h"
#include "ui/FormCredits.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/Translate.h"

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

// A text put together from a translated pattern shows as one bracketed
// pattern with its pieces inside, never as translated fragments side by side.
void ExpectWhole(const QString& text, const char* pattern) {
  EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)))
                  .match(text)
                  .hasMatch())
      << text.toStdString() << " is no " << pattern;
}

TEST(Translation, TheHistoryTextsAreShownTranslated) {
  Marked marked;
  fixtures::SaveBuilder b = fixtures::CompleteSave();
  b.Element(BlockId::History, 3, 9);
  TestWindow w(b.Data());
  Pick(w.List("ComboBoxHistoryOption"), 3);
  EXPECT_EQ(w.Get<QPlainTextEdit>("MemoHistoryOption")->toPlainText(),
            u'[' + Latin1(HistoryTexts(3)[9]) + u']');
}

TEST(Translation, TheNamesOfEditsAndChangesAreWholePatterns) {
  Marked marked;
  TestWindow w(fixtures::CompleteSave().Data());
  QComboBox* race = w.List("ComboBoxRace");
  Pick(race, (race->currentIndex() + 1) % race->count());
  w.Box("CheckBoxAcidResistant")->click();
  ExpectWhole(w.form->MenuItemUndo->text(), R"(\[Undo \[\[.+\] \[off\] to \[on\]\]\])");
  const QStringList pending = w.form->PendingText().split(u'\n');
  ASSERT_EQ(pending.size(), 6) << pending.join(u'\n').toStdString();
  ExpectWhole(pending[0], R"(\[2 changes are waiting to be saved:)");
  ExpectWhole(pending[1], R"(\[\[.+\]:\])");
  ExpectWhole(pending[2], R"(\[  \[.+\]: .+ -> .+\])");
  ExpectWhole(pending[5], R"(\[  \[.+\]: \[(on|off)\] -> \[(on|off)\]\]\])");
  // Fields named by the window rather than by a label.
  std::set<RefKind> seen;
  for (const FieldRef& ref : AllFieldRefs(1)) {
    if (ref.kind == RefKind::Item && seen.insert(ref.kind).second)
      ExpectWhole(w.form->FieldName(ref), R"(\[Item 1: [a-z ]+\])");
    if (ref.kind == RefKind::SpellKnowledge && seen.insert(ref.kind).second)
      ExpectWhole(w.form->FieldName(ref), R"(\[.+ \(knowledge\)\])");
    if (ref.kind == RefKind::SpellEffectivity && seen.insert(ref.kind).second)
      ExpectWhole(w.form->FieldName(ref), R"(\[.+ \(effectivity\)\])");
  }
  EXPECT_EQ(seen.size(), 3u);
  ExpectWhole(w.Sections()[1], R"(\[Editing character: .*\])");
}

TEST(Translation, TheCoresSentencesAreWholePatternsWithTheirPiecesTranslated) {
  Marked marked;
  TranslateCoreMessages();
  const std::string failed =
      messages::SaveFailed("hero.svg",
                           {{"StatsBlock", 40, "No space left on device"},
                            {"the file's size", -1, "Input/output error"},
                            {"SkillsTable", 80},
                            {"SpellsTable", 120, messages::ReadBackFailed("Input/output error")}},
                           {"WeaponSkillsTable", "HistoryBlock"});
  for (const char* whole : {"[[the stats block] was not written: No space left on device.]\r\n",
                            "[Writing [the file's size] failed: Input/output error.]\r\n",
                            "[[the skills table] was not written.]\r\n",
                            "[[the spells table] was not written: [reading it back failed: "
                            "Input/output error].]\r\n",
                            "[Written: [the weapon skills table], [the history block].]\r\n"})
    EXPECT_NE(failed.find(whole), std::string::npos) << whole << " is not in " << failed;
  EXPECT_EQ(messages::SpellsNotFound().rfind("[I couldn't locate the [Spells] table", 0), 0u)
      << messages::SpellsNotFound();
  EXPECT_EQ(messages::PiecePastEnd("EquipmentTable"),
            "[[the equipment table] lies past the end of the file]");
}

}  // namespace
}  // namespace karvel::ui
