/*
 * Tests the handler's pass over its registered objects, its scream sources and the components that
 * mark colliders. The handler visits its objects in windows that move on from frame to frame, and
 * the tests see which ones it reached by the height band it writes into them. The scream tests use
 * the ring index as their witness in the same way, instead of listening for a sound.
 */
#include "kit/crowdsim/individualhandler.h"

#include <cmath>

#include "crowdsimfixture.h"
#include "kit/crowdsim/genericobject.h"
#include "kit/crowdsim/ignorepedestrianscollider.h"
#include "kit/crowdsim/ignorepedestrianscollideradder.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/wheelcollider.h"

using engine::GameObject;
using QVX::Crowdsim::GenericObject;

namespace {
// Half open: to is left out, so 20 to 25 gives five indices.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}
}  // namespace

class HandlerWindowTest : public CrowdsimTest {
 protected:
  void Fill(int n) {
    Camera({0, 0, 0});
    handler_ = MakeHandler();
    Build([&] {
      // The position in objects_ is the order of creation, and the expected ranges rely on the
      // handler's list keeping that order.
      for (int i = 0; i < n; ++i) objects_.push_back(GameObject::Create("O" + std::to_string(i))->AddComponent<GenericObject>());
    });
  }
  // The objects the next frame's window handled: they take the handler's height band.
  std::vector<int> Pass() {
    // Each pass gets a new mark, -1001, then -1002 and so on, so a band left by an earlier pass
    // isn't counted again.
    const float mark = -1000.0f - static_cast<float>(++pass_);
    handler_->heightWorkingRange = {mark, 99999.0f};
    Frames(1);
    std::vector<int> seen;
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] && objects_[i]->heightWorkingRange.x == mark) seen.push_back(static_cast<int>(i));
    return seen;
  }
  Handler* handler_ = nullptr;
  std::vector<GenericObject*> objects_;
  int pass_ = 0;
};

TEST_F(HandlerWindowTest, FirstFrameHandlesAllThenWindowsOfTenWrap) {
  Fill(25);
  EXPECT_EQ(Pass(), Range(0, 25));
  EXPECT_FALSE(handler_->FirstUpdate());
  // The first frame handled all 25 objects, yet the window moves on by only ten, so the second
  // starts at 10. The third is cut short at the end of the list, and the fourth starts again at 0.
  EXPECT_EQ(Pass(), Range(10, 20));
  EXPECT_EQ(Pass(), Range(20, 25));
  EXPECT_EQ(Pass(), Range(0, 10));
  EXPECT_EQ(Pass(), Range(10, 20));
}

TEST_F(HandlerWindowTest, DestroyedEntryLeavesAndItsSuccessorIsHandledInTheSamePass) {
  Fill(25);
  Pass();
  engine::DestroyImmediate(&objects_[12]->GetGameObject());
  // The object is gone, so the pointer is cleared; Pass skips null entries and the other indices
  // keep their meaning.
  objects_[12] = nullptr;
  // The window still starts at 10. The destroyed entry takes up no place in it, so ten living
  // objects are handled and the window reaches 20 instead of 19.
  EXPECT_EQ(Pass(), (std::vector<int>{10, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(handler_->genericObjectList.Count(), 24);
}

TEST_F(CrowdsimTest, WorkingDistancePrecedence) {
  GenericObject* object = nullptr;
  Build([&] { object = GameObject::Create("O")->AddComponent<GenericObject>(); });
  // Zero means "not set" only when a handler is there to ask, so the same value gives 0 here and
  // the handler's 55 at the end of the test.
  object->manualWorkingDistance = 0.0f;
  EXPECT_EQ(object->GetWorkingDistance(), 0.0f);  // no handler: its own, even 0
  object->manualWorkingDistance = 7.0f;
  EXPECT_EQ(object->GetWorkingDistance(), 7.0f);
  Handler* handler = MakeHandler();
  handler->workingDistance = 55.0f;
  EXPECT_EQ(object->GetWorkingDistance(), 7.0f);  // its own wins when set
  object->manualWorkingDistance = 0.0f;
  EXPECT_EQ(object->GetWorkingDistance(), 55.0f);
}

TEST_F(CrowdsimTest, ObjectsAndPointsWithoutAHandlerWarn) {
  Build([&] { GameObject::Create("O")->AddComponent<GenericObject>(); });
  Frames(1);
  EXPECT_TRUE(log_.Contains("Warning: There is no IndividualHandler in the scene!"));
}

TEST_F(CrowdsimTest, ScreamsGoRoundTheRingAndOtherIsEvenOdds) {
  Handler* handler = nullptr;
  Build([&] {
    handler = GameObject::Create("IndividualHandler")->AddComponent<Handler>();
    // The lists are filled inside Build, because the sources, one for each clip, are expected as
    // soon as the build ends.
    handler->maleScreamSoundList = {engine::AudioClips::Register("m1", 1), engine::AudioClips::Register("m2", 1)};
    handler->femaleScreamSoundList = {engine::AudioClips::Register("f1", 1)};
  });
  ASSERT_EQ(handler->maleScreamAudiosourceList.size(), 2u);
  ASSERT_EQ(handler->femaleScreamAudiosourceList.size(), 1u);
  EXPECT_FALSE(handler->maleScreamAudiosourceList[0]->PlayOnAwake());
  // With two sources the index goes from 0 to 1 and back to 0, so both sources must be playing
  // afterwards.
  handler->PlayMaleScreamSound();
  handler->PlayMaleScreamSound();
  EXPECT_EQ(handler->maleScreamAudiosourceIndex, 0);  // wrapped after two sources
  EXPECT_TRUE(handler->maleScreamAudiosourceList[0]->IsPlaying());
  EXPECT_TRUE(handler->maleScreamAudiosourceList[1]->IsPlaying());
  int male = 0;
  const int rolls = 2000;
  for (int i = 0; i < rolls; ++i) {
    const int before = handler->maleScreamAudiosourceIndex;
    handler->PlayScreamSoundByGender(Individual::cGender::other);
    // With two male sources, each male scream moves the index to the other value, so a changed
    // index means the male list was chosen. With a single clip the index would stay at 0 and
    // nothing could be counted.
    if (handler->maleScreamAudiosourceIndex != before) ++male;
  }
  // Expects 1000 male screams, give or take 200.
  EXPECT_NEAR(male, rolls / 2, rolls / 10);
  // A handler without clips has no sources and stays silent.
  Handler* mute = MakeHandler();
  EXPECT_TRUE(mute->femaleScreamAudiosourceList.empty());
  mute->PlayFemaleScreamSound();
  mute->PlayScreamSoundByGender(Individual::cGender::male);
  EXPECT_EQ(mute->maleScreamAudiosourceIndex, 0);
  EXPECT_EQ(mute->femaleScreamAudiosourceIndex, 0);
}

TEST_F(CrowdsimTest, AdderMarksEveryColliderButWheelsAndMarkedOnes) {
  GameObject* root = nullptr;
  GameObject *box = nullptr, *wheel = nullptr, *marked = nullptr, *bare = nullptr;
  Build([&] {
    root = GameObject::Create("Root");
    box = GameObject::Create("Box", &root->GetTransform());
    box->AddComponent<engine::BoxCollider>();
    wheel = GameObject::Create("Wheel", &box->GetTransform());
    wheel->AddComponent<engine::BoxCollider>();
    // This object has an ordinary collider as well, and is still left out because of the wheel
    // collider.
    wheel->AddComponent<engine::WheelCollider>();
    marked = GameObject::Create("Marked", &root->GetTransform());
    marked->AddComponent<engine::BoxCollider>();
    // The disabled flag works as a witness: if the adder replaced the mark or switched it on, the
    // check below would see it.
    marked->AddComponent<QVX::Crowdsim::IgnorePedestriansCollider>()->ignoreEnabled = false;
    bare = GameObject::Create("Bare", &root->GetTransform());
    root->AddComponent<QVX::Crowdsim::IgnorePedestriansColliderAdder>();
  });
  Frames(2);
  using Mark = QVX::Crowdsim::IgnorePedestriansCollider;
  EXPECT_EQ(box->GetComponents<Mark>().size(), 1u);
  EXPECT_TRUE(wheel->GetComponents<Mark>().empty());
  ASSERT_EQ(marked->GetComponents<Mark>().size(), 1u);
  EXPECT_FALSE(marked->GetComponent<Mark>()->ignoreEnabled);
  EXPECT_TRUE(bare->GetComponents<Mark>().empty());
}
