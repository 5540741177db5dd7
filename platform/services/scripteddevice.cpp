/*
 * Turns a fact's name and its text into one stored device fact. SetFact chooses a parser by name,
 * and the parsers return false, leaving their output alone, for text they do not accept. The
 * parsed value goes into a copy of the facts, which replaces the stored set only after both name
 * and value have passed.
 */
#include "platform/services/scripteddevice.h"

#include <charconv>

#include "platform/core/log.h"

namespace engine {
namespace {

bool ParseInt(std::string_view text, int& out) {
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end pointer must reach the end of the text, so "512" gives 512 but "512MB" stops at the M
  // and is refused. A number too large for an int fails through the error code.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
  out = v;
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  // Exact, case-sensitive words: "True" is refused.
  if (text == "true" || text == "1") out = true;
  else if (text == "false" || text == "0") out = false;
  else return false;
  return true;
}

bool ParseReachability(std::string_view text, NetworkReachability& out) {
  if (text == "NotReachable") out = NetworkReachability::NotReachable;
  else if (text == "ViaCarrier") out = NetworkReachability::ViaCarrier;
  else if (text == "ViaLocalArea") out = NetworkReachability::ViaLocalArea;
  else return false;
  return true;
}

}  // namespace

bool ScriptedDevice::SetFact(std::string_view name, std::string_view value) {
  DeviceFacts f = facts_;
  bool known = true;
  bool ok = false;
  if (name == "graphicsMemoryMB") ok = ParseInt(value, f.graphicsMemoryMB);
  else if (name == "processorCount") ok = ParseInt(value, f.processorCount);
  else if (name == "maxTextureSize") ok = ParseInt(value, f.maxTextureSize);
  else if (name == "shaderLevel") ok = ParseInt(value, f.shaderLevel);
  else if (name == "reachability") ok = ParseReachability(value, f.reachability);
  else if (name == "sleepTimeout") ok = ParseInt(value, f.sleepTimeout);
  else if (name == "fullScreen") ok = ParseBool(value, f.fullScreen);
  else if (name == "applicationIdentifier") {
    // Text facts take any value, even an empty one.
    f.applicationIdentifier = value;
    ok = true;
  } else if (name == "platformName") {
    f.platformName = value;
    ok = true;
  } else {
    known = false;
  }

  if (!known) {
    Debug::LogWarning("unknown device fact \"" + std::string(name) + "\"");
    return false;
  }
  if (!ok) {
    Debug::LogWarning("bad value for device fact \"" + std::string(name) + "\": \"" + std::string(value) + "\"");
    return false;
  }
  facts_ = std::move(f);
  return true;
}

}  // namespace engine
