#include "scenes/game/levelreport.h"

#include <string>

#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/upgradepage.h"
#include "platform/core/runstats.h"

using namespace engine;

namespace scenes {

namespace {

struct Watched {
  Handle<UIcontrol> hud;  // the HUD of the level being watched
  bool begun = false;
  bool resultShown = false;
  bool online = false;
};
Watched watched;

}  // namespace

void WatchLevel() {
  UIcontrol* hud = UIcontrol::Obj.Get();
  if (!hud || hud->GetGameObject().IsDestroying()) return;
  if (watched.hud != hud) {
    watched.hud = hud;
    watched.begun = true;
    // An online match reports itself (the online report), also after it left its room.
    watched.online = Menupage::IsMultiplayer;
    if (watched.online) return;
    RunStats::Set("level", std::to_string(UIcontrol::Levelselected));
    RunStats::Set("cash_before", std::to_string(Upgradepage::CheckCash()));
  }
  if (watched.online) return;
  if (!IsShown(hud->Levelcompleteset)) return;
  // The page pays as it opens, so the cash is read after it.
  watched.resultShown = true;
  RunStats::Set("result", IsShown(hud->Levelfailstarset) ? "failed" : "complete");
  RunStats::Set("kills", std::to_string(UIcontrol::Noofenemieskilled));
  RunStats::Set("headshots", std::to_string(UIcontrol::Noofheadshots));
  RunStats::Set("deaths", std::to_string(hud->Resumecount));
  RunStats::Set("cash_after", std::to_string(Upgradepage::CheckCash()));
}

bool LevelResultShown() { return watched.resultShown; }

bool LevelBegun() { return watched.begun; }

void ResetLevelReport() { watched = {}; }

}  // namespace scenes
