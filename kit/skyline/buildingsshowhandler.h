#pragma once
// The building showroom: the children of each container of the list, in list order.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Skyline {

class BuildingsShowHandler : public QVX::Generic::ModelShowroom {
 public:
  std::vector<engine::Handle<engine::GameObject>> containersList;
  int& actualCharacterIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& CharacterList = models;

 protected:
  void CollectModels() override;
};

}  // namespace QVX::Skyline
