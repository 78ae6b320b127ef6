// The front end's words: options, names and whole numbers, read one way for
// every kind of question.
#include "cli/words/options.h"

#include <algorithm>
#include <charconv>

#include "core/errors.h"
#include "cli/words/question_words.h"
#include "core/shown_text.h"

namespace thornring::cli {

// ---------------------------------------------------------------- words

[[noreturn]] void fail(std::string_view field, const std::string& message) {
  // The field may be a word the user typed (an unknown option): shown as input is.
  throw InputError(shownInput(field) + ": " + message);
}

std::string inQuotes(std::string_view text) { return "'" + shownInput(text) + "'"; }

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Names are matched in any case: "Methyl", "RANDIC".
char lowerCase(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool sameName(std::string_view text, std::string_view name) {
  return text.size() == name.size() &&
         std::equal(text.begin(), text.end(), name.begin(),
                    [](char a, char b) { return lowerCase(a) == b; });
}

// The items of a comma-separated list, blanks around each item dropped.
std::vector<std::string_view> listItems(std::string_view list) {
  std::vector<std::string_view> items;
  while (true) {
    const size_t comma = list.find(',');
    items.push_back(trimmed(list.substr(0, comma)));
    if (comma == std::string_view::npos) return items;
    list.remove_prefix(comma + 1);
  }
}

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A whole number written with digits only, checked against [low, high].
std::int16_t parseWhole(std::string_view field, std::string_view text, int low, int high) {
  if (!isDigits(text)) fail(field, inQuotes(text) + " is not a whole number");
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    fail(field, shownInput(text) + " is out of range " + std::to_string(low) + " … " +
                    std::to_string(high));
  return static_cast<std::int16_t>(value);
}

// ---------------------------------------------------------------- options

// A word that names an option; where a value is expected it means the value
// was left out ("--vertices --value 23"). Values never start with "--".
bool isOptionWord(std::string_view word) { return word.starts_with("--"); }

std::string unknownOptionMessage(std::string_view name, std::string_view kind) {
  const bool help = name == "--help" || name == "-h";
  return "unknown option " + inQuotes(name) + " for " + std::string(kind) +
         (help ? " (--help as the first word prints the help)" : "");
}

Options readOptions(const std::vector<std::string>& words, std::string_view kind,
                    const std::set<std::string_view>& known) {
  Options options;
  for (size_t at = 1; at < words.size();) {
    const std::string& name = words[at++];
    if (!known.contains(name)) throw InputError(unknownOptionMessage(name, kind));
    if (at == words.size()) fail(name, "a value is missing");
    if (isOptionWord(words[at])) fail(name, "a value is missing before " + inQuotes(words[at]));
    std::string value = words[at++];
    // An unquoted "methyl, ethyl" arrives as two words: a list goes on after a comma.
    while (value.ends_with(',') && at < words.size() && !isOptionWord(words[at]))
      value += words[at++];
    if (!options.emplace(name, std::move(value)).second) fail(name, "given more than once");
  }
  return options;
}

const std::string* find(const Options& options, std::string_view name) {
  const auto it = options.find(name);
  return it == options.end() ? nullptr : &it->second;
}

const std::string& require(const Options& options, std::string_view name) {
  if (const auto* text = find(options, name)) return *text;
  throw InputError(std::string(name) + " is required");
}

ThornSet thornsOf(const Options& options) {
  const auto* list = find(options, "--thorns");
  return list ? parseThorns(*list) : ThornSet::none();
}

bool takeFlag(std::vector<std::string>& words, std::string_view flag) {
  const auto count = std::count(words.begin(), words.end(), flag);
  if (count > 1) fail(flag, "given more than once");
  words.erase(std::remove(words.begin(), words.end(), flag), words.end());
  return count == 1;
}

bool csvFormat(const Options& options) {
  const std::string* format = find(options, "--format");
  if (!format || sameName(trimmed(*format), "text")) return false;
  if (sameName(trimmed(*format), "csv")) return true;
  fail("--format", "unknown format " + inQuotes(*format) + " (use text or csv)");
}

}  // namespace thornring::cli
