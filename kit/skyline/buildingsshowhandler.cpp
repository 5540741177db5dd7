/*
 * Flattens the listed containers' children into the showroom's single model list.
 */
#include "kit/skyline/buildingsshowhandler.h"

namespace QVX::Skyline {

void BuildingsShowHandler::CollectModels() {
  for (const engine::Handle<engine::GameObject>& container : containersList) AppendChildren(container);
}

}  // namespace QVX::Skyline
