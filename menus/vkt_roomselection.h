#pragma once
// The world page, the online road's last menu page: three worlds of 20, 50 and 100
// players, each with an entry fee paid from earned cash and a prize for the winner.
// Choosing one pays, remembers the world and its prize and loads the combat scene.
#include <functional>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/text.h"

class Vkt_RoomSelection : public engine::Behaviour {
 public:
  static inline engine::Handle<Vkt_RoomSelection> mee;
  static inline int Mworld = 1;      // 1..3
  static inline int RoomReward = 0;  // the chosen world's prize
  // What the back button tells the connection, so the next lobby join opens this page.
  static inline std::function<void()> OnBack;

  static constexpr float kOpenWorldDelay = 0.5f;
  static constexpr const char* kNoCoins = "NO Coins,Play Singlemode levels to earn coins";

  engine::Handle<engine::Text> Availablecahtext;
  std::vector<int> Roomprices;  // the fee of world i at i - 1
  std::vector<int> REWARDCash;  // the prize of world i at i - 1

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Openpage", &Vkt_RoomSelection::Openpage);
    t.Add("OpenWorld", &Vkt_RoomSelection::OpenWorld);
  }

  void Start() override;
  void OnDestroy() override;

  void Openpage();
  void CheckCashfunc();
  // A world button (1 to 3). After a paid choice, presses wait for the page to reopen.
  void WorldOpener(int index);
  void OpenWorld();
  void OpenPlayScene();
  void AddCash(int value);
  void backbtn();

  static int CheckCash();
  static void Deductcash(int Cashvalue);

 private:
  bool chosen_ = false;
};
