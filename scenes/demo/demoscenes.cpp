/*
 * Registers two small scenes from a table; the first leads to the second, and each is built afresh
 * from its row when the scene manager calls its builder.
 */
#include "scenes/demo/demoscenes.h"

#include "scenes/demo/demodirector.h"
#include "scenes/demo/spinner.h"

namespace scenes {

using namespace engine;

namespace {

// Authored values of the two demo scenes.
struct DemoScene {
  const char* name;
  // An empty name ends the chain: the director then schedules no switch.
  const char* next;
  int countdown;
  float spin;
};
constexpr DemoScene kScenes[] = {
    {"Demo_Start", "Demo_Field", 3, 90.0f},
    {"Demo_Field", "", 2, -45.0f},
};

void Build(const DemoScene& s) {
  GameObject* director = GameObject::Create("Director");
  auto* d = director->AddComponent<DemoDirector>();
  d->nextScene = s.next;
  d->countdown = s.countdown;

  GameObject* cube = GameObject::Create("Cube");
  auto* spinner = cube->AddComponent<Spinner>();
  spinner->degreesPerSecond = s.spin;
  // As a child placed two units from the cube's centre, the moon circles it when the cube turns.
  GameObject* moon = GameObject::Create("Moon", &cube->GetTransform());
  moon->GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterDemoScenes() {
  int index = 0;
  // Capturing the row by reference is sound because kScenes lives as long as the program.
  for (const DemoScene& s : kScenes) SceneManager::Register(index++, s.name, [&s] { Build(s); });
}

}  // namespace scenes
