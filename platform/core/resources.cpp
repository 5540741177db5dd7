/*
 * Hands out load requests that count down at each frame end and look their template up only when
 * due, all through one loader service per engine.
 */
#include "platform/core/resources.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

// Serves the pending loads of one engine at the end of each frame.
class ResourceLoads : public EngineService {
 public:
  explicit ResourceLoads(Engine&) {}

  std::shared_ptr<ResourceRequest> Start(std::string_view name) {
    auto request = std::make_shared<ResourceRequest>();
    request->name_ = std::string(name);
    // The count is fixed here, so a later SetLoadFrames leaves requests already waiting as they
    // are.
    request->frames_ = request->framesLeft_ = loadFrames_;
    if (loadFrames_ == 0)
      Serve(*request);
    else
      pending_.push_back(request);
    return request;
  }

  void OnEndOfFrame() override {
    // A finished request's callbacks may start new loads: they wait for a later frame.
    std::vector<std::shared_ptr<ResourceRequest>> due;
    // With frames_ at 3, progress reads 0.33, then 0.67, and the third frame end makes the request
    // due.
    for (auto& request : pending_) {
      --request->framesLeft_;
      if (request->framesLeft_ <= 0)
        due.push_back(request);
      else
        request->SetProgress(1.0f - static_cast<float>(request->framesLeft_) / static_cast<float>(request->frames_));
    }
    // The due ones leave pending_ before they are served, because a callback that calls Start may
    // append to the same vector.
    std::erase_if(pending_, [](const auto& request) { return request->framesLeft_ <= 0; });
    for (auto& request : due) Serve(*request);
  }

  int loadFrames_ = 1;

 private:
  static void Serve(ResourceRequest& request) {
    // Set before Finish, so callbacks find the name; an unknown template finishes too, with asset_
    // empty.
    if (Templates::Exists(request.name_)) request.asset_ = request.name_;
    request.Finish();
  }

  std::vector<std::shared_ptr<ResourceRequest>> pending_;
};

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view name) {
  return Engine::Current().Service<ResourceLoads>().Start(name);
}

void Resources::SetLoadFrames(int frames) { Engine::Current().Service<ResourceLoads>().loadFrames_ = std::max(0, frames); }

int Resources::LoadFrames() { return Engine::Current().Service<ResourceLoads>().loadFrames_; }

}  // namespace engine
