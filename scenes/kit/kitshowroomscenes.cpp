/*
 * Builds the six showroom scenes and registers them under consecutive indices. Each builder
 * follows the same path: Stage makes the camera, light and turntable, Container hangs named groups
 * of models under the turntable, a show handler receives those groups, and Buttons wires the
 * handler to the screen. Vehicle, Prop and Figure are the part builders passed to Container. The
 * showroom pilot finds the turntable, the buttons and the models by the names and nesting set up
 * here, so these must change together.
 */
#include "scenes/kit/kitshowroomscenes.h"

#include <string>
#include <vector>

#include "kit/convoy/militaryvehiclesshowhandler.h"
#include "kit/convoy/rotator.h"
#include "kit/figures/charactersshowhandler.h"
#include "kit/figures/ragdollconfigurator.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/racers/carshowhandler.h"
#include "kit/sedans/carshowhandler.h"
#include "kit/skyline/buildingsshowhandler.h"
#include "kit/streetprops/furnitureshowhandler.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/characterjoint.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scenes/kit/kitshowroombutton.h"
#include "scenes/kit/kitvehiclecontrols.h"

namespace scenes {

using engine::GameObject;
using engine::Handle;
using engine::Transform;

namespace {

// One full turn takes 360 / 20 = 18 seconds.
constexpr float kTurntableSpeed = 20.0f;  // degrees per second about the vertical

// The stage: camera, light and the turntable every collection stands on.
Transform* Stage() {
  GameObject* camera = GameObject::Create("ShowroomCamera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition({0.0f, 2.0f, -8.0f});
  // Looks slightly down: from height 2 to a point at height 1, eight units ahead.
  camera->GetTransform().LookAt(engine::Vector3(0.0f, 1.0f, 0.0f));
  camera->AddComponent<engine::Camera>();
  GameObject::Create("ShowroomLight")->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
  // The pilot searches for this exact name to learn which model is showing.
  GameObject* turntable = GameObject::Create("Turntable");
  turntable->AddComponent<QVX::Convoy::Rotator>()->rotationVector = {0.0f, kTurntableSpeed, 0.0f};
  return &turntable->GetTransform();
}

// Takes the common ModelShowroom base, so one function serves all six handlers. The pilot presses
// these buttons by name.
void Buttons(QVX::Generic::ModelShowroom* showroom) {
  MakeKitShowroomButton("ShowroomLeft", 0.1f, 0.5f, showroom, true);
  MakeKitShowroomButton("ShowroomRight", 0.9f, 0.5f, showroom, false);
  BuildKitBackToMenu();
}

// A container of models under the turntable; `build` adds each model's parts.
template <class Build>
Handle<GameObject> Container(Transform* turntable, const char* name, const std::vector<std::string>& models,
                             Build build) {
  // Gives the nesting turntable, container, model. The pilot walks exactly these two levels below
  // the turntable, so an extra level in between would hide the models from it.
  GameObject* container = GameObject::Create(name, turntable);
  // The model is parented before its parts are added, so the parts are created under an object
  // already in its place.
  for (const std::string& m : models) build(*GameObject::Create(m, &container->GetTransform()));
  return Handle<GameObject>(container);
}

// A body with its four named wheels, as the vehicle collections author them.
void Vehicle(GameObject& model) {
  GameObject* body = GameObject::Create("Body", &model.GetTransform());
  body->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.2f, 4.0f});
  const struct {
    const char* name;
    engine::Vector3 at;
  } wheels[] = {{"Wheel_back_L", {-0.9f, -0.4f, -1.4f}},
                {"Wheel_back_R", {0.9f, -0.4f, -1.4f}},
                {"Wheel_front_L", {-0.9f, -0.4f, 1.4f}},
                {"Wheel_front_R", {0.9f, -0.4f, 1.4f}}};
  // Wheels are children of the body, so the offsets are measured from its centre. With a body 1.8
  // wide and 4.0 long, x of 0.9 lies on its side faces and z of 1.4 lies 0.6 short of its ends.
  for (const auto& w : wheels) GameObject::Create(w.name, &body->GetTransform())->GetTransform().SetLocalPosition(w.at);
}

// Props have no child parts; the collider sits on the model itself.
void Prop(GameObject& model) { model.AddComponent<engine::BoxCollider>()->SetSize({2.0f, 2.0f, 2.0f}); }

// A figure whose hips, chest and head are ragdoll bodies held by joints, as still as a
// statue until something knocks it over.
void Figure(GameObject& model) {
  // Each bone becomes the parent of the next, so Head hangs under Chest and Chest under Hips.
  Transform* parent = &model.GetTransform();
  engine::Rigidbody* previous = nullptr;
  float height = 1.0f;
  for (const char* part : {"Hips", "Chest", "Head"}) {
    GameObject* bone = GameObject::Create(part, parent);
    // A world position, because height counts from the ground and not from the parent bone. The
    // bones land at 1.0, 1.45 and 1.9, and boxes 0.4 high leave a gap of 0.05 between neighbours.
    bone->GetTransform().SetPosition({0.0f, height, 0.0f});
    bone->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.3f});
    auto* body = bone->AddComponent<engine::Rigidbody>();
    // Kinematic bodies ignore gravity and joint forces, which keeps the figure standing.
    body->SetIsKinematic(true);
    // Hips come first and have nothing to hang from, so three bones get two joints.
    if (previous) bone->AddComponent<engine::CharacterJoint>()->SetConnectedBody(previous);
    previous = body;
    parent = &bone->GetTransform();
    height += 0.45f;
  }
  // Added after the loop, when the whole chain of bodies and joints already exists under the
  // model.
  model.AddComponent<QVX::Figures::RagdollConfigurator>();
}

void BuildConvoy() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Convoy::MilitaryVehiclesShowHandler>();
  // This handler takes its groups in named fields, not in a list. The bikes and the biplane get
  // the same four-wheeled body as the rest, since Vehicle builds every model here.
  room->Bikes_Container = Container(t, "Bikes_Container", {"DirtBike", "Chopper"}, Vehicle);
  room->Planes_Container = Container(t, "Planes_Container", {"Biplane"}, Vehicle);
  room->Quads_Container = Container(t, "Quads_Container", {"Quad", "HalfTrack"}, Vehicle);
  Buttons(room);
}

void BuildSedans() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Sedans::CarShowHandler>();
  room->Vehicle_4x4_Container = Container(t, "Vehicle_4x4_Container", {"Ranger", "Trekker"}, Vehicle);
  room->Vehicle_Car_Container = Container(t, "Vehicle_Car_Container", {"Saloon", "Hatchback", "Coupe"}, Vehicle);
  room->Vehicle_Van_Container = Container(t, "Vehicle_Van_Container", {"Van"}, Vehicle);
  Buttons(room);
}

void BuildRacers() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Racers::CarShowHandler>();
  room->SportCars_Container = Container(t, "SportCars_Container", {"GT", "Rally", "Roadster"}, Vehicle);
  Buttons(room);
}

void BuildSkyline() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Skyline::BuildingsShowHandler>();
  // Here the groups go in as one list, so a further group needs only another entry.
  room->containersList = {Container(t, "Towers", {"OfficeTower", "Apartments"}, Prop),
                          Container(t, "Houses", {"Cottage", "Garage"}, Prop)};
  Buttons(room);
}

void BuildStreetprops() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Streetprops::FurnitureShowHandler>();
  room->furnitureList = {Container(t, "Benches", {"Bench", "Picnic"}, Prop),
                         Container(t, "Lamps", {"StreetLamp"}, Prop), Container(t, "Bins", {"Bin"}, Prop)};
  Buttons(room);
}

void BuildFigures() {
  Transform* t = Stage();
  auto* room = GameObject::Create("ShowHandler")->AddComponent<QVX::Figures::CharactersShowHandler>();
  room->containersList = {Container(t, "Workers", {"Builder", "Courier"}, Figure),
                          Container(t, "Citizens", {"Jogger"}, Figure)};
  Buttons(room);
}

}  // namespace

// The names are built once into a static array, which keeps the returned pointer valid after the
// call; a local string would leave it dangling. Index 22 gives i = 2 and so
// "RacersShowroomButton".
const char* KitShowroomMenuButton(int sceneIndex) {
  static const std::array<std::string, KitShowroomNames.size()> buttons = [] {
    std::array<std::string, KitShowroomNames.size()> names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = std::string(KitShowroomNames[i]) + "Button";
    return names;
  }();
  const int i = sceneIndex - KitFirstShowroomIndex;
  // Tested while still signed: index 19 gives -1, which would turn into a huge value once cast to
  // size_t. Index 26 gives 6, one past the last name.
  if (i < 0 || i >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<size_t>(i)].c_str();
}

void RegisterKitShowroomScenes() {
  // Paired with KitShowroomNames by position alone. A reordered list would open the wrong
  // collection under a name, and a name without a builder would read past the end of this array.
  const engine::SceneBuilder builders[] = {BuildConvoy, BuildSedans, BuildRacers,
                                           BuildSkyline, BuildStreetprops, BuildFigures};
  for (size_t i = 0; i < KitShowroomNames.size(); ++i)
    QVX::Basics::KitSceneRegistry::Register(KitFirstShowroomIndex + static_cast<int>(i), KitShowroomNames[i],
                                            builders[i]);
}

}  // namespace scenes
