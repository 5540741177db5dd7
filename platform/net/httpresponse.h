#pragma once
// What a transport brings back from one GET.
#include <string>

namespace engine {

struct HttpResponse {
  int status = 0;     // 0 when no response came
  std::string body;
  std::string error;  // a transport failure; empty if a response came
};

inline constexpr const char* kResponseTooLarge = "response too large";

}  // namespace engine
