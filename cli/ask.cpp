#include "cli/ask.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <istream>
#include <map>
#include <ostream>
#include <set>

#include "cli/count_words.h"
#include "engine/dispatch.h"
#include "edge/attainable_values.h"
#include "core/errors.h"

namespace thornring::cli {

namespace {

// ---------------------------------------------------------------- numbers

[[noreturn]] void fail(std::string_view field, const std::string& message) {
  throw InputError(std::string(field) + ": " + message);
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A whole number written with digits only, checked against [low, high].
std::int16_t parseWhole(std::string_view field, std::string_view text, int low, int high) {
  const bool digitsOnly =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
        return ch >= '0' && ch <= '9';
      });
  if (!digitsOnly) fail(field, quoted(text) + " is not a whole number");
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    fail(field, std::string(text) + " is out of range " + std::to_string(low) + " … " +
                    std::to_string(high));
  return static_cast<std::int16_t>(value);
}

// A modified Zagreb value as the window enters it: W+F/144, or a bare W.
std::int16_t parseModified144(std::string_view field, std::string_view text, int maxWhole) {
  const size_t plus = text.find('+');
  if (plus == std::string_view::npos) return composeModified144(parseWhole(field, text, 0, maxWhole), 0);
  const std::string_view fraction = text.substr(plus + 1);
  constexpr std::string_view kDenominator = "/144";
  if (fraction.size() <= kDenominator.size() || !fraction.ends_with(kDenominator))
    fail(field, quoted(text) + " is not of the form W+F/144");
  const auto whole = parseWhole(field, text.substr(0, plus), 0, maxWhole);
  const auto parts =
      parseWhole(field, fraction.substr(0, fraction.size() - kDenominator.size()), 0, 143);
  return composeModified144(whole, parts);
}

// A Randic value with at most two decimals: 2.37, 2.3 (= 2.30) or 2.
std::int16_t parseRandic(std::string_view field, std::string_view text) {
  constexpr int kMaxWhole = 71;
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos) return composeRandic100(parseWhole(field, text, 0, kMaxWhole), 0);
  const std::string_view decimals = text.substr(dot + 1);
  if (decimals.empty() || decimals.size() > 2)
    fail(field, quoted(text) + " needs one or two decimals after the point");
  const auto whole = parseWhole(field, text.substr(0, dot), 0, kMaxWhole);
  auto hundredths = parseWhole(field, decimals, 0, 99);
  if (decimals.size() == 1) hundredths = static_cast<std::int16_t>(hundredths * 10);
  return composeRandic100(whole, hundredths);
}

// ---------------------------------------------------------------- thorns

constexpr std::array<std::string_view, kThornKinds> kThornNames = {
    "methyl", "ethyl", "propyl", "isopropyl", "butyl", "isobutyl", "sec-butyl", "tert-butyl"};

int thornKind(std::string_view item) {
  for (int kind = 1; kind <= kThornKinds; ++kind)
    if (item == kThornNames[kind - 1] || item == std::to_string(kind)) return kind;
  fail("--thorns", "unknown thorn kind " + quoted(item) +
                       " (use methyl, ethyl, propyl, isopropyl, butyl, isobutyl, sec-butyl, "
                       "tert-butyl, their numbers 1 … 8, all or none)");
}

// ---------------------------------------------------------------- options

// The option words after the kind, as name -> text, each given at most once.
using Options = std::map<std::string, std::string, std::less<>>;

Options readOptions(const std::vector<std::string>& words, std::string_view kind,
                    const std::set<std::string_view>& known) {
  Options options;
  for (size_t at = 1; at < words.size(); at += 2) {
    const std::string& name = words[at];
    if (!known.contains(name))
      throw InputError("unknown option " + quoted(name) + " for " + std::string(kind));
    if (at + 1 >= words.size()) fail(name, "a value is missing");
    if (!options.emplace(name, words[at + 1]).second) fail(name, "given more than once");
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

enum EdgeIndexKind { kZagreb = 1, kModifiedZagreb = 2, kRandic = 3 };

std::int16_t parseIndexKind(const std::string& name) {
  if (name == "zagreb") return kZagreb;
  if (name == "modified-zagreb") return kModifiedZagreb;
  if (name == "randic") return kRandic;
  fail("--index", "unknown index " + quoted(name) + " (use zagreb, modified-zagreb or randic)");
}

Question edgeIndexQuestion(const std::vector<std::string>& words) {
  const Options options = readOptions(words, "edge-index", {"--index", "--vertices", "--value", "--thorns"});
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  q.thorns = thornsOf(options);
  q.indeks = parseIndexKind(require(options, "--index"));
  q.v = parseWhole("--vertices", require(options, "--vertices"), 0, 100);
  const std::string& value = require(options, "--value");
  switch (q.indeks) {
    case kZagreb: q.br = parseWhole("--value", value, 0, 1600); break;
    case kModifiedZagreb: q.br = parseModified144("--value", value, 50); break;
    default: q.br = parseRandic("--value", value); break;
  }
  return q;
}

Question edgeTypesQuestion(const std::vector<std::string>& words) {
  static const std::array<std::pair<std::string_view, std::int16_t Question::*>, 10> kCounts = {{
      {"--m11", &Question::m11}, {"--m12", &Question::m12}, {"--m13", &Question::m13},
      {"--m14", &Question::m14}, {"--m22", &Question::m22}, {"--m23", &Question::m23},
      {"--m24", &Question::m24}, {"--m33", &Question::m33}, {"--m34", &Question::m34},
      {"--m44", &Question::m44}}};
  std::set<std::string_view> known = {"--thorns"};
  for (const auto& [name, field] : kCounts) known.insert(name);
  const Options options = readOptions(words, "edge-types", known);
  Question q;
  q.kind = QuestionKind::EdgeTypes;
  q.thorns = thornsOf(options);
  for (const auto& [name, field] : kCounts)
    if (const auto* text = find(options, name)) q.*field = parseWhole(name, *text, 0, 250);
  return q;
}

Question vertexDegreeQuestion(const std::vector<std::string>& words) {
  const Options options =
      readOptions(words, "vertex-degree",
                  {"--counts", "--vertices", "--zagreb-m1", "--modified-zagreb-m1", "--thorns"});
  Question q;
  q.kind = QuestionKind::VertexDegree;
  q.thorns = thornsOf(options);
  if (const auto* counts = find(options, "--counts")) {
    std::array<std::int16_t*, 4> fields = {&q.n1, &q.n2, &q.n3, &q.n4};
    std::string_view rest = *counts;
    for (size_t i = 0; i < fields.size(); ++i) {
      const size_t comma = rest.find(',');
      const bool last = i + 1 == fields.size();
      if (last != (comma == std::string_view::npos))
        fail("--counts", quoted(*counts) + " is not four numbers n1,n2,n3,n4");
      *fields[i] = parseWhole("--counts", rest.substr(0, comma), 0, 250);
      if (!last) rest = rest.substr(comma + 1);
    }
    q.xtype = 1;
  }
  if (const auto* text = find(options, "--vertices")) {
    q.n = parseWhole("--vertices", *text, 0, 100);
    q.xn = 1;
  }
  if (const auto* text = find(options, "--zagreb-m1")) {
    q.izg = parseWhole("--zagreb-m1", *text, 0, 1600);
    q.xzg = 1;
  }
  if (const auto* text = find(options, "--modified-zagreb-m1")) {
    q.imod = parseModified144("--modified-zagreb-m1", *text, 100);
    q.xmod = 1;
  }
  return q;
}

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (at < line.size() && isBlank(line[at])) ++at;
    size_t end = at;
    while (end < line.size() && !isBlank(line[end])) ++end;
    if (end > at) words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool skipped(const std::vector<std::string>& words) {
  return words.empty() || words.front().starts_with('#');
}

LineResult answerWords(const std::vector<std::string>& words) {
  try {
    if (!words.empty() && words.front() == "spectrum")
      return {LineStatus::Answered, spectrumText(parseSpectrum(words))};
    if (isCountWords(words)) return answerCountWords(words);
    return {LineStatus::Answered, std::string(answerText(decide(parseQuestion(words))))};
  } catch (const InputError& e) {
    return {LineStatus::BadInput, std::string("error: ") + e.what()};
  } catch (const ArithmeticError& e) {
    return {LineStatus::NoAnswer, std::string("error: the question has no answer: ") + e.what()};
  }
}

int exitStatus(bool anyBad, bool anyNoAnswer) { return anyBad ? 2 : anyNoAnswer ? 1 : 0; }

}  // namespace

ThornSet parseThorns(std::string_view list) {
  if (list == "all") return ThornSet::all();
  if (list == "none") return ThornSet::none();
  ThornSet set;
  size_t at = 0;
  while (true) {
    const size_t comma = list.find(',', at);
    const std::string_view item = list.substr(at, comma == std::string_view::npos ? list.npos : comma - at);
    if (item.empty()) fail("--thorns", quoted(list) + " has an empty item");
    set.flag(thornKind(item)) = 1;
    if (comma == std::string_view::npos) return set;
    at = comma + 1;
  }
}

Question parseQuestion(const std::vector<std::string>& words) {
  if (words.empty()) throw InputError("a question is missing");
  const std::string& kind = words.front();
  if (kind == "edge-index") return edgeIndexQuestion(words);
  if (kind == "edge-types") return edgeTypesQuestion(words);
  if (kind == "vertex-degree") return vertexDegreeQuestion(words);
  throw InputError("unknown question " + quoted(kind) +
                   " (use edge-index, edge-types, vertex-degree or spectrum; --help explains them)");
}

SpectrumRequest parseSpectrum(const std::vector<std::string>& words) {
  const Options options = readOptions(words, "spectrum", {"--index", "--vertices", "--thorns"});
  SpectrumRequest request;
  request.indeks = parseIndexKind(require(options, "--index"));
  if (const auto* text = find(options, "--vertices")) request.vertices = parseWhole("--vertices", *text, 0, 100);
  request.thorns = thornsOf(options);
  return request;
}

LineResult answerLine(std::string_view line) { return answerWords(splitWords(line)); }

int runBatch(std::istream& in, std::ostream& out) {
  bool anyBad = false, anyNoAnswer = false;
  std::string line;
  while (std::getline(in, line)) {
    const auto words = splitWords(line);
    if (skipped(words)) continue;
    const LineResult result = answerWords(words);
    anyBad |= result.status == LineStatus::BadInput;
    anyNoAnswer |= result.status == LineStatus::NoAnswer;
    out << result.text << '\n';
  }
  return exitStatus(anyBad, anyNoAnswer);
}

int runMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  if (std::find(args.begin(), args.end(), "--help") != args.end() ||
      std::find(args.begin(), args.end(), "-h") != args.end()) {
    out << helpText();
    return 0;
  }
  if (args.empty()) {
    err << "thornring-ask: a question is missing; see thornring-ask --help\n";
    return 2;
  }
  if (args.front() == "--batch") {
    if (args.size() > 1) {
      err << "thornring-ask: --batch takes no further words; questions come on standard input\n";
      return 2;
    }
    return runBatch(in, out);
  }
  const LineResult result = answerWords(args);
  if (result.status == LineStatus::Answered) {
    out << result.text << '\n';
    return 0;
  }
  err << "thornring-ask: " << result.text.substr(std::string_view("error: ").size()) << '\n';
  return exitStatus(result.status == LineStatus::BadInput, result.status == LineStatus::NoAnswer);
}

}  // namespace thornring::cli
