#pragma once
// The bridge to the web-view plugin: native toasts, the more-games and exit pages, the
// share sheet, and the plugin's callbacks (open a store page, quit, page closed).
#include <string>
#include <vector>

#include "platform/core/core.h"

class WebViewController : public engine::Behaviour {
 public:
  static inline engine::Handle<WebViewController> instance;
  static constexpr const char* kPluginClass = "com.korvo.webviewhandler.WebViewActivity";

  bool showWebView = false;
  bool showExitView = false;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("ShowToastMsg", &WebViewController::ShowToastMsg);
    t.Add("LoadDummyUrls", &WebViewController::LoadDummyUrls);
    t.AddCall<WebViewController>("ShowMoreGames", [](WebViewController& w) { w.ShowMoreGames(); });
    t.AddCall<WebViewController>("BackPressedAction", [](WebViewController& w) { w.BackPressedAction(); });
    t.Add("OpenLink", &WebViewController::OpenLink);
    t.Add("ExitApp", &WebViewController::ExitApp);
    t.Add("vireohideWebView", &WebViewController::vireohideWebView);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowToastMsg(std::string msg);
  void LoadDummyUrls();
  // The more-games page; the back key's page step. False when the plugin call failed,
  // and then the page flags are unchanged.
  bool ShowMoreGames();
  bool BackPressedAction();
  // The share sheet with `url`; the share with a reward reason. False when the call failed.
  bool FBShare(const std::string& url);
  bool ShareIt(int rewardReason);

  // Callbacks of the plugin.
  void OpenLink(std::string id);
  void ExitApp(std::string arg);
  void vireohideWebView(std::string arg);

 private:
  // One static call on the plugin class; a failure is logged and reported as false.
  bool CallPlugin(const std::string& method, std::vector<std::string> args);
};
