#pragma once
// Counts every heap allocation of the process: the C allocator's entry points (malloc, calloc,
// realloc, memalign, posix_memalign, aligned_alloc, valloc, pvalloc) and operator new in all its
// forms, which reach them. Only executables that measure link it (the benchmarks and the test that
// keeps steady frames free of allocations): the game itself keeps the system allocator untouched.

namespace engine::alloc {

/// Heap allocations made by the process so far.
unsigned long long Count();
/// Heap allocations made by the calling thread so far (the game's own thread, apart from the
/// threads of the GL driver and the sound library).
unsigned long long ThreadCount();
/// Between Trace(true) and Trace(false), with RUMPUS_TRACE_ALLOCS (or RUMPUS_BENCH_TRACE_ALLOCS) set
/// in the environment, the first 1,000 allocations of the calling thread print their call stacks to
/// stderr (a developer's
/// tool for finding what allocates in a steady frame).
void Trace(bool on);

}  // namespace engine::alloc
