// SPDX-License-Identifier: GPL-3.0-or-later
// Text helpers of the command line: savefile text is single-byte Latin-1,
// the terminal and JSON speak UTF-8; key names are made from list texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karvel::cli {

// Every byte is one Latin-1 character.
std::string Latin1ToUtf8(std::string_view latin1);
// Latin-1 text for a line on the terminal: UTF-8, with every control
// character (0x00 to 0x1F, 0x7F, 0x80 to 0x9F) written as \xHH, so that no
// byte of a file can end a line or reach the terminal as a command.
std::string PrintableLatin1(std::string_view latin1);
bool HoldsControlCharacters(std::string_view latin1);
// A savefile text between double quotes, readable back without doubt: \\ for
// a backslash, \" for a quote, \xHH for a control character.
std::string QuotedLatin1(std::string_view latin1);
// Whether a text must be quoted to be read back as it is from the end of a
// KEY=VALUE line: it starts with a quote, starts or ends with a space or tab,
// or holds a control character.
bool NeedsQuotes(std::string_view latin1);
// A VALUE as `set` reads a text: a quoted one (as QuotedLatin1 writes it)
// unquoted, any other taken as it is; UTF-8 becomes Latin-1. Empty when the
// quoting is broken or a character lies outside Latin-1.
std::optional<std::string> TextValueToLatin1(std::string_view value);
// Savefile text in a JSON string: UTF-8 with \\ for a backslash and \xHH for
// a control character, so that no byte of the file reaches a terminal raw,
// not even through `jq -r`; UnescapeToLatin1 reads it back (empty when an
// escape is broken or a character lies outside Latin-1).
std::string EscapedUtf8(std::string_view latin1);
std::optional<std::string> UnescapeToLatin1(std::string_view utf8);
// Outside text that should be UTF-8 (paths, command-line values) for a line on
// the terminal: valid UTF-8 stays as it is; every control character (C0, DEL
// and C1) and every byte that is no part of valid UTF-8 is written as \xHH,
// one per byte.
std::string PrintableText(std::string_view bytes);
// Empty when the text is not valid UTF-8 or holds a character above U+00FF.
std::optional<std::string> Utf8ToLatin1(std::string_view utf8);

// "Acid Ball / Rain of Sorrow" -> "acid_ball_rain_of_sorrow",
// "Daggers & knives" -> "daggers_and_knives".
std::string KeyName(std::string_view text);

// A decimal integer with an optional sign and nothing else around it.
std::optional<int64_t> ParseInteger(std::string_view text);
// true/false, 1/0, yes/no, on/off (letter case ignored).
std::optional<bool> ParseBoolean(std::string_view text);

// Line ends of the message texts (CR LF) as the terminal wants them (LF).
std::string TerminalLines(std::string_view text);

}  // namespace karvel::cli
