/*
 * Streams one piece of a level in and out by its distance from the main camera. Step is a
 * three-state machine that both Awake and Update drive, and loadingState decides what a call does.
 * lastResourceRequest carries the pending load and lastInstacie the finished copy from one call to
 * the next.
 */
#include "kit/sandlot/subscene.h"

#include "kit/sandlot/subscenehandler.h"
#include "platform/render/camera.h"

namespace QVX::Sandlot {

void SubScene::Awake() {
  // Twice, so that a piece already in range starts its load at once.
  Step();
  Step();
}

void SubScene::Start() {
  if (SubSceneHandler* handler = SubSceneHandler::Singleton.Get()) handler->subSceneList.emplace_back(this);
}

void SubScene::Update() { Step(); }

void SubScene::Step() {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  const float d = engine::Vec3::Distance(GetTransform().Position(), camera->GetTransform().Position());
  switch (loadingState) {
    case LoadingState::notLoaded:
      // With the default 500, a camera at 499 starts the load and one at exactly 500 does not,
      // which matches the unload test below.
      if (subScenePrefab.IsSet() && d < loadingDistance) {
        lastResourceRequest = engine::Resources::LoadAsync(subScenePrefab.name);
        loadingState = LoadingState::loading;
      }
      break;
    case LoadingState::loading:
      // The camera may have left meanwhile: the copy is made all the same.
      if (!lastResourceRequest || !lastResourceRequest->IsDone()) break;
      lastInstacie.Reset(
          subScenePrefab.Instantiate(GetTransform().Position(), GetTransform().Rotation(), &GetTransform()));
      if (engine::GameObject* copy = lastInstacie.Get()) copy->SetName(subScenePrefab.name);
      loadingState = LoadingState::loaded;
      break;
    case LoadingState::loaded:
      if (d >= loadingDistance) {
        // The copy may already be gone, so the handle is tested first.
        if (engine::GameObject* copy = lastInstacie.Get()) engine::Destroy(copy);
        lastInstacie.Reset();
        lastResourceRequest.reset();
        loadingState = LoadingState::notLoaded;
      }
      break;
  }
}

}  // namespace QVX::Sandlot
