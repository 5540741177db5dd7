// A full 100-place online room, measured on the runner's own frames: the game's client
// is the master (the autopilot plays it through the menus, the waiting area, the drop and
// the fight, and it adds its bots), and headless clients in this process take the other
// places: each makes its body, tells its dress and walks, sending its place as a player's
// body does. The service runs at the game's tick. The window runs from the drop until the
// result page or a minute of the fight. Printed beside their goals: the mean and worst
// frame in microseconds, the room's deliveries a second as the service counts them (a
// delivery is everything one client gets in one tick) and, per client, the deliveries,
// packets and bytes a second it gets as they would go on the wire, and the bytes it sends.
// Given the path of the ironquake program, it then plays a room of the same size served
// by `ironquake rooms-server` to 4 real game processes on loopback, paced in real time as
// players are, and prints each process's frame cost and the room's message rate.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gamerun.h"
#include "bench/tempfolder.h"
#include "combat/aiproperties.h"
#include "combat/uicontrol.h"
#include "multiplayer/m_ingamehandler.h"
#include "multiplayer/photonmanager.h"
#include "platform/files/datapaths.h"
#include "platform/prefs/playerprefs.h"
#include "platform/rooms/embeddedrooms.h"
#include "platform/rooms/networktransform.h"
#include "platform/rooms/roomsservice.h"
#include "platform/rooms/wire.h"
#include "platform/rooms/wirebatch.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "scenes/menu/onlineautopilot.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr int kPlaces = 100;
constexpr int kWorld = 3;  // rooms of 100
constexpr double kFightWindow = 60.0;  // game seconds after the drop at most
constexpr float kWalkSpeed = 4.0f;
constexpr float kSendEvery = 0.2f;  // as a player's body sends its place while it moves

// What the room's clients send and get, as encoded for the wire.
struct Traffic {
  long long upBytes = 0, downBytes = 0, deliveries = 0, packets = 0;
};
Traffic traffic;

// The embedded service's link, counting what passes it. The service hands a client at
// most one delivery a poll, so a poll that brings anything is one delivery.
class CountingTransport : public RoomsTransport {
 public:
  explicit CountingTransport(std::unique_ptr<RoomsTransport> inner) : inner_(std::move(inner)) {}
  void Send(const RoomRequest& request) override {
    traffic.upBytes += static_cast<long long>(wire::Encode(request).size());
    inner_->Send(request);
  }
  void Poll(double now, Inbound& in) override {
    const size_t before = in.events.size();
    inner_->Poll(now, in);
    if (in.events.size() == before) return;
    ++traffic.deliveries;
    const std::span<const RoomEvent> got(in.events.data() + before, in.events.size() - before);
    for (const auto& packet : wire::EncodeBatch(got)) {
      ++traffic.packets;
      traffic.downBytes += static_cast<long long>(packet.size());
    }
  }
  void Close() override { inner_->Close(); }
  void Drop() override { inner_->Drop(); }

 private:
  std::unique_ptr<RoomsTransport> inner_;
};

// A client without a scene: it joins the game's room, makes its body and walks in a circle.
struct Walker {
  explicit Walker(TransportFactory f, int n) : client(std::move(f), false), seed(n) {
    client.SetNickName("walker" + std::to_string(n));
  }
  void Frame(double now) {
    client.Pump(now);
    if (client.State() == ClientState::PeerCreated) client.Connect("2.0");
    if (client.OnMasterServer() && !asked) {
      asked = true;
      client.JoinRandomRoom(kPlaces);
    }
    if (!client.InRoom()) return;
    if (view == 0) {
      at = {static_cast<float>(seed % 40) - 100.0f, 1.0f, static_cast<float>(seed / 2) - 100.0f};
      client.Instantiate(M_IngameHandler::kOnlineBodyTemplate, at, Quaternion(1, 0, 0, 0), 0);
      view = client.LocalActor() * kViewsPerActor + 1;  // its first view
      client.Rpc(view, "SetTextureDress", RpcTarget::OthersBuffered, {int32_t{seed % 6}});
      return;
    }
    const float dt = static_cast<float>(now - last);
    last = now;
    heading += 0.3f * dt;
    at += Vector3{std::sin(heading), 0.0f, std::cos(heading)} * (kWalkSpeed * dt);
    if (now - sent < kSendEvery) return;
    sent = now;
    client.Rpc(view, NetworkTransform::kCall, RpcTarget::Others, {at, Vector3{0.0f, heading * Mathf::Rad2Deg, 0.0f}});
  }
  RoomsClient client;
  int seed;
  bool asked = false;
  int32_t view = 0;
  Vector3 at{0.0f};
  float heading = 0.0f;
  double last = 0.0, sent = 0.0;
};

struct Window {
  std::vector<double> frameUs;
  Traffic atStart;
  long long messagesAtStart = 0;
  double startedAt = -1.0, endedAt = -1.0;
  int players = 0, bots = 0;
};

// A fresh data folder of a returning player with cash for world 3's fee.
void Seed(const std::filesystem::path& data, const std::string& name) {
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::create_directories(data, ec);
  DataPaths::SetDataDir(data.string());
  PlayerPrefs::OpenDataFolder(DataPaths::PersistentDataPath());
  PlayerPrefs::SetInt("TotalcashNewIronquake", 10000);
  PlayerPrefs::SetString("MyplayerName", name);
  PlayerPrefs::UseStore(nullptr);
}

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Field(const std::string& summary, const std::string& key) {
  const size_t at = summary.find(" " + key + "=");
  if (at == std::string::npos) return "-";
  const size_t from = at + key.size() + 2;
  return summary.substr(from, summary.find(' ', from) - from);
}

// Programs started by the benchmark, each with its output in a file; every one still
// running is stopped (and waited for) when the list goes, whatever path left.
class Children {
 public:
  ~Children() {
    for (pid_t pid : pids_) ::kill(pid, SIGTERM);
    for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }
  void Start(const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) == 0) pids_.push_back(pid);
    else std::printf("  cannot start %s\n", args[0].c_str());
    posix_spawn_file_actions_destroy(&io);
  }

 private:
  std::vector<pid_t> pids_;
};

// The room served by the rooms server to 4 game processes.
int Processes(const std::string& program) {
  constexpr int kProcesses = 4;
  const bench::TempFolder folder("bench-processes");
  const std::filesystem::path& dir = folder.Path();
  const int port = 20000 + static_cast<int>(Clock::now().time_since_epoch().count() % 20000);
  for (int i = 1; i <= kProcesses; ++i) Seed(dir / ("d" + std::to_string(i)), "Bench" + std::to_string(i));
  const std::filesystem::path serverLog = dir / "server.log";
  Children children;
  children.Start({program, "rooms-server", "--port", std::to_string(port)}, serverLog);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (int i = 1; i <= kProcesses; ++i) {
    const std::string n = std::to_string(i);
    children.Start({program, "play", "--mode", "online", "--world", std::to_string(kWorld), "--realtime", "--seconds",
                    "330", "--log-level", "warning", "--rooms", "127.0.0.1:" + std::to_string(port), "--seed", n,
                    "--data-dir", (dir / ("d" + n)).string()},
                   dir / ("p" + n + ".log"));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // each joins the first one's room
  }
  std::vector<std::string> summaries(kProcesses);
  for (int waited = 0; waited < 500; ++waited) {
    bool all = true;
    for (int i = 0; i < kProcesses; ++i) {
      const std::string log = Read(dir / ("p" + std::to_string(i + 1) + ".log"));
      const size_t at = log.rfind("summary:");
      summaries[static_cast<size_t>(i)] = at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
      all = all && !summaries[static_cast<size_t>(i)].empty();
    }
    if (all) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  std::printf("rooms server, %d game processes in a room of %d (real time):\n", kProcesses, kPlaces);
  int measured = 0;
  for (int i = 0; i < kProcesses; ++i) {
    const std::string& s = summaries[static_cast<size_t>(i)];
    if (s.empty()) {
      std::printf("  process %d: no summary\n", i + 1);
      continue;
    }
    ++measured;
    std::printf("  process %d: frame_us_mean=%s frame_us_worst=%s players=%s bots=%s room_msgs_per_s=%s stop=%s\n", i + 1,
                Field(s, "frame_us_mean").c_str(), Field(s, "frame_us_worst").c_str(), Field(s, "players").c_str(),
                Field(s, "bots").c_str(), Field(s, "room_msgs_per_s").c_str(), Field(s, "stop").c_str());
  }
  const std::string server = Read(serverLog);
  const size_t last = server.rfind("room ");
  if (last != std::string::npos) std::printf("  server: %s\n", server.substr(last, server.find('\n', last) - last).c_str());
  return measured == kProcesses ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Debug::SetQuiet(true);
  const bench::TempFolder folder("bench-online");
  const std::filesystem::path data = folder.Path() / "data";
  Seed(data, "Bench");

  auto rooms = std::make_shared<EmbeddedRooms>(kSendInterval);
  TransportFactory factory = [rooms] { return std::make_unique<CountingTransport>(rooms->Connect()); };
  RoomsService::SetDefaultTransport(factory);
  std::vector<std::unique_ptr<Walker>> walkers;

  Window w;
  Clock::time_point last{};
  auto messages = [&]() -> long long {
    const RoomState* room = RoomsService::Client().CurrentRoom();
    auto info = room ? rooms->Host().FindRoom(room->name) : std::nullopt;
    return info ? info->messages : 0;
  };
  auto onFrame = [&] {
    const Clock::time_point now = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(now - last).count();
    RoomsClient& game = RoomsService::Client();
    const double t = Time::UnscaledTime();
    // The others come once the game is the room's master, one a frame, leaving the places
    // its bots will take (as many as it has names for, at most its cap).
    const size_t bots = std::min<size_t>(M_IngameHandler::kMaxBots, Photonmanager::roboNamesForAI.size());
    if (game.IsMasterClient() && walkers.size() < kPlaces - 1 - bots && !M_IngameHandler::GameStarted)
      walkers.push_back(std::make_unique<Walker>(factory, static_cast<int>(walkers.size()) + 1));
    for (auto& walker : walkers) walker->Frame(t);
    const bool fighting = M_IngameHandler::GameStarted && !(UIcontrol::Obj && UIcontrol::Obj->IsMatchResultShown());
    if (fighting && w.startedAt < 0.0) {
      w.startedAt = Time::GameTimeAsDouble();
      w.atStart = traffic;
      w.messagesAtStart = messages();
      w.players = game.PlayerCount();
      w.bots = AIproperties::AICount;
    } else if (w.startedAt >= 0.0 && w.endedAt < 0.0) {
      w.frameUs.push_back(us);
      if (!fighting || Time::GameTimeAsDouble() - w.startedAt >= kFightWindow) {
        w.endedAt = Time::GameTimeAsDouble();
        const double seconds = w.endedAt - w.startedAt;
        std::printf("online room of %d, %d players and %d bots, drop to %s (%.0f s):\n", kPlaces, w.players, w.bots,
                    fighting ? "a minute of the fight" : "the result", seconds);
        double sum = 0.0;
        for (double f : w.frameUs) sum += f;
        std::printf("  frames=%zu mean_us=%.0f worst_us=%.0f\n", w.frameUs.size(), sum / w.frameUs.size(),
                    *std::max_element(w.frameUs.begin(), w.frameUs.end()));
        const double perS = 1.0 / seconds;
        const double clients = std::max(1, w.players);
        const double roomDeliveries = static_cast<double>(messages() - w.messagesAtStart) * perS;
        const double down = static_cast<double>(traffic.downBytes - w.atStart.downBytes) * perS;
        const double up = static_cast<double>(traffic.upBytes - w.atStart.upBytes) * perS;
        std::printf("  master frame: mean_us=%.0f (goal <= 2000)\n", sum / w.frameUs.size());
        std::printf("  room: deliveries_per_s=%.0f (goal <= 1000) bytes_per_s=%.0f down, %.0f up\n", roomDeliveries, down, up);
        std::printf("  per client: deliveries_per_s=%.1f packets_per_s=%.1f bytes_per_s=%.0f down (goal <= 8192), %.0f up\n",
                    static_cast<double>(traffic.deliveries - w.atStart.deliveries) * perS / clients,
                    static_cast<double>(traffic.packets - w.atStart.packets) * perS / clients, down / clients, up / clients);
        Application::Quit();
      }
    }
    scenes::AutopilotFrame(true);
    last = Clock::now();
  };
  const app::RunResult result = bench::PlayGame(data.string(), [] { scenes::SetAutopilotWorld(kWorld); }, onFrame);
  if (w.frameUs.empty()) {
    std::printf("no frames measured (stop=%s scene=%s)\n", result.stopReason.c_str(), result.scene.c_str());
    return 1;
  }
  return argc > 1 ? Processes(argv[1]) : 0;
}
