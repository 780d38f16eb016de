// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the window goes through Qt's translation: with a translator
// that marks what it translates, every text the window shows is marked.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTranslator>
#include <set>

#include "WindowHarness.h"
#include "fixtures/TableBuilder.h"
#include "savefile/FieldAccess.h"
#include "savefile/HistoryTexts.h"
#include "savefile/Messages.h"
#include "ui/FieldControls.h"
#include "ui/FormAbout.h"
#include "ui/FormCredits.h"
#include "ui/FormMain.h"
#include "ui/SheetKit.h"
#include "ui/StatusLine.h"
#include "ui/TextFit.h"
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
    auto* label = qobject_cast<QLabel*>(w);
    if (label && !ShowsData(label)) {
      EXPECT_TRUE(IsMarked(label->text())) << label->text().toStdString();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      EXPECT_TRUE(IsMarked(button->text())) << button->text().toStdString();
    }
    // A number field's tip is its range, its name may be the choice of a
    // list beside it; the logo is read as the program's name.
    if (!qobject_cast<TSpinEdit*>(w) && !(label && ShowsData(label))) {
      EXPECT_TRUE(IsMarked(w->toolTip())) << w->toolTip().toStdString();
      EXPECT_TRUE(IsMarked(w->accessibleName())) << w->accessibleName().toStdString();
    }
  }
}

TEST(Translation, EveryTextOfTheWindowGoesThroughTranslation) {
  Marked marked;
  TestWindow w(fixtures::CompleteSave().Data());
  ExpectMarked(w.form.get());
  for (int i = 0; i < w.Get<QTabBar>("TabSet")->count(); ++i)
    EXPECT_TRUE(IsMarked(w.Get<QTabBar>("TabSet")->tabText(i))) << i;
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
  ExpectWhole(w.Get<QAction>("MenuItemUndo")->text(), R"(\[Undo \[\[.+\] \[off\] to \[on\]\]\])");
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

TEST(Translation, TheRangeOfANumericFieldIsOnePattern) {
  Marked marked;
  EXPECT_EQ(EntryText("SpinEditLevel"), "[Min: 1 ; Max: 50]");
  EXPECT_EQ(EntryText("SpinEditBlind"), "[[Min: 0 ; Max: 2147483647] ; -1 = permanent]");
}

// The translations a German desktop gets, installed as the program does.
struct German {
  Translations installed = InstallTranslations(QLocale(QLocale::German, QLocale::Germany));
  ~German() {
    for (QTranslator* translator : {installed.qt, installed.window}) {
      if (!translator) continue;
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
};

TEST(Translation, AGermanDesktopSeesTheWindowAndQtsOwnButtonsInGerman) {
  German german;
  ASSERT_NE(german.installed.window, nullptr)
      << "no karvel16_de.qm in " << TranslationFolders().join(u' ').toStdString();
  ASSERT_NE(german.installed.qt, nullptr) << "no qtbase_de.qm (Debian: qt6-translations-l10n)";
  TestWindow w(fixtures::CompleteSave().Data());
  const QList<QAction*> menus = w.form->menuBar()->actions();
  ASSERT_FALSE(menus.empty());
  EXPECT_EQ(menus.front()->text(), QStringLiteral("&Datei"));
  EXPECT_EQ(w.form->findChild<QTabBar*>(QStringLiteral("TabSet"))->tabText(0),
            QStringLiteral("&Attribute && Werte"));
  EXPECT_EQ(QString::fromStdString(EntryText("SpinEditLevel")),
            QStringLiteral("Min.: 1 ; Max.: 50"));
  // Qt's own: the buttons of its boxes and dialogs.
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
            QStringLiteral("Abbrechen"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
}

TEST(Translation, EnglishNeedsNoTranslation) {
  const Translations installed =
      InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(installed.window, nullptr);
  EXPECT_EQ(installed.qt, nullptr);
}

// What a translation may do to every text of the window: 40% longer, its
// letters accented; placeholders (%1, %n) and keyboard letters (&) kept.
class PseudoTranslator final : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char*, int) const override {
    const QLatin1StringView from(context);
    if (from != QLatin1StringView("Sheet") && from != QLatin1StringView("Messages")) return {};
    return Pseudo(QString::fromUtf8(source));
  }
  bool isEmpty() const override { return false; }

  static QString Pseudo(const QString& text) {
    static const QString plain = QStringLiteral("aeiouyAEIOUYcnsz");
    static const QString accented = QStringLiteral(u"áëîõüÿÅÉÎÕÜŸçñšž");
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
      QString out, letters;
      for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if ((c == u'%' || c == u'&') && i + 1 < line.size()) {
          out += c;
          out += line[++i];
          continue;
        }
        const qsizetype at = plain.indexOf(c);
        const QChar shown = at >= 0 ? accented[at] : c;
        out += shown;
        if (c.isLetter()) letters += shown;
      }
      // The padding goes before the end's colon and spaces.
      const qsizetype extra = (line.size() * 2 + 4) / 5;
      QString padding;
      for (qsizetype i = 0; i < extra && !letters.isEmpty(); ++i)
        padding += letters[i % letters.size()];
      qsizetype end = out.size();
      while (end > 0 && (out[end - 1] == u':' || out[end - 1] == u' ')) --end;
      line = out.left(end) + padding + out.mid(end);
    }
    return lines.join(u'\n');
  }
};

struct PseudoTranslated {
  PseudoTranslator translator;
  PseudoTranslated() { QCoreApplication::installTranslator(&translator); }
  ~PseudoTranslated() { QCoreApplication::removeTranslator(&translator); }
};

// The texts under `root` (shown with it) that their controls clip or that
// stick out of their parent or onto a neighbour.
QStringList Clipped(QWidget* root) {
  QStringList found;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    const int need = TextWidthNeeded(w);
    const QString name = w->objectName();
    // The logo's letters are drawn as pictures are, across their box.
    if (need == 0 || !w->isVisibleTo(root) || name == QStringLiteral("LabelKarvel") ||
        name == QStringLiteral("Label16"))
      continue;
    if (need > w->width())
      found << QStringLiteral("%1: needs %2 px, has %3").arg(name).arg(need).arg(w->width());
    QWidget* parent = w->parentWidget();
    if (!parent->rect().contains(w->geometry()))
      found << QStringLiteral("%1: sticks out of %2 (%3,%4 %5x%6 in %7x%8)")
                   .arg(name, parent->objectName())
                   .arg(w->x())
                   .arg(w->y())
                   .arg(w->width())
                   .arg(w->height())
                   .arg(parent->width())
                   .arg(parent->height());
    for (QObject* child : parent->children()) {
      auto* other = qobject_cast<QWidget*>(child);
      if (!other || other == w || !other->isVisibleTo(root) || TextWidthNeeded(other) == 0)
        continue;
      if (w->geometry().intersects(other->geometry()) && name < other->objectName())
        found << QStringLiteral("%1: lies on %2").arg(name, other->objectName());
    }
  }
  return found;
}

void ExpectNothingClipped(TestWindow& w) {
  TFormMain& form = *w.form;
  ASSERT_TRUE(w.Activate());
  for (int i = 0; i < PageCount; ++i) {
    form.findChild<QTabBar*>(QStringLiteral("TabSet"))->setCurrentIndex(i);
    QApplication::processEvents();
    QWidget* page = form.findChild<QStackedWidget*>(QStringLiteral("NoteBook"))->widget(i);
    EXPECT_TRUE(Clipped(page).isEmpty()) << i << ": " << Clipped(page).join(u'\n').toStdString();
  }
  // Each tab holds its text; the tab set scrolls when they are more than the window.
  for (int i = 0; i < form.findChild<QTabBar*>(QStringLiteral("TabSet"))->count(); ++i) {
    QString text = form.findChild<QTabBar*>(QStringLiteral("TabSet"))->tabText(i);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&');
    const int need =
        form.findChild<QTabBar*>(QStringLiteral("TabSet"))->fontMetrics().horizontalAdvance(text);
    EXPECT_GE(form.findChild<QTabBar*>(QStringLiteral("TabSet"))->tabRect(i).width(), need) << i;
  }
}

TEST(Translation, APseudoTranslationLeavesNoTextClipped) {
  {
    SCOPED_TRACE("English");
    TestWindow w(fixtures::CompleteSave().Data());
    ExpectNothingClipped(w);
    TFormAbout about;
    EXPECT_TRUE(Clipped(&about).isEmpty()) << Clipped(&about).join(u'\n').toStdString();
  }
  PseudoTranslated pseudo;
  SCOPED_TRACE("pseudo-translated");
  EXPECT_EQ(PseudoTranslator::Pseudo(QStringLiteral("&Level %1:")),
            QStringLiteral(u"&Lëvël %1ëvël:"));
  TestWindow w(fixtures::CompleteSave().Data());
  ExpectNothingClipped(w);
  TFormAbout about;
  EXPECT_TRUE(Clipped(&about).isEmpty()) << Clipped(&about).join(u'\n').toStdString();
  TFormCredits credits;
  EXPECT_TRUE(Clipped(&credits).isEmpty()) << Clipped(&credits).join(u'\n').toStdString();
}

}  // namespace
}  // namespace karvel::ui
