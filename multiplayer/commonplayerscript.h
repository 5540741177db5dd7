#pragma once
// On every networked body of a match, the players' and the bots': its name tag and
// object name, the " Joined" toast of a bot, and a bot's soldier AI running on the
// master client only, switched on part by part one frame apart.
#include "combat/aiproperties.h"
#include "platform/core/core.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/rooms/networkview.h"
#include "platform/ui/textmesh.h"

class CommonPlayerScript : public engine::Behaviour {
 public:
  static constexpr float kAiSetupAfter = 2.0f;

  engine::Handle<engine::NetworkView> PV;
  bool IsAi = false;
  engine::Handle<engine::TextMesh> nametxt;
  engine::Handle<soldiers::CoverFinder> CoverFinderObj;
  engine::Handle<soldiers::RotateToAimGunScript> RotateGunObj;
  engine::Handle<soldiers::TargetScript> TargetScript_Obj;
  engine::Handle<soldiers::GunScript> GunScript_Obj;
  engine::Handle<engine::NavMeshAgent> NavMeshAgent_Obj;
  engine::Handle<soldiers::AnimationScript> AnimationScript_Obj;
  engine::Handle<AIproperties> AIproperties_Obj;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetAiData", &CommonPlayerScript::SetAiData);
    t.Add("EnableData", &CommonPlayerScript::EnableData);
    t.Add("EnableAnimatorScript", &CommonPlayerScript::EnableAnimatorScript);
  }

  void Start() override;

  // A bot's AI: switched on where the master is, off on every other copy.
  void SetAiData();
  engine::Routine EnableData();
  void EnableAnimatorScript();

 private:
  void SetTag(const std::string& text);
  void SwitchAiParts(bool on);
  bool IsDeadBot() const;
};
