/*
 * Fills the showroom's models by passing the containers, in order, to AppendChildren.
 */
#include "kit/streetprops/furnitureshowhandler.h"

namespace QVX::Streetprops {

void FurnitureShowHandler::CollectModels() {
  for (const engine::Handle<engine::GameObject>& container : furnitureList) AppendChildren(container);
}

}  // namespace QVX::Streetprops
