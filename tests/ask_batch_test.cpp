// The batch loop in-process: output forms, flushing, read and write
// failures, and input that is not plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "cli/ask.h"

namespace thornring::cli {
namespace {

// The index multiplies the degrees at the two ends of each bond and adds up: a bare triangle has
// three bonds between vertices of degree 2, so 3 · (2 · 2) = 12. It is the only molecule these
// questions allow, hence no 13.
constexpr const char* kYesLine = "edge-index --index zagreb --vertices 3 --value 12";  // yes
constexpr const char* kNoLine = "edge-index --index zagreb --vertices 3 --value 13";   // no

struct Outcome {
  int status;
  std::string out, err;
};

// Runs one whole batch on fresh string streams, so no stream state passes from one test to the
// next.
Outcome batch(const std::string& input, BatchOptions options = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runBatch(in, out, err, options);
  return {status, out.str(), err.str()};
}

TEST(AskBatchOutput, EchoPutsTheQuestionBeforeATab) {
  // The third question is spaced with a tab, extra blanks and a carriage return, and the echo
  // gives its words back with single spaces. The comment line yields no output at all, not even an
  // echo.
  const Outcome r = batch(std::string(kYesLine) + "\n# comment\n  edge-types\t--m22   3 \r\n" +
                              "edge-types --m22 x\nspectrum --index zagreb --vertices 5 --thorns 1\n",
                          {BatchFormat::Text, true});
  // Values for 5 vertices and methyl thorns: the five-ring gives 5 · 4 = 20, the four-ring with
  // one thorn 2 · 6 + 2 · 4 + 3 = 23, the triangle with two thorns 27 or 28. The text form joins
  // neighbouring values into 27-28.
  EXPECT_EQ(r.out, std::string(kYesLine) + "\tYes, there is.\n" +
                       "edge-types --m22 3\tYes, there is.\n"
                       "edge-types --m22 x\terror: --m22: 'x' is not a whole number\n"
                       "spectrum --index zagreb --vertices 5 --thorns 1\tv=5: 20, 23, 27-28\n");
  // One bad question sets the status for the batch, though the questions after it are still
  // answered.
  EXPECT_EQ(r.status, 2);
}

TEST(AskBatchOutput, EchoRepeatsTheQuestionOnEverySpectrumLine) {
  const Outcome r = batch("spectrum --index zagreb\n", {BatchFormat::Text, true});
  std::istringstream lines(r.out);
  int count = 0;
  // On a line without a tab, find gives npos and substr the whole line, so a missing echo fails
  // the comparison.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_EQ(line.substr(0, line.find('\t')), "spectrum --index zagreb");
  // Also keeps the loop from passing on empty output, where it would compare nothing.
  EXPECT_EQ(count, 98);  // v = 3 ... 100
}

TEST(AskBatchOutput, SpectrumCountsAndCsvLines) {
  struct Case { std::string input, out; };
  // With counts or csv each value has its own row, so 27 and 28 are no longer joined. Counts
  // without a ring size are refused in the text form, whose rows have no column to tell the sizes
  // apart.
  const Case cases[] = {
      {"spectrum --index zagreb --vertices 5 --thorns 1 --counts\n", "20\t1\n23\t1\n27\t1\n28\t1\n"},
      {"spectrum --index zagreb --vertices 5 --thorns 1 --format csv\n", "vertices,value\n5,20\n5,23\n5,27\n5,28\n"},
      {"spectrum --index zagreb --counts\n",
       "error: --counts: needs --vertices V (or --format csv for every number of vertices)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(batch(c.input).out, c.out);
  }
  // The echo adds a third tabbed field before value and count. The 1.90 agrees with bond terms
  // rounded to two places before adding, 2 · 0.41 + 0.50 + 0.58; the unrounded sum is about 1.894.
  const Outcome echoed = batch("spectrum --index randic --vertices 4 --thorns 1 --counts\n", {BatchFormat::Text, true});
  EXPECT_EQ(echoed.out,
            "spectrum --index randic --vertices 4 --thorns 1 --counts\t1.90\t1\n"
            "spectrum --index randic --vertices 4 --thorns 1 --counts\t2.00\t1\n");
}

TEST(AskBatchOutput, JsonOneObjectPerLine) {
  struct Case { std::string line, json; };
  // Each object has the question, its kind, and then either an answer or an error; the kind is
  // null when the first word is unknown. The case with a NUL gives its length, 19, because a
  // string built from a bare literal would stop at the NUL. Its control bytes are first written as
  // \x00 and \x01, and JSON then doubles the backslash.
  const Case cases[] = {
      {kYesLine, std::string("{\"question\": \"") + kYesLine +
                     "\", \"kind\": \"edge-index\", \"answer\": \"Yes, there is.\"}"},
      {"edge-types --m22 2", "{\"question\": \"edge-types --m22 2\", \"kind\": \"edge-types\", "
                             "\"answer\": \"No, there is not\"}"},
      {"vertex-degree --vertices 101",
       "{\"question\": \"vertex-degree --vertices 101\", \"kind\": \"vertex-degree\", "
       "\"error\": \"--vertices: 101 is out of range 0 … 100\"}"},
      {"wiener \"x\" a\\b",
       "{\"question\": \"wiener \\\"x\\\" a\\\\b\", \"kind\": null, \"error\": \"unknown question "
       "'wiener' (use edge-index, edge-types, vertex-degree, range, all-of, extremes, region, polytope, spectrum, indices, describe, or why, example, count or list before a question; --help explains them)\"}"},
      {"spectrum --index randic --vertices 4 --thorns 1",
       "{\"question\": \"spectrum --index randic --vertices 4 --thorns 1\", \"kind\": \"spectrum\", "
       "\"answer\": {\"columns\": [\"vertices\", \"value\"], \"rows\": [{\"vertices\": 4, \"value\": 1.90}, "
       "{\"vertices\": 4, \"value\": 2.00}], \"remarks\": []}}"},
      {"spectrum --index zagreb-m1 --vertices 6 --thorns 1 --counts",
       "{\"question\": \"spectrum --index zagreb-m1 --vertices 6 --thorns 1 --counts\", \"kind\": \"spectrum\", "
       "\"answer\": {\"columns\": [\"vertices\", \"value\", \"count\"], \"rows\": [{\"vertices\": 6, \"value\": 24, \"count\": 1}, "
       "{\"vertices\": 6, \"value\": 26, \"count\": 1}, {\"vertices\": 6, \"value\": 28, \"count\": 2}, "
       "{\"vertices\": 6, \"value\": 30, \"count\": 2}, {\"vertices\": 6, \"value\": 32, \"count\": 1}], \"remarks\": []}}"},
      // polytope answers with its object.
      {"polytope --vertices 3 --thorns tert-butyl",
       "{\"question\": \"polytope --vertices 3 --thorns tert-butyl\", \"kind\": \"polytope\", \"answer\": "
       "{\"vertices\": 3, \"thorns\": [\"tert-butyl\"], \"dimension\": 0, \"equalities\": ["
       "{\"coefficients\": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 1, 0, 0, 0, 0, 0], \"bound\": 3}, "
       "{\"coefficients\": [0, 1, 0, 0, 0, 0, 0, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 1, 0, 0, 0, 0, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 1, 0, 0, 0, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 0, 1, 0, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 0, 0, 1, 0, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 0, 0, 0, 1, 0, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 0, 0, 0, 0, 1, 0], \"bound\": 0}, "
       "{\"coefficients\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 1], \"bound\": 0}], \"facets\": [], "
       "\"corners\": [{\"m\": [0, 0, 0, 0, 3, 0, 0, 0, 0, 0], \"count\": 1, \"smiles\": \"C1CC1\"}]}}"},
      {std::string("edge-types --m22 3\0", 19) + "\x01",
       "{\"question\": \"edge-types --m22 3\\\\x00\\\\x01\", \"kind\": \"edge-types\", "
       "\"error\": \"--m22: '3\\\\x00\\\\x01' is not a whole number\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The comparison covers the whole output, so a second line or a missing newline fails too.
    EXPECT_EQ(batch(c.line + "\n", {BatchFormat::Json, false}).out, c.json + "\n");
  }
  // Answers with a structure keep it: describe's object, a list's array,
  // why's answer record nested; a count stays a string of digits.
  const Case structured[] = {
      {"describe C1CC1 --format text",
       R"({"question": "describe C1CC1 --format text", "kind": "describe", "answer": {"smiles": "C1CC1", "thorns": [], )"
       R"("vertices": 3, "n1": 0, "n2": 3, "n3": 0, "n4": 0, "m1": 12, "modified_m1": "0+108/144", "m11": 0, "m12": 0, )"
       R"("m13": 0, "m14": 0, "m22": 3, "m23": 0, "m24": 0, "m33": 0, "m34": 0, "m44": 0, "zagreb": 12, )"
       R"("modified_zagreb": "0+108/144", "randic": "1.50", "randic_true": 1.500000, "first-zagreb": 12, "forgotten": 24, )"
       R"j("harmonic": "1.500000 (3/2)", "sum-connectivity": "1.500000 (3/2)", "geometric-arithmetic": 3, )j"
       R"("abc": 2.121320, "augmented-zagreb": 24, "sombor": 8.485281, "inverse-sum-indeg": 3, )"
       R"("symmetric-division-deg": 6, "wiener": 3, "hyper-wiener": 3, )"
       R"("szeged": 3, "pi": 6, "mostar": 0, "degree-distance": 12, "gutman": 12, "harary": "3", "balaban-j": 2.250000, )"
       R"("eccentric-connectivity": 6}})"},
      {"list vertex-degree --vertices 6 --thorns methyl --limit 2",
       R"({"question": "list vertex-degree --vertices 6 --thorns methyl --limit 2", "kind": "list", )"
       R"("answer": ["C1CCCCC1", "CC1CCCC1"], "note": "first 2 of 7; --limit N or --all"})"},
      {"list edge-types --m22 2",
       R"({"question": "list edge-types --m22 2", "kind": "list", "answer": [], "note": "no molecule answers the question"})"},
      {"why edge-types --m22 3 --m23 2 --m13 2 --thorns methyl",
       R"({"question": "why edge-types --m22 3 --m23 2 --m13 2 --thorns methyl", "kind": "why", "answer": )"
       R"({"verdict": "no", "text": "No, there is not", "example": null, )"
       R"("reasons": ["n3 = (m13 + m23 + 2·m33 + m34)/3 must be a whole number, since every vertex of degree 3 ends three )"
       R"(bonds: here it is 4/3"], "nearest": [], "suggestions": [)"
       R"({"label": "m13 = 1", "question": "edge-types --m13 1 --m22 3 --m23 2 --thorns methyl"}, )"
       R"({"label": "m33 = 1", "question": "edge-types --m13 2 --m22 3 --m23 2 --m33 1 --thorns methyl"}]}})"},
      {"why range --index harmonic --vertices 5 --min 2.2 --max 2.25 --thorns methyl",
       R"({"question": "why range --index harmonic --vertices 5 --min 2.2 --max 2.25 --thorns methyl", "kind": "why", )"
       R"("answer": {"verdict": "no", "text": "No, there is not", "example": null, )"
       R"("reasons": ["with 5 vertices and Methyl-thorn allowed, no molecule has a harmonic )"
       R"(index from 2.2 to 2.25", "the nearest attainable harmonic index values are 2.133333 (32/15) below and 2.300000 )"
       R"((23/10) above"], "nearest": [)"
       R"j({"index": "harmonic", "side": "below", "value": "2.133333 (32/15)", "smiles": "CC1CC1C"}, )j"
       R"j({"index": "harmonic", "side": "above", "value": "2.300000 (23/10)", "smiles": "CC1CCC1"}], )j"
       R"("suggestions": [{"label": "a harmonic index of 32/15", )"
       R"("question": "range --index harmonic --vertices 5 --min 32/15 --max 32/15 --thorns methyl"}, )"
       R"({"label": "a harmonic index of 2.3", "question": "range --index harmonic --vertices 5 --min 2.3 --max 2.3 --thorns methyl"}]}})"},
      {"why edge-types --m22 3",
       R"({"question": "why edge-types --m22 3", "kind": "why", "answer": {"verdict": "yes", "text": "Yes, there is.", )"
       R"("example": "C1CC1", "reasons": [], "nearest": [], "suggestions": []}})"},
      {"count edge-index --index zagreb --vertices 100 --value 600 --thorns all",
       R"({"question": "count edge-index --index zagreb --vertices 100 --value 600 --thorns all", "kind": "count", )"
       R"("answer": "2160479504885069967401721626855207"})"},
  };
  // Some figures can be checked by hand. The harmonic index adds 2/(a + b) per bond: CC1CC1C gives
  // 1/3 + 2 · 2/5 + 2 · 1/2 = 32/15, and CC1CCC1 gives 1/2 + 2 · 2/5 + 2 · 1/2 = 23/10, on either
  // side of the range asked for. The count has 34 digits, more than a 64-bit integer or a double
  // can hold exactly, which is why it is a string.
  for (const auto& c : structured) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(batch(c.line + "\n", {BatchFormat::Json, false}).out, c.json + "\n");
  }
  // A spectrum of every ring size is still one line: a row per size and value.
  const std::string all = batch("spectrum --index zagreb\n", {BatchFormat::Json, false}).out;
  // The first newline must also be the last character. On empty output both sides would equal
  // npos, so the next check is needed as well.
  EXPECT_EQ(all.find('\n'), all.size() - 1);
  EXPECT_NE(all.find("\"rows\": [{\"vertices\": 3, \"value\": 12}, {\"vertices\": 4, \"value\": 16}"), std::string::npos);
}

// Counts flushes (sync), and how many lines had been written at the last one.
class CountingBuffer : public std::stringbuf {
 public:
  int flushes = 0;
  // A running total over everything written up to the last flush, not the lines added by that
  // flush.
  long flushedLines = 0;

 protected:
  // Flushing an ostream ends up here through pubsync. The text is recounted from the start each
  // time, which is fine at the size of these tests.
  int sync() override {
    ++flushes;
    const std::string text = str();
    flushedLines = std::count(text.begin(), text.end(), '\n');
    return std::stringbuf::sync();
  }
};

// A terminal: hands out one line per read and never has more buffered.
class TerminalBuffer : public std::streambuf {
 public:
  // Each string must hold at least one character, as underflow hands out the first one without
  // looking at the length.
  explicit TerminalBuffer(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  int reads = 0;
  std::vector<long> flushedBeforeRead;  // lines flushed when each read began
  // Not owned, and to be set before the first read, since underflow follows it without a null
  // check.
  CountingBuffer* output = nullptr;

 protected:
  // Zero makes in_avail() report nothing ready once the current line is used up, which is how a
  // reader can tell that the next read may wait.
  std::streamsize showmanyc() override { return 0; }
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Noted before any character is handed over, so it shows what a user would already see on
    // screen while the program waits. The read that meets the end of input is noted too.
    flushedBeforeRead.push_back(output->flushedLines);
    if (reads == static_cast<int>(lines_.size())) return traits_type::eof();
    std::string& line = lines_[reads++];
    // The get area points straight into the stored string, so lines_ must not change while reading
    // goes on.
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::vector<std::string> lines_;
};

TEST(AskBatchFlush, OnceForAWholeBufferedBatchEvenWhenInputIsTiedToOutput) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += std::string(i % 2 ? kYesLine : kNoLine) + "\n";
  CountingBuffer counting;
  std::ostream out(&counting);
  std::istringstream in(input);
  // A tied input stream flushes its output before each read, which would make about a thousand
  // flushes here if the batch left the tie in force.
  in.tie(&out);  // as std::cin is tied to std::cout
  std::ostringstream err;
  // Half of the answers are "No", and the status is still 0: a negative answer is not an error.
  EXPECT_EQ(runBatch(in, out, err), 0);
  const std::string written = counting.str();
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1000);
  // An upper limit, not an exact number, so a closing flush or one extra does not matter; a flush
  // per line would.
  EXPECT_LE(counting.flushes, 2);
}

TEST(AskBatchFlush, BeforeEveryWaitForATerminal) {
  TerminalBuffer terminal({std::string(kYesLine) + "\n", std::string(kNoLine) + "\n", "edge-types --m22 3\n"});
  CountingBuffer counting;
  // Has to come before runBatch, whose first read already looks at the output's count.
  terminal.output = &counting;
  std::istream in(&terminal);
  std::ostream out(&counting);
  std::ostringstream err;
  EXPECT_EQ(runBatch(in, out, err), 0);
  EXPECT_EQ(counting.str(), "Yes, there is.\nNo, there is not\nYes, there is.\n");
  // Every read that could wait began with the answers so far flushed.
  EXPECT_EQ(terminal.flushedBeforeRead, (std::vector<long>{0, 1, 2, 3}));
}

// Output that fails after `room` bytes, as a full disk does.
class FullBuffer : public std::streambuf {
 public:
  // No put area is ever set, so each character arrives through overflow and the cut falls exactly
  // at the given byte.
  explicit FullBuffer(size_t room) : room_(room) {}
  std::string written;

 protected:
  int_type overflow(int_type ch) override {
    // An eof argument carries no character to store; not_eof answers with success without using
    // any room.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    // Returning eof reports the failure, upon which the ostream sets its badbit.
    if (written.size() == room_) return traits_type::eof();
    written += traits_type::to_char_type(ch);
    return ch;
  }

 private:
  size_t room_;
};

TEST(AskBatchFaults, AWriteFailureStopsWithAMessage) {
  // The first answer with its newline takes 15 bytes, which leaves 5 for "No, t" of the second.
  FullBuffer full(20);
  std::ostream out(&full);
  std::istringstream in(std::string(kYesLine) + "\n" + kNoLine + "\n" + kYesLine + "\n");
  std::ostringstream err;
  EXPECT_EQ(runBatch(in, out, err), kExitReadOrWrite);
  EXPECT_EQ(full.written, "Yes, there is.\nNo, t");
  // Only the start of the message is fixed, so whatever follows it may vary; the full text is
  // printed if the test fails.
  EXPECT_EQ(err.str().find("thornring-ask: cannot write the answers to standard output"), 0u) << err.str();
}

// Input that fails after its first line, as a read from a directory does.
class FailingInput : public std::streambuf {
 public:
  // Although line_ is declared further down, its initializer has run by the time this body does,
  // so the pointers are good.
  FailingInput() { setg(line_.data(), line_.data(), line_.data() + line_.size()); }

 protected:
  int_type underflow() override {
    // Reached once the first line is used up. Input streams catch what their buffer throws and set
    // badbit, so the batch sees a failed stream and not a plain end of input.
    throw std::ios_base::failure("read failed", std::error_code(EISDIR, std::generic_category()));
  }

 private:
  std::string line_ = std::string(kYesLine) + "\n";
};

TEST(AskBatchFaults, AReadFailureIsReportedAfterTheAnswersSoFar) {
  FailingInput failing;
  std::istream in(&failing);
  std::ostringstream out, err;
  EXPECT_EQ(runBatch(in, out, err), kExitReadOrWrite);
  EXPECT_EQ(out.str(), "Yes, there is.\n");
  // The reason at the end is the generic category's text for EISDIR, the code carried by the
  // exception.
  EXPECT_EQ(err.str(), "thornring-ask: cannot read the questions from standard input: Is a directory\n");
}

TEST(AskBatchInput, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // Left in place, the three bytes would stick to the first word and make it an unknown question.
  const Outcome r = batch("\xEF\xBB\xBF" + std::string(kYesLine) + "\n" + kNoLine + "\n");
  EXPECT_EQ(r.out, "Yes, there is.\nNo, there is not\n");
  EXPECT_EQ(r.status, 0);
  // The mark must go before comments are recognised, or the line would not begin with '#' and
  // would be answered with an error.
  EXPECT_EQ(batch("\xEF\xBB\xBF# a comment\n" + std::string(kNoLine) + "\n").out, "No, there is not\n");
}

TEST(AskBatchInput, ControlCharactersAndBadBytesAreShownEscapedOnOneLine) {
  struct Case { std::string line, out; };
  // The first case gives its length, 50, to keep the NUL inside. Valid UTF-8 such as é stays as it
  // is, while FF and a lone C3 are escaped. C2 85 and E2 80 A8 are valid too but mean a line
  // break, and printed raw they could split the message over two lines.
  const Case cases[] = {
      {std::string("edge-index --index zagreb --vertices 5\0x --value 3", 50),
       "error: --vertices: '5\\x00x' is not a whole number"},
      {"edge-index --index zagreb --vertices 5\x0B\x1B[2J\x7F --value 3",
       "error: --vertices: '5\\x0B\\x1B[2J\\x7F' is not a whole number"},
      {"edge-index --index zagreb --vertices \xC3\xA9\xFF\xC3 --value 3",
       "error: --vertices: '\xC3\xA9\\xFF\\xC3' is not a whole number"},
      {"edge-index --index zagreb --vertices 5\xC2\x85\xE2\x80\xA8 --value 3",
       "error: --vertices: '5\\xC2\\x85\\xE2\\x80\\xA8' is not a whole number"},
      {"edge-types --thorns m\xC3\xA9thyl", "error: --thorns: unknown thorn kind 'm\xC3\xA9thyl' (use methyl, "
       "ethyl, propyl, isopropyl, butyl, isobutyl, sec-butyl, tert-butyl, their numbers 1 … 8, all or none)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    // The second question shows that odd bytes in one line do not disturb the next.
    EXPECT_EQ(batch(c.line + "\n" + kYesLine + "\n").out, c.out + "\nYes, there is.\n");
  }
}

// In the case with NULs, 58 letters leave room for two characters, but an escape needs four, so it
// is dropped whole and the text ends after the letters.
TEST(AskBatchInput, MessagesQuoteAtMostSixtyCharacters) {
  const std::string longWord(500, 'x');
  EXPECT_EQ(batch("edge-types --m22 " + longWord + "\n").out,
            "error: --m22: '" + std::string(60, 'x') + "…' is not a whole number\n");
  // Eighty digits fit no built-in integer, yet the message still speaks of the range and not of a
  // malformed number.
  EXPECT_EQ(batch("edge-types --m22 " + std::string(80, '9') + "\n").out,
            "error: --m22: " + std::string(60, '9') + "… is out of range 0 … 250\n");
  // An escape counts as the four characters it shows and is never cut in two.
  EXPECT_EQ(batch("edge-types --m22 " + std::string(58, 'x') + std::string(5, '\0') + "\n").out,
            "error: --m22: '" + std::string(58, 'x') + "…' is not a whole number\n");
  EXPECT_EQ(batch(std::string(100, 'q') + "\n").out,
            "error: unknown question '" + std::string(60, 'q') +
                "…' (use edge-index, edge-types, vertex-degree, range, all-of, extremes, region, polytope, spectrum, indices, describe, or why, example, count or list before a question; --help explains them)\n");
}

TEST(AskBatchInput, OverlongLinesAreRefusedOneByOne) {
  // Filled with blanks to exactly the limit, so it must still be answered: only a longer line is
  // refused.
  const std::string padded = std::string(kYesLine) + std::string(kMaxLineBytes - std::strlen(kYesLine), ' ');
  // The first line is one byte too long. The line of '#' is three times the limit and is refused
  // although it looks like a comment, so length is judged first.
  const std::string input = std::string(kMaxLineBytes + 1, 'a') + "\n" + kNoLine + "\n" + padded + "\n" +
                            std::string(3 * kMaxLineBytes, '#') + "\n" + kYesLine;  // no final newline
  const Outcome r = batch(input);
  // A refused line gives one error however long it is, and reading goes on after its newline; the
  // rest of it is not taken for further questions. The last question is answered without a newline
  // at its end.
  EXPECT_EQ(r.out, "error: the line is longer than 1048576 bytes: '" + std::string(60, 'a') + "…'\n" +
                       "No, there is not\nYes, there is.\n"
                       "error: the line is longer than 1048576 bytes: '" + std::string(60, '#') + "…'\n" +
                       "Yes, there is.\n");
  EXPECT_EQ(r.status, 2);
}

}  // namespace
}  // namespace thornring::cli
