/*
 * Publishes the latest started instance; a destroyed one withdraws only itself.
 */
#include "menus/allpages.h"

void Allpages::Start() { mee = this; }

void Allpages::OnDestroy() {
  if (mee == this) mee.Reset();
}
