/*
 * Keeps the engine-wide lists of targets and cover nodes, and the game the soldiers talk to.
 * Members register and leave through Add and Remove, and readers get a fresh list of those still
 * alive.
 */
#include "platform/soldiers/soldierworld.h"

#include <algorithm>

#include "platform/soldiers/covernode.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace soldiers {

namespace {

template <class T>
void Add(std::vector<Handle<T>>& list, T& member) {
  for (const Handle<T>& h : list)
    if (h.Get() == &member) return;
  list.emplace_back(&member);
}

template <class T>
void Remove(std::vector<Handle<T>>& list, T& member) {
  // Handles whose object is already gone are swept out along with the member.
  std::erase_if(list, [&](const Handle<T>& h) { return !h || h.Get() == &member; });
}

template <class T>
std::vector<T*> Live(const std::vector<Handle<T>>& list) {
  // The result is a copy, so the registry may change while a caller walks it; the plain pointers
  // do not keep their objects alive.
  std::vector<T*> out;
  out.reserve(list.size());
  for (const Handle<T>& h : list)
    if (T* t = h.Get()) out.push_back(t);
  return out;
}

}  // namespace

SoldierWorld::SoldierWorld(Engine& /*engine*/) : game_(std::make_shared<SoldierGame>()) {}

SoldierWorld& SoldierWorld::Of() { return Engine::Current().Service<SoldierWorld>(); }

void SoldierWorld::SetGame(std::shared_ptr<SoldierGame> game) {
  installed_ = game != nullptr;
  // A null game brings back the default one, so `game_` is never null.
  game_ = game ? std::move(game) : std::make_shared<SoldierGame>();
}

void SoldierWorld::AddTarget(TargetScript& target) { Add(targets_, target); }
void SoldierWorld::RemoveTarget(TargetScript& target) { Remove(targets_, target); }
std::vector<TargetScript*> SoldierWorld::Targets() const { return Live(targets_); }

void SoldierWorld::AddCover(CoverNode& node) { Add(covers_, node); }
void SoldierWorld::RemoveCover(CoverNode& node) { Remove(covers_, node); }
std::vector<CoverNode*> SoldierWorld::Covers() const { return Live(covers_); }

}  // namespace soldiers
