#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The folders of src/ are layers: a file may include its own layer and those below it, never one
// above. Folders on one rank (the menus, the tournaments and the decorations) may use each other.

namespace pawnrise {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& layer_ranks() {
  static const std::map<std::string, int> ranks = {
      {"platform", 0}, {"game", 1},     {"services", 2},   {"rules", 3},
      {"modes", 4},    {"frontend", 5}, {"tournament", 5}, {"net", 5},
      {"effects", 5},  {"screens", 6},  {"script", 7},     {"desktop", 8},
  };
  return ranks;
}

std::optional<int> rank_of(const std::string& folder) {
  auto it = layer_ranks().find(folder);
  if (it == layer_ranks().end()) return std::nullopt;
  return it->second;
}

// Every include of `text` (a file at `path`, relative to src/) that breaks the layer order, as
// "path -> included"; a folder the order does not know is a break too, so a new folder has to
// take its place in the order before it is used.
std::vector<std::string> wrong_includes(const std::string& path, const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::string from = path.substr(0, path.find('/'));
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string included = m[1];
    const std::size_t slash = included.find('/');
    // A name without a folder is a neighbour in the same folder.
    if (slash == std::string::npos) continue;
    const std::optional<int> lower = rank_of(included.substr(0, slash));
    const std::optional<int> upper = rank_of(from);
    if (!lower || !upper || *lower > *upper) out.push_back(path + " -> " + included);
  }
  return out;
}

TEST(IncludeLayers, TheCheckerTellsDownwardFromUpward) {
  struct Case {
    const char* path;
    const char* line;
    bool wrong;
  };
  const Case cases[] = {
      {"rules/offline_match.cpp", "#include \"platform/app.h\"", false},
      {"rules/offline_match.cpp", "#include \"game/keys.h\"", false},
      {"rules/offline_match.cpp", "#include \"rules/types.h\"", false},
      {"rules/offline_match.cpp", "#include \"frontend/keys.h\"", true},
      {"rules/match_mode.h", "  #  include \"modes/two_colour_match.h\"  // why", true},
      {"services/ads_manager.cpp", "#include \"rules/ad_layer.h\"", true},
      {"platform/app.cpp", "#include \"services/analytics.h\"", true},
      {"game/wallet.cpp", "#include \"platform/prefs.h\"", false},
      {"modes/tournament_match.h", "#include \"tournament/bracket.h\"", true},
      {"frontend/level_manager.cpp", "#include \"tournament/entry.h\"", false},
      {"tournament/entry.cpp", "#include \"frontend/level_manager.h\"", false},
      {"effects/glow.cpp", "#include \"screens/menu_kit.h\"", true},
      {"screens/main_menu.cpp", "#include \"frontend/level_manager.h\"", false},
      {"desktop/main.cpp", "#include \"script/cli.h\"", false},
      {"script/cli.cpp", "#include \"desktop/window.h\"", true},
      {"rules/types.h", "#include \"helpers/util.h\"", true},
      {"helpers/util.cpp", "#include \"platform/app.h\"", true},
      {"rules/types.h", "#include <frontend/keys.h>", false},
      {"rules/types.h", "// #include \"frontend/keys.h\"", false},
      {"rules/types.h", "#include \"neighbour.h\"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrong_includes(c.path, c.line).size(), c.wrong ? 1u : 0u) << c.path << ": " << c.line;
}

TEST(IncludeLayers, NoIncludeOfTheSourceTreeRunsUpward) {
  const fs::path src = fs::path(PAWNRISE_SOURCE_DIR) / "src";
  std::vector<std::string> wrong;
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    for (std::string& w : wrong_includes(fs::relative(e.path(), src).generic_string(), text.str()))
      wrong.push_back(std::move(w));
  }
  ASSERT_GT(files, 0) << "no sources under " << src;
  std::string list;
  for (const std::string& w : wrong) list += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << "includes against the layer order:" << list;
}

}  // namespace
}  // namespace pawnrise
