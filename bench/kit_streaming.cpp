// Frame cost of a streamed kit city under the minimap: a ground of 5,000 × 2,500 cut into
// 200 pieces (a grid of anchors 250 apart, each piece a block of 16 buildings with
// colliders), the minimap tracking 100 marked objects spread over the field and beyond
// its rim, and the main camera flying a weaving line across the whole field at 150 per
// second, 60 frames a second. Every frame (the engine step with the anchors' loads,
// copies and removals and the map's placement) is timed. Prints the mean, the 99th
// percentile and the worst frame in microseconds (and the worst after the first, whose
// Starts make the 100 icons), the most pieces loaded at once and the copies made
// (release build; the machine is shared, so take the median of a few runs).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/tempfolder.h"
#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/fieldkit/minimapinformer.h"
#include "kit/sandlot/subscene.h"
#include "kit/sandlot/subscenehandler.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"
#include "platform/render/meshrenderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/recttransform.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vector3;
using QVX::Sandlot::SubScene;

constexpr int kColumns = 20, kRows = 10;  // 200 anchors
constexpr float kSpacing = 250.0f;
constexpr int kIndicators = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 150.0f;

int copiesMade = 0;

void RegisterBlock() {
  engine::Templates::Register("CityBlock", [](GameObject& root) {
    ++copiesMade;
    for (int i = 0; i < 16; ++i) {
      GameObject* building = GameObject::Create("Building", &root.GetTransform());
      building->GetTransform().SetLocalPosition(
          {static_cast<float>(i % 4) * 50.0f - 75.0f, 10.0f, static_cast<float>(i / 4) * 50.0f - 75.0f});
      building->AddComponent<engine::MeshRenderer>();
      building->AddComponent<engine::BoxCollider>()->SetSize({30, 20, 30});
    }
  });
}

struct City {
  std::vector<SubScene*> anchors;
  engine::Transform* camera = nullptr;
};

City Build(engine::Engine& e) {
  City city;
  e.BeginBuild();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* map = GameObject::Create("MiniMap", &canvas->GetTransform());
  engine::RectTransform::Of(*map).SetSizeDelta({240, 240});
  GameObject* disc = GameObject::Create("MinimapBase", &map->GetTransform());
  engine::RectTransform::Of(*disc).SetSizeDelta({220, 220});
  disc->AddComponent<QVX::Fieldkit::MinimapBase>();
  GameObject::Create("Indicators", &map->GetTransform())->AddComponent<QVX::Fieldkit::IndicatorsHandler>();
  map->AddComponent<QVX::Fieldkit::MiniMapHandler>();
  GameObject::Create("MiniMapInformer")->AddComponent<QVX::Fieldkit::MiniMapInformer>();

  GameObject* ground = GameObject::Create("Ground");
  ground->GetTransform().SetPosition({2500, -1, 1250});
  ground->AddComponent<engine::BoxCollider>()->SetSize({6000, 2, 3500});

  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->GetTransform().SetPosition({-600, 60, -300});
  city.camera = &camera->GetTransform();

  GameObject::Create("SubSceneHandler")->AddComponent<QVX::Sandlot::SubSceneHandler>();
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      GameObject* o = GameObject::Create("Anchor");
      o->GetTransform().SetPosition({static_cast<float>(column) * kSpacing, 0, static_cast<float>(row) * kSpacing});
      auto* anchor = o->AddComponent<SubScene>();
      anchor->subScenePrefab = {"CityBlock"};
      city.anchors.push_back(anchor);
    }
  // Marked objects on a spiral reaching past the field, so some sit beyond the rim.
  for (int i = 0; i < kIndicators; ++i) {
    GameObject* o = GameObject::Create("Marked");
    const float angle = static_cast<float>(i) * 2.399963f, reach = 60.0f * static_cast<float>(i);
    o->GetTransform().SetPosition({2500.0f + reach * std::cos(angle), 0, 1250.0f + reach * std::sin(angle)});
    o->AddComponent<QVX::Fieldkit::MiniMapIndicator>()->indicatorTexture = "MarkerIcon";
  }
  e.EndBuild();
  return city;
}

}  // namespace

int main() {
  engine::Debug::SetQuiet(true);
  const bench::TempFolder data("bench-kit-streaming");  // whatever the kit stores
  data.UseAsData();
  engine::Engine e;
  RegisterBlock();
  City city = Build(e);
  // A weaving line from one corner of the field beyond the other, heading where it flies.
  const Vector3 from{-600, 60, -300}, to{static_cast<float>(kColumns) * kSpacing + 350.0f, 60,
                                         static_cast<float>(kRows) * kSpacing + 100.0f};
  const float length = engine::Vec3::Distance(from, to);
  const int frames = static_cast<int>(length / (kSpeed * kFrame));
  std::vector<double> frameUs;
  frameUs.reserve(static_cast<size_t>(frames));
  int loadedMost = 0;
  Vector3 last = from;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    const Vector3 along = from + (to - from) * t;
    const Vector3 at = along + Vector3{0, 0, 300.0f * std::sin(t * 12.0f)};
    city.camera->SetPosition(at);
    const Vector3 step = at - last;
    if (step.x != 0.0f || step.z != 0.0f)
      city.camera->SetEulerAngles({0, std::atan2(step.x, step.z) * 57.29578f, 0});
    last = at;
    const Clock::time_point start = Clock::now();
    e.Step(kFrame);
    frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    int loaded = 0;
    for (const SubScene* anchor : city.anchors) loaded += anchor->loadingState == SubScene::LoadingState::loaded ? 1 : 0;
    loadedMost = std::max(loadedMost, loaded);
  }
  double sum = 0.0;
  for (double us : frameUs) sum += us;
  const auto worst = std::max_element(frameUs.begin(), frameUs.end());
  const double worstLater = *std::max_element(frameUs.begin() + 1, frameUs.end());
  std::vector<double> sorted = frameUs;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "kit streaming city: anchors=%d indicators=%d frames=%zu mean_us=%.1f p99_us=%.1f worst_us=%.1f (frame %td) "
      "worst_after_first_us=%.1f loaded_at_once_max=%d copies_made=%d\n",
      kColumns * kRows, kIndicators, frameUs.size(), sum / static_cast<double>(frameUs.size()),
      sorted[sorted.size() * 99 / 100], sorted.back(), worst - frameUs.begin(), worstLater, loadedMost, copiesMade);
  return 0;
}
