#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/keys.h"
#include "game/profile.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "temp_dir.h"

namespace pawnrise {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The data folder is taken away while the game runs (the player cleans up, a sync tool swaps
// it): the store keeps its open file, but every look at the folder's path now meets damage.
enum class Damage { FileInItsPlace, LinkLoop };

void damage(const fs::path& folder, Damage how) {
  fs::rename(folder, fs::path(folder.string() + "-moved"));
  if (how == Damage::FileInItsPlace) {
    std::ofstream(folder) << "not a folder";
  } else {
    // Looking it up fails with "too many levels of symbolic links".
    const fs::path other = folder.string() + "-loop";
    fs::create_symlink(other, folder);
    fs::create_symlink(folder, other);
  }
}

TEST(DamagedDataFolder, EveryScreenLoadsAndRunsWhenTheFolderPathIsDamagedUnderIt) {
  for (Damage how : {Damage::FileInItsPlace, Damage::LinkLoop}) {
    SCOPED_TRACE(how == Damage::LinkLoop ? "a link loop" : "a file in its place");
    TempDir root("pawnrise-damaged");
    const fs::path folder = root.path() / "data";
    fs::create_directories(folder);
    App app(AppConfig{folder});
    app.prefs().set_int(keys::ProfilePic, game::kCustomPicture);
    app.prefs().set_text(keys::StartGame, "nothing");
    app.prefs().set_int(keys::isLogin, 1);
    damage(folder, how);

    EXPECT_TRUE(game::custom_picture_path(app).empty());
    for (const char* screen : {"Splash", "MainMenu", "OffLine_GP", "Computer_GP", "Online_GP",
                               "Tournament_Menu", "Tournament_GP", "SpinWheel"}) {
      SCOPED_TRACE(screen);
      EXPECT_NO_THROW({
        EXPECT_TRUE(app.load_screen_now(screen));
        EXPECT_EQ(app.current_screen(), screen);
        app.run_for(2, 60);
      });
    }
  }
}

}  // namespace
}  // namespace pawnrise
