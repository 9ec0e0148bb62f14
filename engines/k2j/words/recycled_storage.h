// Storage of a sentence's segments and words, kept from one translation for the next.
//
// A sentence without an end holds every segment of the text until it ends: tens of thousands
// of objects for a long line. Given back to the C library at the sentence end, that memory
// goes back to the system when it tops the heap, and the next long sentence takes every page
// of it again (a page fault each, which on some machines costs more than the translation of
// the words on it). The engine keeps such storage instead: while a translation runs, the
// segment and word classes take their storage from the engine's recycler and hand it back to
// it, and at the end of the translation the recycler keeps as many pieces as that
// translation had in use at once, or a small reserve of each size where that is more: a host
// that translates line by line would otherwise hand the pieces of every longer line back to
// the C library and take them again for the next one. Storage is plain operator-new memory:
// a piece freed where no recycler is current (another thread, after the translation) goes
// back to the C library as usual.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace k2j {

class StorageRecycler {
 public:
  StorageRecycler() = default;
  StorageRecycler(const StorageRecycler&) = delete;
  StorageRecycler& operator=(const StorageRecycler&) = delete;
  ~StorageRecycler();

  // Installs a recycler as the calling thread's current one for the life of the scope (null:
  // none); the one installed before comes back after it. At its end the recycler keeps no
  // more pieces of a size than were in use at once during the scope, or kReserve where that is
  // more.
  static constexpr std::size_t kReserve = 128;
  class Scope {
   public:
    explicit Scope(StorageRecycler* recycler);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    StorageRecycler* recycler_;
    StorageRecycler* previous_;
  };

  // Storage of `size` bytes: a kept piece of that size from the current recycler, or new.
  static void* Allocate(std::size_t size);
  // Gives storage of `size` bytes back: to the current recycler, or to the C library.
  static void Release(void* p, std::size_t size) noexcept;

  // The pieces of `size` bytes kept now (for tests).
  std::size_t KeptOfSize(std::size_t size) const;

 private:
  // The pieces of one size. Sizes are taken in the order they come, up to kSizes of them;
  // storage of any other size is not kept. The kept pieces are an array of `room` entries, the
  // first `count` in use (a plain array: giving a piece back is a store while there is room).
  struct Pieces {
    std::size_t size = 0;
    void** kept = nullptr;
    std::size_t count = 0;
    std::size_t room = 0;
    std::int64_t inUse = 0;  // taken minus given back during the current scope
    std::int64_t mostInUse = 0;
  };
  static constexpr std::size_t kSizes = 8;
  // How many pieces of a size ahead of the one handed out are fetched for writing, once more
  // than kPrefetchFrom are kept (fewer were given back lately and are still in the caches).
  static constexpr std::size_t kPrefetchReach = 16;
  static constexpr std::size_t kPrefetchFrom = 256;

  // Every allocation and release asks: the sizes come first in the order they were first
  // asked for, which is the order of how often (segments, then the kinds of word).
  [[gnu::always_inline]] Pieces* PiecesOf(std::size_t size) {
    for (Pieces& p : pieces_) {
      if (p.size == size) return &p;
      if (p.size == 0) return TakeSize(p, size);
    }
    return nullptr;
  }
  static Pieces* TakeSize(Pieces& p, std::size_t size) {
    p.size = size;
    return &p;
  }
  // Release where the array of kept pieces has to grow first, or no recycler keeps the piece.
  [[gnu::noinline]] static void ReleaseElsewhere(void* piece, std::size_t size) noexcept;
  // Gives `p` an array of `room` entries for its kept pieces; false when there is no memory.
  static bool Resize(Pieces& p, std::size_t room) noexcept;
  void StartScope();
  void EndScope() noexcept;

  std::array<Pieces, kSizes> pieces_{};
  int scopes_ = 0;
};

}  // namespace k2j
