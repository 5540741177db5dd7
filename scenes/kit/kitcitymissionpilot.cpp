#include "scenes/kit/kitcitymissionpilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/pickups/ammunitionbox.h"
#include "kit/crowdsim/pedestrianindividual.h"
#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/vehiclehandler.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/carcontroller.h"
#include "kit/questline/mission_drivetoplace.h"
#include "kit/questline/mission_getcash.h"
#include "kit/questline/mission_killsomeone.h"
#include "kit/questline/missionhandler.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/sandlot/subscene.h"
#include "kit/streetlife/catchableitem.h"
#include "kit/world/missiondisksaver.h"
#include "platform/core/core.h"
#include "platform/core/runstats.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitcarthumbs.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitcitymissions.h"
#include "scenes/kit/kitwavefight.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::MainCharacter;
using QVX::Questline::GenericMission;
using QVX::Questline::MissionHandler;

namespace {

constexpr float kArrived = 1.2f;        // metres from a waypoint
constexpr float kTouch = 0.3f;          // from what is to be picked up
constexpr float kWalkCone = 20.0f;      // degrees off the way at which the walk begins
constexpr float kOnTarget = 2.0f;       // degrees off the aim at which the trigger goes down
constexpr float kShootReach = 22.0f;    // targets farther than this are walked toward first
constexpr float kMoneyReach = 30.0f;    // money lying this near is fetched
constexpr float kSteerDeadZone = 2.0f;  // degrees either side of the way where the pads rest
constexpr float kCruiseMph = 30.0f;
constexpr float kCarefulMph = 12.0f;    // within kSlowDown of the target
constexpr float kSlowDown = 20.0f;
constexpr float kStoppedMph = 1.0f;
constexpr float kBuildingMargin = 1.0f;  // kept from walls: the hero's width and a little
constexpr double kWeaponChange = 1.0;    // seconds between two notches of the wheel
constexpr double kStartWait = 1.0;       // for the mission to start after the tap
constexpr float kReroute = 3.0f;         // a goal that moved this far gets a new route
constexpr double kGiveUp = 2.0;          // seconds on money that is not taken
constexpr float kHeldUp = 0.3f;          // metres that count as no progress
constexpr double kHeldTime = 1.5;        // seconds of no progress before a step aside
constexpr double kAsideTime = 1.0;
constexpr double kNoOffer = 10.0;        // seconds on foot with no marker on the minimap
constexpr float kNearer = 1.0f;          // metres nearer the goal that count as a step on
constexpr double kCarHeld = 5.0;         // seconds driving no nearer before backing up
constexpr double kBackUp = 2.0;          // seconds backed up, the wheel the other way
constexpr int kBackUps = 3;              // tries before he gets out
constexpr double kNoHeadway = 60.0;      // seconds with nothing gained before he goes home
constexpr double kThumbMoves = 0.5;      // seconds from a pedal to the leave button

enum class Step { Seek, Start, Play, Leave, Done };

struct Chain {
  Step step = Step::Seek;
  double since = 0.0;
  std::vector<Vector3> route;
  Vector3 routeGoal{std::numeric_limits<float>::max()};
  KitCarThumbs thumbs;
  double lastNotch = -10.0;
  Vector3 lastSpot{0.0f};
  double heldSince = -1.0;
  double asideUntil = -1.0;
  float aside = 1.0f;
  double unmarkedSince = -1.0;  // on foot in the city with no mission marker on the map
  // What was seen of the missions and the streamed pieces.
  bool seenCity = false;
  engine::Handle<MissionHandler> handler;  // of the scene watched; a new one starts afresh
  std::map<int, GenericMission::cState> states;
  std::map<std::string, QVX::Sandlot::SubScene::LoadingState> pieces;  // by anchor name
  int loaded = 0;
  int64_t money = 0;  // the purse when last seen
  engine::Handle<QVX::Streetlife::CatchableItem> standingAt;
  double standingSince = 0.0;
  struct Left {
    engine::Handle<QVX::Streetlife::CatchableItem> item;
    Vector3 at;  // a note thrown again elsewhere is fetched again
  };
  std::vector<Left> leftLying;
  // Headway: when last made (money, a mission's state, a step nearer what he walks or
  // drives to), the goal it is measured to and the nearest he came.
  double headwayAt = -1.0;
  Vector3 headwayGoal{std::numeric_limits<float>::max()};
  float headwayBest = 0.0f;
  // At the wheel: when the car last got nearer the target, the nearest it came, until
  // when it backs up and to which side, and the tries since.
  double carGainAt = -1.0;
  float carBest = 0.0f;
  double backUntil = -1.0;
  int backSteer = 0;
  int backUps = 0;
  double padsFreeAt = -1.0;  // getting out: since when the stopped car's pads are free
} chain;

double Now() { return engine::Time::GameTimeAsDouble(); }
void Enter(Step step) {
  chain.step = step;
  chain.since = Now();
  chain.unmarkedSince = -1.0;
  chain.padsFreeAt = -1.0;
}
KitCitySize City() { return KitCitySize{}; }
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Shown(const char* name) {
  GameObject* o = GameObject::Find(name);
  auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
  return image && image->Enabled() && o->ActiveInHierarchy();
}

// ---- the streets: buildings stand in the blocks, the roads' centre lines run between ----

bool SegmentCrossesBox(const Vector3& a, const Vector3& b, float minX, float maxX, float minZ, float maxZ) {
  float t0 = 0.0f, t1 = 1.0f;
  const float d[2] = {b.x - a.x, b.z - a.z};
  const float o[2] = {a.x, a.z};
  const float lo[2] = {minX, minZ}, hi[2] = {maxX, maxZ};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(d[k]) < 1e-6f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float near = (lo[k] - o[k]) / d[k], far = (hi[k] - o[k]) / d[k];
    if (near > far) std::swap(near, far);
    t0 = std::max(t0, near);
    t1 = std::min(t1, far);
    if (t0 > t1) return false;
  }
  return true;
}

// No building between the two points.
bool Clear(const Vector3& a, const Vector3& b) {
  const KitCitySize size = City();
  const float half = size.blockSize * 0.5f - size.sidewalk + kBuildingMargin;
  for (int i = 0; i < size.blocksX; ++i)
    for (int j = 0; j < size.blocksZ; ++j) {
      const Vector3 c = KitCityBlockCentre(size, i, j);
      if (SegmentCrossesBox(a, b, c.x - half, c.x + half, c.z - half, c.z + half)) return false;
    }
  return true;
}

// The nearest point on a road's centre line, and whether that road runs north-south.
Vector3 OnStreet(const Vector3& p, bool& northSouth, float& line) {
  const KitCitySize size = City();
  float best = std::numeric_limits<float>::max();
  Vector3 at = p;
  for (int i = 0; i <= size.blocksX; ++i) {
    const float x = KitCityCrossing(size, i, 0).x;
    if (std::fabs(p.x - x) < best) {
      best = std::fabs(p.x - x);
      at = {x, p.y, p.z};
      northSouth = true;
      line = x;
    }
  }
  for (int j = 0; j <= size.blocksZ; ++j) {
    const float z = KitCityCrossing(size, 0, j).z;
    if (std::fabs(p.z - z) < best) {
      best = std::fabs(p.z - z);
      at = {p.x, p.y, z};
      northSouth = false;
      line = z;
    }
  }
  return at;
}

// Out to the nearest road, along the roads, in from the road nearest the goal.
std::vector<Vector3> StreetRoute(const Vector3& from, const Vector3& to) {
  if (Clear(from, to)) return {to};
  bool fromNS = false, toNS = false;
  float a = 0.0f, c = 0.0f;
  const Vector3 out = OnStreet(from, fromNS, a), in = OnStreet(to, toNS, c);
  std::vector<Vector3> route{out};
  const KitCitySize size = City();
  // The cross road between two parallel ones: the one nearest both ends.
  auto across = [&](bool crossNS, float u, float v) {
    float best = std::numeric_limits<float>::max(), chosen = 0.0f;
    const int n = crossNS ? size.blocksX : size.blocksZ;
    for (int k = 0; k <= n; ++k) {
      const float w = crossNS ? KitCityCrossing(size, k, 0).x : KitCityCrossing(size, 0, k).z;
      const float cost = std::fabs(u - w) + std::fabs(v - w);
      if (cost < best) {
        best = cost;
        chosen = w;
      }
    }
    return chosen;
  };
  if (fromNS && toNS) {
    if (a != c) {
      const float z = across(false, out.z, in.z);
      route.push_back({a, from.y, z});
      route.push_back({c, from.y, z});
    }
  } else if (!fromNS && !toNS) {
    if (a != c) {
      const float x = across(true, out.x, in.x);
      route.push_back({x, from.y, a});
      route.push_back({x, from.y, c});
    }
  } else if (fromNS) {
    route.push_back({a, from.y, c});
  } else {
    route.push_back({c, from.y, a});
  }
  route.push_back(in);
  route.push_back(to);
  return route;
}

// A goal that moved far is measured afresh; a step nearer one counts as headway.
void Nearer(const Vector3& at, const Vector3& goal) {
  const float d = Flat(at, goal);
  if (Flat(goal, chain.headwayGoal) > kReroute) {
    chain.headwayGoal = goal;
    chain.headwayBest = d;
  } else if (d < chain.headwayBest - kNearer) {
    chain.headwayBest = d;
    chain.headwayAt = Now();
  }
}

// ---- the hands: the look axes, the walk, the trigger, the pads ----

void Walk(float forward) { engine::VirtualInput::SetAxis("Vertical", forward); }

void ReleasePads(engine::InputState& device) { chain.thumbs.Release(device); }

void LetGo(engine::InputState& device) {
  Walk(0.0f);
  engine::VirtualInput::SetAxis("Horizontal", 0.0f);
  chain.heldSince = -1.0;
  EndKitWaveFight();
  device.SetMouseButton(0, false);
  ReleasePads(device);
}

// Turns toward the point and walks once facing it; true on arrival. Held up on the
// way (a car waiting for him, a body on the sidewalk), he steps aside for a moment.
bool WalkStraight(MainCharacter& hero, const Vector3& goal, float arrived) {
  GameObject* eyes = hero.FirstPersonCamera.Get();
  if (!eyes) return false;
  const Vector3 at = hero.GetTransform().Position();
  engine::VirtualInput::SetAxis("Horizontal", 0.0f);
  if (Flat(at, goal) < arrived) {
    Walk(0.0f);
    chain.heldSince = -1.0;
    return true;
  }
  if (Flat(at, chain.lastSpot) > kHeldUp || chain.heldSince < 0.0) {
    chain.lastSpot = at;
    chain.heldSince = Now();
  }
  if (Now() - chain.heldSince > kHeldTime) {
    chain.asideUntil = Now() + kAsideTime;
    chain.aside = -chain.aside;
    chain.heldSince = Now();
  }
  const Vector3 ahead{goal.x, eyes->GetTransform().Position().y, goal.z};  // look ahead, not down
  const float off = TurnKitHeroToward(hero, eyes->GetTransform(), ahead);
  if (Now() < chain.asideUntil) {
    engine::VirtualInput::SetAxis("Horizontal", chain.aside);
    Walk(0.0f);
    return false;
  }
  Walk(off < kWalkCone ? 1.0f : 0.0f);
  return false;
}

// Walks the streets toward the goal; true on arrival.
bool WalkTo(MainCharacter& hero, const Vector3& goal, float arrived = kArrived) {
  const Vector3 at = hero.GetTransform().Position();
  Nearer(at, goal);
  if (Flat(goal, chain.routeGoal) > kReroute || chain.route.empty()) {
    chain.route = StreetRoute(at, goal);
    chain.routeGoal = goal;
  }
  // A goal that moved a little keeps the route but is walked to where it is now (money
  // dropped beside the pedestrian he was after is not taken where the pedestrian stood).
  chain.route.back() = goal;
  // The farthest waypoint in plain view.
  size_t next = 0;
  for (size_t k = chain.route.size(); k-- > 0;)
    if (Clear(at, chain.route[k])) {
      next = k;
      break;
    }
  chain.route.erase(chain.route.begin(), chain.route.begin() + static_cast<long>(next));
  if (!WalkStraight(hero, chain.route.front(), chain.route.size() == 1 ? arrived : kArrived)) return false;
  if (chain.route.size() == 1) return true;
  chain.route.erase(chain.route.begin());
  return false;
}

// A gun, not a weapon that blows up what stands around the target.
bool Fit(const QVX::Armory::GenericWeapon& weapon) {
  using Type = QVX::Armory::GenericWeapon::WeaponType;
  return weapon.weaponType != Type::bazooka && weapon.weaponType != Type::grenadeLauncher;
}

bool AnyAmmunition(const MainCharacter& hero) {
  for (const auto& handle : hero.weaponList)
    if (const QVX::Armory::GenericWeapon* weapon = handle.Get(); weapon && Fit(*weapon) && weapon->ActualBullets > 0)
      return true;
  return false;
}

// The weapon in hand can hurt: loaded, and not one that blows up what stands around.
void KeepAGun(engine::InputState& device, MainCharacter& hero) {
  const QVX::Armory::GenericWeapon* weapon = hero.GetActualWeapon();
  const bool unfit = weapon && (weapon->ActualBullets <= 0 || !Fit(*weapon));
  if (!unfit || Now() - chain.lastNotch < kWeaponChange) return;
  device.SetMouseButton(0, false);
  device.AddScroll({0.0f, 1.0f});
  chain.lastNotch = Now();
}

// Every magazine is empty: to the nearest ammunition box in sight of the street, as a
// player would (a taken box is away for a few seconds, then back at its place).
bool FetchAmmunition(engine::InputState& device, MainCharacter& hero) {
  if (AnyAmmunition(hero)) return false;
  device.SetMouseButton(0, false);
  const Vector3 at = hero.GetTransform().Position();
  QVX::Armory::AmmunitionBox* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (auto* box : GameObject::FindObjectsOfType<QVX::Armory::AmmunitionBox>()) {
    const float d = Flat(at, box->basePosition);
    if (d < best) {
      best = d;
      nearest = box;
    }
  }
  if (nearest) WalkTo(hero, nearest->basePosition, kTouch);
  else Walk(0.0f);
  return true;
}

// Aims at the point and holds the trigger while the sights are on it.
void FireAt(engine::InputState& device, MainCharacter& hero, const Vector3& aim) {
  GameObject* eyes = hero.FirstPersonCamera.Get();
  if (!eyes) return;
  Walk(0.0f);
  engine::VirtualInput::SetAxis("Horizontal", 0.0f);
  chain.heldSince = -1.0;
  const float off = TurnKitHeroToward(hero, eyes->GetTransform(), aim);
  KeepAGun(device, hero);
  device.SetMouseButton(0, off < kOnTarget && Now() - chain.lastNotch >= kWeaponChange);
}

Vector3 BodyCentre(const GameObject& object) {
  if (const engine::Collider* body = object.GetComponent<engine::Collider>()) return body->GetBounds().center;
  return object.GetTransform().Position() + Vector3(0.0f, 1.0f, 0.0f);
}

// Brakes to a stop; true once stopped.
bool StopTheCar(engine::InputState& device, const QVX::Garage::CarController& car) {
  chain.thumbs.Steer(device, 0);
  if (car.CurrentSpeed() > kStoppedMph) {
    chain.thumbs.Pedal(device, "Brake");
    return false;
  }
  chain.thumbs.Pedal(device, nullptr);
  return true;
}

// ---- the eyes: the radar, the street ----

}  // namespace

bool ReadKitCityMinimap(const std::string& sprite, Vector3& at) {
  QVX::Fieldkit::MiniMapHandler* map = QVX::Fieldkit::MiniMapHandler::Singleton();
  QVX::Fieldkit::IndicatorsHandler* layer = map ? map->IndicatorsHandler() : nullptr;
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!layer || !camera) return false;
  float best = std::numeric_limits<float>::max();
  for (engine::Transform* icon : layer->GetTransform().Children()) {
    const engine::Image* image = icon->GetGameObject().GetComponent<engine::Image>();
    if (!image || !image->Enabled() || image->Sprite() != sprite) continue;
    const auto* rect = icon->GetGameObject().GetComponent<engine::RectTransform>();
    const float rim = map->actualRadious - (rect ? rect->SizeDelta().x * 0.5f : 0.0f);
    if (rim <= 0.0f) continue;
    const Vector3 p = icon->LocalPosition();
    const float d = std::hypot(p.x, p.y);
    if (d >= best) continue;
    best = d;
    const float scale = map->distanceFromPlayer / rim;
    const Vector3 eye = camera->GetTransform().Position();
    at = {eye.x + p.x * scale, 0.0f, eye.z + p.y * scale};
  }
  return best < std::numeric_limits<float>::max();
}

namespace {

template <class T>
T* Nearest(const Vector3& from, float reach, bool (*fit)(T&)) {
  T* nearest = nullptr;
  float best = reach;
  for (T* t : GameObject::FindObjectsOfType<T>()) {
    if (!fit(*t)) continue;
    const float d = Flat(from, t->GetTransform().Position());
    if (d < best) {
      best = d;
      nearest = t;
    }
  }
  return nearest;
}

bool LivingPedestrian(QVX::Crowdsim::PedestrianIndividual& p) { return !p.GetDead(); }
bool LivingGunman(MainCharacter& c) { return c.AIEnabled() && !c.GetDeadState(); }
bool Lying(QVX::Streetlife::CatchableItem& item) {
  return std::none_of(chain.leftLying.begin(), chain.leftLying.end(), [&item](const Chain::Left& left) {
    return left.item.Get() == &item && Flat(left.at, item.GetTransform().Position()) < kTouch;
  });
}
// A car standing at the kerb: not one of the traffic.
bool Parked(QVX::Fieldkit::ManageableVehicle& v) { return !v.GetGameObject().GetComponent<QVX::Roadflow::CarTrafficVehicle>(); }

Vector3 BodyOf(QVX::Fieldkit::ManageableVehicle& v) {
  GameObject* real = v.Real.Get();
  GameObject* impostor = v.Impostor.Get();
  GameObject* body = real && real->ActiveInHierarchy() ? real : impostor;
  return body ? body->GetTransform().Position() : v.GetTransform().Position();
}

// ---- the missions ----

// Into a parked car by the HUD's button, then toward the target the radar shows.
void Drive(engine::InputState& device, MainCharacter* hero) {
  QVX::Garage::CarController* car = KitDrivenCar();
  if (!car) {
    chain.carGainAt = -1.0;
    if (!hero || !hero->GetGameObject().ActiveInHierarchy()) return;
    if (Shown(QVX::Fieldkit::VehicleHandler::ENTER_BUTTON)) {
      LetGo(device);
      TapKitButton(device, QVX::Fieldkit::VehicleHandler::ENTER_BUTTON);
      return;
    }
    QVX::Fieldkit::ManageableVehicle* parked =
        Nearest<QVX::Fieldkit::ManageableVehicle>(hero->GetTransform().Position(), std::numeric_limits<float>::max(), Parked);
    if (parked) WalkTo(*hero, BodyOf(*parked));
    return;
  }
  Walk(0.0f);
  Vector3 target;
  if (!ReadKitCityMinimap(KitCityTargetIcon, target)) {
    StopTheCar(device, *car);
    return;
  }
  const Vector3 local = car->GetTransform().InverseTransformPoint(target);
  const float angle = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
  const int side = std::fabs(angle) <= kSteerDeadZone ? 0 : angle > 0.0f ? 1 : -1;
  const Vector3 at = car->GetTransform().Position();
  Nearer(at, target);
  // Getting no nearer (against a wall, caught on another car): back up with the wheel the
  // other way, which swings the nose toward the target; after a few tries he gets out.
  if (chain.carGainAt < 0.0 || Flat(at, target) < chain.carBest - kNearer) {
    chain.carBest = Flat(at, target);
    chain.carGainAt = Now();
    chain.backUps = 0;
  }
  if (Now() < chain.backUntil) {
    chain.thumbs.Steer(device, chain.backSteer);
    chain.thumbs.Pedal(device, "Brake");
    return;
  }
  if (Now() - chain.carGainAt > kCarHeld) {
    if (chain.backUps == kBackUps) {
      engine::Debug::Log("City missions: the car gets no nearer the target; out of it");
      chain.backUps = 0;
      Enter(Step::Leave);
      return;
    }
    ++chain.backUps;
    engine::Debug::Log("City missions: the car gets no nearer the target; backing up (" + std::to_string(chain.backUps) +
                       " of " + std::to_string(kBackUps) + ")");
    chain.backSteer = side != 0 ? -side : 1;
    chain.backUntil = Now() + kBackUp;
    chain.carGainAt = chain.backUntil;
    return;
  }
  chain.thumbs.Steer(device, side);
  const float limit = Flat(car->GetTransform().Position(), target) < kSlowDown ? kCarefulMph : kCruiseMph;
  chain.thumbs.Pedal(device, car->CurrentSpeed() < limit ? "Accel" : nullptr);
}

// Money lying near is fetched; otherwise the nearest pedestrian is shot.
void EarnCash(engine::InputState& device, MainCharacter& hero) {
  const Vector3 at = hero.GetTransform().Position();
  if (auto* money = Nearest<QVX::Streetlife::CatchableItem>(at, kMoneyReach, Lying)) {
    device.SetMouseButton(0, false);
    if (!WalkTo(hero, money->GetTransform().Position(), kTouch)) {
      chain.standingAt.Reset();
      return;
    }
    // Standing on it and it stays: out of reach (on a car's roof, say); he leaves it.
    if (chain.standingAt.Get() != money) {
      chain.standingAt.Reset(money);
      chain.standingSince = Now();
    } else if (Now() - chain.standingSince > kGiveUp) {
      chain.leftLying.push_back({engine::Handle<QVX::Streetlife::CatchableItem>(money), money->GetTransform().Position()});
    }
    return;
  }
  if (FetchAmmunition(device, hero)) return;
  auto* walker = Nearest<QVX::Crowdsim::PedestrianIndividual>(at, std::numeric_limits<float>::max(), LivingPedestrian);
  if (!walker) {
    LetGo(device);
    return;
  }
  if (Flat(at, walker->GetTransform().Position()) > kShootReach || !Clear(at, walker->GetTransform().Position())) {
    device.SetMouseButton(0, false);
    WalkTo(hero, walker->GetTransform().Position());
    return;
  }
  FireAt(device, hero, BodyCentre(walker->GetGameObject()));
}

// Toward the gunmen the radar shows, then each in the sights.
void KillGunmen(engine::InputState& device, MainCharacter& hero) {
  const Vector3 at = hero.GetTransform().Position();
  Vector3 seen;
  if (!ReadKitCityMinimap(KitCityEnemyIcon, seen)) {
    LetGo(device);
    return;
  }
  if (FetchAmmunition(device, hero)) return;
  MainCharacter* gunman = Nearest<MainCharacter>(seen, kArrived * 4.0f, LivingGunman);
  if (!gunman || Flat(at, seen) > kShootReach || !Clear(at, seen)) {
    device.SetMouseButton(0, false);
    WalkTo(hero, seen);
    return;
  }
  FireAt(device, hero, BodyCentre(gunman->GetGameObject()));
}

GenericMission* WorkingMission() {
  MissionHandler* handler = MissionHandler::Singleton.Get();
  if (!handler) return nullptr;
  for (const auto& m : handler->missionList)
    if (m && m->GetActualMissionWorking()) return m.Get();
  return nullptr;
}

int DoneInFile() {
  const QVX::Questline::MissionDiskSaver* saver = QVX::Questline::MissionDiskSaver::Singleton();
  if (!saver) return 0;
  int done = 0;
  for (int i = 0; i < KitCityMissionCount; ++i) done += saver->listOfMissionsToBeDone[static_cast<size_t>(i)] == 0 ? 1 : 0;
  return done;
}

bool Play(engine::InputState& device) {
  if (chain.headwayAt < 0.0) chain.headwayAt = Now();
  // Nothing gained for long whatever he tried: he goes home, saying so.
  if (chain.step != Step::Done && Now() - chain.headwayAt > kNoHeadway) {
    LetGo(device);
    engine::Debug::Log("City missions: " + std::to_string(DoneInFile()) + " of " + std::to_string(KitCityMissionCount) +
                       " done and nothing gained in " + std::to_string(static_cast<int>(kNoHeadway)) +
                       " s; back to the menu");
    Enter(Step::Done);
    return true;
  }
  MainCharacter* hero = MainCharacter::Singleton.Get();
  const bool onFoot = hero && hero->GetGameObject().ActiveInHierarchy() && !hero->GetDeadState();
  GenericMission* mission = WorkingMission();
  switch (chain.step) {
    case Step::Seek: {
      if (mission) {
        Enter(Step::Play);
        break;
      }
      if (DoneInFile() == KitCityMissionCount) {
        LetGo(device);
        Enter(Step::Done);
        return true;
      }
      if (KitDrivenCar()) {
        Enter(Step::Leave);
        break;
      }
      Vector3 marker;
      if (!onFoot) {
        chain.unmarkedSince = -1.0;
        LetGo(device);
        break;
      }
      if (!ReadKitCityMinimap(KitCityMissionIcon, marker)) {
        LetGo(device);
        // Nothing to do and nothing offered (the city's missions may be held back):
        // after a look at the map the player goes home.
        if (chain.unmarkedSince < 0.0) chain.unmarkedSince = Now();
        if (Now() - chain.unmarkedSince < kNoOffer) break;
        engine::Debug::Log("City missions: " + std::to_string(DoneInFile()) + " of " +
                           std::to_string(KitCityMissionCount) +
                           " done and none offered on the minimap; back to the menu");
        Enter(Step::Done);
        return true;
      }
      chain.unmarkedSince = -1.0;
      if (Shown(GenericMission::START_BUTTON)) {
        LetGo(device);
        if (TapKitButton(device, GenericMission::START_BUTTON)) Enter(Step::Start);
        break;
      }
      WalkTo(*hero, marker);
      break;
    }
    case Step::Start:
      if (mission) Enter(Step::Play);
      else if (Now() - chain.since > kStartWait) Enter(Step::Seek);
      break;
    case Step::Play:
      if (!mission) {
        Enter(KitDrivenCar() ? Step::Leave : Step::Seek);
        break;
      }
      if (mission->state != GenericMission::cState::working) {
        if (QVX::Garage::CarController* car = KitDrivenCar()) StopTheCar(device, *car);
        else LetGo(device);
        break;
      }
      if (dynamic_cast<QVX::Questline::Mission_DriveToPlace*>(mission))
        Drive(device, hero);
      else if (!onFoot)
        LetGo(device);
      else if (dynamic_cast<QVX::Questline::Mission_GetCash*>(mission))
        EarnCash(device, *hero);
      else if (dynamic_cast<QVX::Questline::Mission_KillSomeone*>(mission))
        KillGunmen(device, *hero);
      else
        LetGo(device);  // the story tells itself
      break;
    case Step::Leave: {
      QVX::Garage::CarController* car = KitDrivenCar();
      if (!car) {
        Enter(Step::Seek);
        break;
      }
      // Stopped, thumbs off the pads, and a moment as a thumb moves over: a press right
      // after another reads as none. He stays at it until he is out.
      if (!StopTheCar(device, *car)) {
        chain.padsFreeAt = -1.0;
        break;
      }
      ReleasePads(device);
      if (chain.padsFreeAt < 0.0) chain.padsFreeAt = Now();
      if (Now() - chain.padsFreeAt > kThumbMoves && TapKitButton(device, QVX::Fieldkit::VehicleHandler::LEAVE_BUTTON))
        chain.padsFreeAt = Now();  // another tap only once this one has had its moment
      break;
    }
    case Step::Done:
      return true;
  }
  return false;
}

// The chain as the log tells it, and the streamed pieces' copies.
void Watch() {
  if (engine::SceneManager::GetActiveScene().buildIndex != KitCitySceneIndex) return;
  MissionHandler* handler = MissionHandler::Singleton.Get();
  if (!handler) return;
  if (chain.handler.Get() != handler) {
    chain.handler.Reset(handler);
    chain.states.clear();
    chain.pieces.clear();
  }
  const int64_t money = handler->GetPlayerMoney();
  const std::string purse = ", money " + std::to_string(money) + "$";
  if (!chain.seenCity) {
    chain.seenCity = true;
    chain.money = money;
    engine::Debug::Log("City missions: " + std::to_string(DoneInFile()) + " of " + std::to_string(KitCityMissionCount) +
                       " done" + purse);
  }
  int64_t paid = 0;
  for (const auto& handle : handler->missionList) {
    const GenericMission* m = handle.Get();
    if (!m || m->index < 0 || m->index >= KitCityMissionCount) continue;
    const std::string name = "Mission_" + std::to_string(m->index + 1);
    auto [it, first] = chain.states.emplace(m->index, m->state);
    const GenericMission::cState before = first ? GenericMission::cState::inactive : it->second;
    if (m->state == before) continue;
    if (before == GenericMission::cState::inactive &&
        (m->state == GenericMission::cState::initialising || m->state == GenericMission::cState::working))
      engine::Debug::Log("City missions: " + name + " started" + purse);
    if (m->state == GenericMission::cState::inactive && before != GenericMission::cState::done)
      engine::Debug::Log("City missions: " + name + " failed");
    if (m->state == GenericMission::cState::done) {
      paid += m->missionPayment;
      engine::Debug::Log("City missions: " + name + " paid " + std::to_string(m->missionPayment) + "$" + purse);
    }
    it->second = m->state;
    chain.headwayAt = Now();
  }
  // Whatever else the purse gained came from the street.
  if (const int64_t found = money - chain.money - paid; found > 0)
    engine::Debug::Log("City missions: " + std::to_string(found) + "$ picked up" + purse);
  if (money != chain.money) chain.headwayAt = Now();
  chain.money = money;
  using Loading = QVX::Sandlot::SubScene::LoadingState;
  for (auto* anchor : GameObject::FindObjectsOfType<QVX::Sandlot::SubScene>(true)) {
    auto [it, first] = chain.pieces.emplace(anchor->GetGameObject().Name(), Loading::notLoaded);
    if (anchor->loadingState == Loading::loaded && it->second != Loading::loaded) ++chain.loaded;
    it->second = anchor->loadingState;
  }
}

}  // namespace

void ResetKitCityMissionPilot() { chain = Chain{}; }

bool KitCityMissionsBegun() {
  const QVX::Questline::MissionDiskSaver& saver = QVX::Questline::MissionDiskSaver::LoadIfNotExists();
  for (int i = 0; i < KitCityMissionCount; ++i)
    if (saver.listOfMissionsToBeDone[static_cast<size_t>(i)] == 0) return true;
  return false;
}

bool KitCityMissionPilotFrame(engine::InputState& device) { return Play(device); }

void ReportKitCityMissions() {
  Watch();
  if (!chain.seenCity) return;
  ReportKitCityMissionsOnDisk();
  engine::RunStats::Set("subscenes_loaded", std::to_string(chain.loaded));
}

void ReportKitCityMissionsOnDisk() {
  if (!chain.seenCity) return;
  QVX::Questline::MissionDiskSaver* saver = QVX::Questline::MissionDiskSaver::Singleton();
  engine::RunStats::Set("missions_done", std::to_string(saver ? saver->DoneOnDisk(KitCityMissionCount) : 0));
}

}  // namespace scenes
