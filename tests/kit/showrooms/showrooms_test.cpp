// The model showrooms of every collection: where their models come from, the steps
// and their wraps, and the wheel spinners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/convoy/militaryvehiclesshowhandler.h"
#include "kit/convoy/rotator.h"
#include "kit/figures/charactersshowhandler.h"
#include "kit/figures/ragdollconfigurator.h"
#include "kit/racers/carshowhandler.h"
#include "kit/racers/rotator.h"
#include "kit/sedans/carshowhandler.h"
#include "kit/skyline/buildingsshowhandler.h"
#include "kit/streetprops/furnitureshowhandler.h"
#include "platform/input/inputsystem.h"
#include "tests/kit/foundations/kitfixture.h"

using engine::GameObject;
using engine::Handle;
using QVX::Generic::ModelShowroom;

namespace {

// Builds each collection's showroom handler over small containers of named objects, runs frames,
// and checks which models are gathered, which one is active and which wheels got a spinner.
// Container makes the input, Shown reads the result back from the active flags, and Press feeds a
// key through the input device. A handler gets its containers inside the build, because the first
// frame already expects a filled list. A test that makes its own engine has to build and step that
// one, since Device and Press act on the fixture's engine.
class Showroom : public KitTest {
 protected:
  // A container holding the named models (each with the named parts under a body).
  Handle<GameObject> Container(const std::string& name, const std::vector<std::string>& models,
                               const std::vector<std::string>& parts = {}) {
    GameObject* c = GameObject::Create(name);
    for (const std::string& m : models) {
      // The parts hang under a body, two levels below the model, so a lookup that tried only
      // direct children would miss them.
      GameObject* model = GameObject::Create(m, &c->GetTransform());
      GameObject* body = GameObject::Create("Body", &model->GetTransform());
      for (const std::string& p : parts) GameObject::Create(p, &body->GetTransform());
    }
    return Handle<GameObject>(c);
  }
  // The names of the shown models.
  static std::vector<std::string> Shown(const std::vector<Handle<GameObject>>& list) {
    std::vector<std::string> names;
    // The names come out in list order, so comparing with a one-element vector proves both which
    // model is active and that the others are hidden. An empty result means that nothing is shown.
    for (const Handle<GameObject>& m : list)
      if (m->ActiveSelf()) names.push_back(m->Name());
    return names;
  }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }
  void Press(engine::KeyCode key) {
    // The second frame, with the key up, is what lets the next Press count as a new key stroke;
    // without it two calls in a row would look like one held key. A call therefore takes two
    // frames.
    Device().SetKey(key, true);
    Frames(1);
    Device().SetKey(key, false);
    Frames(1);
  }

  // These names serve both as the parts given to the models and as the keys for finding them
  // again, so the two cannot drift apart.
  const std::vector<std::string> wheels_{"Wheel_back_L", "Wheel_back_R", "Wheel_front_L", "Wheel_front_R"};
};

}  // namespace

TEST_F(Showroom, EachCollectionGathersItsModelsInOrderAndOnlyVehiclesSpinWheels) {
  struct Case {
    const char* room;
    // Runs only once the case's own engine exists, because new objects go into the current engine.
    // It returns the address of the list, whose member name differs between collections, so
    // entries gathered later are seen through it.
    std::function<std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>()> make;
    std::vector<std::string> order;
    bool spins;
  };
  // The collections that spin nothing get wheel parts too. A count of zero there then means that
  // the handler left the wheels alone, not that there were none to find.
  const std::vector<std::string> parts = wheels_;
  std::vector<Case> cases;
  cases.push_back({"convoy",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Convoy::MilitaryVehiclesShowHandler>();
                     // The quads are assigned first but expected last, so the order b1, b2, p1, q1
                     // has to come from the handler and not from the order of assignment.
                     h->Quads_Container = Container("Q", {"q1"}, parts);
                     h->Bikes_Container = Container("B", {"b1", "b2"}, parts);
                     h->Planes_Container = Container("P", {"p1"}, parts);
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->VehicleList};
                   },
                   {"b1", "b2", "p1", "q1"},
                   true});
  cases.push_back({"sedans",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Sedans::CarShowHandler>();
                     // Again assigned against the expected order: the van comes first here and
                     // last in the list, after x4 and the two cars.
                     h->Vehicle_Van_Container = Container("V", {"van"}, parts);
                     h->Vehicle_4x4_Container = Container("X", {"x4"}, parts);
                     h->Vehicle_Car_Container = Container("C", {"car1", "car2"}, parts);
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->VehicleList};
                   },
                   {"x4", "car1", "car2", "van"},
                   true});
  cases.push_back({"racers",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Racers::CarShowHandler>();
                     // With a single container the expected order is simply the order in which its
                     // children were created.
                     h->SportCars_Container = Container("S", {"gt", "rally"}, parts);
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->VehicleList};
                   },
                   {"gt", "rally"},
                   true});
  cases.push_back({"skyline",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Skyline::BuildingsShowHandler>();
                     // Here the order follows the list of containers and, inside each, its
                     // children: the tower, then the house and the shed.
                     h->containersList = {Container("T", {"tower"}, parts), Container("H", {"house", "shed"}, parts)};
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->CharacterList};
                   },
                   {"tower", "house", "shed"},
                   false});
  cases.push_back({"streetprops",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Streetprops::FurnitureShowHandler>();
                     // The input list holds containers and a second list receives the models, so
                     // the case hands back the second one.
                     h->furnitureList = {Container("B", {"bench"}, parts), Container("L", {"lamp"}, parts)};
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->finalFurnitureList};
                   },
                   {"bench", "lamp"},
                   false});
  cases.push_back({"figures",
                   [&] {
                     auto* h = GameObject::Create("Show")->AddComponent<QVX::Figures::CharactersShowHandler>();
                     h->containersList = {Container("M", {"man"}, parts), Container("W", {"woman"}, parts)};
                     return std::pair<ModelShowroom*, std::vector<Handle<GameObject>>*>{h, &h->CharacterList};
                   },
                   {"man", "woman"},
                   false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    engine::Engine fresh;  // each collection in a scene of its own
    // The handler is added before its containers are assigned. Keeping both inside one build means
    // the fields are set before the handler wakes.
    fresh.BeginBuild();
    auto [room, list] = c.make();
    fresh.EndBuild();
    fresh.StepFrames(1, 0.125f);
    std::vector<std::string> names;
    for (const Handle<GameObject>& m : *list) names.push_back(m->Name());
    EXPECT_EQ(names, c.order);
    EXPECT_EQ(Shown(*list), std::vector<std::string>{c.order.front()});
    int spinners = 0;
    for (const Handle<GameObject>& m : *list)
      for (const std::string& w : wheels_) {
        // The result is used without a null check, which holds because every model above was built
        // with all four wheel parts.
        engine::Transform* wheel = ModelShowroom::GetTransformInChildsByName(&m->GetTransform(), w);
        // One spinner type is asked for whatever the collection, so the sedans' and racers'
        // spinners must also be found as this type.
        if (auto* r = wheel->GetGameObject().GetComponent<QVX::Convoy::Rotator>()) {
          ++spinners;
          EXPECT_EQ(r->rotationVector, engine::Vector3(-2000, 0, 0));
        }
      }
    // Four wheels for each model: the four convoy models need 16 spinners and the two racers 8,
    // while the last three collections need 0.
    EXPECT_EQ(spinners, c.spins ? static_cast<int>(4 * list->size()) : 0);
  }
}

TEST_F(Showroom, StepsWrapAtBothEndsAndOneFrameMakesAtMostOneStepEachWay) {
  QVX::Convoy::MilitaryVehiclesShowHandler* room = nullptr;
  Build([&] {
    room = GameObject::Create("Show")->AddComponent<QVX::Convoy::MilitaryVehiclesShowHandler>();
    // Only one of the containers is filled; the others stay empty and add nothing. The names carry
    // the list index, so m2 is the model at index 2.
    room->Bikes_Container = Container("B", {"m0", "m1", "m2"});
  });
  Frames(1);
  const auto shown = [&] { return Shown(room->VehicleList); };
  struct Step {
    const char* what;
    std::function<void()> act;
    int index;
  };
  // The rows share one room, and each starts from the index the row before it left: from 0 to 2,
  // 0, 2, 0, 1, 1, 1 and 2. Moving or removing a row changes what the later ones must expect.
  const Step steps[] = {
      {"A on the first shows the last", [&] { Press(engine::KeyCode::A); }, 2},
      {"D on the last shows the first", [&] { Press(engine::KeyCode::D); }, 0},
      {"the left button wraps too", [&] { room->GoToLeft(); Frames(1); }, 2},
      {"the right button", [&] { room->GoToRight(); Frames(1); }, 0},
      {"key and button one way: one step",
       [&] {
         // The button only leaves a request, which waits for the next frame. Press supplies that
         // frame with D down, so both ask for the same step and the index goes from 0 to 1, not to
         // 2.
         room->GoToRight();
         Press(engine::KeyCode::D);
       },
       1},
      {"A and D together cancel",
       [&] {
         // Both keys go down before the frame runs, so the steps left and right fall into the same
         // frame and the index stays at 1.
         Device().SetKey(engine::KeyCode::A, true);
         Device().SetKey(engine::KeyCode::D, true);
         Frames(1);
         Device().SetKey(engine::KeyCode::A, false);
         Device().SetKey(engine::KeyCode::D, false);
         Frames(1);
       },
       1},
      {"left button and D cancel",
       [&] {
         // The waiting request to the left meets the D key in the first frame of Press, and the
         // index is 1 again.
         room->GoToLeft();
         Press(engine::KeyCode::D);
       },
       1},
      {"a held key steps once", [&] {
         // One step in five frames takes the index from 1 to 2. A step in every frame would reach
         // 6, which wraps to 0 among three models.
         Device().SetKey(engine::KeyCode::D, true);
         Frames(5);
         Device().SetKey(engine::KeyCode::D, false);
         Frames(1);
       }, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(room->actualVehicleIndex, s.index);
    EXPECT_EQ(shown(), std::vector<std::string>{"m" + std::to_string(s.index)});
    EXPECT_FALSE(room->toLeft || room->toRight) << "every step clears the requests";
  }
}

TEST_F(Showroom, AnEmptyCollectionShowsNothingAndStepsWithoutEffect) {
  QVX::Figures::CharactersShowHandler* room = nullptr;
  Build([&] {
    room = GameObject::Create("Show")->AddComponent<QVX::Figures::CharactersShowHandler>();
    // Two kinds of empty are covered: a container that exists but has no children, and a handle
    // that points to nothing.
    room->containersList = {Container("Empty", {}), Handle<GameObject>()};
  });
  Frames(1);
  room->GoToLeft();
  // The button's request and the key arrive in the same frame. Stepping left from 0 normally wraps
  // to the last model, which with no models would be index -1, so the index has to stay where it
  // is.
  Press(engine::KeyCode::A);
  EXPECT_EQ(room->actualCharacterIndex, 0);
  room->GoToRight();
  Frames(1);
  EXPECT_TRUE(room->CharacterList.empty());
  EXPECT_EQ(room->actualCharacterIndex, 0);
}

TEST_F(Showroom, MissingWheelsGetNoSpinnerAndTheOthersTurn) {
  QVX::Racers::CarShowHandler* room = nullptr;
  Build([&] {
    room = GameObject::Create("Show")->AddComponent<QVX::Racers::CarShowHandler>();
    // The front left wheel is left out, so the handler's lookup for it comes back null and must be
    // skipped without stopping the search for the others.
    room->SportCars_Container = Container("S", {"gt"}, {"Wheel_back_L", "Wheel_back_R", "Wheel_front_R"});
  });
  Frames(1);
  engine::Transform* car = &room->VehicleList[0]->GetTransform();
  EXPECT_EQ(ModelShowroom::GetTransformInChildsByName(car, "Wheel_front_L"), nullptr);
  engine::Transform* wheel = ModelShowroom::GetTransformInChildsByName(car, "Wheel_front_R");
  auto* spinner = wheel->GetGameObject().GetComponent<QVX::Racers::Rotator>();
  ASSERT_NE(spinner, nullptr);
  // Counting over the whole model shows that there is one spinner for each wheel present and no
  // extra one on the body or the root.
  EXPECT_EQ(car->GetGameObject().GetComponentsInChildren<QVX::Racers::Rotator>(true).size(), 3u);
  const engine::Quaternion before = wheel->LocalRotation();
  Frames(1);  // 0.125 s at -2000 degrees per second: -250 about x, 110 the short way
  EXPECT_NEAR(engine::Quat::Angle(before, wheel->LocalRotation()), 110.0f, 0.05f);
  // The angle alone does not tell the axis. The wheel's right vector staying where it was, with a
  // dot product of 1, shows that the turn is about x.
  EXPECT_NEAR(engine::Vec3::Dot(wheel->LocalRotation() * engine::Vec3::Right(), engine::Vec3::Right()), 1.0f, 1e-4f);
}

TEST_F(Showroom, NameSearchAnswersTheRootFirstThenDepthFirst) {
  Build([&] {
    GameObject* root = GameObject::Create("Wheel");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    // This hub sits three levels down but under the first child, while the other is a direct child
    // created later. A breadth-first search would return the shallow one, and the parent's name
    // tells them apart.
    GameObject::Create("Hub", &GameObject::Create("Deep", &a->GetTransform())->GetTransform());
    GameObject::Create("Hub", &root->GetTransform())->SetTag("Shallow");
  });
  engine::Transform* root = &GameObject::Find("Wheel")->GetTransform();
  EXPECT_EQ(ModelShowroom::GetTransformInChildsByName(root, "Wheel"), root);
  engine::Transform* hub = ModelShowroom::GetTransformInChildsByName(root, "Hub");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Parent()->Name(), "Deep") << "the first child's subtree comes before the second child";
  EXPECT_EQ(ModelShowroom::GetTransformInChildsByName(root, "hub"), nullptr) << "names match exactly";
  EXPECT_EQ(ModelShowroom::GetTransformInChildsByName(nullptr, "Hub"), nullptr);
}

TEST(FiguresRagdoll, IsTheKitsOwnTuner) {
  // Both names must be the same type, so a derived class or a copy would fail. The extra
  // parentheses keep the macro from splitting its argument at the comma between the template
  // arguments.
  EXPECT_TRUE((std::is_same_v<QVX::Figures::RagdollConfigurator, QVX::Generic::RagdollConfigurator>));
  EXPECT_EQ(QVX::Figures::RagdollConfigurator{}.massMultiplier, 6.0f);
}
