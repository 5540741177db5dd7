#pragma once
// A traffic scene in pieces: a handler, a camera, paths of linked points, ground boxes
// and a car template, made inside one build so that they wake together.
#include <string>
#include <vector>

#include "../foundations/kitfixture.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficpathspline.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/camera.h"

class RoadflowTest : public KitTest {
 protected:
  using Vector3 = engine::Vector3;
  using Path = QVX::Roadflow::TrafficVehiclePath;
  using Point = QVX::Roadflow::TrafficVehiclePathPoint;
  using Car = QVX::Roadflow::GenericTrafficVehicle;
  using Handler = QVX::Roadflow::TrafficVehicleHandler;

  Handler* MakeHandler() { return engine::GameObject::Create("TrafficVehicleHandler")->AddComponent<Handler>(); }

  engine::Camera* MakeCamera(const Vector3& at) {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(at);
    return o->AddComponent<engine::Camera>();
  }

  // A car template: a traffic car on its root.
  static void RegisterCar(const std::string& name) {
    engine::Templates::Register(name, [](engine::GameObject& root) { root.AddComponent<Car>(); });
  }

  // Points named "NormalPoint_<n>" under the path, linked in the given order, with the
  // ring closed when `ring` is set.
  Path* MakePath(const std::string& name, const std::vector<Vector3>& at, bool ring = true) {
    engine::GameObject* o = engine::GameObject::Create(name);
    Path* path = o->AddComponent<Path>();
    std::vector<Point*> points;
    for (size_t n = 0; n < at.size(); ++n) {
      engine::GameObject* p = engine::GameObject::Create("NormalPoint_" + std::to_string(n), &o->GetTransform());
      p->GetTransform().SetPosition(at[n]);
      points.push_back(p->AddComponent<Point>());
    }
    for (size_t n = 0; n < points.size(); ++n) {
      const size_t next = (n + 1) % points.size();
      if (next == 0 && !ring) break;
      points[n]->LinkedNormalPathPoint.Reset(points[next]);
      points[next]->LinkedNormalPathPointReverse.Reset(points[n]);
    }
    path->closedPath = ring;
    return path;
  }

  engine::GameObject* MakeGround(const Vector3& centre, const Vector3& size, const std::string& name = "Ground") {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->GetTransform().SetPosition(centre);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    return g;
  }

  static QVX::Roadflow::TrafficPathSpline& Spline(Path* path) { return *path->trafficPathSpline; }
  static Point* PointOf(Path* path, int n) {
    return path->GetTransform().GetChild(n)->GetGameObject().GetComponent<Point>();
  }

};
