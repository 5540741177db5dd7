/*
 * Gathers the showroom's models by handing each container to AppendChildren in turn.
 */
#include "kit/figures/charactersshowhandler.h"

namespace QVX::Figures {

void CharactersShowHandler::CollectModels() {
  for (const engine::Handle<engine::GameObject>& container : containersList) AppendChildren(container);
}

}  // namespace QVX::Figures
