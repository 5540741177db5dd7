#pragma once
// The boot loader of the loader scene: picks the quality level from graphics memory,
// preloads the effect pools, switches to the login scene, then switches on the objects
// of its list one per step behind progress captions, and finally loads the menu (or
// stays on the login scene while the first-run name entry is unfinished).
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class SmoothSceneLoader : public engine::Behaviour {
 public:
  static inline engine::Handle<SmoothSceneLoader> mee;
  static inline bool NeedTutorial = false;

  engine::Handle<engine::Text> MInfo_txt;
  engine::Handle<engine::Image> MInfo_Loader;
  engine::Handle<engine::Canvas> tempCanvas;
  std::vector<engine::Handle<engine::GameObject>> allSceneObjects;
  int counter = 0;
  int ObjectsToLoad = 1000;
  float loadingPercent = 0.0f;
  bool RunOnce = true;
  std::vector<std::string> loadingdummytxts{"Validating profile", "Intializing data objects", "preparing kavrel ground",
                                            "optimising mesha data", "loading user data"};
  int mcount = 0;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("delayLoad", &SmoothSceneLoader::delayLoad);
    t.Add("RunnTimerUpdate", &SmoothSceneLoader::RunnTimerUpdate);
    t.Add("LoadMenu", &SmoothSceneLoader::LoadMenu);
  }

  void Awake() override;
  void Start() override;

  // Graphics memory in MB to quality level: above 1024 gives 3, above 512 2, above 256 1.
  static int QualityLevelFor(int graphicsMemoryMB);
  void SetQualityThings();
  void delayLoad();
  void RunnTimerUpdate();
  void LoadMenu();
  void ActiveALlObjectsForcily();
  // The caption in use; past the end of the list the last one stays.
  std::string CurrentCaption() const;

 private:
  void SwitchOn(int index);
  void DestroyProgressCanvas();
  void ShowCaption(const std::string& text, int captionIndex);

  int loggedCaption_ = -1;  // the caption last written to the log
};
