#pragma once
// The more-games panel: one tile per opening, in a rotation that continues across runs.
// Its tiles get their images once the feed's image chain is in.
#include <vector>

#include "platform/core/core.h"

class LCMoreGames : public engine::Behaviour {
 public:
  static inline engine::Handle<LCMoreGames> instance;

  std::vector<engine::Handle<engine::GameObject>> MGList;  // tile i shows image i, opens link i
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &LCMoreGames::Open);
    t.Add("Close", &LCMoreGames::Close);
    t.Add("MGBtnClick", &LCMoreGames::MGBtnClick);
  }

  void Awake() override;

  void CreateMGList(int count);
  void Open();
  void Close();
  void MGBtnClick(int index);

 private:
  void ShowNextTile();
};
