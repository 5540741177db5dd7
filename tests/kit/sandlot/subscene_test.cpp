// Streamed pieces of a level: the anchor's states by the camera's distance (strictly
// below loads, at or beyond unloads), the two runs when it wakes, the single-frame dip,
// the copy's name and place, and what an anchor without template or camera does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/sandlot/subscene.h"
#include "kit/sandlot/subscenehandler.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "tests/kit/foundations/kitfixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using QVX::Sandlot::SubScene;
using QVX::Sandlot::SubSceneHandler;
using State = SubScene::LoadingState;

class SubSceneTest : public KitTest {
 protected:
  SubSceneTest() { Register(); }

  // Into the current engine's store.
  void Register() {
    engine::Templates::Register("CityBlock", [this](GameObject& root) {
      ++builds_;
      GameObject::Create("Street", &root.GetTransform());
    });
  }

  SubScene* Anchor(const Vector3& at, const char* piece = "CityBlock") {
    GameObject* o = GameObject::Create("Anchor");
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetEulerAngles({0, 30, 0});
    auto* anchor = o->AddComponent<SubScene>();
    anchor->subScenePrefab = {piece};
    return anchor;
  }
  engine::Transform& Camera(const Vector3& at) {
    GameObject* o = GameObject::Create("Camera");
    o->SetTag("MainCamera");
    o->AddComponent<engine::Camera>();
    o->GetTransform().SetPosition(at);
    return o->GetTransform();
  }
  // Copies of the piece in the level (not those already removed this frame).
  static int Copies() {
    int n = 0;
    for (const auto& o : engine::Engine::Current().Objects())
      n += !o->IsDestroying() && o->Name() == "CityBlock" ? 1 : 0;
    return n;
  }

  int builds_ = 0;
};

// Anchor at the origin; the camera 300 up, so (0, 300, 400) is exactly 500 away.
TEST_F(SubSceneTest, PiecesLoadStrictlyInsideTheDistanceAndUnloadAtIt) {
  SubScene* anchor = nullptr;
  engine::Transform* camera = nullptr;
  Build([&] {
    camera = &Camera({0, 300, 400});
    anchor = Anchor({0, 0, 0});
  });
  struct Step {
    float z;  // the camera's, for the next frame
    State state;
    int copies;
  };
  const Step steps[] = {
      {400.0f, State::notLoaded, 0},  // exactly at the distance: not loaded
      {399.99f, State::loading, 0},   // one state a frame: first the load
      {399.99f, State::loaded, 1},    // then the copy
      {300.0f, State::loaded, 1},
      {400.0f, State::notLoaded, 0},  // exactly at the distance again: unloaded
      {400.0f, State::notLoaded, 0},
      {0.0f, State::loading, 0},
      {0.0f, State::loaded, 1},
  };
  int frame = 0;
  for (const Step& s : steps) {
    camera->SetPosition({0, 300, s.z});
    Frames(1);
    ++frame;
    EXPECT_EQ(anchor->loadingState, s.state) << "frame " << frame;
    EXPECT_EQ(Copies(), s.copies) << "frame " << frame;
    EXPECT_EQ(anchor->lastInstacie.Get() != nullptr, s.copies == 1) << "frame " << frame;
    EXPECT_EQ(anchor->lastResourceRequest != nullptr, s.state != State::notLoaded) << "frame " << frame;
  }
  EXPECT_EQ(builds_, 2);
}

TEST_F(SubSceneTest, TheCopyIsTheTemplateByItsExactNameUnderTheAnchor) {
  SubScene* anchor = nullptr;
  Build([&] {
    Camera({0, 0, 0});
    anchor = Anchor({120, 4, -60});
  });
  Frames(2);
  GameObject* copy = anchor->lastInstacie.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "CityBlock");
  EXPECT_EQ(copy->GetTransform().Parent(), &anchor->GetTransform());
  EXPECT_EQ(copy->GetTransform().Position(), Vector3(120, 4, -60));
  EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NE(copy->GetTransform().Find("Street"), nullptr);
  EXPECT_EQ(anchor->lastResourceRequest->Asset(), "CityBlock");

  engine::Destroy(&anchor->GetGameObject());
  Frames(1);
  EXPECT_EQ(Copies(), 0) << "the copy goes with its anchor";
}

TEST_F(SubSceneTest, AnAnchorInRangeWhenItWakesStartsAtOnceAndMakesItsCopyAtTheFirstFinishedCheck) {
  // A load that is done as soon as it is asked for shows the second run of the wake:
  // the first starts the load, the second makes the copy.
  engine::Resources::SetLoadFrames(0);
  SubScene* near = nullptr;
  SubScene* far = nullptr;
  Build([&] {
    Camera({0, 0, 0});
    near = Anchor({0, 0, 499});
    far = Anchor({0, 0, 501});
  });
  EXPECT_EQ(near->loadingState, State::loaded);
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(far->loadingState, State::notLoaded);

  // With the default load, a level loaded in a frame has its copies the next frame.
  engine::Engine level;
  Register();
  SubScene* anchor = nullptr;
  level.RegisterScene(0, "Streets", [&] {
    Camera({0, 0, 0});
    anchor = Anchor({0, 0, 100});
  });
  engine::SceneManager::LoadScene("Streets");
  level.Step(0.125f);
  EXPECT_EQ(anchor->loadingState, State::loading);
  EXPECT_EQ(Copies(), 0);
  level.Step(0.125f);
  EXPECT_EQ(anchor->loadingState, State::loaded);
  EXPECT_EQ(Copies(), 1);
}

TEST_F(SubSceneTest, ACameraThatDipsInForOneFrameMakesOneCopyAndRemovesIt) {
  for (const int loadFrames : {1, 3}) {
    engine::Engine fresh;
    Register();
    engine::Resources::SetLoadFrames(loadFrames);
    builds_ = 0;
    SubScene* anchor = nullptr;
    engine::Transform* camera = nullptr;
    Build([&] {
      camera = &Camera({0, 0, 800});
      anchor = Anchor({0, 0, 0});
    });
    camera->SetPosition({0, 0, 450});
    fresh.Step(0.125f);
    ASSERT_EQ(anchor->loadingState, State::loading);
    camera->SetPosition({0, 0, 800});
    std::vector<State> seen;
    int mostCopies = 0;
    for (int i = 0; i < loadFrames + 3; ++i) {
      fresh.Step(0.125f);
      seen.push_back(anchor->loadingState);
      mostCopies = std::max(mostCopies, Copies());
    }
    std::vector<State> expected(static_cast<size_t>(loadFrames - 1), State::loading);
    expected.insert(expected.end(), {State::loaded, State::notLoaded, State::notLoaded, State::notLoaded});
    EXPECT_EQ(seen, expected) << loadFrames;
    EXPECT_EQ(mostCopies, 1) << loadFrames;
    EXPECT_EQ(builds_, 1) << loadFrames;
    EXPECT_EQ(Copies(), 0) << loadFrames;
  }
}

TEST_F(SubSceneTest, WithoutTemplateOrCameraNothingChanges) {
  struct Case {
    const char* piece;
    bool camera;
  };
  const Case cases[] = {{"", true}, {"CityBlock", false}};
  for (const Case& c : cases) {
    engine::Engine fresh;
    Register();
    builds_ = 0;
    SubScene* anchor = nullptr;
    Build([&] {
      if (c.camera) Camera({0, 0, 10});
      anchor = Anchor({0, 0, 0}, c.piece);
    });
    fresh.StepFrames(4, 0.125f);
    EXPECT_EQ(anchor->loadingState, State::notLoaded) << c.piece;
    EXPECT_EQ(anchor->lastResourceRequest, nullptr) << c.piece;
    EXPECT_EQ(builds_, 0) << c.piece;
  }
  // A camera that goes away leaves a loaded piece as it is.
  SubScene* anchor = nullptr;
  engine::Transform* camera = nullptr;
  Build([&] {
    camera = &Camera({0, 0, 10});
    anchor = Anchor({0, 0, 0});
  });
  Frames(2);
  ASSERT_EQ(anchor->loadingState, State::loaded);
  engine::Destroy(&camera->GetGameObject());
  Frames(3);
  EXPECT_EQ(anchor->loadingState, State::loaded);
  EXPECT_EQ(Copies(), 1);
}

TEST_F(SubSceneTest, APieceTheStoreDoesNotHoldGoesThroughItsStatesWithoutACopy) {
  SubScene* anchor = nullptr;
  engine::Transform* camera = nullptr;
  Build([&] {
    camera = &Camera({0, 0, 10});
    anchor = Anchor({0, 0, 0}, "Nowhere");
  });
  Frames(2);
  EXPECT_EQ(anchor->loadingState, State::loaded);
  EXPECT_EQ(anchor->lastInstacie.Get(), nullptr);
  EXPECT_EQ(anchor->lastResourceRequest->Asset(), "");
  camera->SetPosition({0, 0, 600});
  Frames(1);
  EXPECT_EQ(anchor->loadingState, State::notLoaded);
}

TEST_F(SubSceneTest, AnchorsJoinTheHandlersListOnTheirFirstFrameAndStreamWithoutOne) {
  SubScene* alone = nullptr;
  Build([&] {
    Camera({0, 0, 0});
    alone = Anchor({0, 0, 10});
  });
  Frames(2);
  EXPECT_EQ(SubSceneHandler::Singleton.Get(), nullptr);
  EXPECT_EQ(alone->loadingState, State::loaded) << "no handler: not registered, streamed all the same";

  SubSceneHandler* handler = nullptr;
  std::vector<SubScene*> anchors;
  Build([&] {
    anchors.push_back(Anchor({0, 0, 10}));
    handler = GameObject::Create("SubSceneHandler")->AddComponent<SubSceneHandler>();
    anchors.push_back(Anchor({0, 0, 900}));
  });
  EXPECT_EQ(SubSceneHandler::Singleton.Get(), handler);
  EXPECT_TRUE(handler->subSceneList.empty());
  Frames(1);
  ASSERT_EQ(handler->subSceneList.size(), 2u);
  EXPECT_EQ(handler->subSceneList[0].Get(), anchors[0]);
  EXPECT_EQ(handler->subSceneList[1].Get(), anchors[1]);
}

}  // namespace
