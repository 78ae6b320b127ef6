#include "core/shown_text.h"

#include <cstdint>
#include <optional>

namespace thornring {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text`, or
// nothing when its first byte does not begin one (overlong forms and
// surrogates included).
std::optional<std::size_t> utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return std::nullopt;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return std::nullopt;
  for (std::size_t i = 2; i < length; ++i)
    if (!isContinuation(byte(i))) return std::nullopt;
  return length;
}

// Characters that would end or break a line where a message is shown.
bool isControl(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
  if (lead == 0xC2) return static_cast<unsigned char>(character[1]) < 0xA0;  // C1: U+0080 ... U+009F
  return character == "\u2028" || character == "\u2029";
}

void appendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

// Walks `text` one shown unit at a time (a character, or one escaped byte)
// and stops before the unit that would make the shown width exceed `limit`.
// Returns how many bytes of `text` were shown.
std::size_t appendShown(std::string& out, std::string_view text, std::size_t limit) {
  std::size_t at = 0, width = 0;
  while (at < text.size()) {
    const auto length = utf8Length(text.substr(at));
    const std::string_view unit = text.substr(at, length.value_or(1));
    const bool escaped = !length || isControl(unit);
    const std::size_t unitWidth = escaped ? 4 * unit.size() : 1;
    if (width + unitWidth > limit) break;
    if (escaped) appendEscaped(out, unit);
    else out += unit;
    width += unitWidth;
    at += unit.size();
  }
  return at;
}

}  // namespace

std::string escapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendShown(out, text, SIZE_MAX);
  return out;
}

std::string shownInput(std::string_view text) {
  std::string out;
  if (appendShown(out, text, kMaxQuotedChars) < text.size()) out += "…";
  return out;
}

std::string jsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(text.size() + 2);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string groupedThousands(std::string_view digits) {
  const std::size_t sign = digits.starts_with('-') ? 1 : 0;
  std::string grouped(digits.substr(0, sign));
  for (std::size_t i = sign; i < digits.size(); ++i) {
    if (i > sign && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace thornring
