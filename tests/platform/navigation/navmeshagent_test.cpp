/*
 * Drives NavMeshAgent components through the engine's frame loop and checks where they end up, how
 * fast they move and what they report on the way. An agent joins the crowd when it is enabled
 * close to a mesh, takes a destination, has its path planned in the next step and is then moved by
 * later steps. Most tests follow that order on the wall scene built by the fixture, and interrupt
 * it with a warp, a rebuild, a stop or a destroy. Routes along z = 12 or -12 run past the wall,
 * whose ends are at 8 and -8, and so test movement without a detour. The determinism test at the
 * end uses engines of its own.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "navtestscene.h"

namespace engine::navtest {
namespace {

constexpr int kFrames = 60 * 30;  // half a minute of game time at most

// Tests the wall's real box, without the agent radius, so an agent has to cut well into its
// clearance before this turns true.
bool InsideWall(const Vector3& p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8.0f; }

class AgentTest : public NavFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Build(WallScene())); }
};

struct Stop {
  float stoppingDistance;
};

TEST_F(AgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
  for (const Stop& c : {Stop{0.0f}, Stop{1.5f}}) {
    SCOPED_TRACE(c.stoppingDistance);
    NavMeshAgent* agent = MakeAgent({-5, 0, 0});
    agent->SetStoppingDistance(c.stoppingDistance);
    const Vector3 target(5, 0, 0);
    ASSERT_TRUE(agent->SetDestination(target));
    bool entered = false;
    // Waits for the agent to stand still as well as to arrive, because the position read
    // afterwards is taken as its resting place. The second callback watches for the wall at each
    // step of the way.
    const int frames = StepUntil([&] { return Arrived(*agent) && Vec3::Magnitude(agent->Velocity()) < 1e-3f; },
                                 kFrames, [&] { entered = entered || InsideWall(agent->GetTransform().Position()); });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(entered);
    const Vector3 stopped = agent->GetTransform().Position();
    const float distance = Vec3::Distance(stopped, target);
    EXPECT_LE(distance, c.stoppingDistance + 0.06f);
    // For a stopping distance of 1.5 the agent must rest between 1.2 and 1.56 m from the target.
    // For 0 this lower bound is negative and the upper one does the work.
    EXPECT_GE(distance, c.stoppingDistance - 0.3f);  // braked at its distance, not at the target
    // Arriving does not drop the path. It stays until it is reset or replaced, or the agent leaves
    // the crowd.
    EXPECT_TRUE(agent->HasPath());
    EXPECT_LE(agent->RemainingDistance(), c.stoppingDistance + 0.06f);
    engine.StepFrames(60, 1.0f / 60.0f);
    EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), stopped), 1e-3f);
    // The next agent walks to the same target, so this one has to be gone or the two would push
    // each other about. The step gives the removal a frame to take effect.
    Destroy(&agent->GetGameObject());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(AgentTest, PathIsPendingUntilTheCrowdPlansIt) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  EXPECT_FALSE(agent->HasPath());
  // Without a destination the remaining distance is 0, so this value alone does not tell an idle
  // agent from one that has arrived.
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->PathPending());
  EXPECT_FALSE(agent->HasPath());
  // While the path is pending the distance is infinite, which keeps a check against the stopping
  // distance from reporting arrival before the agent has set off.
  EXPECT_EQ(agent->RemainingDistance(), Mathf::Infinity);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(agent->PathPending());
  EXPECT_TRUE(agent->HasPath());
  NavMeshPath path;
  // Asked from where the agent stands after its first step, so both lengths describe the same
  // remaining way. The half metre of slack covers small differences between the two routes.
  ASSERT_TRUE(NavMesh::CalculatePath(agent->GetTransform().Position(), {5, 0, 0}, NavMesh::AllAreas, path));
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) length += Vec3::Distance(path.corners[i - 1], path.corners[i]);
  EXPECT_NEAR(agent->RemainingDistance(), length, 0.5f);
  EXPECT_NEAR(Vec3::Distance(agent->Destination(), {5, 0, 0}), 0.0f, 0.1f);
}

TEST_F(AgentTest, AnUnreachableTargetLeadsToTheNearestShore) {
  NavMeshPath path;
  // The last corner of this partial path is the shore point at which the agent is expected to
  // stop.
  ASSERT_TRUE(NavMesh::CalculatePath({10, 0, 0}, {35, 0, 0}, NavMesh::AllAreas, path));
  ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
  NavMeshAgent* agent = MakeAgent({10, 0, 0});
  // The shore lies near x = 19.5, so the walk is about 9.5 m, or 2.7 s at 3.5 m/s plus speeding up
  // and braking. The limit of 5 s below would catch an agent that creeps towards the edge.
  ASSERT_TRUE(agent->SetDestination({35, 0, 0}));
  // Walking to the mesh edge is not slowed as if the edge were a wall ahead.
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, 60 * 5), 0);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), path.corners.back()), 0.0f, 0.06f);
}

TEST_F(AgentTest, WithoutAutoBrakingItArrivesAtSpeedAndOvershoots) {
  // Both arrays are indexed by the braking flag: slot 0 holds the run without braking, slot 1 the
  // run with it.
  int frames[2] = {0, 0};
  float arrivalSpeed[2] = {0, 0};
  for (bool braking : {true, false}) {
    SCOPED_TRACE(braking);
    NavMeshAgent* agent = MakeAgent({-10, 0, -12});
    agent->SetAutoBraking(braking);
    agent->SetStoppingDistance(1.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, -12}));
    frames[braking] = StepUntil([&] { return Arrived(*agent); }, kFrames);
    ASSERT_GT(frames[braking], 0);
    // Read in the frame of arrival, before the extra second below lets the agent slow down.
    arrivalSpeed[braking] = Vec3::Magnitude(agent->Velocity());
    engine.StepFrames(60, 1.0f / 60.0f);
    const float end = agent->GetTransform().Position().x;
    // The target is at x = 0 and the stopping distance 1, so a braked agent rests at x = -1.
    if (braking) EXPECT_NEAR(end, -1.0f, 0.06f);
    else EXPECT_GT(end, -1.0f + 0.3f);  // ran on past its stopping distance while slowing
    Destroy(&agent->GetGameObject());
    engine.Step(1.0f / 60.0f);
  }
  EXPECT_LT(frames[false], frames[true]);
  // With braking on, the agent counts as arrived once it has come to rest. Without it, it arrives
  // at its full speed of 3.5 m/s.
  EXPECT_EQ(arrivalSpeed[true], 0.0f);
  EXPECT_NEAR(arrivalSpeed[false], 3.5f, 0.1f);
}

TEST_F(AgentTest, IsPlacedOnTheMeshWhenEnabled) {
  NavMeshAgent* agent = MakeAgent({3, 0.8f, 3});
  EXPECT_TRUE(agent->IsOnNavMesh());
  // Enabling moves the transform too: the 0.8 m of height is taken off, while x stays as it was.
  EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.1f);
  EXPECT_NEAR(agent->NextPosition().x, 3.0f, 1e-3f);
}

TEST_F(AgentTest, BaseOffsetRaisesTheTransformAboveTheMesh) {
  GameObject* o = MakeObject("agent", {3, 1, 3});
  auto* agent = o->AddComponent<NavMeshAgent>();
  agent->SetBaseOffset(1.0f);
  // Warp takes a point on the mesh and adds the offset itself, so a y of 0 puts the transform at
  // 1. It also applies the offset that was set after the agent had been placed.
  agent->Warp({3, 0, 3});
  EXPECT_NEAR(o->GetTransform().Position().y, 1.0f, 0.1f);
  ASSERT_TRUE(agent->SetDestination({3, 0, 10}));
  engine.StepFrames(30, 1.0f / 60.0f);
  EXPECT_NEAR(o->GetTransform().Position().y, 1.0f, 0.1f);
  // The simulated position is reported with the offset included, so it can be compared with the
  // transform directly.
  EXPECT_NEAR(agent->NextPosition().y, 1.0f, 0.1f);
  // Shows that the agent really walked, since the height checks would also pass for one standing
  // still.
  EXPECT_GT(o->GetTransform().Position().z, 3.2f);
}

TEST_F(AgentTest, FarFromTheMeshItStaysOffAndCannotBeSent) {
  // Has to exist before the agent does, because the failed placement is logged as the component is
  // enabled.
  LogCapture log;
  NavMeshAgent* agent = MakeAgent({100, 0, 100});
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_TRUE(log.Contains("Failed to create agent because it is not close enough to the NavMesh"));
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(log.Contains("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."));
  engine.StepFrames(5, 1.0f / 60.0f);
  // Compared exactly: the steps must not write to the transform of an agent that has no place in
  // the crowd.
  EXPECT_EQ(agent->GetTransform().Position(), Vector3(100, 0, 100));
}

TEST_F(AgentTest, WarpOffTheMeshFailsAndLeavesTheAgentWhereItWas) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  engine.Step(1.0f / 60.0f);
  const Vector3 before = agent->GetTransform().Position();
  // A failed warp changes nothing, neither the position nor the path under way.
  EXPECT_FALSE(agent->Warp({100, 0, 100}));
  EXPECT_EQ(agent->GetTransform().Position(), before);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->HasPath());
}

TEST_F(AgentTest, WarpOntoTheMeshMovesAndDropsThePath) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(agent->Warp({-10, 0.5f, 12}));
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), {-10, 0, 12}), 0.0f, 0.1f);
  EXPECT_FALSE(agent->HasPath());
  // If the old target were still held, these frames would carry the agent away from where it was
  // put.
  engine.StepFrames(10, 1.0f / 60.0f);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), {-10, 0, 12}), 0.0f, 0.1f);
}

TEST_F(AgentTest, WarpPlacesAnAgentThatWasOffTheMesh) {
  LogCapture log;
  NavMeshAgent* agent = MakeAgent({100, 0, 100});
  ASSERT_FALSE(agent->IsOnNavMesh());
  // Warp can give a place to an agent that was refused one when enabled, with no need to disable
  // and enable it again.
  EXPECT_TRUE(agent->Warp({3, 0, 3}));
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({3, 0, 6}));
}

TEST_F(AgentTest, DisablingLeavesTheCrowdAndEnablingRejoins) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({-5, 0, 10}));
  engine.StepFrames(10, 1.0f / 60.0f);
  // Disabling gives up the place and the path at once, without waiting for a step.
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  const Vector3 parked = agent->GetTransform().Position();
  engine.StepFrames(10, 1.0f / 60.0f);
  EXPECT_EQ(agent->GetTransform().Position(), parked);
  // The agent is put back on the mesh where it stands, but its earlier destination is not
  // restored. The caller has to set it again.
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->HasPath());
  // Deactivating the game object takes the agent out of the crowd just as disabling the component
  // does.
  agent->GetGameObject().SetActive(false);
  EXPECT_FALSE(agent->IsOnNavMesh());
}

TEST_F(AgentTest, ADestroyedAgentIsForgotten) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  NavMeshAgent* other = MakeAgent({-5, 0, 3});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  ASSERT_TRUE(other->SetDestination({5, 0, 3}));
  engine.Step(1.0f / 60.0f);
  Destroy(&agent->GetGameObject());
  engine.StepFrames(30, 1.0f / 60.0f);  // the world must not touch the freed agent
  // Removing one agent must not disturb the crowd entry of another that is still walking.
  EXPECT_TRUE(other->HasPath());
}

TEST_F(AgentTest, AgentsWaitingForAMeshArePlacedWhenItIsBuilt) {
  // With no mesh at all the agent waits in silence. The warning about not being close enough is
  // for a mesh that exists but is out of reach.
  World().Clear();
  LogCapture log;
  NavMeshAgent* agent = MakeAgent({-5, 0.3f, 0});
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_TRUE(log.Lines().empty());
  // The build itself places the waiting agents, so the checks below need no step in between.
  ASSERT_TRUE(Build(WallScene()));
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.1f);
}

TEST_F(AgentTest, ARebuildKeepsAgentsAndTheirTargets) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  engine.StepFrames(30, 1.0f / 60.0f);
  // Rebuilt half a second into the walk. The agent has to be placed on the new mesh and sent to
  // its old target again, with no call from the game.
  ASSERT_TRUE(Build(WallScene()));
  EXPECT_TRUE(agent->IsOnNavMesh());
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, kFrames), 0);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), {5, 0, 0}), 0.0f, 0.06f);
}

TEST_F(AgentTest, StoppedAgentsBrakeAndKeepTheirPath) {
  NavMeshAgent* agent = MakeAgent({-5, 0, -12});
  ASSERT_TRUE(agent->SetDestination({5, 0, -12}));
  engine.StepFrames(60, 1.0f / 60.0f);
  // Stopping is a pause: the agent brakes within the following second and keeps its path, so
  // clearing the flag later is enough to make it walk on.
  agent->SetIsStopped(true);
  engine.StepFrames(60, 1.0f / 60.0f);
  const Vector3 held = agent->GetTransform().Position();
  engine.StepFrames(30, 1.0f / 60.0f);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), held), 1e-3f);
  EXPECT_LT(Vec3::Magnitude(agent->Velocity()), 1e-3f);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_TRUE(std::isfinite(held.x) && std::isfinite(held.z));
  agent->SetIsStopped(false);
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, kFrames), 0);
}

TEST_F(AgentTest, ResetPathDropsTheTarget) {
  NavMeshAgent* agent = MakeAgent({-5, 0, -12});
  ASSERT_TRUE(agent->SetDestination({5, 0, -12}));
  engine.StepFrames(30, 1.0f / 60.0f);
  // Unlike stopping, this forgets the target. The path is gone at once, but the agent still needs
  // some frames to lose its speed.
  agent->ResetPath();
  EXPECT_FALSE(agent->HasPath());
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
  engine.StepFrames(60, 1.0f / 60.0f);
  EXPECT_LT(Vec3::Magnitude(agent->Velocity()), 1e-3f);
  // In the half second before the reset it covers at most 1.75 m at 3.5 m/s, and then it brakes,
  // so it stays short of x = 0.
  EXPECT_LT(agent->GetTransform().Position().x, 0.0f);
}

TEST_F(AgentTest, FacesTheWayItWalksUnlessRotationIsLeftToTheGame) {
  for (bool rotate : {true, false}) {
    SCOPED_TRACE(rotate);
    // The second agent gets the other side of the wall, since the first one is still in the scene
    // at z = -12.
    NavMeshAgent* agent = MakeAgent({-10, 0, rotate ? -12.0f : 12.0f});
    agent->SetUpdateRotation(rotate);
    ASSERT_TRUE(agent->SetDestination(agent->GetTransform().Position() + Vector3(15, 0, 0)));
    engine.StepFrames(90, 1.0f / 60.0f);  // 120 degrees a second turns it in 0.75 s
    const Vector3 forward = agent->GetTransform().Forward();
    // A dot product of 0.98 allows about 11 degrees off the walking direction. The agent starts
    // facing +z and has to turn 90 degrees.
    if (rotate) EXPECT_GT(Vec3::Dot(forward, Vec3::Right()), 0.98f);
    else EXPECT_EQ(forward, Vec3::Forward());
  }
}

TEST_F(AgentTest, WithoutUpdatePositionOnlyTheSimulationMoves) {
  NavMeshAgent* agent = MakeAgent({-10, 0, -12});
  agent->SetUpdatePosition(false);
  ASSERT_TRUE(agent->SetDestination({0, 0, -12}));
  engine.StepFrames(60, 1.0f / 60.0f);
  EXPECT_LT(Vec3::Distance(agent->GetTransform().Position(), {-10, 0, -12}), 1e-3f);
  // The simulation has walked over a metre while the transform stayed put. The game is expected to
  // read NextPosition and move the object itself.
  EXPECT_GT(agent->NextPosition().x, -9.0f);
  // Switching back makes the transform jump to the simulated position. The distance between the
  // two is not taken for a teleport of the agent back to its start.
  agent->SetUpdatePosition(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), agent->NextPosition()), 0.0f, 1e-4f);
}

TEST_F(AgentTest, MovingTheTransformTeleportsTheAgentAndKeepsItsTarget) {
  NavMeshAgent* agent = MakeAgent({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  engine.StepFrames(10, 1.0f / 60.0f);
  // A transform written from outside is noticed in the next step and moves the simulated agent
  // there. The destination survives this, whereas Warp drops it.
  agent->GetTransform().SetPosition({5, 0, 15});
  engine.Step(1.0f / 60.0f);
  // The tolerance leaves room for the first bit of walking done in the same step.
  EXPECT_LT(Vec3::Distance(agent->NextPosition(), {5, 0, 15}), 0.2f);
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, kFrames), 0);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), {5, 0, 0}), 0.0f, 0.06f);
}

TEST_F(AgentTest, SetVelocityPushesTheAgent) {
  NavMeshAgent* agent = MakeAgent({-10, 0, -12});
  agent->SetVelocity({3, 0, 0});
  engine.Step(1.0f / 60.0f);
  // At 3 m/s one step covers 0.05 m. With no destination the agent brakes right away, so less than
  // half of that is asked for.
  EXPECT_GT(agent->GetTransform().Position().x, -10.0f + 0.02f);
  EXPECT_GT(agent->Velocity().x, 0.0f);
}

TEST_F(AgentTest, AgentsStandStillWhileTimeIsStopped) {
  NavMeshAgent* agent = MakeAgent({-5, 0, -12});
  ASSERT_TRUE(agent->SetDestination({5, 0, -12}));
  engine.StepFrames(10, 1.0f / 60.0f);
  // The agent is already walking when time stops, so exact equality below shows that its speed no
  // longer moves it.
  Time::SetTimeScale(0.0f);
  const Vector3 held = agent->GetTransform().Position();
  engine.StepFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(agent->GetTransform().Position(), held);
  Time::SetTimeScale(1.0f);
}

TEST_F(AgentTest, SpeedLimitsHowFarAnAgentGoesInASecond) {
  NavMeshAgent* agent = MakeAgent({-10, 0, -12});
  agent->SetSpeed(2.0f);
  // At this acceleration 2 m/s is reached in 0.02 s, little more than a frame. The second is then
  // walked almost wholly at full speed: 2 m, from x = -10 to -8.
  agent->SetAcceleration(100.0f);
  ASSERT_TRUE(agent->SetDestination({10, 0, -12}));
  engine.StepFrames(60, 1.0f / 60.0f);
  EXPECT_NEAR(agent->GetTransform().Position().x, -8.0f, 0.1f);
  EXPECT_NEAR(Vec3::Magnitude(agent->Velocity()), 2.0f, 0.05f);
}

TEST_F(AgentTest, TwoAgentsPassingHeadOnKeepApart) {
  NavMeshAgent* a = MakeAgent({-8, 0, -12});
  NavMeshAgent* b = MakeAgent({8, 0, -12});
  ASSERT_TRUE(a->SetDestination({8, 0, -12}));
  ASSERT_TRUE(b->SetDestination({-8, 0, -12}));
  float closest = 100;
  ASSERT_GT(StepUntil([&] { return Arrived(*a) && Arrived(*b); }, kFrames,
                      [&] {
                        // Keeps the smallest gap seen over the whole run, since the agents are
                        // near each other for just a few frames.
                        closest = std::min(closest, Vec3::Distance(a->GetTransform().Position(),
                                                                   b->GetTransform().Position()));
                      }),
            0);
  EXPECT_GT(closest, 0.8f);  // two 0.5 m radii, with a little give
}

TEST_F(AgentTest, AFullCrowdLeavesNewcomersOffTheMesh) {
  for (int i = 0; i < NavigationWorld::kCrowdCapacity; ++i) {
    // Fills a grid 36 wide at half-metre spacing, with x from 1 to 18.5. The last agent, number
    // 1023, lands in row 28, column 15, at x = 8.5 and z = -5. Starting at x = 1 keeps the grid
    // out of the wall's clearance.
    NavMeshAgent* a = MakeAgent({1.0f + 0.5f * static_cast<float>(i % 36), 0, -19.0f + 0.5f * static_cast<float>(i / 36)});
    ASSERT_TRUE(a->IsOnNavMesh()) << i;
  }
  LogCapture log;
  // This spot is open floor away from the grid, so the full crowd is the one reason for the
  // refusal.
  NavMeshAgent* late = MakeAgent({10, 0, 10});
  EXPECT_FALSE(late->IsOnNavMesh());
  EXPECT_TRUE(log.Contains("NavMeshAgent: the crowd is full (1024 places); 'agent' stays off the mesh"));
}

// Three agents crossing paths, from a fresh engine each run.
std::vector<Vector3> CrossingRun() {
  Engine e;
  Debug::SetQuiet(true);
  EXPECT_TRUE(e.Service<NavigationWorld>().Build(WallScene(), {}));
  std::vector<NavMeshAgent*> agents;
  // Each start is 6 m from (0, 0, -12), so the three agents get there at about the same time and
  // have to avoid one another. That is where a difference between runs would show.
  const Vector3 starts[] = {{-6, 0, -12}, {6, 0, -12}, {0, 0, -18}};
  const Vector3 ends[] = {{6, 0, -12}, {-6, 0, -12}, {0, 0, -6}};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = e.CreateObject("agent");
    o->GetTransform().SetPosition(starts[i]);
    agents.push_back(o->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(ends[i]);
  }
  std::vector<Vector3> trace;
  for (int f = 0; f < 300; ++f) {
    e.Step(1.0f / 60.0f);
    // Positions are stored frame by frame and, within a frame, in the order the agents were made,
    // giving 900 samples.
    for (NavMeshAgent* a : agents) trace.push_back(a->GetTransform().Position());
  }
  return trace;
}

TEST(AgentDeterminismTest, TheSameInputsMoveAgentsTheSameWay) {
  const std::vector<Vector3> first = CrossingRun();
  const std::vector<Vector3> second = CrossingRun();
  ASSERT_EQ(first.size(), second.size());
  // Compared without tolerance, as a tiny difference would grow over later frames. Sample 100 is
  // frame 33, agent 1.
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "sample " << i;
}

}  // namespace
}  // namespace engine::navtest
