// Memory for the objects of one class that a thread makes by the thousand for one piece of work
// and frees together at its end (the word nodes and dictionary hits of a sentence): they are
// laid out one after the other in large chunks, in the order they are made, so that the passes
// that walk them in that order read memory in order too, however long the piece of work is. A
// block freed while others still live serves the thread's next object; once every block the
// thread handed out has come back, the next objects are laid out from the start of its first
// chunk again. The thread keeps the chunks its last piece of work filled, and KeptChunks at
// least: a thread that translates one long text after another would otherwise give the chunks
// back and take every page of them again (a page fault each, dearer on some machines than the
// work done on it).
//
// A class uses it from its own operator new and delete:
//   static void* operator new(std::size_t n) { return tav::OrderedBlocks<T>::Take(n); }
//   static void operator delete(void* p, std::size_t n) noexcept { tav::OrderedBlocks<T>::Give(p, n); }
// Only blocks of sizeof(T) come from the chunks (a derived class of another size uses the heap).
// A block may be freed by another thread than the one that made it: it goes back to its
// maker's chunks, which stay until their last block is freed, after their thread's end too.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "engines/common/per_thread.h"

namespace tav {

template <class T, std::size_t ChunkBytes = 64 * 1024, std::size_t KeptChunks = 32>
class OrderedBlocks {
  // Blocks are aligned as the heap's are, or as the class asks when it asks for more (a class
  // aligned to the cache line keeps the fields its passes read in as few lines as it can).
  static constexpr std::size_t kAlign =
      alignof(T) > alignof(std::max_align_t) ? alignof(T) : alignof(std::max_align_t);
  static constexpr std::size_t RoundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
  // The distance from one block to the next. A class aligned to the cache line keeps what a
  // walk along its objects reads in a few lines of each (the links of a word, say), and a
  // cache finds a line's place among its sets by the address's low bits: blocks an even number
  // of lines apart put those lines in half of the sets or fewer (blocks of 8 lines in an
  // eighth), so such walks miss again and again in the first-level cache while most of it
  // stands empty. Its blocks are laid out an odd number of lines apart, which spreads those
  // lines over all the sets. Other classes' blocks lie as close as they go: a gap between the
  // dictionary hits, which are not aligned so, cost more in room than it saved in misses.
  static constexpr std::size_t kCacheLine = 64;
  static constexpr std::size_t Stride(std::size_t block) {
    return kAlign == kCacheLine && (block / kCacheLine) % 2 == 0 ? block + kCacheLine : block;
  }
  static constexpr std::size_t kBlock = Stride(RoundUp(sizeof(T)));

 public:
  static_assert((ChunkBytes & (ChunkBytes - 1)) == 0, "a block finds its chunk by the chunk's alignment");
  static_assert(sizeof(T) >= sizeof(void*), "a free block holds the link to the next one");

  static void* Take(std::size_t size) {
    if (size != sizeof(T)) return ::operator new(size, std::align_val_t{kAlign});
    Store* store = Mine();
    if (store == nullptr) return Lone();
    return store->Take();
  }

  static void Give(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (size != sizeof(T)) {
      ::operator delete(memory, std::align_val_t{kAlign});
      return;
    }
    Store* store = ChunkOf(memory)->store;
    if (store == t_store) {
      store->free = new (memory) Free{store->free};
      store->refs.fetch_sub(1, std::memory_order_release);  // never the last: the thread holds one
      return;
    }
    store->Release();
  }

  // The blocks of the calling thread's chunks that are handed out now.
  static long LiveCount() { return t_store != nullptr ? t_store->refs.load(std::memory_order_acquire) - 1 : 0; }
  // The chunks the calling thread holds now.
  static std::size_t ChunkCount() { return t_store != nullptr ? t_store->chunks.size() : 0; }
  // Blocks in one chunk.
  static constexpr std::size_t kBlocksPerChunk = (ChunkBytes - RoundUp(sizeof(void*))) / kBlock;

 private:
  struct Store;
  struct Chunk {
    Store* store;
  };
  static constexpr std::size_t kHeader = RoundUp(sizeof(Chunk));
  struct Free {
    Free* next;
  };

  struct Store {
    // Blocks handed out and not yet freed, plus one while the thread that lays them out lives.
    std::atomic<long> refs{1};
    std::vector<Chunk*> chunks;  // in the order they are filled
    std::size_t filling = 0;     // the chunk blocks are laid out from
    std::size_t used = 0;        // blocks of that chunk laid out
    Free* free = nullptr;        // blocks freed by this thread since the last start over

    ~Store() {
      for (Chunk* chunk : chunks) ::operator delete(chunk, std::align_val_t{ChunkBytes});
    }

    void* Take() {
      // Every block came back: lay the next ones out from the start, and keep a few chunks.
      if ((filling != 0 || used != 0) && refs.load(std::memory_order_acquire) == 1) StartOver();
      void* block;
      if (free != nullptr) {
        block = free;
        free = free->next;
      } else {
        if (chunks.empty() || used == kBlocksPerChunk) NextChunk();
        block = reinterpret_cast<char*>(chunks[filling]) + kHeader + used * kBlock;
        ++used;
      }
      refs.fetch_add(1, std::memory_order_relaxed);
      return block;
    }

    void StartOver() {
      // The chunks of a larger piece of work before the last go.
      const std::size_t keep = std::max(KeptChunks, filling + 1);
      free = nullptr;
      filling = 0;
      used = 0;
      while (chunks.size() > keep) {
        ::operator delete(chunks.back(), std::align_val_t{ChunkBytes});
        chunks.pop_back();
      }
    }

    void NextChunk() {
      if (!chunks.empty() && filling + 1 < chunks.size()) {
        ++filling;
      } else {
        chunks.push_back(NewChunk(this));
        filling = chunks.size() - 1;
      }
      used = 0;
    }

    // Drops one reference; the last one frees the chunks.
    void Release() noexcept {
      if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
  };

  static Chunk* NewChunk(Store* store) {
    auto* chunk = static_cast<Chunk*>(::operator new(ChunkBytes, std::align_val_t{ChunkBytes}));
    chunk->store = store;
    return chunk;
  }
  static Chunk* ChunkOf(void* block) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{ChunkBytes - 1});
  }

  // The calling thread's store, made at its first use; null once the thread's objects are
  // being destroyed at its end.
  static Store* Mine() {
    if (t_store != nullptr) return t_store;
    if (t_gone || !AtThreadEnd(&ReleaseMine)) return nullptr;
    t_store = new Store;
    return t_store;
  }
  // A block made while the thread ends: a store of its own, freed with the block.
  static void* Lone() {
    auto* store = new Store;
    store->refs.store(0, std::memory_order_relaxed);
    return store->Take();
  }

  // Gives up the thread's reference when it ends: its chunks go once their blocks are freed.
  static void ReleaseMine() {
    Store* store = std::exchange(t_store, nullptr);
    t_gone = true;
    if (store != nullptr) store->Release();
  }
  // Plain values, read at every block made and freed without a guard.
  static inline thread_local Store* t_store = nullptr;
  static inline thread_local bool t_gone = false;  // ReleaseMine has run
};

}  // namespace tav
