/*
 * Awake sets the quality level, and Start fills the pools and schedules delayLoad, which asks for
 * the login scene and starts the repeating RunnTimerUpdate. Each of those steps advances the
 * shared counter, which drives the object list, the progress bar and the captions. RunOnce makes
 * the closing step happen once, and that step either schedules LoadMenu or raises NeedTutorial.
 */
#include "combat/smoothsceneloader.h"

#include "combat/extensionspirnqx.h"
#include "combat/scenenames.h"
#include "platform/prefs/playerprefs.h"
#include "platform/render/qualitysettings.h"
#include "platform/services/device.h"

using namespace engine;

int SmoothSceneLoader::QualityLevelFor(int mb) {
  // The bounds are strict: exactly 1024 MB gives level 2.
  if (mb > 1024) return 3;
  if (mb > 512) return 2;
  if (mb > 256) return 1;
  return 0;
}

void SmoothSceneLoader::Awake() {
  mee = this;
  SetQualityThings();
}

void SmoothSceneLoader::SetQualityThings() {
  const int mb = Device::GraphicsMemorySize();
  Debug::Log(std::to_string(mb) + "___ " + std::to_string(Device::ProcessorCount()) + "  ----------  " +
             std::to_string(Device::MaxTextureSize()) + "  ----------  " + std::to_string(Device::GraphicsShaderLevel()));
  QualitySettings::SetQualityLevel(QualityLevelFor(mb), true);
}

void SmoothSceneLoader::Start() {
  // The name has to match one added in RegisterMethods. The 0.3 s delay lets the pools below be
  // created before the login scene is asked for.
  Invoke("delayLoad", 0.3f);
  ExtensionsPirnQX::createPoolsFor("Blood", 5);
  ExtensionsPirnQX::createPoolsFor("Hit_anyting", 10);
  ExtensionsPirnQX::createPoolsFor("shell", 5);
  ExtensionsPirnQX::createPoolsFor("RifleShootParticles", 5);
}

void SmoothSceneLoader::delayLoad() {
  Debug::LogError("GPU Memory=" + std::to_string(Device::GraphicsMemorySize()));
  ExtensionsPirnQX::LoadSceneZvr(SceneNames::LOGIN);
  InvokeRepeating("RunnTimerUpdate", 0.0f, 0.001f);
}

std::string SmoothSceneLoader::CurrentCaption() const {
  // For an empty list, last would be -1 and the clamp below would yield an index outside the list.
  if (loadingdummytxts.empty()) return {};
  const int last = static_cast<int>(loadingdummytxts.size()) - 1;
  const int i = mcount < 0 ? 0 : (mcount > last ? last : mcount);
  return loadingdummytxts[static_cast<size_t>(i)];
}

void SmoothSceneLoader::SwitchOn(int index) {
  // An index outside the list or an empty handle is skipped, while the callers still advance
  // counter past it.
  if (index < 0 || index >= static_cast<int>(allSceneObjects.size())) return;
  if (GameObject* o = allSceneObjects[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

void SmoothSceneLoader::DestroyProgressCanvas() {
  if (Canvas* c = tempCanvas.Get()) Destroy(&c->GetGameObject());
}

// The log gets each caption once, when it comes up.
void SmoothSceneLoader::ShowCaption(const std::string& text, int captionIndex) {
  if (Text* t = MInfo_txt.Get()) t->SetText(text);
  const int last = static_cast<int>(loadingdummytxts.size()) - 1;
  // Clamped as in CurrentCaption, so with five captions index 7 counts as 4 and is not logged
  // again. A negative index passes through unchanged.
  const int shown = captionIndex >= 0 && captionIndex > last ? last : captionIndex;
  if (shown == loggedCaption_) return;
  loggedCaption_ = shown;
  Debug::Log(text);
}

void SmoothSceneLoader::RunnTimerUpdate() {
  const int length = static_cast<int>(allSceneObjects.size());
  if (counter < length) {
    SwitchOn(counter);
    ++counter;
  }
  // Reached after the increment above, so the first caption reads 1, not 0. The closing branch
  // runs on the step where counter reaches ObjectsToLoad.
  if (counter < ObjectsToLoad && RunOnce) {
    loadingPercent = static_cast<float>(counter) / static_cast<float>(ObjectsToLoad);
    ShowCaption(CurrentCaption() + "  " + std::to_string(counter) + " / " + std::to_string(ObjectsToLoad), mcount);
    if (Image* bar = MInfo_Loader.Get()) bar->SetFillAmount(loadingPercent);
    // With 1000 to load, this holds at 2, 452 and 902, so the caption changes from the following
    // step on.
    if (counter % 450 == 2) ++mcount;
  } else if (RunOnce) {
    RunOnce = false;
    // -2 matches neither a caption index nor the initial -1 of loggedCaption_, so this text
    // reaches the log.
    ShowCaption("SuccessFully Loaded Assets Connecting to server...", -2);
    const std::string fresh = PlayerPrefs::GetString("freshUser");
    Debug::Log("Fuserrrr " + fresh);
    // Anything but "true", an empty value included, goes on to the menu.
    if (fresh != "true") {
      Invoke("LoadMenu", 2.0f);
    } else {
      NeedTutorial = true;
      DestroyProgressCanvas();
    }
  }
  if (counter == length - 2) CancelInvoke("RunnTimerUpdate");
}

void SmoothSceneLoader::LoadMenu() {
  DestroyProgressCanvas();
  ExtensionsPirnQX::LoadSceneZvr(SceneNames::MENU);
}

void SmoothSceneLoader::ActiveALlObjectsForcily() {
  // Taken before the loop because counter moves with it: at 990 of 1000 objects, ten are switched
  // on.
  const int remaining = static_cast<int>(allSceneObjects.size()) - counter;
  Debug::LogError("Forcefully Loading..Remaining objects =  " + std::to_string(remaining));
  for (int i = 0; i < remaining; ++i) {
    SwitchOn(counter);
    ++counter;
  }
}
