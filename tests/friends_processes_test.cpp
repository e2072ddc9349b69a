#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// Two real games, each a `pawnrise script -` process, talk over ENet on 127.0.0.1 and play a
// short match to its end: the host on a port the system picks, a friend joining by address and
// code, each computer's player tapping for its own colour.

namespace pawnrise {
namespace friends_processes_test {

// A game driven line by line through its standard input; every line gets one answer.
class Game {
 public:
  Game() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      execl(PAWNRISE_BINARY, PAWNRISE_BINARY, "script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Game() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
      }
    }
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool running() const { return to_ && from_; }

  // The answer to one line, without its newline.
  std::string say(const std::string& line) {
    std::fprintf(to_, "%s\n", line.c_str());
    std::fflush(to_);
    char buf[4096];
    if (!std::fgets(buf, sizeof buf, from_)) return "<gone>";
    std::string answer(buf);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }
  // A query's value.
  std::string ask(const std::string& query) {
    const std::string answer = say(query);
    const std::string head = query + " = ";
    return answer.rfind(head, 0) == 0 ? answer.substr(head.size()) : "<" + answer + ">";
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// Both run a little game time, then a little real time passes for the network; until `done`
// holds or `limit` seconds of real time are gone.
template <class F>
bool pump(Game& a, Game& b, double game_seconds, double limit, F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    EXPECT_EQ(a.say("wait " + std::to_string(game_seconds)), "ok");
    EXPECT_EQ(b.say("wait " + std::to_string(game_seconds)), "ok");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

TEST(FriendsProcesses, TwoGamesPlayAShortMatchToItsEndOverTheNetworkOnThisMachine) {
  Game host, guest;
  ASSERT_TRUE(host.running() && guest.running());
  EXPECT_EQ(host.say("seed 5"), "ok");
  EXPECT_EQ(host.say("pref set UserName text Hana"), "ok");
  EXPECT_EQ(guest.say("pref set UserName text Ari"), "ok");
  ASSERT_EQ(host.say("room host 2 Quick here,friend 0"), "ok");
  const std::string port = host.ask("room port");
  const std::string code = host.ask("room code");
  ASSERT_NE(port, "0");
  ASSERT_EQ(code.size(), 6u) << code;
  ASSERT_EQ(guest.say("room join 127.0.0.1:" + port + " " + code), "ok");
  ASSERT_TRUE(pump(host, guest, 0.05, 20, [&] { return guest.ask("room phase") == "lobby"; }));
  ASSERT_TRUE(pump(host, guest, 0.05, 5, [&] {
    return host.ask("room seats") == "Blue:here:Hana Green:friend:Ari:connected";
  })) << host.ask("room seats");
  EXPECT_EQ(guest.ask("room mine"), "Green");

  EXPECT_EQ(host.say("room autoplay on"), "ok");
  EXPECT_EQ(guest.say("room autoplay on"), "ok");
  EXPECT_EQ(host.say("room start"), "ok");
  ASSERT_TRUE(
      pump(host, guest, 0.25, 240,
           [&] { return host.ask("room complete") == "1" && guest.ask("room complete") == "1"; }))
      << host.ask("room board") << " / " << guest.ask("room board");
  EXPECT_EQ(guest.ask("room board"), host.ask("room board"));
  EXPECT_EQ(guest.ask("room sum"), host.ask("room sum"));
  EXPECT_EQ(guest.ask("room frames"), host.ask("room frames"));
  const std::string counters = host.ask("room counters");
  EXPECT_EQ(counters.find("played=0"), std::string::npos)
      << "the friend's intents were played: " << counters;
  EXPECT_NE(counters.find("malformed=0"), std::string::npos) << counters;

  EXPECT_EQ(host.say("room leave"), "ok");
  ASSERT_TRUE(pump(host, guest, 0.05, 10, [&] { return guest.ask("room phase") == "closed"; }));
  EXPECT_EQ(guest.ask("room status"), "The host has left the match");
}

}  // namespace friends_processes_test
}  // namespace pawnrise
