/*
 * Awake shows the chosen character's model; Start aims the orbit camera, sizes the first wave and
 * makes the first drop. After that CreateAIplayersNow reschedules itself by name while
 * Noofplayerstoinstantiate is above zero, and FixedUpdate moves the helicopter on its own.
 * ResetChopperForMorePlayers shifts paratroopers from Playerstogerneratefornextwave into that
 * count and sends the helicopter off again.
 */
#include "combat/createaifromchopper.h"

#include <string>

#include "combat/createaiplayer.h"
#include "combat/leveltable.h"
#include "combat/mouseorbitimproved.h"
#include "combat/playerflycontroller.h"
#include "combat/soldierhooks.h"
#include "combat/uicontrol.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"

using namespace engine;

void CreateAIfromchopper::Awake() {
  Obj = this;
  const int character = Characterselection::Charindexvalue;
  if (character >= 0 && character < static_cast<int>(Charactersfly.size()))
    if (GameObject* model = Charactersfly[static_cast<size_t>(character)].Get()) model->SetActive(true);
  Debug::Log("---- characterselected --- " + std::to_string(character));
}

void CreateAIfromchopper::Start() {
  MouseOrbitImproved* orbit = MouseOrbitImproved::instance.Get();
  const Playerflycontroller* flyer = Playerflycontroller::Obj.Get();
  if (orbit && flyer) {
    orbit->target = flyer->Targetfpsview;
    Debug::Log(orbit->GetGameObject().Name() + " " + (flyer->Targetfpsview ? flyer->Targetfpsview->Name() : ""));
  }
  if (!Menupage::IsMultiplayer) {
    const UIcontrol* hud = UIcontrol::Obj.Get();
    const int enemies =
        hud ? LevelTable::Entry(hud->LevelEnemycountvalues, UIcontrol::Levelselected - 1, "LevelEnemycountvalues")
            : Noofplayerstoinstantiate;
    Noofplayerstoinstantiate = enemies;
    if (enemies > kWaveSize) {
      // A level with 40 enemies drops 15 now and leaves 25; the later waves then take 15 and 10.
      Playerstogerneratefornextwave = enemies - kWaveSize;
      Noofplayerstoinstantiate = kWaveSize;
    }
  }
  CreateAIplayersNow();
  // Taken before the helicopter first moves, so later offline waves start their flight from the
  // same place.
  Initilpos = GetTransform().Position();
  Movechopper = true;
}

void CreateAIfromchopper::FixedUpdate() {
  if (Movechopper) GetTransform().SetPosition(GetTransform().Position() + GetTransform().Forward() * Speed);
}

bool CreateAIfromchopper::IsDropping() const { return Noofplayerstoinstantiate > 0; }

Transform* CreateAIfromchopper::NextJumpPoint() {
  if (Points.empty()) return &GetTransform();
  const int n = static_cast<int>(Points.size());
  int index;
  if (Menupage::IsMultiplayer) {
    // The index advances before use, so from 0 with three points the order is 1, 2, 0.
    SequenceNum = SequenceNum + 1 >= n ? 0 : SequenceNum + 1;
    index = SequenceNum;
  } else {
    index = Random::RangeInt(0, n);
  }
  GameObject* point = Points[static_cast<size_t>(index)].Get();
  return point ? &point->GetTransform() : &GetTransform();
}

void CreateAIfromchopper::CreateAIplayersNow() {
  if (Noofplayerstoinstantiate <= 0) return;
  const Transform* point = NextJumpPoint();
  const std::string kind = "InitialCharacter" + std::to_string(Random::RangeIntInclusive(1, kParatrooperKinds));
  GameObject* paratrooper = Templates::Instantiate(kind, point->Position(), point->Rotation());
  // Counted down even when the template cannot be made, so a missing one uses up its drop and the
  // chain still ends.
  --Noofplayerstoinstantiate;
  if (paratrooper) {
    if (CreateAIplayer* maker = paratrooper->GetComponent<CreateAIplayer>()) {
      // The list size before adding gives indexes from 0 without gaps, as a failed drop adds
      // nothing. Online, this index picks the bot that takes the paratrooper's place.
      maker->MultiPlayerAI_inex = static_cast<int>(Parchute_Aiplayer.size());
      maker->_Currentplayerteamtype = static_cast<CreateAIplayer::PlayerTeam>(count);
    }
    Parchute_Aiplayer.emplace_back(paratrooper);
  } else {
    Soldierhooks::EnemyNotMade("paratrooper " + kind);
  }
  // Also scheduled after the last drop; that extra call stops at the check at the top. A wave
  // added in the meantime is picked up by it, which is why the reset looks for a pending call and
  // not at the count.
  Invoke("CreateAIplayersNow", Random::Range(1.0f, 1.25f));
  count = count == 1 ? 2 : 1;
}

void CreateAIfromchopper::ResetChopperForMorePlayers() {
  if (Playerstogerneratefornextwave <= 0) return;
  Debug::Log("Exists in this...");
  int wave = Playerstogerneratefornextwave;
  if (wave < kWaveSize) {
    Playerstogerneratefornextwave = 0;
  } else {
    wave = kWaveSize;
    Playerstogerneratefornextwave -= kWaveSize;
  }
  Debug::Log(std::to_string(wave) + " Playerstogerneratefornextwave --- " +
             std::to_string(Playerstogerneratefornextwave));
  // Added to what is still to drop: a wave that comes before the last one has dropped
  // keeps every paratrooper of both.
  Noofplayerstoinstantiate += wave;
  if (!Menupage::IsMultiplayer) {
    Debug::Log("####### Reset Chopper");
    GetTransform().SetPosition(Initilpos);
  }
  Movechopper = true;
  Speed = Wavespeed;
  // One drop chain at a time: a running chain carries on with the larger count.
  if (!IsInvoking("CreateAIplayersNow")) CreateAIplayersNow();
}
