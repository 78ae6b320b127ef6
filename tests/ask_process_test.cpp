// The built thornring-ask run as a child process: what a shell or a pipeline
// sees on its streams and in its exit status.
#include <gtest/gtest.h>

#include <string>

#include "cli/ask.h"
#include "tests/ask_process.h"

namespace thornring::cli {
namespace {

using process::AskProcess;
using process::Finished;
using process::Input;
using process::Launch;
using process::Output;
using process::run;

const std::string kYesLine = "edge-index --index zagreb --vertices 3 --value 12";
const std::string kNoLine = "edge-index --index zagreb --vertices 3 --value 13";

TEST(AskProcessForgiving, BlanksAfterCommasInOneArgumentAndAnyCase) {
  const Finished r = run({{"edge-index", "--index", "Zagreb", "--vertices", "5", "--value", "23",
                           "--thorns", "Methyl, ethyl"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Yes, there is.\n");
  EXPECT_EQ(r.err, "");
}

TEST(AskProcessForgiving, AMissingValueNamesItsOption) {
  const Finished r = run({{"edge-index", "--index", "zagreb", "--vertices", "--value", "23"}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "thornring-ask: --vertices: a value is missing before '--value'\n");
}

TEST(AskProcessHelp, OnlyAsTheFirstWord) {
  EXPECT_NE(run({{"--help"}}).out.find("Usage:"), std::string::npos);
  EXPECT_NE(run({{"-h", "edge-index"}}).out.find("Usage:"), std::string::npos);
  const Finished r = run({{"edge-index", "--index", "-h", "--vertices", "5", "--value", "3"}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "thornring-ask: --index: unknown index '-h' (use zagreb, modified-zagreb or randic)\n");
}

TEST(AskProcessBatch, EchoAndJson) {
  const std::string input = kYesLine + "\n" + "edge-types --m22 x\n";
  const Finished echo = run({{"--batch", "--echo"}, input});
  EXPECT_EQ(echo.out, kYesLine + "\tYes, there is.\nedge-types --m22 x\terror: --m22: 'x' is not a whole number\n");
  EXPECT_EQ(echo.status, 2);
  const Finished json = run({{"--batch", "--format", "json"}, input});
  EXPECT_EQ(json.out, "{\"question\": \"" + kYesLine + "\", \"kind\": \"edge-index\", \"answer\": \"Yes, there is.\"}\n"
                      "{\"question\": \"edge-types --m22 x\", \"kind\": \"edge-types\", "
                      "\"error\": \"--m22: 'x' is not a whole number\"}\n");
  EXPECT_EQ(json.status, 2);
  const Finished bad = run({{"--batch", "--format", "xml"}});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "thornring-ask: --format: unknown format 'xml' (use text or json)\n");
}

// Each answer arrives while the input is still open: nothing waits for the end of the batch.
TEST(AskProcessBatch, AnswersComeBeforeTheNextQuestion) {
  AskProcess ask({{"--batch"}});
  ask.send(kYesLine + "\n");
  EXPECT_EQ(ask.readLine(60), "Yes, there is.");
  ask.send(kNoLine + "\n" + kYesLine + "\n");
  EXPECT_EQ(ask.readLine(60), "No, there is not");
  EXPECT_EQ(ask.readLine(60), "Yes, there is.");
  EXPECT_EQ(ask.finish().status, 0);
}

TEST(AskProcessFaults, WriteFailuresStopWithAMessage) {
  std::string many;
  for (int i = 0; i < 20000; ++i) many += kYesLine + "\n";
  struct Case { const char* name; Launch launch; const char* reason; };
  const Case cases[] = {
      {"one question to /dev/full", {{"edge-types", "--m22", "3"}, "", Input::Pipe, Output::DevFull},
       "thornring-ask: cannot write to standard output: No space left on device\n"},
      {"help to /dev/full", {{"--help"}, "", Input::Pipe, Output::DevFull},
       "thornring-ask: cannot write to standard output: No space left on device\n"},
      {"batch to /dev/full", {{"--batch"}, many, Input::Pipe, Output::DevFull},
       "thornring-ask: cannot write the answers to standard output: No space left on device\n"},
      {"one question, standard output closed", {{"edge-types", "--m22", "3"}, "", Input::Pipe, Output::Closed},
       "thornring-ask: cannot write to standard output: Bad file descriptor\n"},
      {"batch, standard output closed", {{"--batch"}, many, Input::Pipe, Output::Closed},
       "thornring-ask: cannot write the answers to standard output: Bad file descriptor\n"},
      {"batch, reader gone", {{"--batch"}, many, Input::Pipe, Output::ReaderGone},
       "thornring-ask: cannot write the answers to standard output: Broken pipe\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished r = run(c.launch);
    EXPECT_EQ(r.status, kExitReadOrWrite);
    EXPECT_EQ(r.err, c.reason);
  }
}

TEST(AskProcessFaults, UnreadableInputIsReported) {
  struct Case { const char* name; Input input; const char* reason; };
  const Case cases[] = {
      {"a directory", Input::Directory, "thornring-ask: cannot read the questions from standard input: Is a directory\n"},
      {"closed", Input::Closed, "thornring-ask: cannot read the questions from standard input: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished r = run({{"--batch"}, "", c.input, Output::Pipe});
    EXPECT_EQ(r.status, kExitReadOrWrite);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.reason);
  }
}

TEST(AskProcessInput, ByteOrderMarkNulAndOverlongLines) {
  const std::string input = "\xEF\xBB\xBF" + kYesLine + "\n" +
                            std::string("edge-types --m22 3\0 --thorns 1\n", 31) +
                            std::string(kMaxLineBytes + 10, 'z') + "\n" + kNoLine + "\n";
  const Finished r = run({{"--batch"}, input});
  EXPECT_EQ(r.out, "Yes, there is.\n"
                   "error: --m22: '3\\x00' is not a whole number\n"
                   "error: the line is longer than 1048576 bytes: '" + std::string(60, 'z') + "…'\n"
                   "No, there is not\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "");
}

TEST(AskProcessInput, OneArgumentMessagesStayOnOneShortLine) {
  const Finished r = run({{"edge-types", "--m22", std::string("1\n2\r3") + std::string(200, '4')}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "thornring-ask: --m22: '1\\x0A2\\x0D3" + std::string(49, '4') + "…' is not a whole number\n");
}

}  // namespace
}  // namespace thornring::cli
