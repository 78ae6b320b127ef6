// `thornring-ask why`: the verdict, one "reason:" line per reason, one "try:"
// line per nearby question, each of which can be asked again as it stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ask.h"
#include "cli/words/question_words.h"
#include "core/errors.h"
#include "engine/dispatch.h"
#include "ask_words.h"

namespace thornring::cli {
namespace {

// The newline that ends the text adds no empty entry, so back() is the last printed line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct Output {
  int status;
  std::string out, err;
};

// Each call has fresh streams, so nothing carries over from one question to the next.
Output run(std::string_view line) {
  std::istringstream in;
  std::ostringstream out, err;
  const int status = runMain(words(line), in, out, err);
  return {status, out.str(), err.str()};
}

// Searching backwards from position 0 can match only at the start of the line.
bool startsWith(const std::string& line, std::string_view prefix) { return line.rfind(prefix, 0) == 0; }

// The question with its --value replaced.
std::string withValue(const std::string& question, const std::string& value) {
  // The question must contain --value with a word after it, since the word following the one found
  // is the one replaced. The rest is joined again with single blanks.
  std::vector<std::string> all = words(question);
  const auto at = std::find(all.begin(), all.end(), "--value");
  std::string out;
  for (auto it = all.begin(); it != all.end(); ++it)
    out += (out.empty() ? "" : " ") + (it == at + 1 ? value : *it);
  return out;
}

// The whole format: the verdict first, then reasons, then the nearest values
// (an edge index's, each with a molecule taking it), then suggestions; every
// suggestion answers yes when asked again as printed, and so does the
// question at every nearest value, with the molecule named among its examples.
void expectWhyFormat(const std::string& question, const std::string& text) {
  const std::vector<std::string> all = lines(text);
  // Needed before front() is read. A failed ASSERT leaves this helper but not the test that called
  // it, so the remaining questions are still tried.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), "No, there is not");
  // Both flags start true and drop for good once a later section begins: reasons at the first line
  // that is no reason, nearest at the first suggestion. A line arriving after its flag has dropped
  // is out of order.
  bool reasons = true, nearest = true;
  int reasonLines = 0;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const std::string& line = all[i];
    if (startsWith(line, "reason: ")) {
      EXPECT_TRUE(reasons) << "a reason after a suggestion: " << line;
      ++reasonLines;
      continue;
    }
    reasons = false;
    if (startsWith(line, "nearest: ")) {
      EXPECT_TRUE(nearest) << "a nearest value after a suggestion: " << line;
      // Drops the 9 characters of "nearest: " and leaves three words; the second is the value and
      // the third the molecule's text.
      const std::vector<std::string> parts = words(line.substr(9));
      ASSERT_EQ(parts.size(), 3u) << line;
      const std::string atValue = withValue(question, parts[1]);
      EXPECT_EQ(run(atValue).out, "Yes, there is.\n") << atValue;
      // The newline in the search makes the molecule's text end its line, so a longer text that
      // merely begins with it does not count.
      EXPECT_NE(run("list " + atValue + " --all").out.find(parts[2] + "\n"), std::string::npos) << atValue;
      continue;
    }
    // Whatever is neither a reason nor a nearest value has to be a suggestion, so an unknown kind
    // of line fails here.
    nearest = false;
    ASSERT_TRUE(startsWith(line, "try: ")) << line;
    const std::string again = line.substr(5);
    SCOPED_TRACE(again);
    // The suggestion is tried twice, by parsing it and asking decide directly, where 1 is yes, and
    // then through the whole command line.
    EXPECT_EQ(decide(parseQuestion(words(again))), 1);
    EXPECT_EQ(run(again).out, "Yes, there is.\n");
    EXPECT_NE(again, question);
  }
  // A no must come with at least one reason, whereas nearest values and suggestions may be absent.
  EXPECT_GE(reasonLines, 1);
}

TEST(AskWhy, NoQuestionsGiveReasonsAndSuggestionsThatAnswerYes) {
  // The questions fail for different reasons. With 5 vertices and methyl the Zagreb values include
  // 23 and 27 but not 24; counts 1,2,1,0 add up to 4 vertices, not 5; and M1 = 15 is odd, while a
  // sum of squared degrees is even in any graph.
  const char* questions[] = {
      "edge-index --index randic --vertices 10 --value 4.89 --thorns methyl",
      "edge-index --index zagreb --vertices 5 --value 24 --thorns methyl",
      "edge-index --index modified-zagreb --vertices 4 --value 0+133/144 --thorns methyl",
      "edge-index --index zagreb --vertices 2 --value 12",
      "edge-types --m13 2 --m22 3 --m23 2 --thorns methyl",
      "edge-types --m11 1 --m22 3",
      "edge-types --m13 1 --m22 2 --m23 2",
      "edge-types --m22 1 --m23 2 --m33 1 --thorns 1",
      "vertex-degree --counts 1,2,1,0 --vertices 5 --thorns methyl",
      "vertex-degree --counts 1,3,1,0 --thorns isopropyl",
      "vertex-degree --zagreb-m1 15 --thorns methyl",
      "vertex-degree --vertices 4 --zagreb-m1 18 --modified-zagreb-m1 1+87/144 --thorns methyl",
      "vertex-degree --zagreb-m1 58 --thorns tert-butyl",
  };
  for (const char* question : questions) {
    SCOPED_TRACE(question);
    const Output r = run(std::string("why ") + question);
    // A no is an answer, not a failure, so the status is 0.
    EXPECT_EQ(r.status, 0);
    // With the thorns left at their default, a line on standard error says so.
    const bool defaultThorns = std::string_view(question).find("--thorns") == std::string_view::npos;
    EXPECT_EQ(r.err, defaultThorns ? "thornring-ask: no thorn kinds allowed (default); --thorns all allows every kind\n" : "");
    // The question goes in without "why", because it is asked again with other values and compared
    // with the suggestions, which are printed without it too.
    expectWhyFormat(question, r.out);
  }
}

TEST(AskWhy, TwoNosPrintTheirHints) {
  struct Case { const char* question; const char* line; };
  // In the first question n3 = (2 + 2)/3 = 4/3. The suggestion adds one m33 bond, which counts
  // twice: (2 + 2 + 2)/3 = 2, a whole number. It also prints its options in the fixed order, m13
  // before m22, though the question had them otherwise.
  const Case cases[] = {
      {"edge-types --m22 3 --m23 2 --m13 2 --thorns methyl",
       "reason: n3 = (m13 + m23 + 2·m33 + m34)/3 must be a whole number, since every vertex of degree 3 "
       "ends three bonds: here it is 4/3"},
      {"edge-types --m22 3 --m23 2 --m13 2 --thorns methyl",
       "try: edge-types --m13 2 --m22 3 --m23 2 --m33 1 --thorns methyl"},
      {"edge-index --index randic --vertices 10 --value 4.89 --thorns methyl",
       "try: edge-index --index randic --vertices 10 --value 4.90 --thorns methyl"},
      {"edge-index --index randic --vertices 10 --value 4.89 --thorns methyl",
       "reason: with 10 vertices and Methyl-thorn allowed, the attainable Randic values nearest to 4.89 are "
       "4.81 below and 4.90 above"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const std::vector<std::string> out = lines(run(std::string("why ") + c.question).out);
    // A hint must match a whole printed line, but may stand anywhere in the output.
    EXPECT_NE(std::find(out.begin(), out.end(), c.line), out.end()) << run(std::string("why ") + c.question).out;
  }
}

// These are the suggestions of the test above and one more yes; comparing the whole output shows
// that no reason or suggestion follows the verdict.
TEST(AskWhy, AYesPrintsOnlyTheVerdict) {
  for (const char* question : {"edge-index --index randic --vertices 10 --value 4.90 --thorns methyl",
                               "edge-types --m13 2 --m22 3 --m23 2 --m33 1 --thorns methyl",
                               "vertex-degree --counts 1,2,1,0 --thorns methyl"}) {
    SCOPED_TRACE(question);
    const Output r = run(std::string("why ") + question);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Yes, there is.\n");
  }
}

TEST(AskWhy, BadWordsAreReportedLikeAnyQuestion) {
  struct Case { const char* line; const char* error; };
  // The word after "why" is read as the name of a question, so a second "why" is an unknown one.
  const Case cases[] = {
      {"why", "a question is missing"},
      {"why edge-index --index zagreb --vertices 101 --value 12", "--vertices: 101 is out of range 0 … 100"},
      {"why why edge-types", "unknown question 'why'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Output r = run(c.line);
    EXPECT_EQ(r.status, 2);
    // Looks for a part of the text, since the message need not be all there is on standard error.
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

TEST(AskWhy, BatchLinesMayAskWhy) {
  std::istringstream in("why edge-types --m22 2\nedge-types --m22 3\n");
  std::ostringstream out, err;
  EXPECT_EQ(runBatch(in, out, err), 0);
  const std::vector<std::string> all = lines(out.str());
  // One verdict and at least one reason for the first line, plus the verdict of the second; this
  // also guards the reading of all[1]. A why takes several lines of output, so answers cannot be
  // matched to batch lines by number.
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all.front(), "No, there is not");
  EXPECT_TRUE(startsWith(all[1], "reason: a ring of at least three vertices needs at least three bonds"));
  EXPECT_EQ(all.back(), "Yes, there is.");
}

// ---------------------------------------------------------------- words of a question

TEST(QuestionWords, ReadBackIntoTheSameQuestion) {
  // These lines are already in the form questionWords writes: options in fixed order, those not
  // given left out, 4.90 with its last zero, and 1+0/144 with its zero fraction. Any other
  // spelling of the same question would fail the text comparison below.
  const char* canonical[] = {
      "edge-index --index zagreb --vertices 5 --value 23 --thorns methyl",
      "edge-index --index modified-zagreb --vertices 100 --value 50+143/144 --thorns all",
      "edge-index --index modified-zagreb --vertices 4 --value 1+0/144",
      "edge-index --index randic --vertices 10 --value 4.90 --thorns methyl,ethyl",
      "edge-index --index randic --vertices 3 --value 1.05",
      "edge-index --index randic --vertices 0 --value 0.00",
      "edge-types",
      "edge-types --m11 1 --m12 2 --m13 3 --m14 4 --m22 5 --m23 6 --m24 7 --m33 8 --m34 9 --m44 250",
      "edge-types --m13 2 --m22 3 --m23 2 --m33 1 --thorns isopropyl,isobutyl,sec-butyl,tert-butyl",
      "vertex-degree",
      "vertex-degree --counts 1,2,1,0 --thorns propyl,butyl",
      "vertex-degree --counts 250,0,250,0 --vertices 100 --zagreb-m1 1600 --modified-zagreb-m1 100+143/144",
      "vertex-degree --vertices 6 --zagreb-m1 24 --thorns all",
      "vertex-degree --modified-zagreb-m1 0+108/144",
  };
  for (const char* line : canonical) {
    SCOPED_TRACE(line);
    const Question q = parseQuestion(words(line));
    EXPECT_EQ(questionWords(q), line);
    EXPECT_EQ(parseQuestion(words(questionWords(q))), q);
  }
}

TEST(QuestionWords, ThornListsUseTheCommandLinesNames) {
  struct Case { ThornSet thorns; const char* words; };
  // Bit 0 of the mask is methyl and bit 7 tert-butyl, and names are listed from the lowest bit up,
  // so 0b01100000 gives isobutyl before sec-butyl.
  const Case cases[] = {
      {ThornSet::none(), ""},
      {ThornSet::all(), "all"},
      {ThornSet::fromMask(0b10000001), "methyl,tert-butyl"},
      {ThornSet::fromMask(0b01100000), "isobutyl,sec-butyl"},
      {ThornSet{2, 0, 0, 0, 0, 0, 0, 0}, ""},  // a flag of 2 is no allowance
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thornWords(c.thorns), c.words);
    // Empty words are not read back: the set with a flag of 2 gives the same empty text as no
    // thorns, so the text cannot restore it.
    if (*c.words != '\0') {
      EXPECT_EQ(parseThorns(c.words), c.thorns);
    }
  }
}

// Setting the kind alone leaves the index unchosen, and questionWords must throw instead of
// writing a line that lacks it.
TEST(QuestionWords, AnEdgeIndexQuestionWithoutAnIndexHasNoWords) {
  Question q;
  q.kind = QuestionKind::EdgeIndex;
  EXPECT_THROW(questionWords(q), InputError);
}

}  // namespace
}  // namespace thornring::cli
