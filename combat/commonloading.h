#pragma once
// The game's full-screen loading overlay and its in-game toast line. Every scene that
// calls the static operations carries one; the newest to wake serves them.
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class CommonLoading : public engine::Behaviour {
 public:
  static inline engine::Handle<CommonLoading> mee;
  // Game time of the last toast put up; below zero until the first, which then shows at once.
  static inline float lastTimeShowed = -1.0f;
  static inline std::vector<std::string> burstmessages;  // waiting toasts, oldest first

  engine::Handle<engine::GameObject> commonLoading;
  engine::Handle<engine::Image> FadeObj, FadeObj2, FadeObj3;
  engine::Color tempColor;
  engine::Handle<engine::Text> toastMsgTxt;
  engine::Handle<engine::GameObject> toastObj;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("hideMe", &CommonLoading::hideMe);
    t.Add("hideToast", &CommonLoading::hideToast);
    t.Add("updateFromValue", &CommonLoading::updateFromValue);
  }

  void Awake() override;

  static void showLoading();
  static void hideLoading();
  static void showToastMsg(const std::string& msg);

  void hideMe();
  void hideToast();
  void updateFromValue(float newValue);

 private:
  void Show();
  void Hide();
  void Toast(const std::string& msg);
  void SetImages(const engine::Color& c, bool all);
};
