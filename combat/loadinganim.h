#pragma once
// The menu's loading bar: switched on after its caller sets Levelname, it loads that
// scene and shows the load's progress.
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class Loadinganim : public engine::Behaviour {
 public:
  static inline std::string Levelname;

  std::shared_ptr<engine::AsyncOperation> _async;
  engine::Handle<engine::Image> _ProgressBarSlider;
  engine::Handle<engine::Text> _Loadingnumbertext;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("ieRequestToLoadNextScene", &Loadinganim::ieRequestToLoadNextScene);
  }

  void OnEnable() override;
  void Update() override;
  engine::Routine ieRequestToLoadNextScene();
};
