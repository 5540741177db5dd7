#pragma once
// The soldiers' shared state in one engine: the game they fight in, every target that
// can be seen and shot, and the cover points of the scene. Members join while enabled,
// in the order they joined, so every search over them is deterministic.
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/soldiers/soldiergame.h"

namespace soldiers {

class CoverNode;
class TargetScript;

class SoldierWorld : public engine::EngineService {
 public:
  explicit SoldierWorld(engine::Engine& engine);

  // The current engine's world.
  static SoldierWorld& Of();

  // Never null: a game that does nothing until one is installed.
  SoldierGame& Game() const { return *game_; }
  void SetGame(std::shared_ptr<SoldierGame> game);
  bool HasGame() const { return installed_; }

  void AddTarget(TargetScript& target);
  void RemoveTarget(TargetScript& target);
  std::vector<TargetScript*> Targets() const;

  void AddCover(CoverNode& node);
  void RemoveCover(CoverNode& node);
  std::vector<CoverNode*> Covers() const;

 private:
  std::shared_ptr<SoldierGame> game_;
  bool installed_ = false;
  std::vector<engine::Handle<TargetScript>> targets_;
  std::vector<engine::Handle<CoverNode>> covers_;
};

}  // namespace soldiers
