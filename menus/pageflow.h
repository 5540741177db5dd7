#pragma once
// How every menu page shows and hides. Showing activates the page and plays its entry;
// hiding plays its exit, shows the shared fade and switches the page off by its
// "Disablenow" after the page's own delay. The next page is called by name a moment
// after the current one starts hiding, so it enters while the other leaves.
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/core/core.h"

class PageFlow {
 public:
  PageFlow() = delete;

  static constexpr float kNextPageDelay = 0.15f;

  // A close still pending from an earlier hide is dropped: a page shown again within
  // its close delay stays on screen.
  static void Show(engine::Component& page, engine::Animator* setanim);
  static void Hide(engine::Component& page, engine::Animator* setanim, float disableDelay, bool fade);
  // Calls `method` by name on `target` after `delay`; a warning when the page is absent.
  static void CallLater(engine::Component* target, std::string_view method, float delay);
};
