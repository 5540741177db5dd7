#pragma once
// The resource store: object templates reached by their bare name, loaded
// asynchronously. A load takes a number of frame ends (one by default: a request made
// during a frame is done when the next frame starts; none: done when made) and then
// reports the name of the template it found, or none when the store holds no template
// of that name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/asyncoperation.h"

namespace engine {

class ResourceRequest : public AsyncOperation {
 public:
  // The loaded template's name; empty while loading and when the store has none.
  const std::string& Asset() const { return asset_; }

 private:
  friend class ResourceLoads;
  std::string name_;
  std::string asset_;
  int frames_ = 1;
  int framesLeft_ = 1;
};

class Resources {
 public:
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name);
  // The frame ends every later load takes (0 or more).
  static void SetLoadFrames(int frames);
  static int LoadFrames();
};

}  // namespace engine
