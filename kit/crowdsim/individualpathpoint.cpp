/*
 * Decides which pedestrian a path point holds and where a walker may go next. Awake remembers the
 * box size and caches the weighted links; GetRandomPathPoint then draws from that cache, so
 * FillLinkedTotalList must run again after links change. HandlePool takes a pedestrian from the
 * path's pools when the camera is near and deactivates it when the camera is far.
 */
#include "kit/crowdsim/individualpathpoint.h"

#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpath.h"
#include "kit/foundations/pathpointlinks.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace QVX::Crowdsim {

void IndividualPathPoint::Awake() {
  FillLinkedTotalList();
  engine::GameObject& object = GetGameObject();
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  // Kept as the base for HandlePool, which adds the variation to this size each time; adding it to
  // the live size would make the box grow on every pass.
  if (auto* box = object.GetComponent<engine::BoxCollider>()) originalBoxColliderSize = box->Size();
  auto* body = object.GetComponent<engine::Rigidbody>();
  if (!body) body = object.AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by forces or collisions, so the point stays in place.
  body->SetIsKinematic(true);
}

void IndividualPathPoint::Start() {
  IndividualHandler::JoinHandlerList(&IndividualHandler::individualPathPointList, this);
}

void IndividualPathPoint::FillLinkedTotalList() {
  totalProbability = QVX::Generic::FillPathPointLinks(LinkedTotalIndividualPathPointList, LinkedNormalIndividualPoint.Get(),
                                                      LinkedSpecialIndividualPathPointList);
}

// With weights 100 and 50 the total is 150: a roll of 120 passes the first running sum, 100, and
// picks the second entry.
IndividualPathPoint* IndividualPathPoint::GetRandomPathPoint() {
  if (LinkedTotalIndividualPathPointList.empty()) return nullptr;
  return GetPathPointForRoll(engine::Random::RangeInt(0, totalProbability));
}

IndividualPathPoint* IndividualPathPoint::GetPathPointForRoll(int r) {
  return QVX::Generic::PickPathPointLink(LinkedTotalIndividualPathPointList, r);
}

void IndividualPathPoint::HandlePool(bool firstUpdate) {
  engine::Camera* viewer = QVX::Basics::WeAreTheMainCamera::RealCamera();
  IndividualHandler* handler = IndividualHandler::Singleton.Get();
  if (!viewer || !handler) return;
  IndividualPath* path = linkedPath.Get();
  if (path) {
    // Set only when it differs: a new size rebuilds the point's body in the physics, which
    // costs as much as the scene has contacts, and the window passes every point again.
    const engine::Vector3 size{originalBoxColliderSize.x, originalBoxColliderSize.y + path->pointsRandomVariation,
                               originalBoxColliderSize.z};
    if (auto* box = GetGameObject().GetComponent<engine::BoxCollider>(); box && box->Size() != size) box->SetSize(size);
  }
  GenericIndividual* individual = linkedGenericIndividual.Get();
  // An inactive pedestrian is no longer in use here. Dropping the link frees the point, and this
  // same call may go on to fetch a new one.
  if (individual && !individual->GetGameObject().ActiveSelf()) {
    linkedGenericIndividual.Reset();
    individual = nullptr;
  }
  const float d = engine::Vec3::Distance(viewer->GetTransform().Position(), GetTransform().Position());
  if (individual) {
    if (d >= handler->workingDistance) {
      linkedGenericIndividual.Reset();
      individual->GetGameObject().SetActive(false);
    }
    return;
  }
  // The first update fills the point at any distance; a later pass sends the pedestrian back if it
  // is too far. Both tests use the same limit, so at exactly workingDistance a point is emptied,
  // not filled.
  if (!firstUpdate && d >= handler->workingDistance) return;
  if (!path) return;
  const float spread = path->pointsRandomVariation;
  // A variation of 2 shifts the pedestrian sideways by anything from -2 to 2 along the point's
  // right axis.
  const engine::Vector3 offset = GetTransform().Right() * engine::Random::Range(-spread, spread);
  GenericIndividual* copy = path->GetFreeGenericIndividualPool();
  if (!copy) return;  // every copy is out: the point waits for one to come back
  copy->manualWorkingDistance = 99999.0f;
  copy->InitialiseIndividual(this, offset);
}

}  // namespace QVX::Crowdsim
