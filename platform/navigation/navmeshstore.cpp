/*
 * Writes built navigation meshes to files and reads them back if they still match their scene. Key
 * hashes geometry and settings; Save stores that key with a hash of the payload, and Load accepts
 * a file only when both agree. Load tries the shipped folder, then the writable one, while Save
 * writes only to the latter. Writer and Reader must go through the same fields in the same order,
 * since the format carries no field names. Both folder paths are shared by the whole process.
 */
#include "platform/navigation/navmeshstore.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/navigation/navmeshdata.h"

namespace engine {

namespace {

// Part of every key and file: raise it whenever the builder voxelises or cuts differently.
constexpr uint64_t kFormat = 1;
constexpr char kMagic[8] = {'I', 'Q', 'N', 'A', 'V', 'M', 'S', 'H'};

// A static inside a function is constructed on first use, so the folder can be set from other
// static initialisers.
std::filesystem::path& FolderRef() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path& ShippedRef() {
  static std::filesystem::path folder;
  return folder;
}

// FNV-1a over bytes.
struct Hash {
  uint64_t value = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // The multiplication after each byte makes the result depend on order as well as content.
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
};

// The file: magic, format, key, payload hash, payload. The payload: both parameter
// blocks, then the layers and the tiles, each a count and sized blobs.
class Writer {
 public:
  // Copies the value as it lies in memory, so a file depends on the byte order and struct layout
  // of the build that wrote it. Changing a stored type calls for a new kFormat.
  template <class T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void Blob(const unsigned char* data, int size) {
    // The length goes first so that Reader knows where the blob ends: 10 bytes of data take 14 in
    // the file.
    Add(static_cast<uint32_t>(size));
    out.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  }
  std::string out;
};

// Reads what Writer wrote, with at_ never past the end of the input. It holds only a view, so the
// text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <class T>
  bool Get(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Subtracting from the size cannot wrap because at_ stays within it. A value that does not fit
    // leaves v and the position untouched.
    if (in_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  // A Detour-allocated copy of the next blob, which Detour frees.
  bool Blob(unsigned char*& data, int& size) {
    uint32_t n = 0;
    // The length comes from the file, so it is checked against the bytes left before anything is
    // allocated. Empty blobs are refused, as are lengths that would not fit Detour's int sizes.
    if (!Get(n) || n == 0 || n > in_.size() - at_ || n > 0x7fffffffu) return false;
    data = static_cast<unsigned char*>(dtAlloc(n, DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, in_.data() + at_, n);
    at_ += n;
    size = static_cast<int>(n);
    return true;
  }
  std::string_view Rest() const { return in_.substr(at_); }
  bool AtEnd() const { return at_ == in_.size(); }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

std::string Payload(const NavMeshData& data) {
  Writer w;
  w.Add(*data.Cache()->getParams());
  w.Add(*data.Mesh()->getParams());
  // Collected first because the count is written ahead of the blobs. Free slots have no header and
  // are skipped, so slot numbers are not preserved.
  std::vector<const dtCompressedTile*> layers;
  for (int i = 0; i < data.Cache()->getTileCount(); ++i)
    if (const dtCompressedTile* t = data.Cache()->getTile(i); t->header) layers.push_back(t);
  w.Add(static_cast<uint32_t>(layers.size()));
  for (const dtCompressedTile* t : layers) w.Blob(t->data, t->dataSize);
  std::vector<const dtMeshTile*> tiles;
  const dtNavMesh* mesh = data.Mesh();
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) tiles.push_back(t);
  w.Add(static_cast<uint32_t>(tiles.size()));
  for (const dtMeshTile* t : tiles) w.Blob(t->data, t->dataSize);
  // A member of a local is not moved by a plain return, so std::move saves copying the whole
  // payload.
  return std::move(w.out);
}

// Null if the payload does not read back whole.
std::unique_ptr<NavMeshData> FromPayload(std::string_view payload) {
  // Mirrors Payload: parameters, layers, tiles. Init has to run before the first blob is handed
  // over, because it creates the cache and the mesh that take them.
  Reader r(payload);
  dtTileCacheParams cache{};
  dtNavMeshParams mesh{};
  uint32_t count = 0;
  if (!r.Get(cache) || !r.Get(mesh)) return nullptr;
  auto data = std::make_unique<NavMeshData>();
  if (!data->Init(cache, mesh) || !r.Get(count)) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    unsigned char* blob = nullptr;
    int size = 0;
    // The blob needs no cleanup here: AddLayer frees it when refused, and what was accepted goes
    // with data.
    if (!r.Blob(blob, size) || !data->AddLayer(blob, size)) return nullptr;
  }
  if (!r.Get(count)) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    unsigned char* blob = nullptr;
    int size = 0;
    if (!r.Blob(blob, size) || !data->AddTile(blob, size)) return nullptr;
  }
  // Leftover bytes mean that the counts do not describe the payload, so the mesh is dropped.
  return r.AtEnd() ? std::move(data) : nullptr;
}

std::optional<std::filesystem::path> FileOf(const std::filesystem::path& folder, std::string_view scene) {
  // An unset folder or a nameless scene has no file, which turns loading and saving off for it.
  // Scene "Town" maps to Town.navmesh in the folder.
  if (folder.empty() || scene.empty()) return std::nullopt;
  return Files::Join(folder, std::string(scene) + ".navmesh");
}

// Why a folder's mesh was not taken; said only if no folder has one.
struct Refusal {
  std::string line;
  bool warning = false;
  void Say() const {
    if (line.empty()) return;
    if (warning) Debug::LogWarning(line);
    else Debug::Log(line);
  }
};

// `kind` names the folder in the log lines: "stored" or "shipped".
std::unique_ptr<NavMeshData> LoadFrom(const std::filesystem::path& folder, const char* kind, std::string_view scene,
                                      uint64_t key, Refusal& refusal) {
  const std::optional<std::filesystem::path> file = FileOf(folder, scene);
  if (!file) return nullptr;
  // The size cap keeps a huge file from being read into memory.
  const FileResult<std::string> text = Files::ReadAllText(*file, NavMeshStore::kMaxFileBytes);
  // No file is the normal state before the first build, so it leaves no refusal to report.
  if (text.Status() == FileStatus::Missing) return nullptr;
  const std::string what = std::string("navigation: the ") + kind + " mesh of scene '" + std::string(scene) + "' is ";
  if (text.Status() == FileStatus::TooLarge) {
    refusal = {what + text.Message() + ", far more than a mesh; building it again", true};
    return nullptr;
  }
  if (!text) {
    refusal = {what + "unreadable (" + text.Message() + "); it is left as it is and built again", true};
    return nullptr;
  }
  Reader r(text.Value());
  char magic[8] = {};
  uint64_t format = 0, storedKey = 0, payloadHash = 0;
  if (!text || !r.Get(magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !r.Get(format) ||
      !r.Get(storedKey) || !r.Get(payloadHash)) {
    refusal = {what + "unreadable; building it again", true};
    return nullptr;
  }
  // Expected after a scene, setting or format change, hence a plain log line rather than a
  // warning. Format is tested along with the key, before the payload is interpreted.
  if (format != kFormat || storedKey != key) {
    refusal = {what + "out of date; building it again", false};
    return nullptr;
  }
  Hash h;
  h.Bytes(r.Rest().data(), r.Rest().size());
  // The hash is compared first, so accidental damage is normally caught before Detour gets any
  // bytes. A payload that matches but does not read back whole is reported the same way.
  std::unique_ptr<NavMeshData> data = h.value == payloadHash ? FromPayload(r.Rest()) : nullptr;
  if (!data) refusal = {what + "damaged; building it again", true};
  return data;
}

}  // namespace

void NavMeshStore::SetFolder(const std::filesystem::path& folder) { FolderRef() = folder; }
const std::filesystem::path& NavMeshStore::Folder() { return FolderRef(); }
void NavMeshStore::SetShippedFolder(const std::filesystem::path& folder) { ShippedRef() = folder; }
const std::filesystem::path& NavMeshStore::ShippedFolder() { return ShippedRef(); }

// Equal input gives an equal key, but order counts: the same triangles listed differently produce
// another key and so a rebuild.
uint64_t NavMeshStore::Key(const NavMeshGeometry& geometry, const NavMeshSettings& s) {
  Hash h;
  h.Add(kFormat);
  // Hashing each count before its array keeps the boundary between vertices and indices part of
  // the key.
  h.Add(geometry.vertices.size());
  h.Bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vector3));
  h.Add(geometry.indices.size());
  h.Bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
  // Settings are listed by hand. A new one must be added here, or meshes built with its old value
  // would still be accepted.
  for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight}) h.Add(f);
  for (int i : {s.tileSize, s.maxObstacles, s.layerMask}) h.Add(i);
  return h.value;
}

std::unique_ptr<NavMeshData> NavMeshStore::Load(std::string_view scene, uint64_t key) {
  // One refusal per folder, spoken only when both folders fail, so a successful load stays silent.
  Refusal shipped, stored;
  if (std::unique_ptr<NavMeshData> data = LoadFrom(ShippedRef(), "shipped", scene, key, shipped)) return data;
  // A stale shipped mesh goes unmentioned once the one built in its place is read.
  if (std::unique_ptr<NavMeshData> data = LoadFrom(FolderRef(), "stored", scene, key, stored)) return data;
  shipped.Say();
  stored.Say();
  return nullptr;
}

bool NavMeshStore::Save(std::string_view scene, uint64_t key, const NavMeshData& data) {
  const std::optional<std::filesystem::path> file = FileOf(FolderRef(), scene);
  if (!file || !Files::CreateDirectory(FolderRef())) return false;
  // Built before the header is written, because the header holds its hash.
  const std::string payload = Payload(data);
  Hash h;
  h.Bytes(payload.data(), payload.size());
  Writer w;
  w.Add(kMagic);
  w.Add(kFormat);
  w.Add(key);
  w.Add(h.value);
  // Appended without a length: the payload starts after 32 bytes of header (four fields of 8) and
  // runs to the end of the file.
  w.out += payload;
  return Files::WriteAllText(*file, w.out) == FileStatus::Ok;
}

}  // namespace engine
