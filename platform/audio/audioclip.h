#pragma once
// A sound as the game refers to it: a name and a length. Nothing is decoded or heard.
#include <string>

namespace engine {

struct AudioClip {
  std::string name{};
  float length = 0.0f;  // seconds at pitch 1
};

}  // namespace engine
