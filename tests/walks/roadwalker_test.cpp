// Every road a player can tap from the booted menu, breadth first: each new state the
// taps lead to is played again from a fresh launch and every action it offers is tried.
// A level reached is a road's end (its own pages are walked by the level tests).
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "tests/scenes/game/bootedgame.h"

using namespace engine;

namespace {

constexpr int kDepth = 6;

// What a player sees, the scene and what can be done in it, with what the pages keep
// unseen and act on: the chosen modes and the cash.
struct State {
  std::string scene;
  std::vector<std::string> actions;
  std::string kept;
  bool operator<(const State& o) const {
    return std::tie(scene, actions, kept) < std::tie(o.scene, o.actions, o.kept);
  }
};

struct Node {
  std::vector<std::string> road;
  State state;
  std::set<size_t> next;
  bool home = false;  // the main menu page, or a level
};

std::string Text(const std::vector<std::string>& road) {
  std::string s;
  for (const auto& a : road) s += (s.empty() ? "" : ", ") + a;
  return s.empty() ? "(the menu)" : s;
}

class RoadWalker : public ::testing::Test {
 protected:
  // Plays the road on a fresh launch; the state it ends in, with the checks of every state.
  State Play(const std::vector<std::string>& road, int cash) {
    gametest::BootedGame game(cash, [] {
      // An earlier launch followed all four networks: the hub's follow button, which
      // only ever pays and rotates, stays away and the walk keeps to the pages.
      for (const char* key : {"FacebookUsed", "YoutubeUsed", "TwitterUsed", "InstagramUsed"})
        PlayerPrefs::SetString(key, "true");
    });
    for (const std::string& action : road) {
      EXPECT_TRUE(game.Do(action)) << action << " did not land on the road " << Text(road);
      EXPECT_GE(Upgradepage::CheckCash(), 0) << Text(road);
      if (game.InLevel()) break;
    }
    State s{game.Scene(), game.InLevel() ? std::vector<std::string>{} : game.Actions(),
            std::to_string(Menupage::IsSolomode) + std::to_string(Menupage::IsMultiplayer) + " " +
                std::to_string(Upgradepage::CheckCash())};
    if (!game.InLevel()) {
      EXPECT_FALSE(s.actions.empty()) << "nothing to tap after " << Text(road);
    }
    homeNow_ = game.InLevel() || std::find(s.actions.begin(), s.actions.end(), "tap SoloBtn") != s.actions.end();
    return s;
  }

  // The walk from the menu; fails on a state from which neither the menu nor a level
  // can be reached again.
  void Walk(int cash) {
    std::vector<Node> nodes;
    std::map<State, size_t> seen;
    auto add = [&](std::vector<std::string> road) -> std::pair<size_t, bool> {
      State s = Play(road, cash);
      auto [it, fresh] = seen.try_emplace(s, nodes.size());
      if (fresh) nodes.push_back({std::move(road), std::move(s), {}, homeNow_});
      return {it->second, fresh};
    };
    std::deque<size_t> queue{add({}).first};
    while (!queue.empty()) {
      const size_t at = queue.front();
      queue.pop_front();
      if (BootedGameIsLevel(nodes[at].state)) continue;
      const int depth = static_cast<int>(nodes[at].road.size());
      for (const std::string& action : nodes[at].state.actions) {
        std::vector<std::string> road = nodes[at].road;
        road.push_back(action);
        auto [child, fresh] = add(road);
        nodes[at].next.insert(child);
        if (fresh && depth + 1 < kDepth) queue.push_back(child);
      }
    }
    // Back from the end: a state is good when one of its taps leads to a good one. A
    // state the walk reached but did not go on from (the last tap) stands for itself.
    std::vector<bool> good(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) good[i] = nodes[i].home || Frontier(nodes[i]);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = 0; i < nodes.size(); ++i)
        for (size_t n : nodes[i].next)
          if (!good[i] && good[n]) good[i] = changed = true;
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!Frontier(nodes[i])) {
        EXPECT_TRUE(good[i]) << "no way back to the menu or a level from " << Text(nodes[i].road) << "; it offers "
                             << Text(nodes[i].state.actions);
      }
    }
    EXPECT_GT(nodes.size(), 20u);  // the walk went past the first pages
  }

  static bool BootedGameIsLevel(const State& s) { return s.scene == SceneNames::MAINSCENE; }
  static bool Frontier(const Node& n) { return n.next.empty() && !BootedGameIsLevel(n.state); }
  bool homeNow_ = false;
};

TEST_F(RoadWalker, APoorPlayerFindsNoDeadEnd) { Walk(0); }

}  // namespace
