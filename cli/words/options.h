#pragma once
// The front end's words: options, names and whole numbers, read one way for
// every kind of question. Messages name the field and quote at most a short
// stretch of the input.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/question.h"

namespace thornring::cli {

// Throws InputError "field: message".
[[noreturn]] void fail(std::string_view field, const std::string& message);

// 'text', shown as messages show input.
std::string inQuotes(std::string_view text);

bool isBlank(char ch);
std::string_view trimmed(std::string_view text);

// Names are matched in any case: "Methyl", "RANDIC".
char lowerCase(char ch);
bool sameName(std::string_view text, std::string_view name);

// The items of a comma-separated list, blanks around each item dropped.
std::vector<std::string_view> listItems(std::string_view list);

bool isDigits(std::string_view text);

// A whole number written with digits only, checked against [low, high].
std::int16_t parseWhole(std::string_view field, std::string_view text, int low, int high);

// The option words after the kind, as name -> text, each given at most once.
using Options = std::map<std::string, std::string, std::less<>>;

// A word that names an option; where a value is expected it means the value
// was left out ("--vertices --value 23"). Values never start with "--".
bool isOptionWord(std::string_view word);

std::string unknownOptionMessage(std::string_view name, std::string_view kind);

// An option that takes no value ("--counts"): taken out of the words before
// the others are read; whether it was there. Fails when given twice.
bool takeFlag(std::vector<std::string>& words, std::string_view flag);

// words[0] is the kind; every later word is an option of `known` and its value.
Options readOptions(const std::vector<std::string>& words, std::string_view kind, const std::set<std::string_view>& known);

const std::string* find(const Options& options, std::string_view name);
const std::string& require(const Options& options, std::string_view name);
ThornSet thornsOf(const Options& options);

// --format text (the default) or csv: whether CSV was asked for.
bool csvFormat(const Options& options);

}  // namespace thornring::cli
