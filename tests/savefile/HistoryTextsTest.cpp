// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "savefile/HistoryTexts.h"

namespace karvel {
namespace {

// Checks the texts HistoryTexts returns for a stage against a table of expected openings and
// lengths. One test counts the texts of each stage, one asks for stages outside the range, and one
// looks up each table row by stage and position. The order of the texts therefore matters:
// swapping two of them fails even when their wording is unchanged.
struct TextCase {
  int stage;
  // Zero-based position within the stage's texts, 0 to 9 in the table.
  int number;
  std::string_view opening;
  // Counts the whole text in chars, opening included: the first row's opening takes 30 of its 107.
  std::size_t length;
};

// Opening words and full length of every text, stage by stage.
constexpr TextCase Cases[] = {
    {0, 0, "Your parents were poor people.", 107},
    {0, 1, "Your parents belong to the lower class.", 177},
    {0, 2, "Your parents belong to the middle class.", 139},
    {0, 3, "Your parents belong to the nobility.", 104},
    {0, 4, "Your parents are travelling adventurers. Both", 90},
    {0, 5, "Your parents are travelling adventurers. They", 107},
    {0, 6, "Your father is a guildmaster.", 103},
    {0, 7, "Your mother is a mighty enchantress.", 141},
    {0, 8, "Your father was an accomplished hunter and warrior.", 102},
    {0, 9, "Your mother was a wise shaman and healer.", 113},
    {1, 0, "As a young child you were often alone.", 129},
    {1, 1, "As a child your parents cared a lot for you.", 110},
    {1, 2, "During your childhood one of your uncles taught", 250},
    {1, 3, "In your childhood you were tortured by your cruel parents.", 106},
    {1, 4, "As a child you lived through happy days.", 128},
    {1, 5, "As a child you had to survive pretty", 157},
    {1, 6, "In your childhood you were a credit to your family.", 100},
    {1, 7, "In your childhood you were fascinated by your", 147},
    {1, 8, "As a child you were not accepted by", 104},
    {1, 9, "As a child you were very active and", 105},
    {2, 0, "As a youth you spent a lot of", 167},
    {2, 1, "In your youth you worked a lot to", 140},
    {2, 2, "In your youth you became seriously ill and", 193},
    {2, 3, "During your youth you had a lot of", 136},
    {2, 4, "In your youth you enjoyed competition against others", 96},
    {2, 5, "During your youth you were very lazy.", 148},
    {2, 6, "As a kid you often watched the adult", 116},
    {2, 7, "During your youth you embarked on many small", 154},
    {2, 8, "During your youth you traveled to nearby tribes", 135},
    {2, 9, "In your youth you strived very hard to", 133},
    {3, 0, "As a young adult you spent a lot", 217},
    {3, 1, "Your path was always clearly lying before you.", 220},
    {3, 2, "As a young adult you left your home", 255},
    {3, 3, "Your young adulthood was characterized by hard and", 255},
    {3, 4, "Your life as a young adult was characterized", 142},
    {3, 5, "As a young adult you were a credit to your family.", 185},
    {3, 6, "As a young adult you had to work", 170},
    {3, 7, "As a young adult you tried many occupations", 135},
    {3, 8, "As a young adult you more and more", 151},
    {3, 9, "As a young adult your family was killed in a raid.", 112},
};

TEST(HistoryTexts, EveryStageHoldsTenTexts) {
  for (int stage = 0; stage < HistoryStageCount; ++stage) {
    // The table's rows number the texts 0 to 9, so an eleventh text would be noticed here and not
    // by the table test.
    EXPECT_EQ(HistoryTexts(stage).size(), 10u) << "stage " << stage;
  }
}

TEST(HistoryTexts, OtherStagesAreEmpty) {
  // Just below the first stage, just past stage 3, and far outside: each must give an empty
  // result, not a read out of bounds.
  for (int stage : {-1, 4, 1000}) {
    EXPECT_TRUE(HistoryTexts(stage).empty()) << "stage " << stage;
  }
}

// Each text starts with its opening words, has its exact length and is one
// paragraph of printable ASCII, so it shows unchanged as Latin-1 text.
TEST(HistoryTexts, TextsMatchOpeningAndLength) {
  for (const TextCase& c : Cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " text " + std::to_string(c.number));
    const auto texts = HistoryTexts(c.stage);
    // Stops the test here, because the next line indexes without a check of its own. With ten
    // texts, 9 passes and 10 does not.
    ASSERT_LT(static_cast<std::size_t>(c.number), texts.size());
    const std::string_view text = texts[static_cast<std::size_t>(c.number)];
    EXPECT_TRUE(text.starts_with(c.opening)) << text;
    EXPECT_EQ(text.size(), c.length) << text;
    for (char ch : text) {
      // Space (0x20) to tilde (0x7e) pass. A line break (0x0a) fails, which keeps the text to one
      // paragraph, and bytes from 0x80 up fail whether char is signed or not.
      EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "character " << static_cast<int>(ch);
    }
  }
}

}  // namespace
}  // namespace karvel
