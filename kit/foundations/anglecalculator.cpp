/*
 * Passes the forward vectors of two objects to GetAngleBetweenTwoVector on each Update and logs
 * the number.
 */
#include "kit/foundations/anglecalculator.h"

#include "kit/foundations/basicfunctions.h"

namespace QVX::Basics {

void AngleCalculator::Update() {
  engine::GameObject* a = A.Get();
  engine::GameObject* b = B.Get();
  // With either handle empty, the frame logs nothing.
  if (!a || !b) return;
  engine::Debug::Log("Angle: " + std::to_string(BasicFunctions::GetAngleBetweenTwoVector(a->GetTransform().Forward(),
                                                                                         b->GetTransform().Forward())));
}

}  // namespace QVX::Basics
