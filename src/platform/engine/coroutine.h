/** @file coroutine.h The one place that reaches the standard coroutine header, so ports can swap it. */
#pragma once

#include <coroutine>

namespace quill::engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace quill::engine::co
