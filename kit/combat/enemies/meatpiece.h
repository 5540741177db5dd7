#pragma once
// A gore piece of an enemy's body: hidden in place until the enemy dies violently,
// then loose under "_MEAT_PIECES" with a push along the shot; put back on revival.
#include "platform/core/core.h"

namespace QVX::Armory {

class MeatPiece : public engine::Behaviour {
 public:
  static constexpr float PUSH = 0.4f;  // of the strike speed

  engine::Handle<engine::GameObject> firstParent;  // the parent it came with
  engine::Vector2 scaleMultiplierRange{1.0f, 2.0f};
  engine::Vector3 baseLocalPosition{0.0f}, baseLocalScale{1.0f};
  engine::Quaternion baseLocalRotation{1, 0, 0, 0};

  void Start() override;

  // Takes note of where the piece sits; only the first call counts.
  void Remember();
  void Parentize();
  void Free(const engine::Vector3& o, const engine::Vector3& p, float speed);
  void Randomize();

 private:
  bool remembered_ = false;
};

}  // namespace QVX::Armory
