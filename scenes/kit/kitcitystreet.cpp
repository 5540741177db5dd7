/*
 * Sets up three single-purpose handler objects and then a short row of cube-shaped bins on block
 * (0, 0). Nothing is returned or stored here; the objects stay reachable only through the scene.
 * The money handler is given a template name rather than an object, the same name
 * RegisterKitCityTemplates registers.
 */
#include "scenes/kit/kitcitystreet.h"

#include <memory>
#include <string>

#include "kit/questline/missionhandler.h"
#include "kit/streetlife/catchableitemshandler.h"
#include "kit/streetlife/restorablephysicobject.h"
#include "kit/streetlife/restorablephysicobjectshandler.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "scenes/kit/kitcitytemplates.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

const Vector3 kPropSize{0.6f, 1.0f, 0.6f};  // a litter bin
constexpr float kPropInset = 0.5f;          // from the kerb, on the sidewalk

void Props(const KitCitySize& size) {
  // One material is shared by every bin, so a change to it shows on the whole row.
  auto look = std::make_shared<engine::Material>("CityLitterBin");
  const Vector3 centre = KitCityBlockCentre(size, 0, 0);
  // With blockSize 40 this is 19.5; a bin 0.6 deep then ends 0.2 short of the block's edge.
  const float kerb = size.blockSize * 0.5f - kPropInset;
  // Along the first block's north side, where the road bends round the corner.
  for (int n = 0; n < KitCityProps; ++n) {
    GameObject* bin = GameObject::Create("LitterBin_" + std::to_string(n + 1));
    // Starts 4 in from the west kerb line and steps by 3: for blockSize 40 the bins stand at x
    // -15.5, -12.5, -9.5 and -6.5. The spacing does not scale with the block.
    const float x = -kerb + 4.0f + static_cast<float>(n) * 3.0f;
    bin->GetTransform().SetPosition(centre + Vector3(x, kPropSize.y * 0.5f, kerb));
    bin->GetTransform().SetLocalScale(kPropSize);
    bin->AddComponent<engine::BoxCollider>();
    bin->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(engine::PrimitiveType::Cube));
    bin->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
    bin->AddComponent<QVX::Streetlife::RestorablePhysicObject>();
  }
}

}  // namespace

void BuildKitCityStreetLife(const KitCitySize& size) {
  GameObject::Create("CatchableItemsHandler")->AddComponent<QVX::Streetlife::CatchableItemsHandler>()->CatchableItemMoney =
      {KitCityMoneyTemplate};
  GameObject::Create("RestorablePhysicObjectsHandler")->AddComponent<QVX::Streetlife::RestorablePhysicObjectsHandler>();
  GameObject::Create("MissionHandler")->AddComponent<QVX::Questline::MissionHandler>();
  Props(size);
}

}  // namespace scenes
