// The showroom scenes as authored: every collection steps through its models with the
// screen's buttons and the keys, wrapping both ways, and the vehicles' wheels spin.
#include "scenes/kit/kitshowroomscenes.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/convoy/rotator.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/modelshowroom.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/rigidbody.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitscenes.h"
#include "tests/scenes/kit/kitscenefixture.h"

namespace {

// Adds the showroom's own helpers to the fixture: a tap that waits out the lockout, and a look at
// which model is active.
class ShowroomScenes : public KitSceneTest {
 protected:
  // The assertion needs a void function, and its failure leaves only this helper; the calling test
  // carries on.
  void Tap(const std::string& button) {
    ASSERT_TRUE(scenes::TapKitButton(Device(), button)) << button;
    Frames(1);
    scenes::TapKitButton(Device(), button);  // lifts the finger
    Frames(12);                              // past the buttons' lockout
  }
  // Null when the handler object is missing, so tests assert on it before going further.
  static QVX::Generic::ModelShowroom* Room() {
    engine::GameObject* o = engine::GameObject::Find("ShowHandler");
    return o ? o->GetComponent<QVX::Generic::ModelShowroom>() : nullptr;
  }
  // The one model shown, by name; "" when none or several are.
  static std::string Shown() {
    std::string shown;
    int count = 0;
    // Models sit two levels down, turntable, then container, then model. With two active, the name
    // holds the later one but the count is 2, so the result is empty.
    for (engine::GameObject* turntable = engine::GameObject::Find("Turntable");
         engine::Transform* container : turntable->GetTransform().Children())
      for (engine::Transform* model : container->Children())
        if (model->GetGameObject().ActiveSelf()) shown = model->Name(), ++count;
    return count == 1 ? shown : "";
  }
};

}  // namespace

TEST_F(ShowroomScenes, EveryCollectionStepsByButtonAndKeyAndWrapsBothWays) {
  for (size_t i = 0; i < scenes::KitShowroomNames.size(); ++i) {
    SCOPED_TRACE(scenes::KitShowroomNames[i]);
    // Each collection is booted in turn within the same engine, its scene index being the first
    // showroom's plus i.
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitFirstShowroomIndex + static_cast<int>(i)));
    Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, scenes::KitShowroomNames[i]);
    QVX::Generic::ModelShowroom* room = Room();
    ASSERT_NE(room, nullptr);
    const std::string first = Shown();
    ASSERT_FALSE(first.empty());
    // Stepping left first tests the wrap at one end, and stepping right from there tests the wrap
    // at the other, back to the starting model.
    Tap("ShowroomLeft");
    const std::string last = Shown();
    EXPECT_NE(last, first) << "left from the first shows the last";
    Tap("ShowroomRight");
    EXPECT_EQ(Shown(), first) << "right from the last shows the first";
    // Down for one frame and up for the next, so the key counts as a single press; D steps one way
    // and A undoes it.
    Device().SetKey(engine::KeyCode::D, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::D, false);
    Frames(1);
    EXPECT_NE(Shown(), first);
    Device().SetKey(engine::KeyCode::A, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::A, false);
    Frames(1);
    EXPECT_EQ(Shown(), first);
    // The first three collections are the vehicles. A missing wheel makes the left side false,
    // which is what the other collections expect.
    const bool vehicles = i < 3;
    engine::GameObject* wheel = engine::GameObject::Find("Wheel_front_L");
    EXPECT_EQ(wheel && wheel->GetComponent<QVX::Convoy::Rotator>() != nullptr, vehicles);
  }
}

// The offset 5 counts from the first showroom, like i in the loop above; the head's mass stands
// for the tuning of the whole figure.
TEST_F(ShowroomScenes, FiguresStandOnTunedRagdolls) {
  ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitFirstShowroomIndex + 5));
  Frames(3);
  engine::GameObject* head = engine::GameObject::Find("Head");
  ASSERT_NE(head, nullptr);
  EXPECT_FLOAT_EQ(head->GetComponent<engine::Rigidbody>()->Mass(), 6.0f);
}
