// SPDX-License-Identifier: GPL-3.0-or-later
// Selectors (the lists that choose what a neighbouring field edits) look like
// buttons; the lists that hold a value look like the window's entry fields.
#include <gtest/gtest.h>

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <cstdlib>

#include "WindowHarness.h"
#include "fixtures/SaveBuilder.h"
#include "ui/FormMain.h"

namespace karvel::ui {
namespace {

int Distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

TEST(PagesLayout, SelectorsHaveTheButtonFaceAndValueListsTheWindowColour) {
  struct Case {
    int page;
    const char* list;
    bool selector;
  };
  const Case cases[] = {
      {PageAttributesStats, "ComboBoxAttributeName", true},
      {PageAttributesStats, "ComboBoxMaxAttributeName", true},
      {PageHistory, "ComboBoxHistoryOption", true},
      {PageSkillsSpells, "ComboBoxSkillsNames", true},
      {PageSkillsSpells, "ComboBoxSpellsSpellbookType", true},
      {PageSkillsSpells, "ComboBoxWeaponSkillsNames", true},
      {PageBackground, "ComboBoxRace", false},
      {PageBackground, "ComboBoxBirthdayMonth", false},
      {PageEquipment, "ComboBoxObjectName", false},
      {PageEquipment, "ComboBoxBlessingState", false},
  };
  TestWindow w(fixtures::SaveBuilder().Pattern().Data());
  w.form->show();
  const QPalette palette = w.form->palette();
  const QColor window = palette.color(QPalette::Base);
  const QColor buttonFace = palette.color(QPalette::Button);
  ASSERT_GT(Distance(window, buttonFace), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    w.ShowPage(c.page);
    QComboBox* list = w.List(c.list);
    ASSERT_NE(list, nullptr);
    list->show();               // also where the fixture holds no table
    list->setCurrentIndex(-1);  // no text over the field
    const QColor field = list->grab().toImage().pixelColor(list->width() / 3, list->height() / 2);
    if (c.selector)
      EXPECT_LT(Distance(field, buttonFace), Distance(field, window)) << field.name().toStdString();
    else
      EXPECT_LT(Distance(field, window), Distance(field, buttonFace)) << field.name().toStdString();
  }
}

}  // namespace
}  // namespace karvel::ui
