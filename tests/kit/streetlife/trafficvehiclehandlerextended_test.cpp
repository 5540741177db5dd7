// The city's traffic handler makes its traffic cars enterable on its first frame.
#include "kit/streetlife/trafficvehiclehandlerextended.h"

#include "../foundations/kitfixture.h"
#include "kit/combat/props/decalandparticletype.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/roadflow/genericobject.h"
#include "kit/sandlot/manageablevehicleextended.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

using engine::GameObject;
using QVX::Armory::DecalAndParticleType;
using QVX::Fieldkit::ManageableVehicle;
using QVX::Sandlot::ManageableVehicleExtended;
using QVX::Streetlife::TrafficVehicleHandlerExtended;

class TrafficExtensionTest : public KitTest {
 protected:
  // Builds a traffic car whose collider and body sit on a child object, while the traffic
  // component is on the root, where the tests look for the added parts.
  static GameObject* Car(const char* name) {
    GameObject* car = GameObject::Create(name);
    car->AddComponent<QVX::Roadflow::CarTrafficVehicle>();
    GameObject* impostor = GameObject::Create("Impostor", &car->GetTransform());
    impostor->AddComponent<engine::BoxCollider>();
    impostor->AddComponent<engine::Rigidbody>();
    return car;
  }
};

TEST_F(TrafficExtensionTest, TrafficCarsGetTheEnterablePartsOnceWithTheHandlersRunnerChance) {
  TrafficVehicleHandlerExtended* handler = nullptr;
  GameObject *plain = nullptr, *authored = nullptr, *other = nullptr;
  Build([&] {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    handler = GameObject::Create("TrafficVehicleHandler")->AddComponent<TrafficVehicleHandlerExtended>();
    // An easily recognised value, so that finding 35 on a vehicle shows it was copied from this
    // handler.
    handler->probabilityToGetRunnerCars = 35.0f;
    plain = Car("Plain");
    authored = Car("Authored");
    // This car already has both parts. The handler must not add them again, yet it still has to
    // pass on its runner chance.
    authored->AddComponent<ManageableVehicleExtended>();
    auto* surface = authored->AddComponent<DecalAndParticleType>();
    // Wood differs from the metal that the handler gives to new surfaces, so overwriting the
    // authored choice would show.
    surface->particleType = DecalAndParticleType::ParticleType::wood;
    // Not a car, but a vehicle all the same: it takes the runner chance and nothing else.
    other = GameObject::Create("Other");
    other->AddComponent<QVX::Roadflow::GenericObject>();
    other->AddComponent<ManageableVehicle>();
  });
  Frames(3);
  // Created after the handler has made its single pass, so this car stays without a vehicle part
  // however many frames follow.
  GameObject* late = Car("Late");
  Frames(3);

  // Fetching all components of the type makes a part that was added twice visible, even after
  // several frames.
  auto vehicles = plain->GetComponents<ManageableVehicleExtended>();
  ASSERT_EQ(vehicles.size(), 1u);
  EXPECT_TRUE(vehicles[0]->isATrafficVehicle);
  EXPECT_FLOAT_EQ(vehicles[0]->probabilityToBeARunner, 35.0f);
  auto surfaces = plain->GetComponents<DecalAndParticleType>();
  ASSERT_EQ(surfaces.size(), 1u);
  // A surface added by the handler leaves no decal and gives off metal particles.
  EXPECT_EQ(surfaces[0]->decalType, DecalAndParticleType::DecalType::noDecal);
  EXPECT_EQ(surfaces[0]->particleType, DecalAndParticleType::ParticleType::metal);

  ASSERT_EQ(authored->GetComponents<ManageableVehicleExtended>().size(), 1u);
  EXPECT_FLOAT_EQ(authored->GetComponent<ManageableVehicleExtended>()->probabilityToBeARunner, 35.0f);
  ASSERT_EQ(authored->GetComponents<DecalAndParticleType>().size(), 1u);
  EXPECT_EQ(authored->GetComponent<DecalAndParticleType>()->particleType, DecalAndParticleType::ParticleType::wood);

  // The runner chance goes to any vehicle on a traffic object, but the surface is added only to
  // cars.
  EXPECT_FLOAT_EQ(other->GetComponent<ManageableVehicle>()->probabilityToBeARunner, 35.0f);
  EXPECT_EQ(other->GetComponent<DecalAndParticleType>(), nullptr);
  EXPECT_EQ(late->GetComponent<ManageableVehicle>(), nullptr) << "only the first frame's cars";
  // The flag is cleared once the pass is done, which keeps later frames from repeating it.
  EXPECT_FALSE(handler->weHaveToAddComponents);
}

}  // namespace
