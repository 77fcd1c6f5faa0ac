#pragma once
// Counts every heap allocation of the process: the C allocator's entry points (malloc, calloc,
// realloc, memalign, posix_memalign, aligned_alloc, valloc, pvalloc) and operator new in all its
// forms, which reach them. Only executables that measure link it (the benchmarks and the test that
// keeps steady frames free of allocations): the game itself keeps the system allocator untouched.

namespace engine::alloc {

/// Who made an allocation, as told apart by SeparateDrivers: the game (our code and the libraries it
/// calls for its own work: the C++ and C libraries on its behalf, Bullet, SQLite, FreeType, libpng),
/// or the code of a driver the engine calls into: the GL driver (Mesa and its compiler, libepoxy,
/// libGL/libEGL), the window system (SDL and the X11/Wayland libraries under it) or the sound library
/// (OpenAL Soft and the sound servers' libraries).
enum class Origin { Game, GlDriver, WindowSystem, Sound };
inline constexpr int kOriginCount = 4;

/// Heap allocations made by the process so far.
unsigned long long Count();
/// Heap allocations made by the calling thread so far (the game's own thread, apart from the
/// threads of the GL driver and the sound library), whoever made them.
unsigned long long ThreadCount();
/// Heap allocations the calling thread made for `origin` while it separated the drivers' (before
/// SeparateDrivers(true) or on another thread, every allocation counts as the game's).
unsigned long long ThreadCount(Origin origin);
/// From SeparateDrivers(true) on, each allocation of the calling thread is told apart by the library
/// whose code asked for it: made from the executable it is the game's at once; made from another
/// library, that library is looked up (once per page of its code), and when it is the C or C++
/// library the call stack is walked up to the first caller that is neither. Off by default (the
/// benchmarks that time loads leave it off); a driver's callback into the game counts as the game's.
void SeparateDrivers(bool on);
/// Between Trace(true) and Trace(false), with RUMPUS_TRACE_ALLOCS (or RUMPUS_BENCH_TRACE_ALLOCS) set
/// in the environment, the first 1,000 allocations of the calling thread print their call stacks to
/// stderr (a developer's tool for finding what allocates in a steady frame). While the drivers are
/// separated only the game's are printed, unless the variable says "driver".
void Trace(bool on);
/// The name of an origin, as the benchmarks print it ("game", "GL driver", "window system", "sound").
const char* Name(Origin origin);

}  // namespace engine::alloc
