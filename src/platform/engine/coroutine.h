/** @file coroutine.h The one place that reaches the standard coroutine header, so ports can swap it. */
#pragma once

// The web build's standard library (emscripten's libc++ of clang 14) still has the coroutines under
// std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace quill::engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace quill::engine::co
#else
#include <experimental/coroutine>
namespace quill::engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace quill::engine::co
#endif
