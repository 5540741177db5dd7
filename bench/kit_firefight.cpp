// Frame cost of a kit firefight: a hero's whole pools in flight at once (40 bullets,
// 9 grenades, 4 missiles, launched one of each a frame) over a field of 30 explosives (20 mines and 10 oil barrels)
// that one blast sets chaining, with bullet holes and hit particles on a wall of
// crates. Each round builds the field afresh, waits until the mines are armed, then
// times every frame (launches, hits and the engine step) of 5 s of game time at 60 frames a second. Prints the mean,
// the 99th percentile and the worst frame in microseconds (release build; the machine
// is shared, so take the median of a few runs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/tempfolder.h"
#include "kit/combat/explosives/mine.h"
#include "kit/combat/explosives/oilbarrel.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/combat/props/decalhandler.h"
#include "kit/combat/props/particlehandler.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/particlesystem.h"
#include "platform/render/trailrenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;

constexpr int kRounds = 12;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 300;
constexpr int kHitsPerFrame = 8;  // bullet holes and hit particles a frame

void Body(GameObject& root, float radius, bool gravity) {
  root.AddComponent<engine::Rigidbody>()->SetUseGravity(gravity);
  root.AddComponent<engine::SphereCollider>()->SetRadius(radius);
}

void RegisterTemplates() {
  engine::Templates::Register("BenchBullet", [](GameObject& root) {
    Body(root, 0.05f, false);
    root.AddComponent<engine::TrailRenderer>();
    GameObject::Create("Weapon_Bullet", &root.GetTransform())->AddComponent<engine::MeshRenderer>();
    root.AddComponent<QVX::Armory::GenericPhyBullet>();
  });
  engine::Templates::Register("BenchGrenade", [](GameObject& root) {
    Body(root, 0.12f, true);
    root.AddComponent<QVX::Armory::GenericPhyGrenade>();
  });
  engine::Templates::Register("BenchMisil", [](GameObject& root) {
    Body(root, 0.15f, true);
    root.AddComponent<QVX::Armory::GenericPhyMisil>();
  });
  engine::Templates::Register("BenchDecal", [](GameObject& root) { root.AddComponent<engine::MeshRenderer>(); });
  engine::Templates::Register("BenchFire", [](GameObject& root) {
    root.AddComponent<engine::ParticleSystem>()->SetLoop(true);
  });
  // The hit particles are removed by their handler; an explosion's effect goes by itself.
  for (const char* name : {"BenchSpark", "BenchBlood"})
    engine::Templates::Register(name,
                                [](GameObject& root) { root.AddComponent<engine::ParticleSystem>()->SetLoop(false); });
  engine::Templates::Register("BenchBoom", [](GameObject& root) {
    root.AddComponent<engine::ParticleSystem>()->SetLoop(false);
    engine::Destroy(&root, 1.0f);
  });
}

void Box(const Vector3& centre, const Vector3& size) {
  GameObject* box = GameObject::Create("Box");
  box->GetTransform().SetPosition(centre);
  box->AddComponent<engine::BoxCollider>()->SetSize(size);
}

// A hero with every part its set-up asks for, looking along +z.
QVX::Armory::MainCharacter* Hero() {
  GameObject* root = GameObject::Create("MainCharacter");
  root->GetTransform().SetPosition({0, 1.1f, 0});
  root->AddComponent<engine::CharacterController>();
  auto* hero = root->AddComponent<QVX::Armory::MainCharacter>();
  GameObject* container = GameObject::Create("PlayerContainer", &root->GetTransform());
  GameObject* camera = GameObject::Create("FirstPersonCamera", &container->GetTransform());
  camera->GetTransform().SetLocalPosition({0, 0.8f, 0});
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  for (const std::string& name : QVX::Armory::MainCharacter::RequiredPartNames()) {
    if (name == "PlayerContainer" || name == "FirstPersonCamera") continue;
    GameObject* o = GameObject::Create(name, &camera->GetTransform());
    if (name == "WeapongLight" || name == "Spotlight") o->AddComponent<engine::Light>();
  }
  return hero;
}

QVX::Armory::GenericWeapon* Weapon(const char* name, QVX::Armory::MainCharacter& hero) {
  engine::Transform* view = hero.GetTransform().FindDeep("FirstPersonCamera");
  GameObject* o = GameObject::Create(name, view);
  GameObject::Create("LaunchZone", &o->GetTransform())->GetTransform().SetLocalPosition({0.2f, -0.2f, 0.6f});
  auto* weapon = o->AddComponent<QVX::Armory::GenericWeapon>();
  weapon->Dispersion = 0.3f;
  return weapon;
}

struct Field {
  QVX::Armory::MainCharacter* hero = nullptr;
  QVX::Armory::GenericWeapon* rifle = nullptr;
  QVX::Armory::GenericWeapon* launcher = nullptr;
  std::vector<engine::Handle<GameObject>> bullets, grenades, misils;
  std::vector<QVX::Armory::Mine*> mines;
  QVX::Armory::DecalHandler* decals = nullptr;
  QVX::Armory::ParticleHandler* particles = nullptr;
};

Field Build(engine::Engine& e) {
  Field f;
  e.BeginBuild();
  Box({0, -0.5f, 50}, {200, 1, 200});
  // Crates either side of the line of fire, for the bullet holes.
  for (int i = 1; i <= 4; ++i)
    for (float side : {-1.0f, 1.0f}) Box({side * static_cast<float>(i) * 3.0f, 1.5f, 45.0f}, {2.5f, 3.0f, 2.5f});
  f.hero = Hero();
  f.rifle = Weapon("Rifle", *f.hero);
  f.launcher = Weapon("Launcher", *f.hero);
  f.decals = GameObject::Create("DecalHandler")->AddComponent<QVX::Armory::DecalHandler>();
  f.decals->bulletDecal = {"BenchDecal"};
  f.particles = GameObject::Create("ParticleHandler")->AddComponent<QVX::Armory::ParticleHandler>();
  f.particles->sparkParticle = {"BenchSpark"};
  f.particles->bloodParticle = {"BenchBlood"};
  // Twenty mines 4 apart and ten barrels among them, every one within 10 of another.
  for (int i = 0; i < 30; ++i) {
    GameObject* o = GameObject::Create(i < 20 ? "Mine" : "OilBarrel");
    const float x = static_cast<float>(i % 6) * 4.0f - 10.0f, z = 20.0f + static_cast<float>(i / 6) * 4.0f;
    o->GetTransform().SetPosition({x, 0.6f, z});
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    if (i < 20) {
      auto* mine = o->AddComponent<QVX::Armory::Mine>();
      mine->explosionParticle = {"BenchBoom"};
      f.mines.push_back(mine);
    } else {
      o->AddComponent<engine::Rigidbody>();
      o->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.2f, 0.8f});
      auto* barrel = o->AddComponent<QVX::Armory::OilBarrel>();
      barrel->explosionParticle = {"BenchBoom"};
      barrel->fireParticle = {"BenchFire"};
      barrel->life = 20.0f;  // burns out within the measured window
    }
  }
  auto pool = [](const char* name, int n, std::vector<engine::Handle<GameObject>>& out) {
    for (int i = 0; i < n; ++i) out.emplace_back(engine::Templates::Instantiate(name, nullptr, false));
  };
  pool("BenchBullet", 40, f.bullets);
  pool("BenchGrenade", 9, f.grenades);
  pool("BenchMisil", QVX::Armory::GenericPhyMisil::MAX_MISIL_NUMBER, f.misils);
  e.EndBuild();
  return f;
}

// One of each pool a frame, as a hero firing three weapons at once would: after 40
// frames every bullet is in flight; the grenades land among the mines and set them off
// (the last launch frame sets off the first mine in case none did).
void Launch(Field& f, int frame) {
  const engine::Quaternion none{1, 0, 0, 0};
  const auto i = static_cast<size_t>(frame);
  if (i < f.bullets.size()) {
    f.bullets[i]->SetActive(true);
    f.bullets[i]->GetComponent<QVX::Armory::GenericPhyBullet>()->ShootBullet(f.hero, f.rifle, 4.0f,
                                                                              f.rifle->Dispersion, none);
  }
  if (i < f.grenades.size()) {
    f.grenades[i]->SetActive(true);
    f.grenades[i]->GetComponent<QVX::Armory::GenericPhyGrenade>()->LaunchGrenade(f.hero, f.launcher);
  }
  if (i < f.misils.size()) {
    f.misils[i]->SetActive(true);
    f.misils[i]->GetComponent<QVX::Armory::GenericPhyMisil>()->ThrowMisil(f.hero, f.launcher, {}, none, {});
  }
  if (i + 1 == f.bullets.size()) f.mines.front()->Explode("bench");
}

// Bullet holes and sparks where rays from the hero meet the crates.
void Hits(Field& f, int frame) {
  for (int i = 0; i < kHitsPerFrame; ++i) {
    const float x = static_cast<float>((frame * kHitsPerFrame + i) % 25) - 12.0f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, 1.5f, 0}, {0, 0, 1}, hit)) continue;
    f.decals->AddDecal(hit);
    f.particles->AddParticle(hit);
  }
}

}  // namespace

int main() {
  engine::Debug::SetQuiet(true);
  const bench::TempFolder data("bench-kit-firefight");  // whatever the kit stores
  data.UseAsData();
  std::vector<double> frameUs;
  frameUs.reserve(kRounds * kMeasuredFrames);
  int explosions = 0;
  for (int round = 0; round < kRounds; ++round) {
    engine::Engine e;
    RegisterTemplates();
    engine::Random::InitState(static_cast<uint64_t>(round + 1));
    Field f = Build(e);
    e.StepFrames(static_cast<int>(2.1f / kFrame), kFrame);  // the mines arm
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
      const auto start = Clock::now();
      Launch(f, frame);
      Hits(f, frame);
      e.Step(kFrame);
      frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    for (auto* mine : f.mines) explosions += mine->GetIsWorking() ? 0 : 1;
  }
  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double us : frameUs) sum += us;
  std::printf("kit firefight: %d rounds of %d frames, %d of %d mines exploded\n", kRounds, kMeasuredFrames,
              explosions, kRounds * 20);
  std::printf("frame_us_mean=%.0f frame_us_p99=%.0f frame_us_worst=%.0f\n", sum / static_cast<double>(frameUs.size()),
              sorted[sorted.size() * 99 / 100], sorted.back());
  return 0;
}
