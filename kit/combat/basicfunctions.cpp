/*
 * Static helpers that climb the transform parents for a component, pass messages to the HUD and
 * turn the scene's difficulty into a multiplier.
 */
#include "kit/combat/basicfunctions.h"

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/genericenemybase.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/sceneconnector.h"

namespace QVX::Armory {

namespace {
template <class T>
T* FirstUpwards(engine::Transform* t) {
  // Starts at t itself, so the nearest match wins; a null t skips the loop and gives null.
  for (; t; t = t->Parent())
    if (T* c = t->GetGameObject().GetComponent<T>()) return c;
  return nullptr;
}
}  // namespace

MainCharacter* BasicFunctions::GetParentMainCharacter(engine::Transform* t) { return FirstUpwards<MainCharacter>(t); }

QVX::Generic::GenericEnemyBase* BasicFunctions::GetParentGenericEnemyBase(engine::Transform* t) {
  return FirstUpwards<QVX::Generic::GenericEnemyBase>(t);
}

void BasicFunctions::ShowBasicMessage(const std::string& text, float time) {
  if (MainHUD* hud = MainHUD::Singleton.Get()) hud->ShowBasicMessage(text, time);
}

float BasicFunctions::GetDifficultyMultiplier() {
  using QVX::Generic::GenericSceneConfiguration;
  // Without a scene connector the difficulty mode is not looked at, so even hard gives 1.
  if (!QVX::Generic::SceneConnector::Singleton) return 1.0f;
  switch (GenericSceneConfiguration::DIFFICULTY_MODE) {
    case GenericSceneConfiguration::Difficulty::easy: return 1.0f;
    case GenericSceneConfiguration::Difficulty::medium: return 2.0f;
    case GenericSceneConfiguration::Difficulty::hard: return 4.0f;
  }
  // Reached when the mode holds none of the three named values.
  return 1.0f;
}

}  // namespace QVX::Armory
