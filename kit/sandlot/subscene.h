#pragma once
// A piece of a sandbox level that exists only while the main camera is near: inside
// the loading distance the anchor starts an asynchronous load of its template, makes
// its copy under itself once the load has finished, and destroys the copy again when
// the camera is at or beyond the same distance. A piece moves at most one state a
// frame, and a load once started always ends in a copy.
#include <memory>

#include "platform/core/core.h"
#include "platform/core/resources.h"

namespace QVX::Sandlot {

class SubScene : public engine::Behaviour {
 public:
  enum class LoadingState { notLoaded = 0, loading = 1, loaded = 2 };

  float loadingDistance = 500.0f;
  engine::Template subScenePrefab;  // also the name the resource store is asked for
  engine::Handle<engine::GameObject> lastInstacie;
  std::shared_ptr<engine::ResourceRequest> lastResourceRequest;
  LoadingState loadingState = LoadingState::notLoaded;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Step();
};

}  // namespace QVX::Sandlot
