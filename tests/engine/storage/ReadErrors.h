/*
 * Stands between SQLite and the real file system, passing calls through and failing only the reads
 * of chosen files. Open decides once per file whether its reads fail, and the table from Methods
 * acts on that for as long as the file is open. SQLite takes plain function pointers, which carry
 * no object, so the suffix and the real file system sit in static storage and only one instance
 * may live at a time. A connection opened through it points into this object and must be closed
 * before it is destroyed.
 */
#pragma once
// A disk that cannot read one file: while it lives, every read SQLite makes of a database file whose name
// ends with `suffix` fails with an I/O error (SQLITE_IOERR_READ), as a bad sector does. It is installed
// as SQLite's default file system over the real one and removed again by the destructor.
#include <sqlite3.h>

#include <cstring>
#include <string>

class ReadErrors {
 public:
  explicit ReadErrors(std::string suffix) {
    suffix_() = std::move(suffix);
    // This has to run before the registration below: looked up afterwards, the default would be
    // this very object and Open would call itself without end.
    real_() = sqlite3_vfs_find(nullptr);
    vfs_ = *real_();
    vfs_.zName = "read-errors";
    // SQLite allocates this many bytes per open file, so both our File and the real one behind it
    // must be counted.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_()->szOsFile;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~ReadErrors() {
    // The real one is made default first, because unregistering the current default leaves SQLite
    // to choose a successor.
    sqlite3_vfs_register(real_(), 1);
    sqlite3_vfs_unregister(&vfs_);
  }
  ReadErrors(const ReadErrors&) = delete;
  ReadErrors& operator=(const ReadErrors&) = delete;

 private:
  // Our file: the real one follows it in the same allocation.
  struct File {
    // Must stay the first member, since F casts SQLite's pointer straight to File.
    sqlite3_file base;
    bool failReads;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static std::string& suffix_() {
    static std::string s;
    return s;
  }
  static sqlite3_vfs*& real_() {
    static sqlite3_vfs* v = nullptr;
    return v;
  }
  static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = F(file);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null
    // until the real file has methods to forward to.
    f->base.pMethods = nullptr;
    const int rc = real_()->xOpen(real_(), name, f->real(), flags, outFlags);
    if (f->real()->pMethods == nullptr) return rc;
    const std::string n = name ? name : "";
    // With suffix "/save.db", "/tmp/x/save.db" (14 characters) is compared from position 6 and
    // matches, while "/tmp/x/save.db-wal" does not. The size test comes first so that the
    // subtraction cannot wrap for short or missing names.
    f->failReads = (flags & SQLITE_OPEN_MAIN_DB) && n.size() >= suffix_().size() &&
                   n.compare(n.size() - suffix_().size(), suffix_().size(), suffix_()) == 0;
    f->base.pMethods = &Methods();
    return rc;
  }

  static const sqlite3_io_methods& Methods() {
    static const sqlite3_io_methods m = [] {
      sqlite3_io_methods io{};
      // Version 3 makes SQLite consider the shared-memory methods, which a write-ahead log uses,
      // and the xFetch pair.
      io.iVersion = 3;
      io.xClose = [](sqlite3_file* f) { return F(f)->real()->pMethods->xClose(F(f)->real()); };
      io.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        if (F(f)->failReads) return SQLITE_IOERR_READ;
        return F(f)->real()->pMethods->xRead(F(f)->real(), out, n, at);
      };
      io.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        return F(f)->real()->pMethods->xWrite(F(f)->real(), in, n, at);
      };
      io.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        return F(f)->real()->pMethods->xTruncate(F(f)->real(), n);
      };
      io.xSync = [](sqlite3_file* f, int flags) {
        return F(f)->real()->pMethods->xSync(F(f)->real(), flags);
      };
      io.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
        return F(f)->real()->pMethods->xFileSize(F(f)->real(), n);
      };
      io.xLock = [](sqlite3_file* f, int l) { return F(f)->real()->pMethods->xLock(F(f)->real(), l); };
      io.xUnlock = [](sqlite3_file* f, int l) { return F(f)->real()->pMethods->xUnlock(F(f)->real(), l); };
      io.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return F(f)->real()->pMethods->xCheckReservedLock(F(f)->real(), out);
      };
      io.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return F(f)->real()->pMethods->xFileControl(F(f)->real(), op, arg);
      };
      io.xSectorSize = [](sqlite3_file* f) { return F(f)->real()->pMethods->xSectorSize(F(f)->real()); };
      io.xDeviceCharacteristics = [](sqlite3_file* f) {
        return F(f)->real()->pMethods->xDeviceCharacteristics(F(f)->real());
      };
      io.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return F(f)->real()->pMethods->xShmMap(F(f)->real(), page, size, extend, out);
      };
      io.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return F(f)->real()->pMethods->xShmLock(F(f)->real(), offset, n, flags);
      };
      io.xShmBarrier = [](sqlite3_file* f) { F(f)->real()->pMethods->xShmBarrier(F(f)->real()); };
      io.xShmUnmap = [](sqlite3_file* f, int del) {
        return F(f)->real()->pMethods->xShmUnmap(F(f)->real(), del);
      };
      // No memory-mapped reads: every read goes through xRead.
      io.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        // Success with a null page means "not mapped", and SQLite falls back to xRead, where
        // failReads is checked.
        return SQLITE_OK;
      };
      io.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
      return io;
    }();
    return m;
  }

  sqlite3_vfs vfs_{};
};
