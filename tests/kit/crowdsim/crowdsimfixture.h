/*
 * Supplies the scene builders that the crowd tests combine. The handler and path builders set
 * their fields inside Build, so the values are in place when the build ends. Paths refer to
 * walkers by template name, so the constructor registers those names before any test body can ask
 * for them.
 */
#pragma once
// A pedestrian scene in pieces: the handler, a camera, paths of points and a walker template.
#include <string>
#include <vector>

#include "../foundations/kitfixture.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/crowdsim/genericindividualpool.h"
#include "kit/crowdsim/individualhandler.h"
#include "kit/crowdsim/individualpath.h"
#include "kit/crowdsim/individualpathpoint.h"
#include "platform/render/camera.h"

class CrowdsimTest : public KitTest {
 public:
  using Handler = QVX::Crowdsim::IndividualHandler;
  using Path = QVX::Crowdsim::IndividualPath;
  using Point = QVX::Crowdsim::IndividualPathPoint;
  using Individual = QVX::Crowdsim::GenericIndividual;

 protected:
  // Both templates hold the same bare component, so only the name tells their pools apart.
  CrowdsimTest() {
    engine::Templates::Register("Walker", [](engine::GameObject& root) { root.AddComponent<Individual>(); });
    engine::Templates::Register("Runner", [](engine::GameObject& root) { root.AddComponent<Individual>(); });
  }
  // The shuffle source is static and outlives the test; emptying it keeps one test's source from
  // reaching the next.
  ~CrowdsimTest() override { Path::ShuffleSource() = {}; }

  // Does not open a Build itself, unlike the other two builders.
  engine::GameObject* Camera(const engine::Vector3& at) {
    engine::GameObject* o = engine::GameObject::Create("Main Camera");
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(at);
    o->AddComponent<engine::Camera>();
    return o;
  }
  Handler* MakeHandler(int maxPool = 9) {
    Handler* h = nullptr;
    Build([&] {
      h = engine::GameObject::Create("IndividualHandler")->AddComponent<Handler>();
      h->maxPool = maxPool;
    });
    return h;
  }
  // A path whose points stand at the given x positions, built in one go.
  Path* MakePath(const std::string& name, const std::vector<float>& xs, std::vector<engine::Template> prefabs,
                 int density = 9, bool halfWay = false, std::vector<Point*>* points = nullptr) {
    Path* path = nullptr;
    Build([&] {
      engine::GameObject* o = engine::GameObject::Create(name);
      path = o->AddComponent<Path>();
      path->IndividualPrefabList = std::move(prefabs);
      path->density = density;
      path->autoHalfWayPoints = halfWay;
      for (size_t i = 0; i < xs.size(); ++i) {
        // Numbers start at 1 and keep four digits for up to nine points, which matters where names
        // are sorted as text.
        engine::GameObject* p = engine::GameObject::Create("NormalPoint_000" + std::to_string(i + 1), &o->GetTransform());
        p->GetTransform().SetPosition({xs[i], 0, 0});
        Point* point = p->AddComponent<Point>();
        // Appends in the order of xs and does not clear the vector first.
        if (points) points->push_back(point);
      }
    });
    return path;
  }
};
