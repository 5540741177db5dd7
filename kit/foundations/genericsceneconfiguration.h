#pragma once
// A playable kit scene's settings. The class-wide values outlive scene loads, so a
// difficulty or detail level chosen in one scene holds in the next; the pause flag is
// set by the HUD and read by the hero.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericSceneConfiguration : public engine::Behaviour {
 public:
  enum class Difficulty { easy = 0, medium = 1, hard = 2 };

  static engine::Handle<GenericSceneConfiguration> Singleton;
  static inline int DEFAULT_DETAIL_LEVEL = 3;
  static inline Difficulty DIFFICULTY_MODE = Difficulty::medium;
  static inline bool PAUSE_MODE = false;

  bool DOFEnabled = false;
  bool EdgeDetect = false;
  bool SSAO = false;
  bool SepiaTone = false;
  bool FastBloom = false;
  bool NoiseAndGrain = false;
  bool GrayScale = false;
  bool NightScene = false;
  bool FogEnabled = false;
  float CameraFarDistance = 4000.0f;
  bool applyDetailLevelNeeded = true;

  void Awake() override { Singleton.Reset(this); }
  void Update() override { ApplyDetailLevel(); }

  // Fog, far clip, quality level (detail - 1) and the player's torch, once per request
  // (set applyDetailLevelNeeded again to ask once more). Without a camera the request
  // is spent and nothing changes.
  void ApplyDetailLevel();
};

}  // namespace QVX::Generic
