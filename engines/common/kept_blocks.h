// Memory of freed objects of one class, kept by each thread for the next objects it makes,
// instead of going back to the heap: for the small objects an analysis makes and frees by the
// thousand for every line (the heap's own per-thread cache keeps only a few blocks of a size).
//
// A class uses it from its own operator new and delete:
//   static void* operator new(std::size_t n) { return tav::KeptBlocks<T, Limit>::Take(n); }
//   static void operator delete(void* p, std::size_t n) noexcept { tav::KeptBlocks<T, Limit>::Give(p, n); }
// Only blocks of sizeof(T) are kept (a derived class of another size uses the heap). A block
// freed by another thread than the one that made it joins the freeing thread's list; a
// thread's blocks go back to the heap when it ends, and a block freed after that goes straight
// back.
#pragma once

#include <cstddef>
#include <new>

#include "engines/common/per_thread.h"

namespace tav {

template <class T, int Limit>
class KeptBlocks {
  struct Free;

 public:
  static void* Take(std::size_t size) {
    Kept& kept = t_kept;
    if (size == sizeof(T) && kept.head != nullptr) {
      Free* block = kept.head;
      kept.head = block->next;
      --kept.count;
      return block;
    }
    return ::operator new(size);
  }

  static void Give(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    Kept& kept = t_kept;
    if (size == sizeof(T) && kept.count < Limit && Keeping(kept)) {
      kept.head = new (memory) Free{kept.head};
      ++kept.count;
      return;
    }
    ::operator delete(memory);
  }

  // Blocks the calling thread keeps now.
  static int KeptCount() { return t_kept.count; }

 private:
  static_assert(sizeof(T) >= sizeof(void*), "a kept block holds the link to the next one");
  struct Free {
    Free* next;
  };

  // Plain values, so that the list is read without a guard at every object made and freed.
  struct Kept {
    Free* head = nullptr;
    int count = 0;
    bool keeperMade = false;  // FreeKept is registered to run when the thread ends
    bool keeperGone = false;  // it has run: blocks go straight back to the heap
  };
  // Whether the thread keeps blocks: until its end tasks have run. The first block kept
  // registers the task that hands them back to the heap.
  static bool Keeping(Kept& kept) noexcept {
    if (!kept.keeperMade) {
      kept.keeperMade = true;
      if (!AtThreadEnd(&FreeKept)) kept.keeperGone = true;
    }
    return !kept.keeperGone;
  }
  // Hands the kept memory back to the heap when the thread ends.
  static void FreeKept() {
    Kept& kept = t_kept;
    kept.keeperGone = true;
    while (Free* block = kept.head) {
      kept.head = block->next;
      ::operator delete(block);
    }
    kept.count = 0;
  }
  static inline thread_local Kept t_kept;
};

}  // namespace tav
