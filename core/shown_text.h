#pragma once
// How the front end shows text it was given: a message or an echoed question
// must stay one line of valid UTF-8 whatever bytes the input held.

#include <cstddef>
#include <string>
#include <string_view>

namespace thornring {

// How many characters of an offending input a message quotes before "…".
inline constexpr std::size_t kMaxQuotedChars = 60;

// The text with control characters (C0, DEL, C1, the Unicode line and
// paragraph separators) and bytes that are not UTF-8 written as \xNN.
std::string escapedText(std::string_view text);

// escapedText, cut after about kMaxQuotedChars characters with "…"; an
// escape or a multi-byte character is never cut in two.
std::string shownInput(std::string_view text);

// A whole number written with digits (and perhaps a leading minus) as
// people read it: "1234567" -> "1,234,567".
std::string groupedThousands(std::string_view digits);

// A JSON string literal, quotes included. The text must be UTF-8 (as
// escapedText and the answers are).
std::string jsonString(std::string_view text);

}  // namespace thornring
