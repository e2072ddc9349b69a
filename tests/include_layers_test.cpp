#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The folders of src/ are layers: a file may include its own layer and those below it, never one
// above, in either include form. Folders on one rank (the menus, the tournaments, the friends'
// rooms and the decorations) may use each other. A class's members are defined in its own
// folder, so that no floor links against code of another behind the include check's back.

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

std::string folder_of(const std::string& path) {
  return path.substr(0, path.find('/'));
}

// Tells whether a path relative to src/ is a file of the source tree.
using InTree = std::function<bool(const std::string& path)>;

// Every include of `text` (a file at `path`, relative to src/) that breaks the layer order, as
// "path -> included". A quoted include with a folder the order does not know is a break too, so
// a new folder has to take its place in the order before it is used. An include in angle
// brackets is judged when it names a file of the source tree; any other is a library's.
std::vector<std::string> wrong_includes(const std::string& path, const std::string& text,
                                        const InTree& in_tree) {
  static const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
  const std::optional<int> upper = rank_of(folder_of(path));
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const bool quoted = m[1] == "\"";
    const std::string included = m[2];
    const std::size_t slash = included.find('/');
    // A name without a folder is a neighbour in the same folder, or a standard header.
    if (slash == std::string::npos) continue;
    if (!quoted && !in_tree(included)) continue;
    const std::optional<int> lower = rank_of(included.substr(0, slash));
    if (!lower || !upper || *lower > *upper) out.push_back(path + " -> " + included);
  }
  return out;
}

// The text without its comments and the contents of its string and character literals, so
// that neither is read as code. Line breaks stay where they were.
std::string code_of(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
        if (text[i] == '\n') out += '\n';
      ++i;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      // A raw string runs to its own closing, whatever quotes it holds.
      const std::size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
      const std::size_t end = text.find(close, open);
      for (std::size_t k = i; k < end && k < text.size(); ++k)
        if (text[k] == '\n') out += '\n';
      out += "\"\"";
      i = end == std::string::npos ? text.size() : end + close.size() - 1;
    } else if (c == '"' || c == '\'') {
      out += c;
      for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

// The names of the classes and structs `text` defines (with a body, not only declared).
std::set<std::string> classes_defined(const std::string& text) {
  static const std::regex head(
      R"re((\benum\s+)?\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{}()]*)?\{)re");
  std::set<std::string> out;
  const std::string code = code_of(text);
  for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it)
    if (!(*it)[1].matched) out.insert((*it)[2]);
  return out;
}

// The folders each class of the source tree is defined in.
using ClassFolders = std::map<std::string, std::set<std::string>>;

// Every member of a class defined out of its class in `text` (a file at `path`) while the class
// is defined in another folder, as "path: Class::member". A definition outside the class stands
// at the start of a line, in front of any parenthesis or `=` of its line; a name that is no
// class of the tree (a namespace, a library's class) is left alone.
std::vector<std::string> wrong_members(const std::string& path, const std::string& text,
                                       const ClassFolders& classes) {
  static const std::regex definition(
      R"re(^(?!using\b|return\b|case\b|namespace\b|friend\b|class\b|struct\b)(?=[^\s;=(])[^;=(]*?\b(\w+)::(~?\w+|operator[^\s(]*)\s*[({=;])re");
  const std::string folder = folder_of(path);
  std::vector<std::string> out;
  std::istringstream lines(code_of(text));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, definition)) continue;
    auto it = classes.find(m[1]);
    if (it == classes.end() || it->second.contains(folder)) continue;
    out.push_back(path + ": " + std::string(m[1]) + "::" + std::string(m[2]));
  }
  return out;
}

TEST(IncludeLayers, TheCheckerTellsDownwardFromUpwardInBothIncludeForms) {
  // The source headers the angle-bracket cases name; anything else is a library's.
  const std::set<std::string> tree = {"frontend/keys.h", "tournament/cities.h", "game/keys.h"};
  const InTree in_tree = [&tree](const std::string& p) { return tree.contains(p); };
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
      {"net/room.cpp", "#include \"modes/tournament_match.h\"", false},
      {"modes/two_colour_match.h", "#include \"net/room.h\"", true},
      {"screens/friends.cpp", "#include \"net/room.h\"", false},
      {"effects/glow.cpp", "#include \"screens/menu_kit.h\"", true},
      {"screens/main_menu.cpp", "#include \"frontend/level_manager.h\"", false},
      {"desktop/main.cpp", "#include \"script/cli.h\"", false},
      {"script/cli.cpp", "#include \"desktop/window.h\"", true},
      {"rules/types.h", "#include \"helpers/util.h\"", true},
      {"helpers/util.cpp", "#include \"platform/app.h\"", true},
      {"rules/types.h", "// #include \"frontend/keys.h\"", false},
      {"rules/types.h", "#include \"neighbour.h\"", false},
      // Angle brackets: the source tree's headers are judged as quoted ones are.
      {"rules/types.h", "#include <frontend/keys.h>", true},
      {"game/wallet.h", "#include <tournament/cities.h>", true},
      {"tournament/cities.h", "#include <game/keys.h>", false},
      {"platform/device.cpp", "#include <net/if.h>", false},
      {"platform/json.cpp", "#include <nlohmann/json.hpp>", false},
      {"rules/types.h", "#include <vector>", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrong_includes(c.path, c.line, in_tree).size(), c.wrong ? 1u : 0u)
        << c.path << ": " << c.line;
}

TEST(IncludeLayers, TheCheckerFindsTheClassesAFileDefines) {
  struct Case {
    const char* text;
    std::set<std::string> defined;
  };
  const Case cases[] = {
      {"class MatchCore : public Behaviour {", {"MatchCore"}},
      {"template <class Self, class Mode>\nclass MatchDice : public Controller<Self, MatchCore> {",
       {"MatchDice"}},
      {"class Tournament_AtStopPosition\n    : public rules::StopSquareCounter<"
       "Tournament_AtStopPosition, TournamentMode> {",
       {"Tournament_AtStopPosition"}},
      {"struct Outcome {\n  int a;\n  struct Inner {};\n};", {"Outcome", "Inner"}},
      {"class [[nodiscard]] Task {", {"Task"}},
      {"struct MatchProgress final : public modes::TournamentProgress {", {"MatchProgress"}},
      {"class PinCore;\nfriend class App;", {}},
      {"enum class Shown {\n  Nothing,\n};", {}},
      {"// a class Named { in a comment\nconst char* t = \"struct Quoted {\";", {}},
      {"auto t = R\"x(a \"struct Raw {\" )x\"; struct After {", {"After"}},
  };
  for (const Case& c : cases) EXPECT_EQ(classes_defined(c.text), c.defined) << c.text;
}

TEST(IncludeLayers, TheCheckerRefusesAMemberDefinedOutsideItsClassFolder) {
  const ClassFolders classes = {
      {"Tournament_Ludo_Dice", {"modes"}},
      {"MatchCore", {"rules"}},
      {"Entry", {"frontend", "tournament"}},  // one name, two classes in two folders
  };
  struct Case {
    const char* path;
    const char* text;
    bool wrong;
  };
  const Case cases[] = {
      {"tournament/group_handover.cpp", "void Tournament_Ludo_Dice::Tournament_16_I_won() {", true},
      {"modes/tournament_handover.cpp", "void Tournament_Ludo_Dice::Tournament_16_I_won() {",
       false},
      {"tournament/x.cpp", "Tournament_Ludo_Dice::Tournament_Ludo_Dice() : a(1) {}", true},
      {"tournament/x.cpp", "MatchCore::~MatchCore() = default;", true},
      {"tournament/x.cpp", "std::optional<Sprite>\nTournament_Ludo_Dice::LoadSprite(int p) {",
       true},
      {"screens/x.cpp", "const std::array<MatchCore::PinField, 4>& MatchCore::pin_fields() {",
       true},
      {"rules/match_core.cpp", "MatchCore::ColourFields MatchCore::colour_fields(Colour c) {",
       false},
      {"screens/x.cpp", "ClassWide<int> MatchCore::count{0};", true},
      {"screens/x.cpp", "int MatchCore::count = 0;", true},
      {"screens/x.cpp", "bool MatchCore::operator==(const MatchCore&) const {", true},
      {"tournament/x.cpp", "int Entry::size() const { return 1; }", false},
      {"net/x.cpp", "int Entry::size() const { return 1; }", true},
      // Uses of a class's members are no definitions.
      {"tournament/x.cpp", "  Tournament_Ludo_Dice::Check_For_Winning();", false},
      {"tournament/x.cpp", "  return MatchCore::indicator_tag(c);", false},
      {"tournament/x.cpp", "void f() { MatchCore::indicator_tag(c); }", false},
      {"tournament/x.cpp", "const auto tag = MatchCore::indicator_tag(c);", false},
      {"tournament/x.cpp", "using modes::Tournament_Ludo_Dice;", false},
      {"tournament/x.cpp", "class Mixer : public MatchCore::Backend {", false},
      {"tournament/x.cpp", "// void Tournament_Ludo_Dice::YouWin() {", false},
      {"tournament/x.cpp", "std::optional<int> modes::tournament_players(std::string_view s) {",
       false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrong_members(c.path, c.text, classes).size(), c.wrong ? 1u : 0u)
        << c.path << ": " << c.text;
}

// Every header and source file of src/, by its path relative to src/.
std::map<std::string, std::string> source_tree() {
  const fs::path src = fs::path(PAWNRISE_SOURCE_DIR) / "src";
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    files[fs::relative(e.path(), src).generic_string()] = text.str();
  }
  return files;
}

std::string listed(const std::vector<std::string>& items) {
  std::string list;
  for (const std::string& w : items) list += "\n  " + w;
  return list;
}

TEST(IncludeLayers, EveryFolderOfTheSourceTreeHasItsPlaceInTheOrder) {
  const std::map<std::string, std::string> files = source_tree();
  ASSERT_FALSE(files.empty()) << "no sources under " << PAWNRISE_SOURCE_DIR;
  std::vector<std::string> unplaced;
  for (const auto& [path, text] : files)
    if (path.find('/') == std::string::npos || !rank_of(folder_of(path))) unplaced.push_back(path);
  EXPECT_TRUE(unplaced.empty()) << "files outside the layer order:" << listed(unplaced);
}

TEST(IncludeLayers, NoIncludeOfTheSourceTreeRunsUpward) {
  const std::map<std::string, std::string> files = source_tree();
  ASSERT_FALSE(files.empty()) << "no sources under " << PAWNRISE_SOURCE_DIR;
  const InTree in_tree = [&files](const std::string& p) { return files.contains(p); };
  std::vector<std::string> wrong;
  for (const auto& [path, text] : files)
    for (std::string& w : wrong_includes(path, text, in_tree)) wrong.push_back(std::move(w));
  EXPECT_TRUE(wrong.empty()) << "includes against the layer order:" << listed(wrong);
}

TEST(IncludeLayers, EveryMemberIsDefinedInItsClassFolder) {
  const std::map<std::string, std::string> files = source_tree();
  ASSERT_FALSE(files.empty()) << "no sources under " << PAWNRISE_SOURCE_DIR;
  ClassFolders classes;
  for (const auto& [path, text] : files)
    for (const std::string& name : classes_defined(text)) classes[name].insert(folder_of(path));
  ASSERT_TRUE(classes.contains("Tournament_Ludo_Dice") && classes.contains("MatchCore"))
      << "the class finder no longer finds the match classes";
  std::vector<std::string> wrong;
  for (const auto& [path, text] : files)
    for (std::string& w : wrong_members(path, text, classes)) wrong.push_back(std::move(w));
  EXPECT_TRUE(wrong.empty()) << "members defined outside their class's folder:" << listed(wrong);
}

}  // namespace
}  // namespace pawnrise
