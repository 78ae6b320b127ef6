/*
 * Turns a Question back into command line words. questionWords() picks the writer for the
 * question's kind and then appends the allowed thorns, which all three kinds share. Each writer
 * starts with its command word and adds options from the fields that this kind uses.
 */
#include "cli/question_words.h"

#include <array>
#include <string_view>

#include "cli/ask.h"
#include "core/errors.h"
#include "core/index_kind.h"
#include "engine/dispatch.h"
#include "molecule/thorns.h"

namespace thornring::cli {

namespace {

std::string str(int value) { return std::to_string(value); }

// The empty string after the switch is reached only by a value that matches none of the three
// cases.
std::string indexWord(IndexKind kind) {
  switch (kind) {
    case IndexKind::Zagreb: return "zagreb";
    case IndexKind::ModifiedZagreb: return "modified-zagreb";
    case IndexKind::Randic: return "randic";
  }
  return "";
}

// The kind found from q.indeks decides both the index word and how q.br is written as a value.
std::string edgeIndexWords(const Question& q) {
  const auto kind = indexKindOf(q.indeks);
  if (!kind) throw InputError("the question names no index, so it has no words");
  return "edge-index --index " + indexWord(*kind) + " --vertices " + str(q.v) + " --value " +
         indexValueText(*kind, q.br);
}

// Counts of zero are left out: m12 = 2 and m22 = 3 give "edge-types --m12 2 --m22 3", and all
// zeros give the bare command. The table of member pointers fixes the order of the options.
std::string edgeTypesWords(const Question& q) {
  static constexpr std::array<std::pair<std::string_view, std::int16_t Question::*>, 10> kCounts = {{
      {"--m11", &Question::m11}, {"--m12", &Question::m12}, {"--m13", &Question::m13},
      {"--m14", &Question::m14}, {"--m22", &Question::m22}, {"--m23", &Question::m23},
      {"--m24", &Question::m24}, {"--m33", &Question::m33}, {"--m34", &Question::m34},
      {"--m44", &Question::m44}}};
  std::string words = "edge-types";
  for (const auto& [option, field] : kCounts)
    if (q.*field != 0) words += " " + std::string(option) + " " + str(q.*field);
  return words;
}

// Each x flag tells whether its part belongs to the question, so a zero value is still written
// when its flag is 1. The four counts go together, as in "--counts 4,2,0,0".
std::string vertexDegreeWords(const Question& q) {
  std::string words = "vertex-degree";
  if (q.xtype == 1)
    words += " --counts " + str(q.n1) + "," + str(q.n2) + "," + str(q.n3) + "," + str(q.n4);
  if (q.xn == 1) words += " --vertices " + str(q.n);
  if (q.xzg == 1) words += " --zagreb-m1 " + str(q.izg);
  if (q.xmod == 1) words += " --modified-zagreb-m1 " + modified144Text(q.imod);
  return words;
}

}  // namespace

// Words follow the catalogue's order. The counter serves twice: it places the commas, and on
// reaching kThornKinds it replaces the whole list by "all".
std::string thornWords(const ThornSet& thorns) {
  std::string list;
  int allowed = 0;
  for (const ThornKind& kind : kThornCatalogue) {
    if (thorns.flag(kind.number) != 1) continue;
    list += (allowed++ > 0 ? "," : "") + std::string(kind.word);
  }
  return allowed == kThornKinds ? "all" : list;
}

// With no thorns allowed the option is left out altogether, not written with an empty value.
std::string questionWords(const Question& q) {
  std::string words;
  switch (q.kind) {
    case QuestionKind::EdgeIndex: words = edgeIndexWords(q); break;
    case QuestionKind::EdgeTypes: words = edgeTypesWords(q); break;
    case QuestionKind::VertexDegree: words = vertexDegreeWords(q); break;
  }
  const std::string thorns = thornWords(q.thorns);
  return thorns.empty() ? words : words + " --thorns " + thorns;
}

}  // namespace thornring::cli
