/*
 * Runs the built program as a separate process and judges it by its exit code and by what it
 * prints. Most tests hand a script to run_script, which writes it to a temporary file and collects
 * the output; the tables of short sessions go through expect_sessions. Tests that need a data
 * folder share the fixture's dir, which is removed before and after each of them, so whatever a
 * second run reads there was stored on disk by the first. The last test talks to the program over
 * two pipes, because it has to kill it between one answer and the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the program ended by itself, so a crash by a signal cannot pass for one
// of the expected codes. The text holds standard output and standard error together.
struct Outcome {
  int code = -1;
  std::string out;
};

// Runs the real program on a script given as text, the way a player's tools would.
Outcome run_script(const std::string& script, const std::string& extra_args = "") {
  // Together with the process id this keeps script names apart, both between calls and between
  // test programs running at the same time.
  static int counter = 0;
  const fs::path file = fs::temp_directory_path() / ("pawnrise-test-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(counter++) + ".pws");
  // The unnamed stream closes at the end of this statement, so the whole script is on disk before
  // the program starts.
  std::ofstream(file) << script;
  // The extra arguments come before the word script, where the program takes options such as
  // --data-dir. The shell splits the line at blanks, so the paths put into it must contain none.
  const std::string cmd =
      std::string(PAWNRISE_BINARY) + " " + extra_args + " script " + file.string() + " 2>&1";
  Outcome r;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  // The output has been read to its end by now; waiting first could hang, with the program blocked
  // on a full pipe.
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  fs::remove(file);
  return r;
}

// A script, the exit code it must end with and a text its output must hold.
struct SessionCase {
  // An empty text to look for is found in any output, so such rows check the exit code alone.
  const char* script;
  int code;
  const char* says;
};

// The checks do not stop the loop, so one run reports each failing row, with its script and
// output.
void expect_sessions(std::span<const SessionCase> cases) {
  for (const SessionCase& c : cases) {
    Outcome r = run_script(c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << r.out;
  }
}

// Only the path is prepared here; a test that needs the folder to exist beforehand creates it
// itself.
struct ScriptSessions : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("pawnrise-data-" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
};

// The values cross from one process to another, so they can only come from the store. isLogin is
// written as an int and then as text, and the later write must replace the type as well as the
// value.
TEST_F(ScriptSessions, PreferencesWrittenInOneRunReadBackInTheNextWithTheirTypes) {
  Outcome first =
      run_script("data " + dir.string() +
                 "\npref set Coins float 1250.5\npref set UserName text \"Ann \\\"Lee\\\"\"\n"
                 "pref set isLogin int 1\npref set isLogin text replaced\n");
  ASSERT_EQ(first.code, 0) << first.out;
  Outcome second = run_script(
      "data " + dir.string() +
      "\npref Coins\ntype Coins\npref UserName\ntype isLogin\npref isLogin\npref Missing\n");
  ASSERT_EQ(second.code, 0) << second.out;
  EXPECT_EQ(
      second.out,
      "pref Coins = 1250.5\ntype Coins = float\npref UserName = Ann \"Lee\"\ntype isLogin = text\n"
      "pref isLogin = replaced\npref Missing = absent\n");
}

// 0 means that the session held, 1 that a line was understood but failed, and 2 that a line could
// not be read.
TEST_F(ScriptSessions, ExitCodesTellAHeldSessionAFailedExpectAndAnUnreadableLineApart) {
  // The largest seed taken is 18446744073709551615, the top of an unsigned 64-bit number. One
  // byte-order mark is cut off from the word expect because a hex escape in C++ takes in each hex
  // digit that follows, and the e would become part of it.
  const SessionCase cases[] = {
      {"# a comment\n\npref set A int 3\nexpect pref A == 3\nexpect pref A >= 2.5\nexpect type A "
       "!= text\n",
       0, ""},
      {"pref set A int 3\nexpect pref A < 3\npref set B int 1\n", 1, ":2: expect pref A < 3"},
      {"screen NoSuchScreen\n", 1, "no screen named 'NoSuchScreen'"},
      {"tap NoSuchObject\n", 1, "NoSuchObject"},
      {"value NoSuchController.Field\n", 1, "NoSuchController"},
      {"frobnicate\n", 2, ":1: frobnicate"},
      {"pref set A int notanumber\n", 2, "usage"},
      {"expect pref A\n", 2, "usage"},
      {"pref set A text \"open quote\n", 2, "quote"},
      {"# a comment with a lone \" quote\n  # and \"another\npref set A int 3\n", 0, ""},
      {"seed -1\n", 2, "usage: seed"},
      {"seed nan\n", 2, "usage: seed"},
      {"seed inf\n", 2, "usage: seed"},
      {"seed 1e300\n", 2, "usage: seed"},
      {"seed 2.5\n", 2, "usage: seed"},
      {"seed 18446744073709551615\nexpect screen == \"\"\n", 0, ""},
      {"wait nan\n", 2, "usage: wait"},
      {"wait inf\n", 2, "usage: wait"},
      // An editor's byte-order mark opening the file is skipped; anywhere else it is shown.
      {"\xEF\xBB\xBFpref set A int 3\nexpect pref A == 3\n", 0, ""},
      {"pref set A int 3\n\xEF\xBB\xBF"
       "expect pref A == 3\n",
       2, ":2: <U+FEFF>expect pref A == 3\n  unknown command '<U+FEFF>expect'"},
      {"tap Foo\xE2\x80\x8B\n", 1, "'Foo<U+200B>'"},
      {"screen MainMenu Extra\n", 2, "usage: screen"},
      {"displayed 1\n", 2, "usage: displayed"},
  };
  expect_sessions(cases);
}

// A repeated block runs its lines the times it says, or until its condition holds, which must
// happen in time; blocks nest, and a line that fails inside one is named by its own number.
TEST_F(ScriptSessions, ARepeatRunsItsLinesUntilItsConditionAndFailsWhenItIsNeverMet) {
  // The condition is asked before the first round: with A already 1 the body, which would set it
  // to 2, must not run. Counting the tabs, 3 reach EditProfileBtn and the nested 2 times 2 bring
  // the total to 7 at Shop_Btn. A count of 0 is refused, as is a block left open or closed twice.
  const SessionCase cases[] = {
      // Each round a Tab: the focus counts them along the menu's controls.
      {"pref set StartGame text nothing\npref set isLogin int 1\nscreen MainMenu\nwait 0.5\n"
       "repeat 3\n  key tab\ndone\nexpect focused == EditProfileBtn\n"
       "repeat 2\n  # two rounds of two\n  repeat 2\n    key tab\n  done\ndone\n"
       "expect focused == Shop_Btn\n",
       0, ""},
      {"pref set A int 1\nrepeat 5 until pref A == 1\n  pref set A int 2\ndone\nexpect pref A == "
       "1\n",
       0, ""},
      {"pref set A int 0\nrepeat 5 until pref A == 2\n  pref set A int 2\ndone\nexpect pref A == "
       "2\n",
       0, ""},
      {"repeat 3 until pref A == 1\n  wait 0.1\ndone\n", 1,
       ":1: repeat 3 until pref A == 1\n  not reached in 3 rounds: expected pref A == 1, saw "
       "absent"},
      {"repeat 2\n  pref set A int 1\n  expect pref A == 2\ndone\n", 1, ":3:   expect pref A == 2"},
      {"repeat 2\n  wait 1\n", 2, "repeat without its done"},
      {"done\n", 2, "done without its repeat"},
      {"repeat 0\ndone\n", 2, "usage: repeat N [until QUERY OP VALUE]"},
      {"repeat 2 while pref A == 1\ndone\n", 2, "usage: repeat N [until QUERY OP VALUE]"},
      {"repeat 2 until frobnicate == 1\ndone\n", 2, "frobnicate"},
  };
  expect_sessions(cases);
}

// `screen`, `pref` and `type` are both a command and a query: the words of the line choose one,
// and a wrong count of words is answered with the usage of the one chosen. `expect` asks only
// queries.
TEST_F(ScriptSessions, ANameThatIsACommandAndAQueryGoesToTheOneItsWordsFit) {
  // One word after type makes it a query, while none or three are answered with the command's
  // usage. After expect only the query is possible, so in "expect pref set == absent" the word set
  // is a key that was never stored.
  const SessionCase cases[] = {
      {"type Coins\n", 0, "type Coins = absent\n"},
      {"type\n", 2, "usage: type REF TEXT\n"},
      {"type a b c\n", 2, "usage: type REF TEXT\n"},
      {"screen\n", 0, "screen = \n"},
      {"screen a b\n", 2, "usage: screen NAME (to load one) | screen (to ask)\n"},
      {"pref set\n", 2, "usage: pref set KEY int|float|text VALUE\n"},
      {"pref Coins extra\n", 2, "usage: pref KEY\n"},
      {"pref set Coins int 5\npref set\n", 2, ":2: pref set\n"},
      {"expect pref set == absent\n", 0, ""},
      {"expect screen x == y\n", 2, "usage: screen NAME (to load one) | screen (to ask)\n"},
      {"expect tap == 1\n", 2, "unknown command 'tap'"},
      {"expect toasts == end\n", 2, "unknown command 'toasts'"},
      {"toasts now\n", 2, "usage: toasts\n"},
      {"release x\n", 2, "usage: release\n"},
      {"push prerequisites\n", 2, "usage: push JSON-OBJECT (the message's data, quoted)\n"},
      {"push a b\n", 2, "usage: push JSON-OBJECT | push prerequisites STATUS\n"},
  };
  expect_sessions(cases);
}

// On Linux a folder can be opened for reading but gives no data, so without a check of its own it
// would look like an empty script and end with 0. The command is built by hand because run_script
// passes a file it has written itself.
TEST_F(ScriptSessions, AFolderNamedAsTheScriptIsRefusedNotRunAsAnEmptySession) {
  fs::create_directories(dir);
  for (const std::string words : {" script ", " shot --out /tmp/pawnrise-unused.png --script "}) {
    Outcome r;
    const std::string cmd = std::string(PAWNRISE_BINARY) + words + dir.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(r.code, 2) << words << r.out;
    EXPECT_NE(r.out.find("cannot read"), std::string::npos) << words << r.out;
  }
}

// Opening a pipe for writing blocks until somebody reads it, and nobody does here, so the program
// has to look at the target's kind before it opens it.
TEST_F(ScriptSessions, AShotNeverWritesOverAPipeOrAFolder) {
  fs::create_directories(dir / "folder");
  const fs::path pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path script = dir / "empty.pws";
  std::ofstream(script) << "seed 1\n";
  for (const fs::path& out : {pipe, dir / "folder"}) {
    const std::string cmd = std::string(PAWNRISE_BINARY) + " shot --script " + script.string() +
                            " --out " + out.string() + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string said;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) said.append(buf, n);
    const int status = ::pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << out << said;
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << out << said;
  }
  // Both must also still be what they were: replacing the pipe with a picture would be as wrong as
  // writing into it.
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(ScriptSessions, ASecondCopyOnTheSameDataFolderRefusesWithOneLine) {
  fs::create_directories(dir);
  // The first copy holds the folder while it waits in virtual time... which is instant, so hold
  // it from this process instead through a running interactive session.
  const std::string cmd =
      std::string(PAWNRISE_BINARY) + " --data-dir " + dir.string() + " script - > /dev/null";
  // This process holds the write end of the first copy's input, so that session goes on waiting
  // for lines, and keeps the folder, until the pipe is closed after the second run.
  FILE* holder = ::popen(cmd.c_str(), "w");
  std::fputs("pref set A int 1\n", holder);
  // Without the flush the line would stay in this process's buffer and the first copy would not
  // see it. The wait that follows gives up after 200 rounds of 20 ms, about 4 seconds.
  std::fflush(holder);
  // Wait until the first copy has taken the folder.
  for (int i = 0; i < 200 && !fs::exists(dir / "prefs.sqlite"); ++i) ::usleep(20000);
  Outcome second = run_script("pref A\n", "--data-dir " + dir.string());
  ::pclose(holder);
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.out.find("already"), std::string::npos) << second.out;
  EXPECT_EQ(std::count(second.out.begin(), second.out.end(), '\n'), 2)
      << second.out;  // the line and its reason
}

// The session must go on with an empty store: Coins reads as absent, the toast is there to be
// listed, and a new value can be written with exit code 0.
TEST_F(ScriptSessions, ADamagedStoreIsSetAsideAndThePlayerIsToldByAToast) {
  fs::create_directories(dir);
  std::ofstream(dir / "prefs.sqlite")
      << "this is not a database, just some text that got in the way";
  Outcome r = run_script("data " + dir.string() + "\npref Coins\ntoasts\npref set Coins float 5\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("pref Coins = absent"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("toast \""), std::string::npos) << r.out;
  // The folder held just the broken file at the start, so exactly one name with "damaged" in it
  // means that it was kept and set aside once.
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("damaged") != std::string::npos) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST_F(ScriptSessions, AFolderThatCannotBeCreatedStopsTheSessionWithOneLine) {
  fs::create_directories(dir);
  // A path below a regular file cannot be created whatever the user's rights, so this also fails
  // for root, where a write-protected folder would not.
  std::ofstream(dir / "file") << "x";
  Outcome r = run_script("pref A\n", "--data-dir " + (dir / "file" / "sub").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find((dir / "file").string()), std::string::npos) << r.out;
}

}  // namespace

namespace {

// Starts `pawnrise script -` with pipes both ways.
struct Child {
  // popen gives neither a second direction nor the process id, and the kill test needs both.
  pid_t pid = -1;
  FILE* to = nullptr;
  FILE* from = nullptr;
};

// The parent closes the ends that the child uses. If it kept the write end of the output open,
// reading would not end when the child dies. A failed exec leaves through _exit with 127, so the
// copied test program neither goes on running tests nor flushes inherited buffers.
Child start_interactive(const std::string& data_dir) {
  int in[2], out[2];
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_EQ(::pipe(in), 0);
  EXPECT_EQ(::pipe(out), 0);
  Child c;
  c.pid = ::fork();
  if (c.pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::close(in[1]);
    ::close(out[0]);
    ::execl(PAWNRISE_BINARY, PAWNRISE_BINARY, "--data-dir", data_dir.c_str(), "script", "-",
            nullptr);
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The streams take over the descriptors, so closing them with fclose is all the caller has to
  // do.
  c.to = ::fdopen(in[1], "w");
  c.from = ::fdopen(out[0], "r");
  return c;
}

TEST_F(ScriptSessions, EveryAnsweredWriteSurvivesTheProgramBeingKilledAtAnyMoment) {
  // The fixed seed repeats the same numbers of writes and pauses; where exactly the kill lands
  // still depends on the system's timing.
  std::srand(20261223);
  int acknowledged = 0;
  for (int round = 0; round < 12; ++round) {
    Child c = start_interactive(dir.string());
    const int writes = 5 + std::rand() % 40;
    for (int i = 0; i < writes; ++i) {
      // The key moves on only with an answer, so a write cut off by the kill is sent again in the
      // next round with the same value. After 5 writes Key0 to Key3 are answered, and the next
      // round starts with Key4 = 28 whether or not it was stored before.
      const int key = acknowledged;
      std::fprintf(c.to, "pref set Key%d int %d\n", key, key * 7);
      std::fflush(c.to);
      if (i == writes - 1) break;  // the last write is in flight when the kill comes
      char line[64];
      ASSERT_NE(std::fgets(line, sizeof line, c.from), nullptr);
      // The answer is the promise under test: once ok has been read, the value must outlive a
      // SIGKILL, which leaves the program no chance to save anything.
      ASSERT_STREQ(line, "ok\n");
      ++acknowledged;
    }
    ::usleep(static_cast<useconds_t>(std::rand() % 3000));
    ::kill(c.pid, SIGKILL);
    ::waitpid(c.pid, nullptr, 0);
    std::fclose(c.to);
    std::fclose(c.from);
  }
  // Only answered keys are asked for; the one in flight at the last kill may be there or not.
  std::string check;
  for (int k = 0; k < acknowledged; ++k)
    check += "expect pref Key" + std::to_string(k) + " == " + std::to_string(k * 7) + "\n";
  Outcome r = run_script(check, "--data-dir " + dir.string());
  EXPECT_EQ(r.code, 0) << r.out;
  // Guards against an empty check script that would pass without testing anything. Each round gets
  // at least 4 answers, so 12 rounds give 48 or more.
  EXPECT_GT(acknowledged, 12);
}

}  // namespace
