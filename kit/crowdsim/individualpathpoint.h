#pragma once
// A point of a pedestrian path: linked to the next and previous normal points and to
// optional branches, it owns at most one pedestrian at a time and spawns or returns it
// by the camera's distance.
#include <vector>

#include "kit/foundations/genericpathpoint.h"

namespace QVX::Crowdsim {

class GenericIndividual;
class IndividualPath;

class IndividualPathPoint : public QVX::Generic::GenericPathPoint {
 public:
  enum class cType { normal = 0, special = 1 };

  int index = 0;
  int probability = 100;
  cType type = cType::normal;
  engine::Handle<IndividualPathPoint> LinkedNormalIndividualPoint;
  engine::Handle<IndividualPathPoint> LinkedNormalIndividualPointReverse;
  std::vector<engine::Handle<IndividualPathPoint>> LinkedSpecialIndividualPathPointList;

  engine::Handle<IndividualPath> linkedPath;
  engine::Handle<GenericIndividual> linkedGenericIndividual;
  std::vector<engine::Handle<IndividualPathPoint>> LinkedTotalIndividualPathPointList;
  int totalProbability = 0;
  engine::Vector3 originalBoxColliderSize{1.0f, 1.0f, 1.0f};

  void Awake() override;
  void Start() override;

  // The next point and the live branches, with the sum of their probabilities.
  void FillLinkedTotalList();
  IndividualPathPoint* GetRandomPathPoint();
  // The entry a roll r in [0, totalProbability) picks: the first whose running sum
  // exceeds r, else the first entry; null when there is none.
  IndividualPathPoint* GetPathPointForRoll(int r);
  void HandlePool(bool firstUpdate);
};

}  // namespace QVX::Crowdsim
