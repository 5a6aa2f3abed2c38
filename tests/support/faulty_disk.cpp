/** @file faulty_disk.cpp The failing VFS: every call passes to the default VFS unless a fault says no. */
#include "support/faulty_disk.h"

#include <sqlite3.h>

#include <mutex>
#include <string>
#include <system_error>

namespace quill::testing {
namespace {

// Stands between SQLite and its default VFS so that tests can make one folder behave like a
// failing disk. SQLite enters through the VFS built in Install and, once a file is open, through
// kMethods; the wrappers that can fail look at gFaults under gMutex, and calls that go through are
// forwarded to the default VFS. The free bytes are one budget for the whole folder: Write and
// ShmMap draw on it, Truncate and Delete pay back. Install has to come before any open, because it
// finds gReal.
std::mutex gMutex;  // the store writes from a background thread
FaultyDisk gFaults;
sqlite3_vfs* gReal = nullptr;

// SQLite hands Open raw memory of szOsFile bytes, so no constructor or destructor runs here. That
// is why path is a plain pointer, allocated in Open and deleted in Close, and why base must stay
// the first member: Of casts SQLite's pointer straight to this type.
struct FaultyFile {
    sqlite3_file base;
    std::string* path;
    // The default VFS's own file object starts at the first byte after this struct; Install
    // reserves the room for both.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Of(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f); }

// Compares text, so the folder must be spelled as SQLite spells its paths. The added slash keeps
// "/tmp/a" from matching "/tmp/ab/x". Callers hold gMutex.
bool Inside(const std::string& path) {
    if (gFaults.folder.empty()) return false;
    const std::string folder = gFaults.folder.string() + "/";
    return path.compare(0, folder.size(), folder) == 0;
}

// A missing file counts as 0 bytes instead of throwing, so ShmMap charges a new index in full.
int64_t SizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

int Close(sqlite3_file* f) {
    int rc = Of(f)->Real()->pMethods->xClose(Of(f)->Real());
    delete Of(f)->path;
    return rc;
}

int Read(sqlite3_file* f, void* buf, int amt, sqlite3_int64 off) {
    {
        std::lock_guard lock(gMutex);
        if (gFaults.ioErrors && Inside(*Of(f)->path)) return SQLITE_IOERR_READ;
    }
    return Of(f)->Real()->pMethods->xRead(Of(f)->Real(), buf, amt, off);
}

// The lock covers the check and the budget, while the real write runs outside it.
int Write(sqlite3_file* f, const void* buf, int amt, sqlite3_int64 off) {
    {
        std::lock_guard lock(gMutex);
        if (Inside(*Of(f)->path)) {
            if (gFaults.ioErrors) return SQLITE_IOERR_WRITE;
            if (gFaults.freeBytes) {
                sqlite3_int64 size = 0;
                Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), &size);
                // Only bytes past the present end cost space. With 4096 bytes in the file, writing
                // 4096 at offset 8192 grows it by 8192, while overwriting the first page costs
                // nothing and works on a full disk.
                const int64_t growth = off + amt > size ? off + amt - size : 0;
                if (growth > *gFaults.freeBytes) return SQLITE_FULL;
                *gFaults.freeBytes -= growth;
            }
        }
    }
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), buf, amt, off);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    std::lock_guard lock(gMutex);
    sqlite3_int64 before = 0;
    Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), &before);
    const int rc = Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
    // Space comes back only after a truncation that worked and really shrank the file: from 8192
    // to 4096 frees 4096.
    if (rc == SQLITE_OK && gFaults.freeBytes && Inside(*Of(f)->path) && size < before)
        *gFaults.freeBytes += before - size;
    return rc;
}

int Sync(sqlite3_file* f, int flags) {
    {
        std::lock_guard lock(gMutex);
        if (gFaults.ioErrors && Inside(*Of(f)->path)) return SQLITE_IOERR_FSYNC;
    }
    return Of(f)->Real()->pMethods->xSync(Of(f)->Real(), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), size);
}
int Lock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xLock(Of(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Of(f)->Real()->pMethods->xUnlock(Of(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->Real()->pMethods->xCheckReservedLock(Of(f)->Real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->Real()->pMethods->xFileControl(Of(f)->Real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->Real()->pMethods->xSectorSize(Of(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->Real()->pMethods->xDeviceCharacteristics(Of(f)->Real());
}

// The shared-memory index beside a WAL file: a read-only folder cannot create it, a full disk
// cannot grow it (SQLite reports both when it opens the file, as the default VFS does).
int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
    {
        std::lock_guard lock(gMutex);
        const std::string shm = *Of(f)->path + "-shm";
        if (Inside(*Of(f)->path)) {
            std::error_code ec;
            // An index that already exists can still be mapped in a read-only folder; only
            // creating one is refused.
            if (gFaults.readOnlyFolder && !std::filesystem::exists(shm, ec)) return SQLITE_CANTOPEN;
            // Regions count from 0, so region 1 of 32768 bytes needs a file of 65536; if 32768 are
            // there, 32768 are charged. A file already long enough gives zero or less and costs
            // nothing.
            const int64_t needed = static_cast<int64_t>(region + 1) * regionSize - SizeOf(shm);
            if (gFaults.freeBytes && extend && needed > 0) {
                if (needed > *gFaults.freeBytes) return SQLITE_IOERR_SHMSIZE;
                *gFaults.freeBytes -= needed;
            }
        }
    }
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, regionSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->Real()->pMethods->xShmLock(Of(f)->Real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->Real()->pMethods->xShmBarrier(Of(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->Real()->pMethods->xShmUnmap(Of(f)->Real(), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) {
    return Of(f)->Real()->pMethods->xFetch(Of(f)->Real(), off, amt, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Of(f)->Real()->pMethods->xUnfetch(Of(f)->Real(), off, p);
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    FaultyFile* file = Of(f);
    // SQLite calls xClose after a failed open only if pMethods is set, so it stays null until path
    // has been allocated.
    file->base.pMethods = nullptr;
    // SQLite passes no name for temporary files; their empty path is never inside the folder, so
    // they meet no faults.
    const std::string path = name ? name : "";
    {
        std::lock_guard lock(gMutex);
        std::error_code ec;
        if (name && Inside(path) && gFaults.readOnlyFolder && (flags & SQLITE_OPEN_CREATE) &&
            !std::filesystem::exists(path, ec))
            return SQLITE_CANTOPEN;
    }
    const int rc = gReal->xOpen(gReal, name, file->Real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    file->path = new std::string(path);
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    {
        std::lock_guard lock(gMutex);
        if (Inside(name)) {
            if (gFaults.readOnlyFolder) return SQLITE_IOERR_DELETE;
            // The size has to be read before the file is gone.
            if (gFaults.freeBytes) *gFaults.freeBytes += SizeOf(name);
        }
    }
    return gReal->xDelete(gReal, name, syncDir);
}

// The default VFS gets gReal, not the wrapper, whose struct carries none of its private data.
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gReal->xFullPathname(gReal, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int n, char* out) { gReal->xDlError(gReal, n, out); }
// A function that returns a pointer to a function taking and returning nothing, as xDlSym
// requires.
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return gReal->xDlSym(gReal, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { gReal->xDlClose(gReal, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return gReal->xRandomness(gReal, n, out); }
int Sleep(sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return gReal->xGetLastError(gReal, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

}  // namespace

void FaultyDisk::Install(const std::filesystem::path& folder) {
    // Static because SQLite keeps the pointer; the lambda runs on the first call only, and later
    // calls just reset the faults.
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        gReal = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(FaultyFile)) + gReal->szOsFile;
        v.mxPathname = gReal->mxPathname;
        v.zName = kName;
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xDlOpen = DlOpen;
        v.xDlError = DlError;
        v.xDlSym = DlSym;
        v.xDlClose = DlClose;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        return v;
    }();
    // The 0 leaves the default VFS in place, so only stores that ask for kName get the faults.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
    std::lock_guard lock(gMutex);
    gFaults = FaultyDisk{};
    gFaults.folder = folder;
}

// The edit runs with gMutex held, so it must not call Install or Change, or use a store on this
// VFS: the mutex is not recursive.
void FaultyDisk::Change(const std::function<void(FaultyDisk&)>& edit) {
    std::lock_guard lock(gMutex);
    edit(gFaults);
}

}  // namespace quill::testing
