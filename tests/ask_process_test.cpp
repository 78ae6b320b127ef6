// The built thornring-ask run as a child process: what a shell or a pipeline
// sees on its streams and in its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/ask.h"
#include "ask_process.h"

namespace thornring::cli {
namespace {

using process::AskProcess;
using process::Finished;
using process::Input;
using process::Launch;
using process::Output;
using process::run;

// The bonds of a three-membered ring join atoms of degree 2, so each adds 2*2 = 4 and the ring
// gives 12. Three vertices without thorns allow no other molecule, which is why the 13 of the next
// line must be answered with a no.
const std::string kYesLine = "edge-index --index zagreb --vertices 3 --value 12";
const std::string kNoLine = "edge-index --index zagreb --vertices 3 --value 13";

TEST(AskProcessForgiving, BlanksAfterCommasInOneArgumentAndAnyCase) {
  // The thorn list is one argument with a blank inside, as a quoted shell argument would be. The
  // value 23 is methylcyclobutane: 3*2 + 3*2 + 2*2 + 2*2 + 3*1.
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
  // Behind --index, -h is taken as that option's value and refused as an unknown index.
  const Finished r = run({{"edge-index", "--index", "-h", "--vertices", "5", "--value", "3"}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "thornring-ask: --index: unknown index '-h' (use zagreb, modified-zagreb or randic)\n");
}

TEST(AskProcessBatch, EchoAndJson) {
  const std::string input = kYesLine + "\n" + "edge-types --m22 x\n";
  // With --echo a tab parts each question from its answer. The bad second line is answered in its
  // place on standard output, and it alone turns the exit status to 2.
  const Finished echo = run({{"--batch", "--echo"}, input});
  EXPECT_EQ(echo.out, kYesLine + "\tYes, there is.\nedge-types --m22 x\terror: --m22: 'x' is not a whole number\n");
  EXPECT_EQ(echo.status, 2);
  // In JSON a failed question carries an "error" key where the others have "answer".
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
  // The process is driven by hand because run() passes the whole input at once and then closes it.
  AskProcess ask({{"--batch"}});
  ask.send(kYesLine + "\n");
  // The 60 seconds are only an upper bound. On a timeout readLine returns an empty optional, which
  // compares unequal to the text.
  EXPECT_EQ(ask.readLine(60), "Yes, there is.");
  // Both answers may arrive in a single read; readLine keeps what follows the first newline for
  // the next call.
  ask.send(kNoLine + "\n" + kYesLine + "\n");
  EXPECT_EQ(ask.readLine(60), "No, there is not");
  EXPECT_EQ(ask.readLine(60), "Yes, there is.");
  // finish() without text closes the input, which ends the batch. The no among the answers leaves
  // the status at 0.
  EXPECT_EQ(ask.finish().status, 0);
}

TEST(AskProcessFaults, WriteFailuresStopWithAMessage) {
  // 20000 lines of 50 bytes are 1000000 bytes, far more than a pipe usually holds, so a child that
  // gives up early does so while questions are still being sent. finish() then meets a write error
  // and drops the rest.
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
      // As `| head -1` leaves it: SIGPIPE at its default ends nothing.
      {"a list, reader gone", {{"list", "vertex-degree", "--vertices", "12", "--thorns", "methyl", "--all"}, "", Input::Pipe,
                               Output::ReaderGoneDefaultSigpipe},
       "thornring-ask: cannot write to standard output: Broken pipe\n"},
      {"batch, reader gone, SIGPIPE at its default", {{"--batch"}, many, Input::Pipe, Output::ReaderGoneDefaultSigpipe},
       "thornring-ask: cannot write the answers to standard output: Broken pipe\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Finished r = run(c.launch);
    // A child ended by SIGPIPE (13) would be reported as 128 + 13 = 141, so this also checks that
    // the signal does not end it.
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
    // The failing status keeps an unreadable input apart from a batch that merely has no
    // questions.
    const Finished r = run({{"--batch"}, "", c.input, Output::Pipe});
    EXPECT_EQ(r.status, kExitReadOrWrite);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.reason);
  }
}

TEST(AskProcessInput, ByteOrderMarkNulAndOverlongLines) {
  // The byte order mark must not become part of the first word. The length 31 is given because a
  // string built from the literal alone would end at the NUL, after 18 characters, and lose its
  // newline. The third line is 10 bytes over the limit, and the question after it must still be
  // answered.
  const std::string input = "\xEF\xBB\xBF" + kYesLine + "\n" +
                            std::string("edge-types --m22 3\0 --thorns 1\n", 31) +
                            std::string(kMaxLineBytes + 10, 'z') + "\n" + kNoLine + "\n";
  const Finished r = run({{"--batch"}, input});
  // The limit is written out in the expected message, so a change of kMaxLineBytes has to be made
  // here as well.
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
  // Escapes count by their written length: the start up to the 3 takes 1+4+1+4+1 = 11 characters,
  // and 49 fours fill the excerpt up to 60.
  EXPECT_EQ(r.err, "thornring-ask: --m22: '1\\x0A2\\x0D3" + std::string(49, '4') + "…' is not a whole number\n");
}

// Molecules from outside: what once ended the program with a signal, ran for
// minutes or waited for a writer now finishes with a refusal in words.
TEST(AskProcessOutside, NoMoleculeEndsTheProgram) {
  // A SMILES ring of 12001 atoms: the digit 1 after the first and the last C joins the two.
  const std::string ring12000 = "C1" + std::string(12000, 'C') + "1";
  const Finished alone = run({{"describe", ring12000}});
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.out, "");
  EXPECT_NE(alone.err.find("more than 1000 atoms"), std::string::npos) << alone.err;

  std::string batch;
  for (int i = 0; i < 50; ++i) batch += kYesLine + "\n";
  batch += "describe " + ring12000 + "\n" + kNoLine + "\n";
  const Finished many = run({{"--batch"}, batch});
  EXPECT_EQ(many.status, 2);
  std::size_t lines = 0;
  for (const char ch : many.out) lines += ch == '\n';
  // 50 answers, one refusal and the answer after it; a crash at the molecule would lose the last
  // two.
  EXPECT_EQ(lines, 52u);
  EXPECT_TRUE(many.out.ends_with("more than 1000 atoms: molecules are read up to 1000 atoms, and those of the class "
                                 "have a few hundred at most\nNo, there is not\n"));
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp replaces the X's in place, so the name must be a writable array.
    char name[] = "/tmp/thornring-ask-XXXXXX";
    path_ = ::mkdtemp(name);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A file that cannot be opened reads as an empty string, so a lost file fails the comparison of
// its contents.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(AskProcessOutside, AFifoIsRefusedNotWaitedFor) {
  const TemporaryFolder folder;
  const std::string fifo = folder.file("molecule.mol");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nothing opens the FIFO for writing, so a plain open for reading would block, and finish()
  // waits without a time limit.
  const Finished r = run({{"describe", "--molfile", fifo}});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "thornring-ask: --molfile: '" + fifo + "' is a FIFO, not a regular file\n");
}

// A file is replaced only once all of it is written: a write that fails
// (here a size limit, as a full disk would) leaves the old file whole; and
// only regular files are ever written.
TEST(AskProcessOutside, NoFileIsLost) {
  const TemporaryFolder folder;
  const std::string svg = folder.file("example.svg"), fifo = folder.file("pipe.svg");
  { std::ofstream(svg) << "the old drawing\n"; }
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> example = {"example", "edge-types", "--m22", "3"};
  auto with = [&example](std::vector<std::string> more) {
    std::vector<std::string> words = example;
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };

  Launch limited{with({"--svg", svg})};
  // The limit applies to regular files and not to pipes, so the child can still report the failure
  // on standard error.
  limited.fileSizeLimit = 100;
  const Finished full = run(limited);
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "thornring-ask: --svg: cannot write '" + svg + "': the file would be larger than allowed\n");
  EXPECT_EQ(contentsOf(svg), "the old drawing\n");
  // The two entries are example.svg and pipe.svg; a leftover temporary file would be a third.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.file("")), {}), 2) << "no temporary file is left";

  const Finished device = run({with({"--molfile", fifo})});
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(device.err, "thornring-ask: --molfile: '" + fifo + "' is a FIFO, not a regular file\n");
  struct stat status {};
  // Renaming a finished file over the FIFO would leave a regular file under its name, which the
  // message alone would not reveal.
  ASSERT_EQ(::stat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  const Finished written = run({with({"--svg", svg})});
  EXPECT_EQ(written.status, 0);
  EXPECT_TRUE(contentsOf(svg).starts_with("<?xml"));
}

// A long list streams: its first line comes at once, whatever the limit.
TEST(AskProcessOutside, AListStreams) {
  // The list is not read to its end. The destructor closes the pipes before it waits, so the
  // child's further writes fail and it cannot hang on a full pipe.
  AskProcess ask({{"list", "vertex-degree", "--vertices", "60", "--thorns", "all", "--limit", "1000000"}});
  const auto first = ask.readLine(30);
  ASSERT_TRUE(first.has_value());
  // The first C1, 58 times C and the closing C1 are 60 ring atoms: the bare ring comes first even
  // with all thorns allowed.
  EXPECT_EQ(*first, "C1" + std::string(58, 'C') + "C1");
}

}  // namespace
}  // namespace thornring::cli
