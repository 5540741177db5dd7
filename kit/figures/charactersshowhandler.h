#pragma once
// The character showroom: the children of each container of the list, in list order.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Figures {

class CharactersShowHandler : public QVX::Generic::ModelShowroom {
 public:
  std::vector<engine::Handle<engine::GameObject>> containersList;
  int& actualCharacterIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& CharacterList = models;

 protected:
  void CollectModels() override;
};

}  // namespace QVX::Figures
