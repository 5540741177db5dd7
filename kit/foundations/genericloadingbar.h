#pragma once
// A plain loading bar: while a scene loads in the background it draws the empty bar
// over (0, 0, 100, 50) and the full bar over the part done.
#include <memory>
#include <string>

#include "platform/core/core.h"

namespace QVX::Generic {

class GenericLoadingBar : public engine::Behaviour {
 public:
  struct Drawn {
    std::string texture;
    float x, y, width, height;
  };

  std::string emptyProgressBar, fullProgressBar;  // texture names
  std::shared_ptr<engine::AsyncOperation> async;
  std::vector<Drawn> drawn;  // what the last draw put on the screen

  // Starts the load and ends when it completes.
  engine::Routine LoadALevel(std::string levelName);
  void OnGUI() override;
};

}  // namespace QVX::Generic
