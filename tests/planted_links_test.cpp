// A symbolic link planted in the data folder in place of a file the game writes (or of the push
// inbox, whose messages it removes) is never followed: what it points to stays as it was, dangling
// or not, and the game goes on with a file of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/analytics.h"
#include "platform/app.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/journal.h"
#include "platform/png_io.h"
#include "platform/prefs.h"
#include "platform/push_messages.h"
#include "temp_dir.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

Picture small_picture() {
  Picture p;
  p.width = p.height = 4;
  p.rgba.assign(4 * 4 * 4, 200);
  return p;
}

// Opens the folder and the game on it, writes a value and reads it back.
void play_on(const fs::path& dir) {
  DataFolder::Opened folder = DataFolder::open(dir);
  ASSERT_TRUE(folder.folder) << folder.error;
  App app{AppConfig{dir}};
  app.prefs().set_int("Written", 7);
  EXPECT_EQ(app.prefs().get_int("Written"), 7);
}

struct Planted {
  std::string name;  // the link's name in the data folder
  std::function<void(const fs::path& dir)> act;
  std::string own_file;  // the game's file that must be a regular file afterwards, if any
};

TEST(PlantedLinks, NoWriteOfTheGameFollowsALinkInTheDataFolder) {
  const std::string check = ".write-check-" + std::to_string(::getpid());
  const Planted cases[] = {
      {"profile.png.partial",
       [](const fs::path& dir) {
         EXPECT_TRUE(write_png(dir / "profile.png", small_picture(), PngCompression::Fast));
       },
       "profile.png"},
      {"profile.png",
       [](const fs::path& dir) {
         EXPECT_TRUE(write_png(dir / "profile.png", small_picture(), PngCompression::Small));
       },
       "profile.png"},
      {"analytics.jsonl",
       [](const fs::path& dir) {
         Journal journal;
         Analytics(journal, dir / "analytics.jsonl").log_event("A_Splash");
         EXPECT_EQ(journal.count("events", "A_Splash"), 1);
       },
       ""},
      {".lock", play_on, ".lock"},
      {check, play_on, ""},
      {"prefs.sqlite", play_on, "prefs.sqlite"},
      {"prefs.sqlite-wal", play_on, "prefs.sqlite"},
      {"prefs.sqlite-shm", play_on, "prefs.sqlite"},
  };
  for (const Planted& c : cases) {
    for (const bool dangling : {true, false}) {
      SCOPED_TRACE(c.name + (dangling ? ", dangling" : ", to a file"));
      TempDir root;
      const fs::path dir = root.path() / "data";
      const fs::path target = root.path() / "target";
      fs::create_directories(dir);
      if (!dangling) std::ofstream(target) << "someone else's";
      fs::create_symlink(target, dir / c.name);

      c.act(dir);

      if (dangling)
        EXPECT_FALSE(fs::exists(target)) << "the link's target was created";
      else
        EXPECT_EQ(contents(target), "someone else's");
      if (!c.own_file.empty()) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.own_file))) << c.own_file;
      }
    }
  }
}

TEST(PlantedLinks, AStoreInALinksPlaceIsSetAsideAndTheGameSaysSo) {
  TempDir root;
  const fs::path dir = root.path() / "data";
  fs::create_directories(dir);
  fs::create_symlink(root.path() / "elsewhere.sqlite", dir / "prefs.sqlite");
  App app{AppConfig{dir}};
  app.prefs().set_int("Written", 1);
  EXPECT_FALSE(fs::exists(root.path() / "elsewhere.sqlite"));
  EXPECT_EQ(app.journal().count("toasts",
                                "Saved data could not be read and was set aside; the game starts "
                                "afresh"),
            1);
}

TEST(PlantedLinks, AnInboxThatIsALinkIsNeitherReadNorEmptied) {
  TempDir root;
  const fs::path dir = root.path() / "data";
  const fs::path elsewhere = root.path() / "elsewhere";
  fs::create_directories(dir);
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "1.json") << R"({"Tournament":"x"})";
  fs::create_symlink(elsewhere, dir / "inbox");
  App app{AppConfig{dir}};
  int heard = 0;
  app.device().push().subscribe([&](const PushMessage&) { ++heard; });
  app.device().push().tick(PushMessaging::kInboxInterval + 0.1);
  app.device().push().tick(PushMessaging::kInboxInterval + 0.1);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(fs::exists(elsewhere / "1.json")) << "a file where the link points was removed";
}

}  // namespace
}  // namespace pawnrise
