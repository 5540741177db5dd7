/*
 * Moves pages in and out through animator triggers and delayed calls by name, with the pending
 * Disablenow as the link between Hide and Show.
 */
#include "menus/pageflow.h"

#include <string>

#include "menus/menupage.h"

using namespace engine;

void PageFlow::Show(Component& page, Animator* setanim) {
  page.CancelInvoke("Disablenow");
  page.GetGameObject().SetActive(true);
  if (setanim) setanim->SetTrigger("Setin");
}

void PageFlow::Hide(Component& page, Animator* setanim, float disableDelay, bool fade) {
  if (setanim) setanim->SetTrigger("Setout");
  if (fade) Menupage::Showfadeobj();
  // The page stays active for disableDelay, which leaves time for the exit animation to play.
  page.Invoke("Disablenow", disableDelay);
}

void PageFlow::CallLater(Component* target, std::string_view method, float delay) {
  if (!target) {
    Debug::LogWarning("no page to call " + std::string(method) + " on");
    return;
  }
  target->Invoke(method, delay);
}
