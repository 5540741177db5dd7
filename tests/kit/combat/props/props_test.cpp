/*
 * Checks the scene props that answer to shots and characters: decals and particles at a hit, the
 * surface tags that choose between them, decoys, a damage trigger, a random enemy look and a
 * rotator driven by the fire button. Objects are put together inside Build, and most tests then
 * run a frame so that components can start before they are used. Hits are made up by HitOn and
 * handed straight to the handlers, so no ray is cast. The made_ counters tell whether a handler
 * created an object or reused one.
 */
#include "kit/combat/props/decalandparticletype.h"
#include "kit/combat/props/decalhandler.h"
#include "kit/combat/props/decoyhandler.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/combat/props/enemyrandomizer.h"
#include "kit/combat/props/genericdecoy.h"
#include "kit/combat/props/onshootingrotator.h"
#include "kit/combat/props/particlehandler.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/skinnedmeshrenderer.h"
#include "tests/kit/combat/armorypropsfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Armory::DecalAndParticleType;
using QVX::Armory::DecalHandler;
using QVX::Armory::MainCharacter;
using QVX::Armory::ParticleHandler;
using QVX::Basics::BasicDefines;
using DecalType = DecalAndParticleType::DecalType;
using ParticleType = DecalAndParticleType::ParticleType;

class PropsTest : public ArmoryPropsTest {
 protected:
  PropsTest() {
    // The handlers look their templates up by these same strings, and made_ counts the instances
    // under them.
    for (const char* name : {"TestDecal", "TestSpark", "TestBlood"}) CountingTemplate(name);
  }

  // A surface with a collider, tagged when asked.
  struct TagSpec {
    DecalType decalType;
    ParticleType particleType;
  };
  // Leaving the tag out builds a surface without a DecalAndParticleType component, which is not
  // the same case as a tag with default values.
  engine::Collider* Surface(const std::string& name, const Vector3& p, std::optional<TagSpec> tag = {}) {
    engine::Collider* c = nullptr;
    Build([&] {
      GameObject* o = GameObject::Create(name);
      o->GetTransform().SetPosition(p);
      c = o->AddComponent<engine::BoxCollider>();
      if (tag) {
        auto* t = o->AddComponent<DecalAndParticleType>();
        t->decalType = tag->decalType;
        t->particleType = tag->particleType;
      }
    });
    return c;
  }
  // The default normal points to -z, out of the near face. The hits in these tests lie half a unit
  // before the surface's centre, at 9.5 for a centre at 10.
  static engine::RaycastHit HitOn(engine::Collider* c, const Vector3& point, const Vector3& normal = {0, 0, -1}) {
    engine::RaycastHit hit;
    hit.collider.Reset(c);
    hit.point = point;
    hit.normal = normal;
    return hit;
  }
  static TagSpec Tag(DecalType d, ParticleType p) { return {d, p}; }

  // The limit and the template are set inside Build because the handler makes its decals when it
  // starts. The frame afterwards lets that happen, so the returned handler already has its full
  // list.
  DecalHandler* MakeDecals(int max = 100) {
    DecalHandler* handler = nullptr;
    Build([&] {
      handler = GameObject::Create("DecalHandler")->AddComponent<DecalHandler>();
      handler->bulletDecal = {"TestDecal"};
      handler->maxDecals = max;
    });
    Frames(1);
    return handler;
  }
  ParticleHandler* MakeParticles() {
    ParticleHandler* handler = nullptr;
    Build([&] {
      handler = GameObject::Create("ParticleHandler")->AddComponent<ParticleHandler>();
      handler->sparkParticle = {"TestSpark"};
      handler->bloodParticle = {"TestBlood"};
    });
    return handler;
  }
};

TEST_F(PropsTest, TheHundredAndFirstDecalTakesThePlaceOfTheFirst) {
  DecalHandler* decals = MakeDecals();
  ASSERT_EQ(decals->bulletDecalList.size(), 100u);
  EXPECT_EQ(made_["TestDecal"], 100);
  EXPECT_EQ(decals->bulletDecalList[0]->Name(), "BulletDecall");
  EXPECT_EQ(decals->bulletDecalList[0]->GetTransform().Position(), BasicDefines::TOO_FAR_POSITION);
  engine::Collider* wall = Surface("Wall", {0, 0, 10});
  // A hundred hits use each slot once, and the index then wraps from 99 back to 0.
  for (int i = 0; i < 100; ++i) decals->AddDecal(HitOn(wall, {static_cast<float>(i), 0, 9.5f}));
  EXPECT_EQ(decals->actualDecalIndex, 0);
  GameObject* first = decals->bulletDecalList[0].Get();
  // The decal sits 0.01 off the surface along the normal, 9.5 - 0.01 = 9.49, and hangs under the
  // wall's transform so that it moves with it.
  EXPECT_EQ(first->GetTransform().Position(), Vector3(0, 0, 9.49f));
  EXPECT_EQ(first->GetTransform().Parent(), &wall->GetTransform());
  EXPECT_NEAR(glm::distance(first->GetTransform().Up(), Vector3(0, 0, -1)), 0.0f, 1e-5f);
  // Slot 0 is due again. The same object is moved to the new hit instead of a new one being made,
  // and the index goes on to 1.
  decals->AddDecal(HitOn(wall, {-5, 0, 9.5f}));
  EXPECT_EQ(decals->bulletDecalList[0].Get(), first);
  EXPECT_EQ(first->GetTransform().Position(), Vector3(-5, 0, 9.49f));
  EXPECT_EQ(decals->actualDecalIndex, 1);
  EXPECT_EQ(made_["TestDecal"], 100) << "the ring never grows";
}

TEST_F(PropsTest, DecalGoneWithItsSurfaceIsMadeAgainInItsTurn) {
  DecalHandler* decals = MakeDecals(2);
  engine::Collider* crate = Surface("Crate", {0, 0, 10});
  engine::Collider* wall = Surface("Wall", {0, 0, 20});
  decals->AddDecal(HitOn(crate, {0, 0, 9.5f}));
  // The decal is a child of the crate and is destroyed with it. Its entry in the list turns null
  // but keeps its slot.
  engine::Destroy(&crate->GetGameObject());
  Frames(1);
  EXPECT_FALSE(decals->bulletDecalList[0]);
  // With two slots this hit uses slot 1, and the next one comes round to the dead slot 0. Two
  // decals made at the start and one replacement give the count of 3.
  decals->AddDecal(HitOn(wall, {1, 0, 19.5f}));
  decals->AddDecal(HitOn(wall, {2, 0, 19.5f}));  // the dead entry's turn
  ASSERT_TRUE(decals->bulletDecalList[0]);
  EXPECT_EQ(decals->bulletDecalList[0]->GetTransform().Position(), Vector3(2, 0, 19.49f));
  EXPECT_EQ(made_["TestDecal"], 3);
}

TEST_F(PropsTest, DecalsAndParticlesBySurfaceTag) {
  DecalHandler* decals = MakeDecals(4);
  ParticleHandler* particles = MakeParticles();
  struct Case {
    const char* name;
    std::optional<TagSpec> tag;
    int decals, sparks, blood;
  };
  // An untagged surface acts like metal and gets both a decal and a spark. Wood and ground keep
  // the decal but give no particle, and blood gives a particle without a decal.
  const Case cases[] = {
      {"Untagged", std::nullopt, 1, 1, 0},
      {"Metal", Tag(DecalType::weapon, ParticleType::metal), 1, 1, 0},
      {"Blood", Tag(DecalType::noDecal, ParticleType::blood), 0, 0, 1},
      {"Wood", Tag(DecalType::weapon, ParticleType::wood), 1, 0, 0},
      {"Ground", Tag(DecalType::weapon, ParticleType::ground), 1, 0, 0},
      {"Nothing", Tag(DecalType::noDecal, ParticleType::noParticle), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Collider* surface = Surface(c.name, {0, 0, 10}, c.tag);
    Frames(1);
    const int before = decals->actualDecalIndex, sparks = made_["TestSpark"], blood = made_["TestBlood"];
    decals->AddDecal(HitOn(surface, {0, 0, 9.5f}));
    particles->AddParticle(HitOn(surface, {0, 0, 9.5f}));
    // Adding 4 keeps the difference positive when the ring wraps: from index 3 to 0 it is (0 - 3 +
    // 4) % 4 = 1. A case adds at most one decal, so a full turn of the ring cannot be mistaken for
    // none.
    EXPECT_EQ((decals->actualDecalIndex - before + 4) % 4, c.decals);
    EXPECT_EQ(made_["TestSpark"] - sparks, c.sparks);
    EXPECT_EQ(made_["TestBlood"] - blood, c.blood);
  }
}

TEST_F(PropsTest, HitParticlesSitAtTheHitAndGoAfterHalfASecond) {
  ParticleHandler* particles = MakeParticles();
  particles->NewSpark({1, 2, 3}, {0, 1, 0});
  particles->NewBlood({4, 5, 6}, {1, 0, 0});
  engine::Transform& container = GameObject::Find("_PARTICLES")->GetTransform();
  ASSERT_EQ(container.ChildCount(), 2);
  const Vector3 spark = container.GetChild(0)->Position();
  // Sparks are scattered by up to 0.15 on each axis, so a range is checked here. Blood appears
  // exactly at the hit.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(spark[axis], Vector3(1, 2, 3)[axis], 0.15f + 1e-6f);
  EXPECT_EQ(container.GetChild(1)->Position(), Vector3(4, 5, 6));
  EXPECT_NEAR(glm::distance(container.GetChild(1)->Up(), Vector3(1, 0, 0)), 0.0f, 1e-5f);
  // Three frames of 0.125 s make 0.375 s and both particles are still there. The fourth reaches
  // 0.5 s and removes them.
  Frames(3);
  EXPECT_EQ(container.ChildCount(), 2);
  Frames(1);
  EXPECT_EQ(container.ChildCount(), 0);
}

TEST_F(PropsTest, MissingTemplatesMakeNothing) {
  DecalHandler* decals = nullptr;
  ParticleHandler* particles = nullptr;
  // Both handlers are left without template names. The decal handler then notes it and keeps an
  // empty list, so the hit below has no slot to go to and must be dropped.
  Build([&] {
    decals = GameObject::Create("DecalHandler")->AddComponent<DecalHandler>();
    particles = GameObject::Create("ParticleHandler")->AddComponent<ParticleHandler>();
  });
  Frames(1);
  EXPECT_TRUE(log_.Contains("NOTE -> bulletDecal is NULL, you have to add it"));
  engine::Collider* wall = Surface("Wall", {0, 0, 10});
  decals->AddDecal(HitOn(wall, {0, 0, 9.5f}));
  particles->AddParticle(HitOn(wall, {0, 0, 9.5f}));
  EXPECT_TRUE(decals->bulletDecalList.empty());
  // The container for particles exists even though nothing was put in it.
  EXPECT_EQ(GameObject::Find("_PARTICLES")->GetTransform().ChildCount(), 0);
}

TEST_F(PropsTest, ATagCoversTheCollidersUnderItWithoutTheirOwn) {
  engine::Collider *root = nullptr, *child = nullptr, *own = nullptr;
  GameObject* bare = nullptr;
  Build([&] {
    GameObject* model = GameObject::Create("Model");
    root = model->AddComponent<engine::BoxCollider>();
    auto* tag = model->AddComponent<DecalAndParticleType>();
    tag->decalType = DecalType::noDecal;
    tag->particleType = ParticleType::wood;
    GameObject* arm = GameObject::Create("Arm", &model->GetTransform());
    // Hand lies two levels below the tag, so the tag has to pass through Arm, which has no
    // collider and must not receive a tag itself.
    child = GameObject::Create("Hand", &arm->GetTransform())->AddComponent<engine::SphereCollider>();
    GameObject* head = GameObject::Create("Head", &model->GetTransform());
    own = head->AddComponent<engine::SphereCollider>();
    // Head sets its particle type alone, and its decal type stays at the default weapon. A
    // collider's own tag replaces the one above it and is not merged with it, or noDecal would
    // show up here.
    head->AddComponent<DecalAndParticleType>()->particleType = ParticleType::blood;
    bare = arm;
  });
  // The tag reaches the colliders below it once the scene runs, so the lookups come after a frame.
  Frames(1);
  EXPECT_EQ(DecalAndParticleType::GetParticleType(root), ParticleType::wood);
  EXPECT_EQ(DecalAndParticleType::GetParticleType(child), ParticleType::wood);
  EXPECT_EQ(DecalAndParticleType::GetDecalType(child), DecalType::noDecal);
  EXPECT_EQ(DecalAndParticleType::GetParticleType(own), ParticleType::blood);
  EXPECT_EQ(DecalAndParticleType::GetDecalType(own), DecalType::weapon);
  EXPECT_EQ(bare->GetComponent<DecalAndParticleType>(), nullptr) << "no collider, no tag";
  // A null collider gives metal, the same particle as an untagged surface.
  EXPECT_EQ(DecalAndParticleType::GetParticleType(nullptr), ParticleType::metal);
}

TEST_F(PropsTest, TheLastDecoyInRangeWins) {
  std::vector<QVX::Armory::GenericDecoy*> decoys;
  // The decoys stand 10, 20 and 50 units from the origin and are listed in that order. The default
  // influence covers 20 but not 50.
  for (const Vector3& p : {Vector3(10, 0, 0), Vector3(0, 0, 20), Vector3(0, 0, -50)})
    Build([&] {
      GameObject* o = GameObject::Create("Decoy");
      o->GetTransform().SetPosition(p);
      decoys.push_back(o->AddComponent<QVX::Armory::GenericDecoy>());
    });
  Frames(1);
  using QVX::Armory::DecoyHandler;
  // The decoy at 20 wins over the nearer one at 10 because it comes later in the list. Distance
  // decides who is in range, not who is chosen.
  EXPECT_EQ(DecoyHandler::GetNearDecoyPosition({0, 0, 0}), Vector3(0, 0, 20));
  decoys[1]->SetEnabled(false);
  EXPECT_EQ(DecoyHandler::GetNearDecoyPosition({0, 0, 0}), Vector3(10, 0, 0));
  // With the second decoy disabled and this one not working, the third is left but too far away,
  // so the answer is TOO_FAR_POSITION.
  decoys[0]->isWorking = false;
  EXPECT_EQ(DecoyHandler::GetNearDecoyPosition({0, 0, 0}), BasicDefines::TOO_FAR_POSITION);
  // An influence of 51 now just covers the distance of 50.
  decoys[2]->Influence = 51.0f;
  EXPECT_EQ(DecoyHandler::GetNearDecoyPosition({0, 0, 0}), Vector3(0, 0, -50));
  // Destroying one decoy must take out its own entry alone. The second is then found again as soon
  // as it is enabled.
  engine::Destroy(&decoys[2]->GetGameObject());
  Frames(1);
  decoys[1]->SetEnabled(true);
  EXPECT_EQ(DecoyHandler::GetNearDecoyPosition({0, 0, 0}), Vector3(0, 0, 20)) << "the others stay listed";
}

TEST_F(PropsTest, DamageTriggerScalesByDifficulty) {
  using Difficulty = QVX::Generic::GenericSceneConfiguration::Difficulty;
  struct Case {
    bool connector;
    Difficulty difficulty;
    float lost;
  };
  // The base damage of 10 is multiplied by 1, 2 or 4 for easy, medium and hard. Without a scene
  // connector it stays at 10 even on hard.
  const Case cases[] = {{true, Difficulty::easy, 10}, {true, Difficulty::medium, 20}, {true, Difficulty::hard, 40},
                        {false, Difficulty::hard, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.difficulty)) + (c.connector ? " with connector" : " alone"));
    // The mode is static and carries over from one case to the next, so it is set before anything
    // in the case is built.
    QVX::Generic::GenericSceneConfiguration::DIFFICULTY_MODE = c.difficulty;
    GameObject* connector = nullptr;
    if (c.connector) {
      Build([&] {
        connector = GameObject::Create("SceneConnector");
        connector->AddComponent<QVX::Generic::SceneConnector>();
      });
    }
    MainCharacter* hero = MakeHero();
    QVX::Armory::EnemyKillerElement* killer = nullptr;
    Build([&] { killer = GameObject::Create("Spikes")->AddComponent<QVX::Armory::EnemyKillerElement>(); });
    Frames(1);
    killer->OnTriggerEnter(*hero->CharacterRigidBody->AddComponent<engine::SphereCollider>());
    EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f - c.lost);
    // Clears the scene at once, so that the case without a connector does not find the one from
    // the case before.
    engine::DestroyImmediate(&hero->GetGameObject());
    engine::DestroyImmediate(&killer->GetGameObject());
    if (connector) engine::DestroyImmediate(connector);
    Frames(1);
  }
}

TEST_F(PropsTest, DamageTriggerSparesAISoldiersUnlessAllowed) {
  MainCharacter* soldier = MakeHero("Soldier", QVX::Generic::GenericMainCharacter::cAIType::enemy);
  QVX::Armory::EnemyKillerElement* killer = nullptr;
  Build([&] {
    GameObject* o = GameObject::Create("Spikes");
    o->AddComponent<engine::MeshRenderer>();
    killer = o->AddComponent<QVX::Armory::EnemyKillerElement>();
    killer->allowAIKilling = false;
  });
  Frames(1);
  EXPECT_FALSE(killer->GetComponent<engine::MeshRenderer>()->Enabled()) << "hidden unless shown";
  auto* body = soldier->CharacterRigidBody->AddComponent<engine::SphereCollider>();
  killer->OnTriggerEnter(*body);
  EXPECT_FLOAT_EQ(soldier->GetLife(), 100.0f);
  // The same contact now costs 10, which is the unscaled damage, since this scene has no
  // connector.
  killer->allowAIKilling = true;
  killer->OnTriggerEnter(*body);
  EXPECT_FLOAT_EQ(soldier->GetLife(), 90.0f);
}

TEST_F(PropsTest, EnemyRandomizerPicksALookOrSaysItCouldNot) {
  auto red = std::make_shared<engine::Material>("Red"), blue = std::make_shared<engine::Material>("Blue");
  auto mesh = std::make_shared<engine::Mesh>();
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "no meshes");
    // Emptied so that each round looks at its own notes.
    log_.Clear();
    GameObject *enemy = nullptr, *body = nullptr;
    Build([&] {
      enemy = GameObject::Create("Enemy");
      body = GameObject::Create("Body", &enemy->GetTransform());
      body->AddComponent<engine::SkinnedMeshRenderer>();
      auto* r = enemy->AddComponent<QVX::Armory::EnemyRandomizer>();
      r->baseEnemy.Reset(enemy);
      r->baseMesh.Reset(body);
      r->materialList = {red, blue};
      // Leaving out the meshes must not stop the rest: the material is still picked, the renderer
      // keeps no mesh, and the note reports the gap.
      if (complete) r->meshList = {mesh};
    });
    const float yaw = enemy->GetTransform().EulerAngles().y;
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f) << "whole degrees";
    auto* renderer = body->GetComponent<engine::SkinnedMeshRenderer>();
    // The pick is random, so either material is right.
    EXPECT_TRUE(renderer->SharedMaterial() == red.get() || renderer->SharedMaterial() == blue.get());
    EXPECT_EQ(renderer->SharedMesh(), complete ? mesh.get() : nullptr);
    EXPECT_EQ(log_.Contains("NOTE -> perhaps some work is not finished"), !complete);
  }
}

TEST_F(PropsTest, ShootingRotatorSpinsWhileFireIsHeld) {
  MakeHero();
  QVX::Armory::OnShootingRotator* rotator = nullptr;
  Build([&] {
    rotator = GameObject::Create("Fan")->AddComponent<QVX::Armory::OnShootingRotator>();
    rotator->rotationVector = {0, 10, 0};
  });
  Frames(2);
  EXPECT_NEAR(rotator->GetTransform().EulerAngles().y, 0.0f, 1e-4f);
  Device().SetMouseButton(0, true);
  // Three held frames add 10 degrees each. The vector is a turn per frame, because taken per
  // second it would give just 3.75 degrees over these 0.375 s.
  Frames(3);
  EXPECT_NEAR(rotator->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}
