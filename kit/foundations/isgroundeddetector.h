#pragma once
// Tells whether its body touches something: true on any contact start, false on any
// contact end.
#include "platform/core/core.h"

namespace QVX::Basics {

class IsGroundedDetector : public engine::Behaviour {
 public:
  bool IsOnGrounded = true;
  void OnCollisionEnter(const engine::Collision&) override { IsOnGrounded = true; }
  void OnCollisionExit(const engine::Collision&) override { IsOnGrounded = false; }
};

}  // namespace QVX::Basics
