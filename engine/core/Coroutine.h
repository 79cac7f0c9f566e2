#pragma once
// The coroutine support the compiler has: C++20's <coroutine> where the standard library ships it,
// else the older <experimental/coroutine> (the browser build's standard library has only that),
// under one name, so routines read the same on every target.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace Engine::co
#else
#include <experimental/coroutine>
namespace Engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Engine::co
#endif
