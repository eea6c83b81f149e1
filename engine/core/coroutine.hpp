#pragma once

// <coroutine>, or, with a standard library that has only the Coroutines TS (the libc++ 13
// of Debian 12's emscripten), its <experimental/coroutine> with the names the game uses
// brought into std. The compiler then finds the TS's traits (it warns; the web build
// turns off -Wdeprecated-experimental-coroutine).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
