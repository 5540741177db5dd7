/*
 * Keeps the world's cover list to the nodes that are switched on.
 */
#include "platform/soldiers/covernode.h"

#include "platform/soldiers/soldierworld.h"

namespace soldiers {

void CoverNode::OnEnable() { SoldierWorld::Of().AddCover(*this); }
void CoverNode::OnDisable() { SoldierWorld::Of().RemoveCover(*this); }

}  // namespace soldiers
