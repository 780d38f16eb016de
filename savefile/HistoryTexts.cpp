// SPDX-License-Identifier: GPL-3.0-or-later
// The background texts of the history page: ten for each stage of life.
// The savefile stores only the number of the chosen text per stage. Each
// text is marked for the translators and translated where it is shown.
#include "savefile/HistoryTexts.h"

#include <array>

// Marks a text for the translators' template (lupdate reads it like
// QT_TRANSLATE_NOOP); the core itself stays free of Qt.
#define KARVEL16_MESSAGE(context, text) text

namespace karvel {
namespace {

using StageTexts = std::array<std::string_view, HistoryTextsPerStage>;

// Stage 0: early childhood.
constexpr StageTexts EarlyChildhoodTexts = {
    // 0
    KARVEL16_MESSAGE("Sheet",
                     "Your parents were poor people. Hunger and cold were your first teachers; "
                     "they taught you to "
                     "live on little."),
    // 1
    KARVEL16_MESSAGE(
        "Sheet",
        "Your parents belong to the lower class. They toiled from dawn to dusk in fields and "
        "mills, "
        "and you learned that nothing comes for free and that honest work is all you can trust."),
    // 2
    KARVEL16_MESSAGE("Sheet",
                     "Your parents belong to the middle class. Your home was modest but warm, and "
                     "you were raised "
                     "to value books, thrift, truth and good manners."),
    // 3
    KARVEL16_MESSAGE("Sheet",
                     "Your parents belong to the nobility. You were born into silk and servants "
                     "and never worried "
                     "about bread."),
    // 4
    KARVEL16_MESSAGE("Sheet",
                     "Your parents are travelling adventurers. Both of them left you with kin "
                     "while they roamed."),
    // 5
    KARVEL16_MESSAGE("Sheet",
                     "Your parents are travelling adventurers. They took you with them on the "
                     "road, and a wagon was "
                     "your nursery."),
    // 6
    KARVEL16_MESSAGE("Sheet",
                     "Your father is a guildmaster. You grew up amid ledgers and scribes and "
                     "could add before you "
                     "could read."),
    // 7
    KARVEL16_MESSAGE("Sheet",
                     "Your mother is a mighty enchantress. Strange lights and whispered words "
                     "filled your nursery, "
                     "and the low hum of magic was your first lullaby."),
    // 8
    KARVEL16_MESSAGE(
        "Sheet",
        "Your father was an accomplished hunter and warrior. His stories of the forest filled your "
        "early years."),
    // 9
    KARVEL16_MESSAGE("Sheet",
                     "Your mother was a wise shaman and healer. Her herbs and chants surrounded "
                     "you, and you grew "
                     "up among the spirits."),
};

// Stage 1: childhood.
constexpr StageTexts ChildhoodTexts = {
    // 0
    KARVEL16_MESSAGE(
        "Sheet",
        "As a young child you were often alone. With no one to play with, you roamed the woods and "
        "fields and learned to rely on yourself."),
    // 1
    KARVEL16_MESSAGE(
        "Sheet",
        "As a child your parents cared a lot for you. You felt safe and loved, and grew up with a "
        "calm, trusting heart."),
    // 2
    KARVEL16_MESSAGE("Sheet",
                     "During your childhood one of your uncles taught you the rudiments of "
                     "swordplay. Every morning "
                     "he drilled you in the yard with a wooden blade until your arms ached. You "
                     "cursed him then, "
                     "but you learned footwork, balance, and the will to keep fighting."),
    // 3
    KARVEL16_MESSAGE("Sheet",
                     "In your childhood you were tortured by your cruel parents. The pain made "
                     "you hard, wary and "
                     "deeply bitter."),
    // 4
    KARVEL16_MESSAGE("Sheet",
                     "As a child you lived through happy days. Games, songs and long summer "
                     "nights were your world, "
                     "and you grew into a cheerful soul."),
    // 5
    KARVEL16_MESSAGE("Sheet",
                     "As a child you had to survive pretty much on your own in the streets. You "
                     "learned to beg, to "
                     "steal and to run away, and you trust no one who smiles too fast."),
    // 6
    KARVEL16_MESSAGE("Sheet",
                     "In your childhood you were a credit to your family. Dutiful and quick to "
                     "learn, you made them "
                     "proud."),
    // 7
    KARVEL16_MESSAGE("Sheet",
                     "In your childhood you were fascinated by your grandfather's books. You "
                     "spent hours puzzling "
                     "over their runes, and your mind grew sharp and curious."),
    // 8
    KARVEL16_MESSAGE("Sheet",
                     "As a child you were not accepted by the other kids, who scorned you. You "
                     "grew quiet, stubborn "
                     "and proud."),
    // 9
    KARVEL16_MESSAGE(
        "Sheet",
        "As a child you were very active and restless, always climbing, racing and wrestling. Your "
        "body grew hard."),
};

// Stage 2: youth.
constexpr StageTexts YouthTexts = {
    // 0
    KARVEL16_MESSAGE(
        "Sheet",
        "As a youth you spent a lot of time in the temple, listening to the priests. Their sermons "
        "gave you a firm faith and a sense of right and wrong that has never left you."),
    // 1
    KARVEL16_MESSAGE(
        "Sheet",
        "In your youth you worked a lot to help your family, hauling sacks and mending fences. The "
        "hard work made you tough and built your endurance."),
    // 2
    KARVEL16_MESSAGE(
        "Sheet",
        "In your youth you became seriously ill and lay abed for many months. You nearly died, but "
        "the "
        "fever broke at last. Your body remained frail, yet the long hours of stillness taught you "
        "patience."),
    // 3
    KARVEL16_MESSAGE(
        "Sheet",
        "During your youth you had a lot of friends and spent your days with them in taverns and "
        "markets. You learned to talk, charm and bargain."),
    // 4
    KARVEL16_MESSAGE("Sheet",
                     "In your youth you enjoyed competition against others in races and bouts. "
                     "You still hate to "
                     "lose."),
    // 5
    KARVEL16_MESSAGE(
        "Sheet",
        "During your youth you were very lazy. You slept late, shirked work and idled about while "
        "others toiled. You learned very little, but you sleep well."),
    // 6
    KARVEL16_MESSAGE("Sheet",
                     "As a kid you often watched the adult hunters set out. You learned to read "
                     "tracks and to move "
                     "silently in the forest."),
    // 7
    KARVEL16_MESSAGE("Sheet",
                     "During your youth you embarked on many small adventures in the nearby "
                     "hills, exploring caves "
                     "and ruins. You learned to keep your head when danger is near."),
    // 8
    KARVEL16_MESSAGE("Sheet",
                     "During your youth you traveled to nearby tribes with your elders, trading "
                     "goods and tales. "
                     "You learned their tongues and their customs."),
    // 9
    KARVEL16_MESSAGE(
        "Sheet",
        "In your youth you strived very hard to master a craft. Day by day you practised at the "
        "workbench, and your hands grew deft and quick."),
};

// Stage 3: young adulthood.
constexpr StageTexts YoungAdulthoodTexts = {
    // 0
    KARVEL16_MESSAGE("Sheet",
                     "As a young adult you spent a lot of time in the city library, poring over "
                     "tomes of history, "
                     "lore and arcane theory. The scholars there endured your questions, and you "
                     "left with a sharp "
                     "mind and a thirst for knowledge."),
    // 1
    KARVEL16_MESSAGE(
        "Sheet",
        "Your path was always clearly lying before you. You knew early on what you wanted to "
        "become "
        "and pursued that goal with single-minded resolve. Doubt rarely troubled you, and your "
        "confidence carried you through many trials."),
    // 2
    KARVEL16_MESSAGE(
        "Sheet",
        "As a young adult you left your home to seek your fortune in distant realms. You crossed "
        "mountains and deserts, slept under foreign stars and earned your bread with any work you "
        "could find. The road taught you to adapt and to face the unknown without fear."),
    // 3
    KARVEL16_MESSAGE(
        "Sheet",
        "Your young adulthood was characterized by hard and dangerous work as a mercenary. You "
        "fought "
        "in border wars for whoever paid best, saw many comrades fall and learned to survive in "
        "battle. The years left you with scars, a steady sword arm and no illusions."),
    // 4
    KARVEL16_MESSAGE("Sheet",
                     "Your life as a young adult was characterized by idleness and excess. You "
                     "drank, gambled and "
                     "squandered your coin, and learned little of value."),
    // 5
    KARVEL16_MESSAGE(
        "Sheet",
        "As a young adult you were a credit to your family. You served your village with honour, "
        "helped those in need and earned the respect of your elders. Your sense of duty has never "
        "wavered."),
    // 6
    KARVEL16_MESSAGE(
        "Sheet",
        "As a young adult you had to work as a servant in a rich lord's house. You learned to be "
        "patient and discreet, to listen more than you talk and to notice what others miss."),
    // 7
    KARVEL16_MESSAGE("Sheet",
                     "As a young adult you tried many occupations but stayed with none of them. "
                     "You picked up a bit "
                     "of everything but truly mastered nothing."),
    // 8
    KARVEL16_MESSAGE("Sheet",
                     "As a young adult you more and more turned to the study of the stars and the "
                     "old powers. What "
                     "you uncovered robbed you of sleep but sharpened your mind."),
    // 9
    KARVEL16_MESSAGE("Sheet",
                     "As a young adult your family was killed in a raid. Grief and fury drove you "
                     "from your home in "
                     "search of revenge."),
};

// The position in this table is the stage number, so the order has to stay early childhood,
// childhood, youth, young adulthood: swapping two entries would show a character's stored numbers
// with the texts of the wrong stage. The entries are pointers, so no array of texts is copied; the
// arrays have static storage, which lets their addresses be constants here. If HistoryStageCount
// grows, an array must be added with it: too few entries would compile and leave a null pointer at
// the end, which HistoryTexts would then dereference.
constexpr std::array<const StageTexts*, HistoryStageCount> Stages = {
    &EarlyChildhoodTexts, &ChildhoodTexts, &YouthTexts, &YoungAdulthoodTexts};

}  // namespace

// Hands out a view of one stage's array, with no copy and no allocation. The arrays live as long
// as the program, so a caller may keep the view and has nothing to free. A text's place in its
// array is the number the savefile stores, so a text may be reworded in place, but inserting or
// reordering texts changes what existing saves mean. The strings come back in English, because
// KARVEL16_MESSAGE drops its context argument and leaves just the literal; pieces of a literal
// that stand next to each other are joined by the compiler, spaces included.
std::span<const std::string_view> HistoryTexts(int stage) {
  // The range is checked while the stage is still signed. Cast first, a stage of -1 would become a
  // huge index far outside the table. With four stages, 0 to 3 pass, while -1 and 4 give a span of
  // size 0. A caller that may hold such a stage has to look at the size before it takes an
  // element, since indexing an empty span is undefined.
  if (stage < 0 || stage >= HistoryStageCount) return {};
  // The array turns into a span of its full length, HistoryTextsPerStage. For stage 2 the table
  // gives YouthTexts, and element 4 of the result is the text about competition in races and
  // bouts. The text number itself is not seen here, so a number read from a savefile must be
  // compared with the span's size before it is used as an index.
  return *Stages[static_cast<std::size_t>(stage)];
}

}  // namespace karvel
