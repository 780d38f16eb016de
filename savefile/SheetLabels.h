// SPDX-License-Identifier: GPL-3.0-or-later
// The English captions of the check boxes of the intrinsics, corruption
// effects and achievements pages, for the character sheet. The pages keep
// their own (translated) captions; these are the same texts.
#pragma once

#include <string_view>

#include "savefile/Fields.h"

namespace karvel {

// The caption of a flag of the intrinsics, corruption effects (with the
// effect's note, "You exhale sulphur (Ch: -4)") or achievements block; empty
// for every other field.
std::string_view SheetCaption(const FieldDef& f);

}  // namespace karvel
