#pragma once
// The login scene's page, for a boot that ended there because a first online visit left
// its name unfinished: it opens the connection manager's name entry and offers a way on
// to the menu. Once the lobby join has stored the name, the menu follows by itself.
#include "platform/core/core.h"

class LoginPage : public engine::Behaviour {
 public:
  static inline engine::Handle<LoginPage> mee;

  engine::Handle<engine::GameObject> ToMenu;  // the way on, shown once the page opens

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool IsOpen() const { return open_; }
  // On to the menu; a name not yet stored is asked for again at the next online visit.
  void GoToMenu();

 private:
  void Open();

  bool open_ = false;
  bool leaving_ = false;
};
