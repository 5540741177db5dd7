/*
 * Checks the index and its template, then lets Pooledobjects::Take choose the object, while
 * refused requests go through ReportOnce.
 */
#include "combat/poolmanager.h"

#include <string>

#include "combat/pooledobjects.h"

using namespace engine;

void Poolmanager::Awake() { Obj = this; }

GameObject* Poolmanager::GetPoolobject(int indexvalue) {
  if (indexvalue < 0 || indexvalue >= static_cast<int>(Allbulletobjects.size())) {
    ReportOnce(indexvalue, "no pool");
    return nullptr;
  }
  TypeofBullets& pool = Allbulletobjects[static_cast<size_t>(indexvalue)];
  if (!pool.Objecttoinstantiate.IsSet()) {
    ReportOnce(indexvalue, "no template");
    return nullptr;
  }
  const Template& made = pool.Objecttoinstantiate;
  // Capturing by reference works because Take calls the maker before returning and does not keep
  // it.
  return Pooledobjects::Take(pool.Objectpool, pool.Maximumvalue,
                             [&made] { return Templates::Instantiate(made.name); });
}

void Poolmanager::ReportOnce(int indexvalue, const char* what) {
  // Only the index is remembered, so a different reason at the same index is not logged.
  if (!reported_.insert(indexvalue).second) return;
  Debug::LogWarning("Poolmanager: " + std::string(what) + " at index " + std::to_string(indexvalue));
}
