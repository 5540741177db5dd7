#pragma once
// One call a scripted provider received: the operation's exact name and its arguments
// as text, in the order the game made them.
#include <string>
#include <vector>

namespace engine {

struct ServiceCall {
  std::string method;
  std::vector<std::string> args;
  bool operator==(const ServiceCall&) const = default;
};

}  // namespace engine
