/*
 * Puts a thin layer between SQLite and the layer that was the default. Opening a file makes a
 * wrapper with the real file behind it, and the method table forwards each operation to that real
 * file. Reads first look at a static error code, and syncs first compare the calling thread with a
 * static id. Because those switches are static, a test can change them while a store is open, and
 * they keep their values after the object is gone.
 */
#pragma once
// The default SQLite file layer with reads that fail on demand, as a disk in trouble
// makes them fail, and a count of the syncs one thread waits for. Installed as the
// default layer for as long as it lives.
#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace engine::testing {

class FaultyVfs {
 public:
  // The copied layer keeps the base's other functions, such as delete and access, and replaces the
  // open. SQLite allocates szOsFile bytes per file, so the size covers the wrapper plus whatever
  // the base needs behind it.
  FaultyVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "faulty";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.xOpen = &Open;
    vfs_.pAppData = base_;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Connections keep a pointer to the layer they were opened with, so those opened through vfs_
  // must be closed before this runs.
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  // SQLite holds the address of vfs_ while it is registered, so the object must stay where it was
  // built.
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  static inline int failReads = SQLITE_OK;  // the code every read answers, or OK
  // A default id equals no running thread's id, so nothing is counted until a test sets this.
  static inline std::thread::id countSyncsOf;  // the thread whose syncs are counted
  static inline std::atomic<int> syncs{0};

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // The base gets its own sqlite3_vfs, not the copy, because the copy's pAppData now points to
    // the base.
    sqlite3_vfs* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // SQLite calls xClose when pMethods is set, even after a failed open. Copying the null keeps
    // it from closing a real file that was not opened.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }

  // The entries are matched by position, so they must keep the order of sqlite3_io_methods.
  // Version 3 announces the shared-memory and fetch methods, which the base file must then have
  // too; write-ahead mode uses the shared memory.
  static inline const sqlite3_io_methods kMethods = {
      3,
      [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
      [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return failReads != SQLITE_OK ? failReads : Real(f)->pMethods->xRead(Real(f), p, n, o);
      },
      [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xWrite(Real(f), p, n, o); },
      [](sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); },
      [](sqlite3_file* f, int fl) {
        if (std::this_thread::get_id() == countSyncsOf) ++syncs;
        return Real(f)->pMethods->xSync(Real(f), fl);
      },
      [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
      [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
      [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
      [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
      [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
      [](sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), pg, sz, ext, p);
      },
      [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); },
      [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
      [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
      [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
      [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
  };

  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
};

}  // namespace engine::testing
