/*
 * Gathers a path's child points, optionally adds half-way points until their number exceeds the
 * density, and registers a shared pool for each character template. Start does this in that order,
 * and CollectPoints runs again after each split because the next pick reads the list. The pool
 * list, path counter and shuffle source are function-level statics common to the paths.
 * CreateHalfWayPoints and CloseActualPath keep the ring consistent through the children's names,
 * whose sorted order is the walking order.
 */
#include "kit/crowdsim/individualpath.h"

#include <algorithm>
#include <string>

#include "kit/crowdsim/basicdefines.h"
#include "kit/crowdsim/basicfunctions.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/genericindividualpool.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/pathpointlinks.h"
#include "platform/physics/boxcollider.h"

namespace QVX::Crowdsim {

int& IndividualPath::PATH_INDEX() {
  static int index = 0;
  return index;
}

std::vector<std::shared_ptr<GenericIndividualPool>>& IndividualPath::GenericIndividualPoolList() {
  static std::vector<std::shared_ptr<GenericIndividualPool>> list;
  return list;
}

QVX::Generic::UnitRandom& IndividualPath::ShuffleSource() {
  static QVX::Generic::UnitRandom source;
  return source;
}

IndividualPath::IndividualPath() : lastCentroid(BasicDefines::TOO_FAR_POSITION) {}

// Both statics belong to the class, so destroying one path resets the counter and empties the pool
// list for the others too.
void IndividualPath::OnDestroy() {
  PATH_INDEX() = 0;
  GenericIndividualPoolList().clear();
}

void IndividualPath::Start() {
  ++PATH_INDEX();
  if (IndividualPrefabList.empty()) engine::Debug::Log("WARNING: There are no individual prefabs in this path");
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  // Density ends between 0 and the handler's maxDensity; with no handler the ceiling is 99, so 150
  // becomes 99.
  density = std::clamp(density, 0, handler ? handler->maxDensity : 99);
  CollectPoints();
  if (autoHalfWayPoints && !NormalIndividualPathPointList.empty()) {
    // Ends once there is one point more than the density: 4 points at density 9 get 6 half-way
    // points, making 10. The random pick spreads the new points round the ring.
    while (density >= static_cast<int>(NormalIndividualPathPointList.size())) {
      const int last = static_cast<int>(NormalIndividualPathPointList.size()) - 1;
      const int pick = std::min(engine::Random::RangeInt(0, last + 1), last);
      IndividualPathPoint* point = NormalIndividualPathPointList[static_cast<size_t>(pick)].Get();
      const size_t before = NormalIndividualPathPointList.size();
      CreateHalfWayPoints(point);
      CollectPoints();
      if (NormalIndividualPathPointList.size() <= before) break;  // nothing was added: never spin
    }
  }
  // The return sits after the point work, so a path without templates still has its points
  // collected and split, but registers no pools.
  if (IndividualPrefabList.empty()) {
    engine::Debug::Log("WARNING: There are no individual prefab list for this IndividualPath " +
                       GetGameObject().Name());
    return;
  }
  auto& pools = GenericIndividualPoolList();
  for (const engine::Template& prefab : IndividualPrefabList) {
    // Pools are matched by template name, so paths using the same template share one. The
    // IsLinkedTo test keeps a template listed twice from linking this path twice.
    auto shared = std::find_if(pools.begin(), pools.end(),
                               [&](const auto& pool) { return pool->basePrefab.name == prefab.name; });
    if (shared != pools.end()) {
      if (!(*shared)->IsLinkedTo(this)) (*shared)->linkedIndividualPath.emplace_back(this);
      continue;
    }
    auto pool = std::make_shared<GenericIndividualPool>(prefab, this);
    pool->linkedIndividualPath.emplace_back(this);
    pools.push_back(std::move(pool));
  }
}

void IndividualPath::CollectPoints() {
  // The callback gets the children that are not points. rfind from position 0 can match only at
  // the start of the name, so a container with a suffix is also passed over silently.
  QVX::Generic::CollectPathPoints(GetTransform(), this, NormalIndividualPathPointList, SpecialIndividualPathPointList,
                                  [&](engine::Transform& child) {
                                    // Pool containers live under the path in no-navigation mode; they are ours.
                                    if (child.Name().rfind(BasicDefines::INDIVIDUALS_CONTAINER_NAME, 0) == 0) return;
                                    engine::Debug::Log("WARNING: " + child.Name() +
                                                       " is not a IndividualPathPoint but it's inside a IndividualPath " +
                                                       GetGameObject().Name());
                                  });
}

GenericIndividual* IndividualPath::GetFreeGenericIndividualPool() {
  // This reorders the shared list itself, to vary which template is tried first. The first pool
  // with a free copy for this path wins; null means none had one.
  auto& pools = QVX::Generic::ShuffleInPlace(GenericIndividualPoolList(), ShuffleSource());
  for (const auto& pool : pools)
    if (GenericIndividual* copy = pool->GetFreeGenericIndividualPool(this)) return copy;
  return nullptr;
}

std::vector<engine::Handle<IndividualPathPoint>>& IndividualPath::ShuffleGenericIndividualPathPointList(
    std::vector<engine::Handle<IndividualPathPoint>>& list) {
  return QVX::Generic::ShuffleInPlace(list, ShuffleSource());
}

void IndividualPath::CalculateCentroid() {
  std::vector<engine::Transform*> points;
  engine::Transform& self = GetTransform();
  for (int i = 0; i < self.ChildCount(); ++i)
    if (self.GetChild(i)->GetGameObject().GetComponent<IndividualPathPoint>()) points.push_back(self.GetChild(i));
  QVX::Basics::BasicFunctions::MovePivotToCentroid(self, points, lastCentroid);
}

// Names compare as text, so numbers must be padded to one width: "P10" sorts before "P2". Equal
// names keep their child order.
std::vector<IndividualPathPoint*> IndividualPath::SortedNormalChildren() {
  std::vector<IndividualPathPoint*> list;
  engine::Transform& self = GetTransform();
  for (int i = 0; i < self.ChildCount(); ++i) {
    auto* point = self.GetChild(i)->GetGameObject().GetComponent<IndividualPathPoint>();
    if (point && point->type == IndividualPathPoint::cType::normal) list.push_back(point);
  }
  std::stable_sort(list.begin(), list.end(), [](IndividualPathPoint* a, IndividualPathPoint* b) {
    return a->GetGameObject().Name() < b->GetGameObject().Name();
  });
  return list;
}

void IndividualPath::CreateHalfWayPoints(IndividualPathPoint* point) {
  if (!point || point->type != IndividualPathPoint::cType::normal) return;
  IndividualPath* path = BasicFunctions::GetParentIndividualPath(&point->GetTransform());
  if (!path) return;
  // Taken before the copy exists, so the copy is not in it yet and can be inserted right behind
  // its original. The path is the point's parent, which need not be this object.
  std::vector<IndividualPathPoint*> sorted = path->SortedNormalChildren();
  const auto at = std::find(sorted.begin(), sorted.end(), point);
  if (at == sorted.end()) return;
  const size_t position = static_cast<size_t>(at - sorted.begin());

  engine::GameObject& original = point->GetGameObject();
  engine::GameObject* copyObject = engine::GameObject::Create(original.Name(), &path->GetTransform());
  copyObject->SetLayer(original.Layer());
  copyObject->SetTag(original.Tag());
  copyObject->GetTransform().SetRotation(original.GetTransform().Rotation());
  if (auto* box = original.GetComponent<engine::BoxCollider>()) {
    auto* copyBox = copyObject->AddComponent<engine::BoxCollider>();
    // The remembered size is used because HandlePool may have stretched the live box by
    // pointsRandomVariation. The box is added before the point component so that the copy's Awake
    // finds it and remembers the same size.
    copyBox->SetSize(point->originalBoxColliderSize);
    copyBox->SetCenter(box->Center());
    copyBox->SetIsTrigger(box->IsTrigger());
  }
  auto* copy = copyObject->AddComponent<IndividualPathPoint>();
  copy->probability = point->probability;
  copy->type = point->type;
  copy->index = point->index;

  const engine::Vector3 from = point->GetTransform().Position();
  // Half of the way to the next point: from x = 0 to x = 10 the copy lands at 5. Without a link it
  // goes 4 units ahead instead.
  if (IndividualPathPoint* next = point->LinkedNormalIndividualPoint.Get()) {
    copyObject->GetTransform().SetPosition(from + (next->GetTransform().Position() - from) * 0.5f);
  } else {
    engine::Debug::Log(original.Name() + " -> CreateHalfWayPoints -> linked point missing");
    copyObject->GetTransform().SetPosition(from + point->GetTransform().Forward() * 4.0f);
  }

  sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(position + 1), copy);
  // Renumbering must come before CloseActualPath, which sorts by name again, and until now the
  // copy carries its original's name. Splitting the first of three points makes the copy number 2
  // and moves the old 2 and 3 to 3 and 4.
  for (size_t i = 0; i < sorted.size(); ++i)
    sorted[i]->GetGameObject().SetName(std::string(BasicDefines::NORMAL_INDIVIDUAL_PATH_POINT_PREFIX) +
                                       QVX::Basics::BasicFunctions::GetStringNormalizedCounterForMiles(
                                           static_cast<int>(i) + 1));
  path->CloseActualPath();
}

// Links each normal point to its successor, and the modulo joins the last to the first: three
// points give 1 to 2, 2 to 3, 3 to 1. With fewer than two the links stay as they are. Special
// points are not part of the ring, but their choices are rebuilt as well.
void IndividualPath::CloseActualPath() {
  std::vector<IndividualPathPoint*> sorted = SortedNormalChildren();
  if (sorted.size() >= 2) {
    for (size_t i = 0; i < sorted.size(); ++i) {
      IndividualPathPoint* next = sorted[(i + 1) % sorted.size()];
      sorted[i]->LinkedNormalIndividualPoint.Reset(next);
      next->LinkedNormalIndividualPointReverse.Reset(sorted[i]);
    }
  }
  // The walking choices follow the new links, not the ones the points woke with.
  engine::Transform& self = GetTransform();
  for (int i = 0; i < self.ChildCount(); ++i)
    if (auto* p = self.GetChild(i)->GetGameObject().GetComponent<IndividualPathPoint>()) p->FillLinkedTotalList();
}

}  // namespace QVX::Crowdsim
