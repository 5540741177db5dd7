#pragma once
// A pedestrian path: its point children linked into a ring, optional half-way points up
// to its density, and the shared pools of its character templates.
#include <memory>
#include <vector>

#include "kit/foundations/listshuffle.h"
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class GenericIndividual;
class GenericIndividualPool;
class IndividualPathPoint;

class IndividualPath : public engine::Behaviour {
 public:
  int density = 9;
  bool autoHalfWayPoints = false;
  float pointsRandomVariation = 0.0f;
  std::vector<engine::Template> IndividualPrefabList;
  bool recalculatePathPivotUsingChildPoints = true;
  bool bidirectional = false;

  std::vector<engine::Handle<IndividualPathPoint>> NormalIndividualPathPointList;
  std::vector<engine::Handle<IndividualPathPoint>> SpecialIndividualPathPointList;
  engine::Vector3 lastCentroid;

  static int& PATH_INDEX();
  static std::vector<std::shared_ptr<GenericIndividualPool>>& GenericIndividualPoolList();
  // Tests replace the shuffle's random source; empty means a fresh generator per call.
  static QVX::Generic::UnitRandom& ShuffleSource();

  IndividualPath();
  void Start() override;
  void OnDestroy() override;

  GenericIndividual* GetFreeGenericIndividualPool();
  static std::vector<engine::Handle<IndividualPathPoint>>& ShuffleGenericIndividualPathPointList(
      std::vector<engine::Handle<IndividualPathPoint>>& list);
  void CalculateCentroid();
  void CreateHalfWayPoints(IndividualPathPoint* point);
  void CloseActualPath();

 private:
  void CollectPoints();
  std::vector<IndividualPathPoint*> SortedNormalChildren();
};

}  // namespace QVX::Crowdsim
