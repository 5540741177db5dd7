/*
 * Static calls forward to the instance held in mee, which runs the overlay and the toast line
 * separately. The overlay fades through a tween that calls updateFromValue, and a delayed hideMe
 * switches it off. Toasts that come too close together wait in a static queue, and each toast
 * shown schedules the hideToast that brings up the next one or clears the line.
 */
#include "combat/commonloading.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/tween/tween.h"

using namespace engine;

void CommonLoading::Awake() {
  mee = this;
  if (GameObject* o = commonLoading.Get()) o->SetActive(false);
}

void CommonLoading::showLoading() {
  if (CommonLoading* m = mee.Get()) m->Show();
  else Debug::LogWarning("CommonLoading: no overlay in this scene");
}

void CommonLoading::hideLoading() {
  if (CommonLoading* m = mee.Get()) m->Hide();
}

void CommonLoading::showToastMsg(const std::string& msg) {
  if (CommonLoading* m = mee.Get()) m->Toast(msg);
  else Debug::Log(msg);
}

// Without `all` the second image is left out, because Show paints it white while the others take
// the fade colour.
void CommonLoading::SetImages(const Color& c, bool all) {
  if (Image* i = FadeObj.Get()) i->SetColor(c);
  if (all) {
    if (Image* i = FadeObj2.Get()) i->SetColor(c);
  }
  if (Image* i = FadeObj3.Get()) i->SetColor(c);
}

void CommonLoading::Show() {
  // A show during a fade wins: the fade stops and its pending switch-off is dropped.
  CancelInvoke("hideMe");
  Tween::Stop(GetGameObject());
  if (GameObject* o = commonLoading.Get()) o->SetActive(true);
  tempColor = FadeObj ? FadeObj->GetColor() : Color::Black();
  tempColor.a = 1.0f;
  SetImages(tempColor, false);
  if (Image* i = FadeObj2.Get()) i->SetColor(Color::White());
}

void CommonLoading::Hide() {
  GameObject* overlay = commonLoading.Get();
  if (overlay && overlay->ActiveInHierarchy()) {
    tempColor = FadeObj ? FadeObj->GetColor() : Color::Black();
    tempColor.a = 1.0f;
    SetImages(tempColor, true);
    Tween::ValueTo(*this, 1.0f, 0.0f, "updateFromValue", {.time = 1.0f, .easeType = EaseType::linear});
  }
  // The delay equals the fade time, so the overlay goes off as its alpha reaches zero.
  Invoke("hideMe", 1.0f);
}

void CommonLoading::updateFromValue(float newValue) {
  tempColor.a = newValue;
  SetImages(tempColor, true);
}

void CommonLoading::hideMe() {
  if (GameObject* o = commonLoading.Get()) o->SetActive(false);
}

void CommonLoading::Toast(const std::string& msg) {
  const float now = Time::GameTime();
  // A toast at 10.0 s shows at once and one at 10.2 s waits. The first one's hideToast at 12.0 s
  // shows the second, which is cleared at 14.0 s.
  if (now > lastTimeShowed + 0.5f) {
    Debug::Log(msg);
    burstmessages.erase(std::remove(burstmessages.begin(), burstmessages.end(), msg), burstmessages.end());
    lastTimeShowed = now;
    if (Text* t = toastMsgTxt.Get()) t->SetText(msg);
    if (GameObject* o = toastObj.Get()) o->SetActive(true);
    Invoke("hideToast", 2.0f);
    return;
  }
  Debug::Log(fmt::format("not time={}", lastTimeShowed));
  // A message already waiting is not queued twice. This also keeps it in place when hideToast
  // offers it too soon after another toast.
  if (std::find(burstmessages.begin(), burstmessages.end(), msg) == burstmessages.end()) burstmessages.push_back(msg);
}

void CommonLoading::hideToast() {
  if (burstmessages.empty()) {
    if (GameObject* o = toastObj.Get()) o->SetActive(false);
    return;
  }
  const std::string next = burstmessages.front();  // a copy: showing it takes it off the queue
  Toast(next);
}
