#pragma once
// The street furniture showroom: the children of each container of the list, in list order.
#include <vector>

#include "kit/foundations/modelshowroom.h"

namespace QVX::Streetprops {

class FurnitureShowHandler : public QVX::Generic::ModelShowroom {
 public:
  std::vector<engine::Handle<engine::GameObject>> furnitureList;
  int& actualFurnitureIndex = shownIndex;
  std::vector<engine::Handle<engine::GameObject>>& finalFurnitureList = models;

 protected:
  void CollectModels() override;
};

}  // namespace QVX::Streetprops
