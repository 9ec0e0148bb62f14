// Thread storage of the engine libraries: plain values only, with the objects a thread makes for
// itself freed by one list of tasks that runs when the thread ends.
//
// The engines are libraries that hosts open at run time, built with TLS descriptors. The loader
// places a library's thread storage in the small room it keeps for such libraries when it fits
// there (512 bytes, for both engines), and every thread-local is then read at a fixed offset;
// otherwise each access becomes a call into the loader. So the engines keep their thread storage
// to a few pointers and counters: a working object of any size (a scratch word, a memo, a kept
// list) is reached through PerThread, which keeps only a pointer, and what must be done when a
// thread ends is registered with AtThreadEnd instead of being the destructor of a thread-local
// (each such thread-local adds a guard, and a flag to every file that uses it).
#pragma once

#include <memory>
#include <utility>

namespace tav {

// Runs `task` when the calling thread ends; the tasks registered last run first. A task
// registered while the thread's tasks are being run is run with them. False, and `task` is not
// run, once they have all run (the thread is ending): the caller then frees what it makes at once.
bool AtThreadEnd(void (*task)());

// The calling thread's object of type T for `Tag` (a type naming the use, so that two uses of
// one type have objects of their own): default-constructed at the first call, destroyed when
// the thread ends. Only a pointer is kept in thread storage.
template <class T, class Tag>
T& PerThread() {
  // A plain pointer, read without a guard.
  thread_local T* held = nullptr;
  T* object = held;
  if (object == nullptr) [[unlikely]] {
    auto made = std::make_unique<T>();
    // Past the thread's end tasks the object is left to the process's end.
    AtThreadEnd([] { delete std::exchange(held, nullptr); });
    object = held = made.release();
  }
  return *object;
}

}  // namespace tav
