/*
 * Answers where enemies should be drawn by scanning the decoy list afresh on each call, so a decoy
 * that stops working drops out at once.
 */
#include "kit/combat/props/decoyhandler.h"

#include "kit/combat/props/genericdecoy.h"
#include "kit/foundations/basicdefines.h"

namespace QVX::Armory {

engine::Handle<DecoyHandler> DecoyHandler::Singleton;

engine::Vector3 DecoyHandler::GetNearDecoyPosition(const engine::Vector3& position) {
  engine::Vector3 found = QVX::Basics::BasicDefines::TOO_FAR_POSITION;
  for (const auto& decoy : GenericDecoy::decoyList()) {
    if (!decoy || !decoy->GetIsWorking()) continue;
    const engine::Vector3 p = decoy->GetTransform().Position();
    if (glm::distance(p, position) < decoy->Influence) found = p;
  }
  return found;
}

void DecoyHandler::OnDestroy() {
  // A newer instance may hold the handle by now, and its entry must survive.
  if (Singleton.Get() == this) Singleton.Reset();
}

}  // namespace QVX::Armory
