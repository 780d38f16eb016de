// SPDX-License-Identifier: GPL-3.0-or-later
#include "savefile/SheetLabels.h"

#include <array>
#include <span>

// Marks a text for the translators' template (lupdate reads it like
// QT_TRANSLATE_NOOP); the core itself stays free of Qt.
#define KARVEL16_MESSAGE(context, text) text

namespace karvel {
namespace {

// In bit order.
constexpr std::array<std::string_view, IntrinsicBits> kIntrinsics = {
    KARVEL16_MESSAGE("Sheet", "Fire resistant"),
    KARVEL16_MESSAGE("Sheet", "Poison resistant"),
    KARVEL16_MESSAGE("Sheet", "Cold resistant"),
    KARVEL16_MESSAGE("Sheet", "Acid resistant"),
    KARVEL16_MESSAGE("Sheet", "Lucky"),
    KARVEL16_MESSAGE("Sheet", "Fate smiles upon you"),
    KARVEL16_MESSAGE("Sheet", "Cursed"),
    KARVEL16_MESSAGE("Sheet", "Sleep resistant"),
    KARVEL16_MESSAGE("Sheet", "Petrification resistant"),
    KARVEL16_MESSAGE("Sheet", "Doomed"),
    KARVEL16_MESSAGE("Sheet", "Able to teleport"),
    KARVEL16_MESSAGE("Sheet", "Invisible"),
    KARVEL16_MESSAGE("Sheet", "Control teleportation"),
    KARVEL16_MESSAGE("Sheet", "Stun resistant"),
    KARVEL16_MESSAGE("Sheet", "Resistant to death rays"),
    KARVEL16_MESSAGE("Sheet", "Paralyzation resistant"),
    KARVEL16_MESSAGE("Sheet", "Shock resistant"),
    KARVEL16_MESSAGE("Sheet", "See invisible things"),
    KARVEL16_MESSAGE("Sheet", "Immune to fire attacks"),
    KARVEL16_MESSAGE("Sheet", "Immune to acidic attacks"),
    KARVEL16_MESSAGE("Sheet", "Immune to ice attacks"),
    KARVEL16_MESSAGE("Sheet", "Immune to shock attacks"),
    KARVEL16_MESSAGE("Sheet", "Able to breathe water"),
    KARVEL16_MESSAGE("Sheet", "Natural enemy of undead"),
    KARVEL16_MESSAGE("Sheet", "Resistant to confusion attacks"),
};

// In bit order, each with the note its page shows beside it.
constexpr std::array<std::string_view, CorruptionBits> kCorruption = {
    KARVEL16_MESSAGE("Sheet",
                     "Your close attunement to corrupted astral space allows teleportation"),
    KARVEL16_MESSAGE("Sheet", "Your corrupted tissue seems to heal much faster"),
    KARVEL16_MESSAGE("Sheet", "Poison drips from your hands"),
    KARVEL16_MESSAGE("Sheet", "You exhale sulphur (Ch: -4)"),
    KARVEL16_MESSAGE("Sheet", "You have grown thorns (3d3 melee damage, Dx: -2, Ap: -3)"),
    KARVEL16_MESSAGE("Sheet", "Your skin is covered by tough scales (PV: +8, Dx: -6, Ap: -4)"),
    KARVEL16_MESSAGE("Sheet", "You have grown horns (+3 melee damage, Ap: -4)"),
    KARVEL16_MESSAGE("Sheet", "Your antennae explore the details of your environment (Ap: -4)"),
    KARVEL16_MESSAGE("Sheet", "You have grown a total of 12 eyes (Ap: -6, Pe: +6)"),
    KARVEL16_MESSAGE("Sheet", "You have become extremely thin and nimble (1/2 weight, DV: +6)"),
    KARVEL16_MESSAGE("Sheet", "You are surrounded by an unholy aura (Ch: -10, DV: +6)"),
    KARVEL16_MESSAGE("Sheet", "You rage (DV: -9, +6 melee damage)"),
    KARVEL16_MESSAGE("Sheet",
                     "Your feet have been transformed into hooves (+8 kicking damage, Dx: -6)"),
    KARVEL16_MESSAGE("Sheet", "You are a living mana battery"),
    KARVEL16_MESSAGE("Sheet",
                     "You have grown a bulging cranium (Le: +6, Wi: +4, Ap: -6, PV: -4, To: -3)"),
    KARVEL16_MESSAGE(
        "Sheet",
        "You have become very light (1/10 weight, St: -6, Dx: +4, To: -6, Ap: -6, +20 speed)"),
    KARVEL16_MESSAGE("Sheet",
                     "Your muscles have stiffened slowing you down (base action cost: 1500 energy "
                     "points, PV: +4, St: +2)"),
    KARVEL16_MESSAGE("Sheet", "You look somewhat apish (St: +3, Le: -1, Wi: -1, Ch: -2, Ap: -3)"),
};

// In element order.
constexpr std::array<std::string_view, 8> kAchievements = {
    KARVEL16_MESSAGE("Sheet", "You won the game"),
    KARVEL16_MESSAGE("Sheet", "You ran out of luck"),
    KARVEL16_MESSAGE("Sheet", "You saved Didivadirod from certain death"),
    KARVEL16_MESSAGE("Sheet", "You're a member of the thieves guild"),
    KARVEL16_MESSAGE("Sheet", "You adhered to the principles of the Cat Lord"),
    KARVEL16_MESSAGE("Sheet", "You're a crowned champion"),
    KARVEL16_MESSAGE("Sheet", "You're a fallen champion"),
    KARVEL16_MESSAGE("Sheet", "You're a true and pure paragon of Order"),
};

// Looks up one caption by its position in a table. Taking a span lets the three arrays, which
// differ in length, share one range check. The result views a string literal, so it stays valid
// for the whole run and callers need not copy it.
std::string_view At(std::span<const std::string_view> captions, int element) {
  // The sign is tested before the cast, since a negative element would turn into a huge unsigned
  // index. An element past the end gives an empty view as well: the achievements have 8 captions,
  // so element 7 is the last with a text and 8 gives nothing.
  if (element < 0 || static_cast<size_t>(element) >= captions.size()) return {};
  return captions[static_cast<size_t>(element)];
}

}  // namespace

// The block picks the table and the element picks the entry, so the order of each table is part of
// its meaning: a caption inserted or moved would put the texts after it on the wrong flags. An
// empty result can mean a field of another block or an element outside its table; a caller cannot
// tell the two apart.
std::string_view SheetCaption(const FieldDef& f) {
  switch (f.block) {
    case BlockId::Intrinsics:
      // Elements count from 0 in bit order: 0 is "Fire resistant", 4 is "Lucky" and 6 is "Cursed".
      return At(kIntrinsics, f.element);
    case BlockId::CorruptionEffects:
      // The note is part of the caption text and is not computed from the file: element 3 gives
      // "You exhale sulphur (Ch: -4)" complete with its bracket.
      return At(kCorruption, f.element);
    case BlockId::Achievements:
      // This table has its length written out as 8, while the other two take theirs from the bit
      // counts; a further achievement needs both a new text and a larger length here.
      return At(kAchievements, f.element);
    default:
      // Fields of the remaining blocks have no caption here. A new block of flags gets this empty
      // result until it has a table and a case of its own.
      return {};
  }
}

}  // namespace karvel
