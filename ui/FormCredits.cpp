// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormCredits.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/Artwork.h"
#include "ui/Scaling.h"
#include "ui/TextFit.h"
#include "ui/Translate.h"

namespace karvel::ui {
namespace {

// Shows a fixed thank-you text in a scrolling read-only memo above an OK button. The constructor
// places both at design pixels, fills the memo from CreditsText and then scales the box; the first
// showing centres it on the screen.
constexpr int ClientWidth = 360;
constexpr int ClientHeight = 373;

}  // namespace

TFormCredits::TFormCredits(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCredits"));
  setWindowTitle(Sheet::tr("Thanksgiving..."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  // Set on the box before its children are made, so that they take the 8 point size from it.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setModal(true);

  MemoCredits = new QPlainTextEdit(this);
  MemoCredits->setObjectName(QStringLiteral("MemoCredits"));
  // The memo has a margin of (360 - 346) / 2 = 7 on each side and ends at 337, which leaves 5
  // pixels above the button at 342.
  MemoCredits->setGeometry((ClientWidth - 346) / 2, 7, 346, 330);
  MemoCredits->setReadOnly(true);
  MemoCredits->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoCredits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wrapping goes with the missing horizontal scroll bar: without it, the end of a line wider than
  // the memo would be out of the mouse's reach.
  MemoCredits->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette palette = MemoCredits->palette();
  // Base is the background of a text field; giving it the button colour makes the memo look like
  // part of the box rather than a place to type.
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  MemoCredits->setPalette(palette);
  MemoCredits->setPlainText(CreditsText());
  // With the focus in the memo, the arrow and page keys scroll the text at once.
  MemoCredits->setFocus();

  BitBtnOK = new QPushButton(OkGlyph(), Sheet::tr("OK"), this);
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnOK->setGeometry((ClientWidth - 73) / 2, 342, 73, 25);
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, &QDialog::accept);
  // Runs after both controls are placed, with the same design size they were placed for.
  ScaleBox(this, QSize(ClientWidth, ClientHeight));
  FitTexts(this);
}

// The flag limits centring to the first showing, so a box the user has moved stays put. QDialog
// picks its own position in the base call, so the move has to come after it.
void TFormCredits::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!centred_) {
    centred_ = true;
    if (const QScreen* where = screen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(where->availableGeometry().center());
      move(frame.topLeft());
    }
  }
}

// The whole text is one string for translation, looked up by its exact wording: changing a single
// letter or line break here means the translations have to be updated too.
QString TFormCredits::CreditsText() {
  return Sheet::tr(
      "Thank you for using Karvel-16!\n"
      "\n"
      "This little editor exists because players kept\n"
      "asking for it, and it got better every time one\n"
      "of you wrote in. Whether you rescued a hero from\n"
      "a cursed amulet or just wanted to see what your\n"
      "character is made of: thank you for trying it,\n"
      "for your patience with its rough edges, and for\n"
      "keeping your savefiles backed up.\n"
      "\n"
      "Special thanks to:\n"
      "\n"
      "All the players who sent in their savefiles,\n"
      "healthy and broken alike. Every one of them\n"
      "taught the editor something new about where the\n"
      "game keeps its secrets.\n"
      "\n"
      "Everyone who wrote a problem report, and most of\n"
      "all those who wrote a second one when the first\n"
      "fix did not work.\n"
      "\n"
      "The testers, who opened, edited, saved and\n"
      "reloaded characters long after it stopped being\n"
      "fun, on every release of the game from G13 to\n"
      "G16pr2.\n"
      "\n"
      "The patient byte-counters who worked out the\n"
      "savefile offsets, one hex dump at a time, and\n"
      "shared what they found with everybody.\n"
      "\n"
      "Those who drew and suggested pictures, and who\n"
      "told us, kindly, when ours looked like potatoes.\n"
      "\n"
      "The translators of cryptic error messages, the\n"
      "proof-readers of item names and everyone who\n"
      "spotted a typo in the skill lists.\n"
      "\n"
      "The folks on the game's forums and mailing lists,\n"
      "for answering the same questions with the same\n"
      "good humour, year after year.\n"
      "\n"
      "\n"
      "    \"An edited hero is still a hero,\n"
      "     as long as the dungeon does not find out.\"\n"
      "\n"
      "\n"
      "And, of course, a very big thank you to the author\n"
      "of Orvane, for a game deep enough that people\n"
      "want to look inside its savefiles at all.\n"
      "\n"
      "Good luck down there, and may your next\n"
      "character live long enough to need this editor.\n"
      "\n"
      "The Karvel-16 developers\n");
}

}  // namespace karvel::ui
