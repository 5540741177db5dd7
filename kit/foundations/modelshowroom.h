#pragma once
// What every model showroom does: on its first frame it gathers its models (each
// showroom says from where) and, in the vehicle showrooms, spins their four wheels;
// then each frame A or the left button steps back and D or the right button forward,
// wrapping at both ends, and only the model stepped to is shown.
#include <string_view>
#include <vector>

#include "platform/core/core.h"

namespace QVX::Generic {

class ModelShowroom : public engine::Behaviour {
 public:
  static constexpr const char* WHEEL_NAMES[] = {"Wheel_back_L", "Wheel_back_R", "Wheel_front_L", "Wheel_front_R"};
  static inline const engine::Vector3 WHEEL_SPIN{-2000.0f, 0.0f, 0.0f};  // degrees per second

  bool toLeft = false;  // one-step requests from the on-screen buttons
  bool toRight = false;

  void Start() override;
  void Update() override { HandleAll(0.0f); }

  void GoToLeft() { toLeft = true; }
  void GoToRight() { toRight = true; }
  // One showroom step; the camera speed is not used.
  void HandleAll(float cameraSpeed);

  // Depth first, the root itself before its children.
  static engine::Transform* GetTransformInChildsByName(engine::Transform* mainTransform, std::string_view name);
  // Spins the named part of the vehicle, when it has one.
  void AddRotatorToWheelByName(engine::Transform* vehicleTransform, std::string_view name);

 protected:
  virtual void CollectModels() = 0;
  virtual bool SpinsWheels() const { return false; }
  // Appends the direct children of the container, in child order.
  void AppendChildren(const engine::Handle<engine::GameObject>& container);

  int shownIndex = 0;
  std::vector<engine::Handle<engine::GameObject>> models;
};

}  // namespace QVX::Generic
