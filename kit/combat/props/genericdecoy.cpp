#include "kit/combat/props/genericdecoy.h"

namespace QVX::Armory {

QVX::Generic::LiveRegistry<GenericDecoy> GenericDecoy::registry_;

std::vector<engine::Handle<GenericDecoy>> GenericDecoy::decoyList() { return registry_.Snapshot(); }

void GenericDecoy::Start() { registry_.Add(this); }

// Only the destroyed decoy leaves the list.
void GenericDecoy::OnDestroy() { registry_.Remove(this); }

}  // namespace QVX::Armory
