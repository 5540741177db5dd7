// "Menu": a stack of full-screen pages over one background, with one fade overlay, two
// music sources and one click sound, the 3D scenes of the two carousels, and the loading
// bar into the combat scene. Later children of the canvas lie over earlier ones.
#include "scenes/menu/menuscene.h"

#include "combat/loadinganim.h"
#include "menus/allpages.h"
#include "menus/characterselection.h"
#include "menus/fadeoverlay.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "multiplayer/photonmanager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "scenes/common/commonloadingoverlay.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int kMenuSorting = 0;
const Color kMenuBackgroundAnimColour{1.0f, 1.0f, 1.0f, 1.0f};
const Color kFadeColour{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kMusicLength = 120.0f;
constexpr float kClickLength = 0.15f;

AudioSource* AddSource(GameObject& object, const char* clip, float length, bool loop) {
  auto* source = object.AddComponent<AudioSource>();
  source->SetClip(AudioClips::Register(clip, length));
  source->SetLoop(loop);
  source->SetPlayOnAwake(false);
  return source;
}

GameObject* BuildLoadingBar(Transform* canvas) {
  GameObject* loading = ui::MakeStretch("Loadinganim", canvas);
  ui::MakeImage(*loading, {0, 0, 0, 1}, true);
  auto* bar = loading->AddComponent<Loadinganim>();
  GameObject* barObject = ui::MakeRect("ProgressBar", &loading->GetTransform(), {900, 24}, {0, -310});
  Image* fill = ui::MakeImage(*barObject, {0.9f, 0.6f, 0.1f, 1}, false);
  fill->SetType(ImageType::Filled);
  bar->_ProgressBarSlider = fill;
  bar->_Loadingnumbertext = ui::MakeText("LoadingNumber", &loading->GetTransform(), "0", {200, 60}, {0, -260});
  // Built off: the level name of an earlier visit would otherwise load at once.
  loading->SetActive(false);
  return loading;
}

}  // namespace

void BuildMenuScene() {
  using namespace scenes::menu;

  // The 3D parts: the figure beside the main menu, the light particles and the carousels.
  GameObject* figure = GameObject::Create("MenuChar");
  figure->GetTransform().SetLocalPosition({Menupage::kMenuCharShownX, 0.0f, 0.0f});
  GameObject* particles = GameObject::Create("lightparticles");
  const CharacterScene characterScene = BuildCharacterScene();
  const GunScene gunScene = BuildGunScene();

  GameObject* audio = GameObject::Create("MenuAudio");
  AudioSource* menuMusic = AddSource(*audio, "MenuMusic", kMusicLength, true);
  AudioSource* selectionMusic = AddSource(*audio, "SelectionMusic", kMusicLength, true);
  AudioSource* click = AddSource(*audio, "ButtonClick", kClickLength, false);

  Canvas* canvas = ui::MakeCanvas("MenuCanvas", kMenuSorting);
  Transform* c = &canvas->GetTransform();
  GameObject* background = ui::MakeStretch("Bgimage", c);
  Image* bgImage = ui::MakeImage(*background, Color::White(), false);
  GameObject* bgAnimObject = ui::MakeStretch("Bganim", c);
  ui::MakeImage(*bgAnimObject, kMenuBackgroundAnimColour, false);
  auto* bgAnim = bgAnimObject->AddComponent<Animator>();
  bgAnim->SetController(BackgroundController());

  Menupage* menu = BuildMainMenu(c);
  BuildModePage(c);
  Characterselection* chars = BuildCharacterPage(c, characterScene);
  Upgradepage* shop = BuildGunShop(c, gunScene);
  GameObject* grid = &BuildMissionGrid(c)->GetGameObject();
  BuildZonePage(c);
  BuildPackShop(c, *shop);
  BuildSettings(c);
  GameObject* worldPage = &BuildWorldPage(c)->GetGameObject();

  GameObject* fade = ui::MakeStretch("Fadeobj", c);
  auto* fader = fade->AddComponent<Fadeoverlay>();
  fader->image = ui::MakeImage(*fade, kFadeColour, false);
  fade->SetActive(false);
  GameObject* loading = BuildLoadingBar(c);

  chars->UpgardeObj = gunScene.root;
  menu->MenuChar = figure;
  menu->Bganim = bgAnim;
  menu->Fadeobj = fade;
  menu->AudiosourceMenu = menuMusic;
  menu->Selectionaudiosource = selectionMusic;
  menu->Butttonsound = click;
  menu->Bgimage = bgImage;
  menu->Normlabg = "menu_bg";
  menu->Levelsbg = "levels_bg";
  menu->Upgradebg = "upgrade_bg";
  menu->Teamselecitonbg = "teamselection_bg";
  menu->Loadingset = loading;
  menu->Colorvalue = kMenuBackgroundAnimColour;
  menu->UpgardeObj = gunScene.root;
  menu->Characterobj = characterScene.root;

  auto* pages = GameObject::Create("Allpages")->AddComponent<Allpages>();
  pages->MenuPage = &menu->GetGameObject();
  pages->Missionselectionpage = grid;
  pages->MultiplayerPage = worldPage;
  pages->lightparticles = particles;

  BuildCommonLoading();

  // The online road: the kept-alive connection manager of the first visit serves them all.
  BuildConnectionManager();
  Menupage::StartConnection = [] {
    if (Photonmanager* connection = Photonmanager::mee.Get()) connection->Start_PhotonManger();
  };
  Vkt_RoomSelection::OnBack = [] { Photonmanager::FRomStartPage = true; };
}

}  // namespace scenes
