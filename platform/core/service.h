#pragma once
// Engine services (physics, navigation, tweens, input, prefs ...) plug into fixed
// points of the frame. Each is created on first use and lives as long as the engine.
namespace engine {

class GameObject;

class EngineService {
 public:
  virtual ~EngineService() = default;
  // Lower runs first at the same point of the frame.
  virtual int Order() const { return 0; }
  virtual void OnFrameStart() {}                  // input is sampled here
  virtual void OnPhysicsStep(float /*fixedDt*/) {}  // after every FixedUpdate of the step
  virtual void OnAfterUpdate() {}                 // after Update, before routines
  virtual void OnTweens() {}                      // the tween phase
  virtual void OnAfterLateUpdate() {}
  virtual void OnEndOfFrame() {}                  // after destroys and scene loads
  virtual void OnSceneLoaded(int /*buildIndex*/) {}
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  virtual void OnParentChanged(GameObject& /*object*/) {}
};

}  // namespace engine
