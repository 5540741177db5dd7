// Scenes' navigation meshes kept in a folder: read back as built, built again (and
// stored) when out of date or damaged, still carved by obstacles, and read first from
// the shipped folder, which nothing writes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "navtestscene.h"
#include "platform/files/datapaths.h"
#include "platform/navigation/navmeshdata.h"
#include "platform/navigation/navmeshstore.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/planecollider.h"
#include "platform/physics/staticgeometry.h"
#include "tests/platform/files/oddentries.h"

namespace engine::navtest {
namespace {

namespace fs = std::filesystem;

GameObject* Box(const char* name, const Vector3& at, const Vector3& size) {
  GameObject* o = GameObject::Create(name);
  o->GetTransform().SetPosition(at);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// The door scene of colliders: a floor and a wall across it with a 3 m door at |z| < 1.5.
void BuildYard() {
  Engine::Current().Service<NavigationWorld>().RequestMesh();  // as a scene with agents does
  GameObject::Create("floor")->AddComponent<PlaneCollider>()->SetSize({40, 40});
  Box("wall south", {0, 1, -10.75f}, {1, 2, 18.5f});
  Box("wall north", {0, 1, 10.75f}, {1, 2, 18.5f});
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class NavMeshStoreTest : public NavFixture {
 protected:
  NavMeshStoreTest() {
    NavMeshStore::SetFolder(folder);
    World();
    engine.RegisterScene(0, "yard", BuildYard);
    engine.RegisterScene(1, "bare", [] { GameObject::Create("nothing"); });
    // The same scene after an edit: a crate beside the door.
    engine.RegisterScene(2, "yard", [] {
      BuildYard();
      Box("crate", {-5, 0.5f, 5}, {2, 1, 2});
    });
  }
  ~NavMeshStoreTest() override {
    NavMeshStore::SetFolder({});
    NavMeshStore::SetShippedFolder({});
    fs::remove_all(folder);
  }
  void Load(int index) {
    SceneManager::LoadScene(index);
    engine.Step(1.0f / 60.0f);
  }
  static NavMeshPathStatus PathStatus() {
    NavMeshPath path;
    NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path);
    return path.status;
  }

  const fs::path folder = fs::temp_directory_path() / ("iq-navstore-" + std::to_string(::getpid()));
  const fs::path file = folder / "yard.navmesh";
  LogCapture log;
};

TEST_F(NavMeshStoreTest, AStoredMeshIsReadBackAsItWasBuilt) {
  Load(0);
  ASSERT_TRUE(fs::exists(file));
  const std::string built = Bytes(file);
  const int polygons = World().PolygonCount();

  // What a reload reads is the stored mesh: stored under the yard's key, another mesh
  // is what the yard gets.
  const uint64_t key = NavMeshStore::Key(CollectStaticGeometry(~0), World().Settings());
  ASSERT_TRUE(World().Build(OpenFloor(), World().Settings()));
  ASSERT_TRUE(NavMeshStore::Save("yard", key, *World().Data()));
  const int openPolygons = World().PolygonCount();
  Load(1);
  Load(0);
  EXPECT_EQ(World().PolygonCount(), openPolygons);

  // And a mesh read back is stored again byte for byte.
  Write(file, built);
  Load(1);
  Load(0);
  EXPECT_EQ(World().PolygonCount(), polygons);
  EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
  ASSERT_TRUE(NavMeshStore::Save("copy", key, *World().Data()));
  EXPECT_EQ(Bytes(folder / "copy.navmesh"), built);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NavMeshStoreTest, AnOutOfDateOrDamagedMeshIsBuiltAgainAndStored) {
  struct Case {
    const char* name;
    std::function<void()> spoil;  // after the yard was stored
    int load;
    std::string line;
  };
  const std::string stale = "navigation: the stored mesh of scene 'yard' is out of date; building it again";
  const Case cases[] = {
      {"edited scene", [] {}, 2, stale},
      {"damaged tile", [&] {
         std::string b = Bytes(file);
         b[b.size() - 10] = static_cast<char>(b[b.size() - 10] ^ 0x55);
         Write(file, b);
       }, 0, "navigation: the stored mesh of scene 'yard' is damaged; building it again"},
      {"cut short", [&] { Write(file, Bytes(file).substr(0, 12)); }, 0,
       "navigation: the stored mesh of scene 'yard' is unreadable; building it again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    Load(0);
    Load(1);
    c.spoil();
    log.Clear();
    Load(c.load);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
    // Stored again: the next load reads it without a word.
    log.Clear();
    Load(1);
    Load(c.load);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
  }
}

// A mesh folder inside the data folder that is a link (to a folder outside holding an
// out-of-date mesh) is not followed: the mesh is built, and nothing outside is read,
// replaced or made.
TEST_F(NavMeshStoreTest, AMeshFolderThatIsALinkInsideTheDataFolderIsNotFollowed) {
  Load(0);
  const fs::path data = folder.string() + "-data";
  const fs::path outside = folder.string() + "-outside";
  fs::remove_all(data);
  fs::remove_all(outside);
  fs::create_directories(data);
  fs::create_directories(outside);
  fs::copy_file(file, outside / "yard.navmesh");
  const std::string before = Bytes(outside / "yard.navmesh");
  fs::create_directory_symlink(outside, data / "navmesh");
  DataPaths::SetDataDir(data);
  NavMeshStore::SetFolder(data / "navmesh");
  log.Clear();
  Load(2);  // the edited yard: the mesh outside is out of date for it
  EXPECT_TRUE(log.ContainsPart("navigation: the stored mesh of scene 'yard' is unreadable (behind " +
                               (data / "navmesh").string() + ", a link inside the data folder"));
  EXPECT_TRUE(log.ContainsPart((data / "navmesh").string() + " is a link inside the data folder"));
  EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(fs::is_symlink(data / "navmesh"));
  EXPECT_TRUE(Bytes(outside / "yard.navmesh") == before) << "the mesh outside was rewritten";
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(outside)) ++entries;
  EXPECT_EQ(entries, 1);
  DataPaths::SetDataDir({});
  fs::remove_all(data);
  fs::remove_all(outside);
}

// The folder shipped with the game is read first and never written.
// Whatever stands in a stored mesh's place but a regular file is neither followed nor
// waited on nor replaced: the mesh is built, and the entry stays. A file far too large
// is read no further than the cap and replaced by the mesh built.
TEST_F(NavMeshStoreTest, AnythingButARegularFileInAMeshsPlaceIsLeftAsItIs) {
  const testing::Outside outside(folder.string() + "-outside");
  for (const auto& c : testing::OddEntryCases(false)) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    testing::MakeOddEntry(c, file, outside);
    log.Clear();
    testing::FifoWatchdog watchdog(file);
    Load(0);
    EXPECT_FALSE(watchdog.Done()) << "the load waited on the FIFO";
    EXPECT_TRUE(log.ContainsPart("navigation: the stored mesh of scene 'yard' is unreadable ("));
    EXPECT_TRUE(log.ContainsPart("); it is left as it is and built again"));
    EXPECT_TRUE(log.ContainsPart("could not write " + file.string()));
    EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(testing::OddEntryLeftAsItIs(c, file, outside));
    EXPECT_TRUE(outside.Untouched());
  }
  fs::remove_all(folder);
  testing::MakeOddEntry({"a file too large", testing::OddEntryCase::TooLarge}, file, outside,
                        NavMeshStore::kMaxFileBytes + 1);
  log.Clear();
  Load(0);
  EXPECT_TRUE(log.ContainsPart("navigation: the stored mesh of scene 'yard' is " +
                               std::to_string(NavMeshStore::kMaxFileBytes + 1) + " bytes, far more than a mesh"));
  EXPECT_LT(fs::file_size(file), NavMeshStore::kMaxFileBytes);
}

TEST_F(NavMeshStoreTest, AShippedMeshIsReadWhileItsKeyHoldsAndNeverWritten) {
  const fs::path shipped = folder / "shipped";
  fs::create_directories(shipped);
  NavMeshStore::SetShippedFolder(shipped);
  // Ship, under the yard's key, another mesh: what the yard gets shows which was read.
  Load(0);
  const uint64_t key = NavMeshStore::Key(CollectStaticGeometry(~0), World().Settings());
  ASSERT_TRUE(World().Build(OpenFloor(), World().Settings()));
  ASSERT_TRUE(NavMeshStore::Save("yard", key, *World().Data()));
  const int openPolygons = World().PolygonCount();
  fs::rename(file, shipped / "yard.navmesh");
  const std::string shippedBytes = Bytes(shipped / "yard.navmesh");

  log.Clear();
  Load(1);
  Load(0);
  EXPECT_EQ(World().PolygonCount(), openPolygons);
  EXPECT_FALSE(fs::exists(file));  // nothing was built
  EXPECT_TRUE(log.Lines().empty());

  // The edited yard's key differs: built, said, and kept in the writable folder.
  Load(2);
  EXPECT_TRUE(log.Contains("navigation: the shipped mesh of scene 'yard' is out of date; building it again"));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(Bytes(shipped / "yard.navmesh"), shippedBytes);
  const int editedPolygons = World().PolygonCount();
  log.Clear();
  Load(1);
  Load(2);
  EXPECT_EQ(World().PolygonCount(), editedPolygons);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NavMeshStoreTest, ObstaclesCarveAMeshReadFromTheStore) {
  Load(0);
  Load(1);
  Load(0);  // from the store
  ASSERT_EQ(PathStatus(), NavMeshPathStatus::PathComplete);
  GameObject* o = MakeObject("door", {0, 1, 0});
  auto* door = o->AddComponent<NavMeshObstacle>();
  door->SetShape(NavMeshObstacleShape::Box);
  door->SetSize({1, 2, 4});
  door->SetCarve(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(PathStatus(), NavMeshPathStatus::PathPartial);
}

}  // namespace
}  // namespace engine::navtest
