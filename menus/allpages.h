#pragma once
// The menu's page roots that other components reach: the world page (opened when the
// lobby is joined) and the light particles behind some pages.
#include "platform/core/core.h"

class Allpages : public engine::Behaviour {
 public:
  static inline engine::Handle<Allpages> mee;  // set on its first frame

  engine::Handle<engine::GameObject> MenuPage;
  engine::Handle<engine::GameObject> MultiplayerPage;
  engine::Handle<engine::GameObject> Missionselectionpage;
  engine::Handle<engine::GameObject> lightparticles;

  void Start() override;
  void OnDestroy() override;
};
