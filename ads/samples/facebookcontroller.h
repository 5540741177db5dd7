/*
 * Menu code finds the controller through the static handle and can read the login state.
 */
#pragma once
// The sample menu's social login and link sharing.
#include <string>
#include <vector>

#include "platform/core/core.h"

class FacebookController : public engine::Behaviour {
 public:
  static inline engine::Handle<FacebookController> instance;

  std::vector<std::string> perms{"public_profile", "email"};

  void Awake() override;
  void FBLogIn();
  void FBShare();
  bool LoggedIn() const { return loggedIn_; }

 private:
  // Starts false on each new controller, as it is not stored.
  bool loggedIn_ = false;
};
