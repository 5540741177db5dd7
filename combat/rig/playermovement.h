#pragma once
// The rig's walker: walks, runs with Left Shift, jumps with Space, crouches with C (the
// camera sinks and rises over `lerpTime`), and plays a footstep by the surface below.
#include <vector>

#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/physics/charactercontroller.h"

namespace rig {

class PlayerMovement : public engine::Behaviour {
 public:
  engine::Handle<engine::CharacterController> playerControl;
  float walkSpeed = 4.0f, runSpeed = 4.0f, crouchSpeed = 2.0f;
  engine::Handle<engine::GameObject> cam;
  float jumpSpeed = 10.0f, gravity = 20.0f;
  bool isCrouching = false, isJumping = false, isZooming = false;
  std::vector<const engine::AudioClip*> concreteSurface, grassSurface;
  engine::Handle<engine::AudioSource> randomSound;
  engine::Vector3 moveDirection{0.0f}, cameraStartPos{0.0f}, cameraEndPos{0.0f};
  float cameraMaxPosY = -2.0f, lerpTime = 0.2f, currentLerpTime1 = 0.0f, currentLerpTime2 = 0.0f;

  void Start() override;
  void Update() override;
  void Footsteps();
};

}  // namespace rig
