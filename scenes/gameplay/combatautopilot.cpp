#include "scenes/gameplay/combatautopilot.h"

#include <algorithm>
#include <cmath>

#include "combat/cameracontrollesassaults.h"
#include "combat/enemyfinder.h"
#include "combat/playercontroller.h"
#include "combat/playerflycontroller.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "multiplayer/m_ingamehandler.h"
#include "menus/upgradepage.h"
#include "platform/input/inputstate.h"
#include "platform/navigation/navmesh.h"
#include "platform/physics/physics.h"
#include "platform/prefs/playerprefs.h"
#include "platform/soldiers/lineofsight.h"
#include "platform/ui/button.h"
#include "platform/ui/screen.h"
#include "platform/ui/uidriver.h"
#include "scenes/gameplay/combatmap.h"
#include "scenes/gameplay/gameplaycontrols.h"
#include "scenes/gameplay/tutorialoverlay.h"

using namespace engine;
namespace controls = scenes::gameplaycontrols;

namespace scenes {

namespace {

constexpr float kJumpReaction = 1.5f;      // seconds from the jump button showing to the tap
constexpr float kHintReading = 2.0f;     // seconds spent on the shooting hints before closing them
constexpr float kLandShort = 25.0f;        // land this far before the nearest enemy
constexpr float kParachuteHeight = 90.0f;  // open the parachute this high above what lies below
constexpr float kSightRange = 150.0f;
constexpr float kGrenadeMin = 12.0f, kGrenadeMax = 35.0f;
constexpr float kGrenadeEvery = 20.0f;      // seconds between throws
constexpr float kCoverReach = 50.0f;        // the next cover lies at most this far
constexpr float kCoverGain = 6.0f;          // and brings the enemy at least this much closer
constexpr float kCoverPause = 1.5f;         // seconds crouched at a cover
constexpr float kRetreatReach = 40.0f;      // a cover to fall back to lies at most this far
constexpr float kRetreatTime = 10.0f;       // seconds before a fall back that gets nowhere is given up
constexpr float kHurtBeforeMoving = 20.0f;  // health lost at one place before moving to another cover
constexpr float kCloseEnough = 12.0f;       // no nearer walk toward an enemy than this
constexpr float kMissingFor = 5.0f;         // seconds on an enemy without hurting it before moving for a clear shot
constexpr float kMoveFor = 3.0f;            // seconds walked for it
constexpr float kZoomFrom = 40.0f;          // an enemy this far is shot through the sights
constexpr float kHighAbove = 4.0f;          // an enemy this far above the feet stands on something
constexpr float kAimRoom = 0.6f;            // metres of clear view below the aim point of one up high
constexpr float kVantageEvery = 3.0f;       // seconds between looks for a spot to see it from
constexpr float kNearer = 1.0f;            // metres nearer that count as a step on
constexpr float kStuckFor = 10.0f;          // seconds without progress before a change of course
constexpr float kDetourFor = 4.0f;          // seconds walked for it
constexpr float kDetourFirst = 6.0f;        // metres off for the first one, more for each next
constexpr float kDetourGrowth = 4.0f;
constexpr float kGiveUpAfter = 150.0f;      // seconds with nobody hurt before the level is left
constexpr float kTurnGain = 0.6f;           // of the drag that would close the error at once
constexpr float kMaxDrag = 60.0f;           // pixels per frame
constexpr int kOwnLayerMask = ~(1 << Playerflycontroller::kOwnLayer);

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

float YawOf(const Vector3& dir) { return Mathf::Rad2Deg * std::atan2(dir.x, dir.z); }
float PitchOf(const Vector3& dir) {
  const float length = Vec3::Magnitude(dir);
  return length > 1e-5f ? Mathf::Rad2Deg * std::asin(Mathf::Clamp(dir.y / length, -1.0f, 1.0f)) : 0.0f;
}

}  // namespace

void CombatAutopilot::Frame(InputState& device) {
  UIcontrol* hud = UIcontrol::Obj.Get();
  const bool pageOpen = !hud || IsShown(hud->Resumepageset) || IsShown(hud->Levelcompleteset) ||
                        IsShown(hud->Levelcomplete_multiplayerset) || IsShown(hud->Pauseset) || Time::TimeScale() == 0.0f;
  // Online the fight starts with the flight; the waiting area is the page autopilot's.
  const bool online = Menupage::IsMultiplayer;
  if (pageOpen || (online && !M_IngameHandler::GameStarted)) {
    LiftAll(device);
    return;
  }
  // Online the networked body stays switched on through the flight: the drop is over
  // only once the skydiving body has handed over.
  const Playerflycontroller* dropping = Playerflycontroller::Obj.Get();
  const bool inFlight = online && dropping && dropping->GetGameObject().ActiveInHierarchy();
  playercontroller* player = playercontroller::Obj.Get();
  if (!inFlight && player && player->GetGameObject().ActiveInHierarchy() && player->_Joystickinput) {
    flyStick_.Lift(device);
    Ground(device);
    return;
  }
  Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
  if (!flyer || !flyer->GetGameObject().ActiveInHierarchy()) {
    LiftAll(device);
    return;
  }
  if (!flyer->HasJumped())
    Helicopter();
  else
    Fall(device);
}

void CombatAutopilot::Helicopter() {
  if (!UiDriver::CanClick(controls::kChopperJumpButton)) return;
  const double now = Time::GameTimeAsDouble();
  if (jumpButtonSeen_ < 0.0) jumpButtonSeen_ = now;
  if (now - jumpButtonSeen_ >= kJumpReaction) UiDriver::Click(controls::kChopperJumpButton);
}

void CombatAutopilot::Fall(InputState& device) {
  Playerflycontroller& flyer = *Playerflycontroller::Obj.Get();
  if (!flyer.IsJumped || flyer.Isreachedground) {
    flyStick_.Lift(device);
    return;
  }
  const Transform& body = flyer.GetTransform();
  const Vector3 at = body.Position();

  // Toward the fight, short of the nearest enemy; the middle of the map while nobody has dropped.
  Vector3 goal = Vec3::Zero();
  if (const Enemyfinder::Enemy enemy = Enemyfinder::Nearest(at); enemy.object)
    goal = Flat(enemy.aimPoint) + Vec3::Normalize(Flat(at - enemy.aimPoint)) * kLandShort;
  const Vector3 way = Flat(goal - at);
  Vector2 stick{0.0f};
  if (Vec3::Magnitude(way) > 5.0f) {
    const Vector3 dir = Vec3::Normalize(way);
    stick = Vec2::Normalize(
        {Vec3::Dot(dir, Vec3::Normalize(Flat(body.Right()))), Vec3::Dot(dir, Vec3::Normalize(Flat(body.Forward())))});
  }
  flyStick_.Hold(device, controls::FlyJoystickRect(), stick);

  RaycastHit below;
  if (flyer.Flycount == 0 && Physics::Raycast(at, Vec3::Down(), below, kParachuteHeight, kOwnLayerMask) &&
      UiDriver::CanClick(controls::kParachuteButton))
    UiDriver::Click(controls::kParachuteButton);
}

void CombatAutopilot::Ground(InputState& device) {
  const playercontroller& player = *playercontroller::Obj.Get();
  if (player.IsDead || !player.mycamera || !CameraControllesAssaults::myScript) {
    LiftAll(device);
    return;
  }
  const double now = Time::GameTimeAsDouble();
  CloseHints(now);
  const Vector3 at = player.GetTransform().Position();
  const Enemies enemies = Enemyfinder::Everyone(at);
  Headway(at, now, enemies);
  if (givenUp_) {
    LiftAll(device);
    if (UiDriver::CanClick(controls::kPauseButton)) UiDriver::Click(controls::kPauseButton);
    return;
  }
  // Online the match's own clock ends what gets nowhere.
  if (!Menupage::IsMultiplayer && now - hurtAt_ >= kGiveUpAfter) {
    Debug::Log("autopilot: no enemy hurt for " + std::to_string(static_cast<int>(kGiveUpAfter)) + " s after " +
               std::to_string(detours_) + " changes of course; home by the pause page");
    givenUp_ = true;
    LiftAll(device);
    return;
  }
  if (now - progressAt_ >= kStuckFor) Detour(at, now, enemies);
  if (CoverPause(device, at, now)) return;
  if (hasDetour_) {
    if (now < detourUntil_ && Vec3::Distance(Flat(at), detour_) >= 1.0f) {
      fire_.Lift(device);
      Sights(false);
      WalkTo(device, detour_, now);
      return;
    }
    hasDetour_ = false;
  }

  // Into cover on landing, and to another one after taking hits there.
  if (!landed_ || player.hitpoints > coverHealth_) coverHealth_ = player.hitpoints;  // landed, or resumed
  if (!landed_ || (!retreating_ && player.hitpoints <= coverHealth_ - kHurtBeforeMoving)) {
    landed_ = true;
    coverHealth_ = player.hitpoints;
    const Enemyfinder::Enemy threat = Enemyfinder::Nearest(enemies, at);
    if (threat.object && PickCover(at, Flat(threat.aimPoint), kRetreatReach, false)) {
      retreating_ = true;
      retreatUntil_ = now + kRetreatTime;
    }
  }
  if (retreating_ && now < retreatUntil_) {
    fire_.Lift(device);
    Sights(false);
    WalkTo(device, cover_, now);
    return;
  }
  retreating_ = false;
  if (!Engage(device, now, enemies)) Advance(device, now, enemies);
}

void CombatAutopilot::CloseHints(double now) {
  if (!UiDriver::CanClick(kTutorialCloseButton)) return;
  if (hintsSeen_ < 0.0) hintsSeen_ = now;
  if (now - hintsSeen_ >= kHintReading) UiDriver::Click(kTutorialCloseButton);
}

bool CombatAutopilot::CoverPause(InputState& device, const Vector3& at, double now) {
  // Crouched at the cover just reached, then up again.
  if (UIcontrol::CheckCrouch) {
    LiftAll(device);
    if (now >= crouchUntil_ && UiDriver::CanClick(controls::kCrouchButton)) UiDriver::Click(controls::kCrouchButton);
    return true;
  }
  if (!hasCover_ || Vec3::Distance(Flat(at), cover_) >= 1.2f) return false;
  usedCovers_.push_back(cover_);
  hasCover_ = false;
  retreating_ = false;
  crouchUntil_ = now + kCoverPause;
  LiftAll(device);
  if (UiDriver::CanClick(controls::kCrouchButton)) UiDriver::Click(controls::kCrouchButton);
  return true;
}

bool CombatAutopilot::PickCover(const Vector3& at, const Vector3& threat, float reach, bool closer) {
  // Behind a crate or a low wall as the threat sees it, the nearest not yet used.
  const float threatDistance = Vec3::Distance(Flat(at), threat);
  float best = reach;
  bool found = false;
  for (const CoverBlock& block : CoverBlocks()) {
    const Vector3 centre = Flat(block.centre);
    const Vector3 away = Vec3::Normalize(centre - threat);
    // How far the box reaches from its centre along `away`.
    const float halfExtent = 0.5f * (std::fabs(away.x) * block.size.x + std::fabs(away.z) * block.size.z);
    const Vector3 spot = centre + away * (halfExtent + 0.9f);
    const float distance = Vec3::Distance(Flat(at), spot);
    const bool used = std::any_of(usedCovers_.begin(), usedCovers_.end(),
                                  [&](const Vector3& u) { return Vec3::Distance(u, spot) < 2.0f; });
    if (used || distance >= best) continue;
    if (closer && Vec3::Distance(spot, threat) > threatDistance - kCoverGain) continue;
    best = distance;
    cover_ = spot;
    found = true;
  }
  hasCover_ = hasCover_ || found;
  return found;
}

bool CombatAutopilot::Engage(InputState& device, double now, const Enemies& enemies) {
  const playercontroller& player = *playercontroller::Obj.Get();
  const Transform& eye = player.mycamera->GetTransform();
  const Enemyfinder::Enemy enemy =
      Enemyfinder::NearestVisible(enemies, eye.Position(), &player.GetTransform(), kSightRange);
  // An enemy in sight that takes no hits is out of a shot from here (something in the
  // way, or too steep below): moving on for a clear one.
  if (enemy.object && enemy.object == shotAt_ && enemy.health < shotAtHealth_) Hurt(now);
  if (enemy.object != shotAt_ || enemy.health < shotAtHealth_) missing_ = 0.0f;
  shotAt_ = enemy.object;
  shotAtHealth_ = enemy.health;
  if (enemy.object) missing_ += Time::DeltaTime();
  if (missing_ >= kMissingFor) {
    missing_ = 0.0f;
    movingUntil_ = now + kMoveFor;
  }
  if (!enemy.object || now < movingUntil_) {
    fire_.Lift(device);
    Sights(false);
    return false;
  }
  Sights(enemy.distance >= kZoomFrom);
  stick_.Lift(device);  // stands to shoot
  const Vector3 view = eye.Forward();
  const Vector3 toEnemy = enemy.aimPoint - eye.Position();
  const float yawError = Mathf::DeltaAngle(YawOf(view), YawOf(toEnemy));
  const float pitchError = PitchOf(toEnemy) - PitchOf(view);
  Turn(device, yawError, pitchError);

  // On target when the sights lie within the body's width of the aim point; through the
  // sights a far one is held finer.
  const float steadiest = UIcontrol::Enablezoom ? 0.1f : 0.6f;
  const float tolerance = std::max(steadiest, Mathf::Rad2Deg * std::atan2(0.3f, std::max(enemy.distance, 1.0f)));
  const bool onTarget = std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
  if (onTarget && !playercontroller::IsReloading)
    fire_.Hold(device, controls::kFireButton);
  else
    fire_.Lift(device);

  if (onTarget && !enemy.inTheAir && enemy.distance >= kGrenadeMin && enemy.distance <= kGrenadeMax &&
      now - lastGrenade_ >= kGrenadeEvery && PlayerPrefs::GetInt(Upgradepage::Grenadesavailable) > 0 &&
      UiDriver::CanClick(controls::kGrenadeButton)) {
    lastGrenade_ = now;
    UiDriver::Click(controls::kGrenadeButton);
  }
  return true;
}

void CombatAutopilot::Sights(bool on) {
  if (UIcontrol::Enablezoom != on && UiDriver::CanClick(controls::kAimButton)) UiDriver::Click(controls::kAimButton);
}

void CombatAutopilot::Advance(InputState& device, double now, const Enemies& enemies) {
  const Vector3 at = playercontroller::Obj->GetTransform().Position();
  const Enemyfinder::Enemy enemy = Enemyfinder::Nearest(enemies, at);
  if (!enemy.object) {  // nobody left, or the next wave is not out yet
    stick_.Lift(device);
    look_.Lift(device);
    return;
  }
  // Toward the nearest enemy by the covers on the way; to a spot it shows from when it
  // stands up high.
  Vector3 target = Flat(enemy.aimPoint);
  // Hidden close by, or out of a clear shot: right up to it and round what is in between.
  const bool closer = now < movingUntil_ || Vec3::Distance(Flat(at), target) < kCloseEnough;
  float closeEnough = closer ? 1.0f : kCloseEnough;
  if (enemy.aimPoint.y - at.y > kHighAbove) {
    if (now - vantageAt_ >= kVantageEvery) {
      vantageAt_ = now;
      const float eyeHeight = playercontroller::Obj->mycamera->GetTransform().Position().y;
      hasVantage_ = Vantage(at, eyeHeight, enemy.aimPoint, *enemy.object, vantage_);
    }
    if (hasVantage_) {
      target = vantage_;
      closeEnough = 1.0f;
      hasCover_ = false;
    }
  }
  if (closer) hasCover_ = false;
  if (!hasCover_ && closeEnough == kCloseEnough) PickCover(at, target, kCoverReach, true);
  // One down below a roof's edge shows to nobody up on it: over the edge and down to it.
  const bool farBelow = at.y - enemy.aimPoint.y > kHighAbove;
  if (!hasCover_ && !farBelow && Vec3::Distance(Flat(at), target) < closeEnough) {
    stick_.Lift(device);
    look_.Lift(device);
    return;
  }
  WalkTo(device, hasCover_ ? cover_ : target, now);
}

void CombatAutopilot::WalkTo(InputState& device, const Vector3& goal, double now) {
  const playercontroller& player = *playercontroller::Obj.Get();
  const Vector3 at = player.GetTransform().Position();
  const float left = Vec3::Distance(Flat(at), Flat(goal));
  if (Vec3::Distance(Flat(goal), walkGoal_) > 3.0f) {
    walkGoal_ = Flat(goal);
    walkBest_ = left;
  } else if (left < walkBest_ - kNearer) {
    walkBest_ = left;
    progressAt_ = now;
  }
  const Vector3 waypoint = NextWaypoint(at, goal);
  const Vector3 view = player.mycamera->GetTransform().Forward();
  const float yawError = Mathf::DeltaAngle(YawOf(view), YawOf(Flat(waypoint - at)));
  Turn(device, yawError, -PitchOf(view));

  // Stuck against something: a sidestep for a second, to the other side each time.
  if (lastCheckAt_ < 0.0 || now - lastCheckAt_ >= 1.5) {
    if (lastCheckAt_ >= 0.0 && stick_.IsDown() && Vec3::Distance(at, lastCheck_) < 0.6f) {
      sidestepUntil_ = now + 1.0;
      sidestep_ = -sidestep_;
    }
    lastCheck_ = at;
    lastCheckAt_ = now;
  }
  if (now < sidestepUntil_) {
    stick_.Hold(device, controls::JoystickRect(), {sidestep_, 0.3f});
    return;
  }
  // Straight at the waypoint relative to the view, which turns toward it meanwhile.
  const float a = Mathf::Deg2Rad * yawError;
  stick_.Hold(device, controls::JoystickRect(), {std::sin(a), std::cos(a)});
}

void CombatAutopilot::Turn(InputState& device, float yawError, float pitchError) {
  const CameraControllesAssaults& look = *CameraControllesAssaults::myScript.Get();
  // What the smoothing still has to turn is already asked for.
  yawError -= look.rotationX - look.FinalRotWithLerp.x;
  pitchError -= look.rotationY - look.FinalRotWithLerp.y;
  const int fingers = 1 + (stick_.IsDown() ? 1 : 0) + (fire_.IsDown() ? 1 : 0);
  const float degreesPerScreen = (CameraControllesAssaults::_targetFieldOfView / 40.0f) *
                                 (static_cast<float>(fingers) * 0.5f) * static_cast<float>(look.Sensitivity());
  if (degreesPerScreen <= 0.0f) return;
  const float size = static_cast<float>(std::max(Screen::Width(), Screen::Height()));
  const float perDegree = size / degreesPerScreen;
  const Vector2 drag{Mathf::Clamp(yawError * perDegree * kTurnGain, -kMaxDrag, kMaxDrag),
                     Mathf::Clamp(pitchError * perDegree * kTurnGain, -kMaxDrag, kMaxDrag)};
  look_.Drag(device, controls::LookPoint(), drag);
}

Vector3 CombatAutopilot::NextWaypoint(const Vector3& from, const Vector3& goal) const {
  NavMeshPath path;
  if (!NavMesh::CalculatePath(from, goal, NavMesh::AllAreas, path)) return goal;
  for (const Vector3& corner : path.corners)
    if (Vec3::Distance(Flat(corner), Flat(from)) > 0.8f) return corner;
  return goal;
}

bool CombatAutopilot::Vantage(const Vector3& at, float eyeHeight, const Vector3& aim, const GameObject& enemy,
                              Vector3& spot) {
  const float edge = kMapHalfSize - 5.0f;
  const Transform& target = soldiers::RootOf(enemy);
  float best = Mathf::Infinity;
  for (float reach = 10.0f; reach <= 150.0f; reach += 10.0f)
    for (int k = 0; k < 16; ++k) {
      const float a = Mathf::Deg2Rad * 22.5f * static_cast<float>(k);
      const Vector3 p{Mathf::Clamp(aim.x + std::sin(a) * reach, -edge, edge), 0.0f,
                      Mathf::Clamp(aim.z + std::cos(a) * reach, -edge, edge)};
      const float distance = Vec3::Distance(Flat(at), p);
      if (distance >= best || Physics::CheckSphere(p + Vector3{0.0f, 1.0f, 0.0f}, 0.5f, kOwnLayerMask)) continue;
      // With room below the aim point: a shot a little low must not strike the roof's edge.
      const Vector3 eye = p + Vector3{0.0f, eyeHeight, 0.0f};
      if (!soldiers::ClearLine(eye, aim, Physics::kDefaultRaycastLayers, nullptr, &target) ||
          !soldiers::ClearLine(eye, aim - Vector3{0.0f, kAimRoom, 0.0f}, Physics::kDefaultRaycastLayers, nullptr,
                               &target))
        continue;
      best = distance;
      spot = p;
    }
  return best < Mathf::Infinity;
}

void CombatAutopilot::Headway(const Vector3& at, double now, const Enemies& enemies) {
  if (progressAt_ < 0.0) progressAt_ = hurtAt_ = now;
  if (UIcontrol::Noofenemieskilled != killsSeen_) {
    killsSeen_ = UIcontrol::Noofenemieskilled;
    Hurt(now);
  }
  const Enemyfinder::Enemy enemy = Enemyfinder::Nearest(enemies, at);
  if (!enemy.object) {  // nothing to get nearer to until the next wave is out
    nearestSeen_ = nullptr;
    progressAt_ = now;
    return;
  }
  const float distance = Vec3::Distance(Flat(at), Flat(enemy.aimPoint));
  if (enemy.object != nearestSeen_) {
    nearestSeen_ = enemy.object;
    nearestBest_ = distance;
  } else {
    if (enemy.health < nearestHealth_) Hurt(now);
    if (distance < nearestBest_ - kNearer) {
      nearestBest_ = distance;
      progressAt_ = now;
    }
  }
  nearestHealth_ = enemy.health;
}

void CombatAutopilot::Hurt(double now) {
  progressAt_ = hurtAt_ = now;
  detours_ = 0;
}

void CombatAutopilot::Detour(const Vector3& at, double now, const Enemies& enemies) {
  progressAt_ = now;
  // What it was walking to got it nowhere: another cover next, and the high one looked
  // for afresh.
  if (hasCover_) usedCovers_.push_back(cover_);
  usedCovers_.push_back(Flat(at));
  hasCover_ = false;
  vantageAt_ = -1e9;
  missing_ = 0.0f;
  movingUntil_ = -1.0;
  // First away from the nearest enemy (off its head, out of its corner), then a quarter
  // turn round each time, farther off.
  const Enemyfinder::Enemy enemy = Enemyfinder::Nearest(enemies, at);
  Vector3 away = enemy.object ? Flat(at - enemy.aimPoint) : Vector3{0.0f};
  if (Vec3::Magnitude(away) < 0.5f) away = Flat(playercontroller::Obj->GetTransform().Forward()) * -1.0f;
  away = Vec3::Normalize(away);
  const float reach = kDetourFirst + kDetourGrowth * static_cast<float>(detours_ / 4);
  const float edge = kMapHalfSize - 5.0f;
  hasDetour_ = false;
  for (int k = 0; k < 4 && !hasDetour_; ++k) {
    const float a = Mathf::Deg2Rad * 90.0f * static_cast<float>(detours_ + k);
    const Vector3 dir{away.x * std::cos(a) + away.z * std::sin(a), 0.0f, away.z * std::cos(a) - away.x * std::sin(a)};
    const Vector3 spot{Mathf::Clamp(at.x + dir.x * reach, -edge, edge), at.y,
                       Mathf::Clamp(at.z + dir.z * reach, -edge, edge)};
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(spot, hit, 3.0f, NavMesh::AllAreas)) continue;
    detour_ = Flat(hit.position);
    hasDetour_ = true;
  }
  ++detours_;
  detourUntil_ = now + kDetourFor;
}

void CombatAutopilot::LiftAll(InputState& device) {
  stick_.Lift(device);
  flyStick_.Lift(device);
  look_.Lift(device);
  fire_.Lift(device);
}

}  // namespace scenes
