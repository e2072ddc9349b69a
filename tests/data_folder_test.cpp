/*
 * Checks how the data folder is chosen, created, refused and kept to one running copy. The choice
 * is tested by changing the process's real environment through a scoped helper that puts it back;
 * the other tests work mainly below a temporary folder. An open gives either a folder handle or an
 * error text. The handle carries the claim on the folder, so the last test uses a second process
 * to show that the claim also ends when its holder is killed.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

// Sets (or with nullptr, clears) an environment variable for one scope.
class EnvVar {
 public:
  // The old value is copied because a later setenv may make getenv's pointer stale. The name is
  // kept only as a pointer, so it must outlive the object, as string literals do.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, TheFolderComesFromTheCommandLineThenTheEnvironmentThenHome) {
  struct Case {
    const char* what;
    std::optional<fs::path> explicit_dir;
    const char* pawnrise_dir;
    const char* xdg;
    fs::path expected;
  };
  // The first two sources are used as they stand, while the XDG and home paths get a pawnrise
  // folder added.
  const std::vector<Case> cases = {
      {"--data-dir wins", fs::path("/cli"), "/env", "/xdg", "/cli"},
      {"then PAWNRISE_DATA_DIR", std::nullopt, "/env", "/xdg", "/env"},
      {"then XDG_DATA_HOME", std::nullopt, "", "/xdg", "/xdg/pawnrise"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, nullptr, "rel",
       "/home/p/.local/share/pawnrise"},
      {"then the home folder", std::nullopt, nullptr, nullptr, "/home/p/.local/share/pawnrise"},
  };
  EnvVar home("HOME", "/home/p");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both variables are put back at the end of each pass, so no case sees the settings of the one
    // before.
    EnvVar own("PAWNRISE_DATA_DIR", c.pawnrise_dir);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(resolve_data_folder(c.explicit_dir), c.expected);
  }
}

TEST(DataFolder, AMissingFolderIsCreatedWithItsParentsAndTakesFiles) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "a" / "b" / "pawnrise";
  DataFolder::Opened opened = DataFolder::open(dir);
  ASSERT_TRUE(opened.folder) << opened.error;
  EXPECT_EQ(opened.error, "");
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(opened.folder->path(), dir);
  EXPECT_EQ(opened.folder->file(data_files::Prefs), dir / "prefs.sqlite");
  std::ofstream(opened.folder->file(data_files::ProfilePicture)) << "png";
  EXPECT_TRUE(fs::exists(dir / "profile.png"));
}

TEST(DataFolder, AFolderThatCannotBeCreatedOrWrittenIsRefusedInOneLine) {
  TempDir tmp;
  std::ofstream(tmp.path() / "plain") << "a file, not a folder";
  // Paths that stay unwritable even for root, where permission bits do not stop writes.
  const std::vector<fs::path> refused = {
      tmp.path() / "plain",               // exists, but is a file
      tmp.path() / "plain" / "pawnrise",  // its parent is a file
      "/proc/pawnrise-data",              // nothing can be created there
      "/proc/self",                       // a folder that takes no new files
  };
  for (const fs::path& dir : refused) {
    SCOPED_TRACE(dir.string());
    DataFolder::Opened opened = DataFolder::open(dir);
    EXPECT_FALSE(opened.folder);
    EXPECT_NE(opened.error.find(dir.string()), std::string::npos) << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos) << opened.error;
  }
}

TEST(DataFolder, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEndsEvenByACrash) {
  TempDir tmp;
  const fs::path dir = tmp.path() / "shared";

  // The child reports through this pipe that its open is done; without it the parent could reach
  // the folder first.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    close(ready[0]);
    DataFolder::Opened mine = DataFolder::open(dir);
    const char held = mine.folder ? 'y' : 'n';
    // _exit ends the child at once, so it never returns into the test runner as a second copy of
    // it.
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With its own write end closed, the parent's read returns 0 bytes if the child dies early,
  // instead of waiting forever.
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  ASSERT_EQ(held, 'y');

  DataFolder::Opened second = DataFolder::open(dir);
  EXPECT_FALSE(second.folder);
  EXPECT_EQ(second.error, "Pawnrise is already running with data folder " + dir.string());

  // SIGKILL runs no destructors, so the claim can't depend on the child's cleanup. The wait below
  // makes sure the child is gone before the folder is opened again.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  DataFolder::Opened after = DataFolder::open(dir);
  ASSERT_TRUE(after.folder) << after.error;

  // Within one process too, as long as the first handle lives.
  EXPECT_FALSE(DataFolder::open(dir).folder);
  after.folder.reset();
  EXPECT_TRUE(DataFolder::open(dir).folder);
}

}  // namespace
}  // namespace pawnrise
