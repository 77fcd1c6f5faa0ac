#pragma once
// The C++20 coroutine library: <coroutine>, or <experimental/coroutine> where the standard library
// has only that (the libc++ of Emscripten's browser toolchain). Routines name its types through
// engine::coro.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}  // namespace engine
#endif
