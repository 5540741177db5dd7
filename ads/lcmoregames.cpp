/*
 * Shows one promotion tile per opening and opens its link on a tap. CreateMGList copies the hub's
 * images onto the tiles and records their count, which Open needs for the rotation; the last tile
 * shown is kept in the prefs. Images, tiles and links are matched by index alone, so the lists
 * must keep the same order.
 */
#include "ads/lcmoregames.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/feedlinks.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/device.h"
#include "platform/ui/image.h"

using namespace engine;

namespace {
constexpr const char* kLastShown = "LastShownMGIndex";
}

void LCMoreGames::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::LCMoreGames, this);
  IsCreatedMGList = false;
  GetGameObject().SetActive(false);
}

void LCMoreGames::CreateMGList(int count) {
  MgListCount = count;
  IsCreatedMGList = true;
  const AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  // More images than tiles: the extra images have nowhere to go.
  for (size_t i = 0; i < hub->MgImgList.size() && i < MGList.size(); ++i)
    if (GameObject* tile = MGList[i].Get())
      if (Image* image = tile->GetComponent<Image>()) image->SetSprite(hub->MgImgList[i]);
}

void LCMoreGames::Open() {
  const AdManager* hub = AdManager::instance.Get();
  if (!hub || hub->MgImgList.empty()) return;
  GetGameObject().SetActive(true);
  // The tile from the previous opening is still active, so all are hidden before one is chosen.
  for (auto& tile : MGList) SetShown(tile, false);
  ShowNextTile();
}

void LCMoreGames::ShowNextTile() {
  if (MGList.empty()) return;
  // With 3 tiles and a count of 3, a stored 1 shows tile 2; the next opening computes 3 and
  // returns to 0. With nothing stored, -1 + 1 starts at tile 0.
  int next = PlayerPrefs::GetInt(kLastShown, -1) + 1;
  // A stored index from another tile count (or edited) restarts the rotation.
  if (next >= MgListCount || next < 0 || next >= static_cast<int>(MGList.size())) next = 0;
  SetShown(MGList[static_cast<size_t>(next)], true);
  PlayerPrefs::SetInt(kLastShown, next);
}

void LCMoreGames::MGBtnClick(int index) {
  const AdManager* hub = AdManager::instance.Get();
  // The link list is checked by its own size, as it can differ in length from the images and
  // tiles.
  if (!hub || index < 0 || index >= static_cast<int>(hub->MgLinkToList.size())) {
    Debug::LogError("------- no more-games link for tile " + std::to_string(index));
    return;
  }
  const std::string& link = hub->MgLinkToList[static_cast<size_t>(index)];
  if (!FeedLinks::IsOpenableLink(link)) {
    Debug::LogError("------- more-games link refused: not https or the store");
    return;
  }
  Device::OpenURL(link);
}

void LCMoreGames::Close() { GetGameObject().SetActive(false); }
