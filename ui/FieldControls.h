// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the field catalogue: the control that shows each
// field of savefile/Fields.h, and what the status line says while a numeric
// field has the focus.
#pragma once

#include <string>
#include <string_view>

namespace karvel {
struct FieldDef;
}

namespace karvel::ui {

// The object name of the control that shows a catalogue field. The
// attribute fields share two controls, the history stages one selector.
std::string_view ControlOf(const FieldDef& field);
// The catalogue row of the field a control shows (the first, where several
// rows share one control); a row without a range for any other control.
const FieldDef& FieldOfControl(std::string_view control);

// What the status line shows while a numeric field has the focus: "Min: 0 ;
// Max: 99" for a field of range 0 to 99, with the exceptions kept as data.
// `control` is the name of a catalogue field's control or of a numeric field
// outside the catalogue (equipment, skills, spells, weapon skills); empty
// for any other name.
std::string EntryText(std::string_view control);

}  // namespace karvel::ui
