#pragma once
// The combat scene's indexed pools of bullets, grenades, rockets and effects. The index
// of a pool is fixed by its role (Poolindex below); the player's launcher and grenade
// thrower, the blasts, the last-kill bullet camera and the soldiers all draw by index.
// A pool grows to its maximum, then reuses its first switched-off object, and gives
// none while all are in use: every caller checks for none and skips its shot or effect.
#include <set>
#include <vector>

#include "platform/core/core.h"

// Pool indexes by role. Some roles share a pool: what a pool holds is the template
// authored at its index.
namespace Poolindex {
inline constexpr int Rifle = 0;           // soldier rifle bullet
inline constexpr int Shotgun = 1;
inline constexpr int Smg = 2;
inline constexpr int Sniper = 3;
inline constexpr int Dualbullet1 = 4;
inline constexpr int Dualbullet2 = 5;
inline constexpr int Laserbullet = 6;
inline constexpr int Sixbulletset = 7;
inline constexpr int Machinebullet = 8;
inline constexpr int Granade1 = 9;        // soldier grenades
inline constexpr int Granade2 = 10;
inline constexpr int Missile2 = 11;
inline constexpr int Muzzleflash = 12;    // soldier muzzle flash; miss effect of a soldier bullet
inline constexpr int Bullethit = 13;      // soldier bullet hit effect; also the last-kill bullet's impact
inline constexpr int Bothit = 14;         // soldier bullet hit effect on a bot body
inline constexpr int Grenadeexplosion = 15;
inline constexpr int Playergrenade = 18;  // also the miss effect of a soldier missile
inline constexpr int Playerrocket = 19;   // also soldier bullet type Eightbullet
inline constexpr int Rocketexplosion = 20;  // also soldier bullet type DroneDualbullet
inline constexpr int Count = 21;          // the scene's pool array has at least this many entries
}  // namespace Poolindex

class Poolmanager : public engine::Behaviour {
 public:
  // One pool.
  struct TypeofBullets {
    engine::Template Objecttoinstantiate;
    int Maximumvalue = 10;  // the most objects the pool ever holds
    std::vector<engine::Handle<engine::GameObject>> Objectpool;  // in creation order
  };

  static inline engine::Handle<Poolmanager> Obj;

  std::vector<TypeofBullets> Allbulletobjects;  // the position is the pool index

  void Awake() override;

  // The next object of pool `indexvalue`: a new instance of its template (at the
  // template's pose, in its active state) while the pool is below its maximum, then its
  // first switched-off object, switched on; null when all are in use. An index with no
  // pool, or a pool with no template, gives null and says so once in the log.
  engine::GameObject* GetPoolobject(int indexvalue);

 private:
  void ReportOnce(int indexvalue, const char* what);
  std::set<int> reported_;
};
