/*
 * Fills the map with scenery, each builder adding its own objects somewhere below the map's
 * transform. Much of it depends on active flags: lamps, glows, flags and the point tool are all
 * left switched off, and the lamps and flags are listed in the theme component that is started at
 * the end of BuildTheme. Registering the templates is a separate step that only makes the two
 * soldier-point names known.
 */
#include "scenes/gameplay/mapdressing.h"

#include <memory>
#include <string>
#include <vector>

#include "combat/authoring/createpoints.h"
#include "combat/authoring/enabledependecy.h"
#include "combat/authoring/enablethemeobjects.h"
#include "combat/authoring/fadeaway.h"
#include "combat/authoring/gizmoscolor.h"
#include "combat/authoring/lodhandler.h"
#include "combat/authoring/lodstatus.h"
#include "platform/render/light.h"
#include "platform/render/lodgroup.h"
#include "platform/render/meshrenderer.h"

using namespace engine;

namespace scenes {

namespace {

const std::vector<Vector3> kTrees{{-40, 0, 40}, {40, 0, 40}, {-40, 0, -40}, {40, 0, -40}, {0, 0, 120}, {120, 0, 0}};
const std::vector<Vector3> kLamps{{-15, 0, 15}, {15, 0, 15}, {-15, 0, -15}, {15, 0, -15}};
const std::vector<Vector3> kFlags{{0, 0, 30}, {0, 0, -30}, {30, 0, 0}, {-30, 0, 0}};
const std::vector<Vector3> kScorches{{6, 0.02f, 2}, {-4, 0.02f, -6}, {20, 0.02f, 18}};

// The position is local to the parent. Every shape gets a material of its own, so recolouring one
// leaves the others alone.
GameObject* Shape(const std::string& name, Transform* parent, const Vector3& at, const Color& color) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetLocalPosition(at);
  auto material = std::make_shared<Material>(name);
  material->SetColor(color);
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return o;
}

void BuildTrees(Transform* map) {
  GameObject* root = GameObject::Create(kTreesRoot, map);
  // Headless, the fine bodies are never worth their cost.
  root->AddComponent<Lodhandler>()->Disableobjects = true;
  root->AddComponent<Lodstatus>();
  for (size_t i = 0; i < kTrees.size(); ++i) {
    GameObject* tree = GameObject::Create("Tree_" + std::to_string(i + 1), &root->GetTransform());
    tree->GetTransform().SetLocalPosition(kTrees[i]);
    GameObject* fine = Shape("Tree_High", &tree->GetTransform(), {0, 4, 0}, {0.2f, 0.5f, 0.2f, 1});
    GameObject* low = Shape("Tree_Low", &tree->GetTransform(), {0, 4, 0}, {0.2f, 0.45f, 0.2f, 1});
    // The group sits on an empty parent and refers to the renderers of its two children, so both
    // bodies have to exist before this call. Levels are listed from fine to low with falling
    // thresholds, 0.3 and then 0.05.
    tree->AddComponent<LODGroup>()->SetLODs(
        {{0.3f, {fine->GetComponent<Renderer>()}}, {0.05f, {low->GetComponent<Renderer>()}}});
  }
}

void BuildTheme(Transform* map) {
  GameObject* root = GameObject::Create(kThemeRoot, map);
  auto* theme = root->AddComponent<Enablethemeobjects>();
  for (size_t i = 0; i < kLamps.size(); ++i) {
    const std::string name = "Streetlamp_" + std::to_string(i + 1);
    GameObject* lamp = Shape(name, &root->GetTransform(), kLamps[i], {0.3f, 0.3f, 0.3f, 1});
    // The lamp's glow sits outside the theme, so it follows the lamp rather than the theme.
    GameObject* glow = GameObject::Create(name + "_Light", map);
    // The glow is a child of the map and not of the lamp, so its place is worked out from the same
    // table: the lamp at {-15, 0, 15} gets its glow at {-15, 5, 15}. This matches only while the
    // theme root stays at the map's origin.
    glow->GetTransform().SetLocalPosition(kLamps[i] + Vector3{0, 5, 0});
    glow->AddComponent<Light>()->SetRange(12.0f);
    glow->SetActive(false);
    lamp->AddComponent<Enabledependecy>()->Objecttoenable = glow;
    lamp->SetActive(false);
    theme->Allthemeobjs.push_back(lamp);
  }
  // Flags follow the lamps in the list, so the four lamps hold entries 0 to 3 and the four flags 4
  // to 7.
  for (size_t i = 0; i < kFlags.size(); ++i) {
    GameObject* flag = Shape("Flag_" + std::to_string(i + 1), &root->GetTransform(), kFlags[i], {0.7f, 0.1f, 0.1f, 1});
    flag->SetActive(false);
    theme->Allthemeobjs.push_back(flag);
  }
  // The method is named by a string, so a rename in Enablethemeobjects has to be repeated here.
  // The call stays last so that the list is complete when the props start to come in.
  theme->Invoke("Enablenow", 0.0f);
}

void BuildScorches(Transform* map) {
  for (size_t i = 0; i < kScorches.size(); ++i)
    Shape("Scorchmark_" + std::to_string(i + 1), map, kScorches[i], {0.05f, 0.05f, 0.05f, 0.9f})
        ->AddComponent<FadeAway>();
}

void BuildPointTool(Transform* map) {
  GameObject* container = GameObject::Create("AIpoints", map);
  GameObject* tool = GameObject::Create(kPointTool, map);
  tool->GetTransform().SetLocalPosition({0, 60, -60});
  auto* points = tool->AddComponent<Createpoints>();
  points->AIpointscontainer = container;
  // The tool receives template names, not objects; they have to match the ones
  // RegisterMapDressingTemplates registers.
  points->AIpointSitprefab = {kSitPointTemplate};
  points->AIpointStandprefab = {kStandPointTemplate};
  GameObject* eye = GameObject::Create("Toolcamera", &tool->GetTransform());
  eye->GetTransform().SetLocalEulerAngles({40, 0, 0});
  points->Cam = eye->AddComponent<Camera>();
  tool->AddComponent<Gizmoscolor>();
  // A level author's tool: a played level leaves the mouse to the game.
  tool->SetActive(false);
}

}  // namespace

void RegisterMapDressingTemplates() {
  // The builder is empty because a point needs no parts: what is spawned is a bare object.
  for (const char* name : {kSitPointTemplate, kStandPointTemplate})
    Templates::Register(name, [](GameObject& /*root*/) {});
}

// No builder looks up what another one made, so their order only decides the order of the objects
// under the map.
void BuildMapDressing(Transform* map) {
  BuildTrees(map);
  BuildTheme(map);
  BuildScorches(map);
  BuildPointTool(map);
}

}  // namespace scenes
