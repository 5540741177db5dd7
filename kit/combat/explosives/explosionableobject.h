#pragma once
// Base of everything that explodes: grenades, missiles, mines and oil barrels. An
// explosion hurts enemies and characters within 6 and tells every other explosive
// within 10; a chain of explosions tells each explosive once, however the explosives
// set each other off.
#include <string>
#include <vector>

#include "kit/foundations/genericweaponbase.h"
#include "kit/foundations/liveregistry.h"
#include "platform/core/core.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

namespace QVX::Armory {

class ExplosionableObject : public QVX::Generic::GenericWeaponBase {
 public:
  static constexpr float EXPLOSION_RADIUS = 6.0f;
  static constexpr float CHAIN_RADIUS = 10.0f;
  static constexpr float EXPLOSION_PUSH_SPEED = 40.0f;
  static constexpr float TIME_BETWEEN_EXPLOSIONS = 2.0f;
  static constexpr float DAMAGE_AT_CENTRE = 100.0f;
  static inline const engine::Vector3 PARKING_POSITION{0.0f, -99999.0f, 0.0f};

  engine::Template explosionParticle;                 // optional effect at the explosion
  const engine::AudioClip* explosionSound = nullptr;
  engine::Handle<engine::GameObject> particleContainer;      // "_PARTICLES"
  engine::Handle<engine::GameObject> audioSourcesContainer;  // "_AUDIO_SOURCES"
  engine::Handle<engine::AudioSource> soundEmitter;          // this explosive's own source

  // Shared by every kind of explosive; each kind sets its own starting values.
  float counterBetweenExplosions = 0.0f;  // an explosion needs it at 0
  bool isWorking = false;
  float damageWhenExploding = 100.0f;    // life taken from enemies in the blast

  // Every explosive that has had its first frame (a snapshot; destroyed ones leave it).
  static std::vector<engine::Handle<ExplosionableObject>> explosionableObjectList();

  // Life a character loses at distance d from an explosion: 5 (6 / d)^3 inside the
  // radius, 100 at the centre, nothing at 6 or beyond; always finite.
  static float CharacterDamageAtDistance(float d);

  void Start() override;
  void OnDestroy() override;

  virtual bool GetIsWorking() { return isWorking; }
  void SetDamageWhenExploding(float d) { damageWhenExploding = d; }

  // Tells every other explosive within 10 of this one (each once per chain).
  void CollideAllNearExplosionableObjects();

  virtual void StartExtended() {}
  virtual void DoSomethingBecauseImNearToExplosion(const std::string& /*zone*/) {}

 protected:
  // The explosion itself, at this explosive's position: effect, enemies, characters,
  // sound and the chain. `weapon` is the launching weapon (none for mines and barrels).
  void ExplosionProcedure(QVX::Generic::GenericWeaponBase* weapon, const std::string& zone);
  // Joins the explosives' registry and makes the shared groups and the sound emitter.
  void SetUpExplosive();
  // Waits out the time since the last explosion.
  void CountDownBetweenExplosions();

 private:
  static QVX::Generic::LiveRegistry<ExplosionableObject> registry_;
};

}  // namespace QVX::Armory
