#pragma once
// The kit's ready-made enemy: a GenericEnemy whose body is the child "Character" (with
// an animator or a clip player and a ragdoll), with a melee trigger, walking and death
// sounds and gore pieces ("MeatPiece 1", "MeatPiece 2", ...) that fly apart when it
// dies violently. Revival puts it back together with a fresh look.
#include <vector>

#include "kit/combat/enemies/genericenemy.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
struct AudioClip;
}  // namespace engine
namespace QVX::Generic {
class MaterialRandomizer;
}

namespace QVX::Armory {

class EnemyKillerElement;
class EnemyRandomizer;
class MeatPiece;

class MecanimEnemy : public GenericEnemy {
 public:
  static constexpr float WALKING_VOLUME = 0.02f;
  static constexpr float DEAD_VOLUME = 0.1f;
  static constexpr float STRIKE_RADIUS = 1.0f;
  static constexpr float BLOOD_LIFE = 0.5f;
  static constexpr int GORE_CHANCE = 35;  // in 100, without a forced explosion

  std::vector<const engine::AudioClip*> deadSoundList;
  std::vector<const engine::AudioClip*> walkingSoundList;
  engine::Template meatBloodExplosionParticle;
  bool manualChildRigidBodiesEnabling = false;

  engine::Handle<EnemyRandomizer> enemyRandomizer;
  engine::Handle<QVX::Generic::MaterialRandomizer> materialRandomizer;
  engine::Handle<EnemyKillerElement> killerElement;  // the melee damage trigger
  float counterBetweenWalkingSounds = 4.0f;
  engine::Handle<engine::GameObject> Character;
  std::vector<engine::Handle<MeatPiece>> meatPieces;

  void StartExtended() override;
  void UpdateSoundsExtended() override;
  void UpdateCharacterStatesByCharacterStateExtended() override;
  void KillExtended(QVX::Generic::GenericWeaponBase* weapon, const engine::Vector3& o, const engine::Vector3& p,
                    float strikeSpeed, bool forceEnemyExplosion) override;
  void ResurrectExtended() override;

  // Whether a death scatters the gore: forced, or 35 in 100; never when the weapon forbids it.
  static bool GoreWanted(const QVX::Generic::GenericWeaponBase* weapon, bool forced);

 private:
  engine::Transform* Ragdoll() const;
  void PlayFrom(const std::vector<const engine::AudioClip*>& list, float volume);
};

}  // namespace QVX::Armory
