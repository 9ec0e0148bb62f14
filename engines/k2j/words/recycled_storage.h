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
// the C library and take them again for the next one. Storage is plain operator-new memory,
// but for the pieces a long sentence takes beyond the first kArenaFrom of a size: those come
// from the engine's sentence arena (one range of address space, cut in the order the pieces
// are asked for, so that a walk over the sentence runs through memory in order). A piece freed
// where no recycler is current (another thread, after the translation) goes back to where it
// came from.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace k2j {

// The entry of `size` in a table of entries taken in the order the sizes first come (an entry
// of size 0 is free): the first free entry is taken for a new size; null once every entry has
// a size of its own.
template <typename Entry, std::size_t N>
[[gnu::always_inline]] inline Entry* EntryOfSize(std::array<Entry, N>& entries, std::size_t size) {
  for (Entry& entry : entries) {
    if (entry.size == size) return &entry;
    if (entry.size == 0) {
      entry.size = size;
      return &entry;
    }
  }
  return nullptr;
}

class SentenceArena;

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

  // While one lives, storage the current recycler hands out is for objects that outlive the
  // translation (the word memo's copies): none of it comes from the arena, whose memory goes
  // back to the system only once every piece of it is back.
  class Lasting {
   public:
    Lasting();
    Lasting(const Lasting&) = delete;
    Lasting& operator=(const Lasting&) = delete;
    ~Lasting();

   private:
    StorageRecycler* recycler_;
  };

  // Pieces of a size in use at once beyond which new ones come from the arena.
  static constexpr std::int64_t kArenaFrom = 1024;

  // Storage of `size` bytes: a kept piece of that size from the current recycler, or new.
  static void* Allocate(std::size_t size);
  // Gives storage of `size` bytes back: to the current recycler, or to the arena or the C
  // library, whichever it came from.
  static void Release(void* p, std::size_t size) noexcept;

  // The pieces of `size` bytes kept now (for tests).
  std::size_t KeptOfSize(std::size_t size) const;
  // Whether the arena has address space (not in builds that check the C library's storage,
  // where every piece is the C library's); whether a piece is the arena's; how many of its
  // pieces are out of it now (for tests).
  static bool ArenaInUse();
  static bool FromArena(const void* piece) {
    // The size first: the start is written before it, once, when the arena is made.
    const std::size_t bytes = arenaBytes_.load(std::memory_order_acquire);
    return reinterpret_cast<std::uintptr_t>(piece) - arenaBegin_.load(std::memory_order_relaxed) <
           bytes;
  }
  static std::int64_t ArenaPiecesOut();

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
  [[gnu::always_inline]] Pieces* PiecesOf(std::size_t size) { return EntryOfSize(pieces_, size); }
  // Allocate where no kept piece is at hand, or while a Lasting guard lives: a kept piece not of
  // the arena, one of the arena for a long sentence, or new.
  [[gnu::noinline]] void* AllocateElsewhere(Pieces& p);
  // Release where the array of kept pieces has to grow first, or no recycler keeps the piece.
  [[gnu::noinline]] static void ReleaseElsewhere(void* piece, std::size_t size) noexcept;
  // Gives `p` an array of `room` entries for its kept pieces; false when there is no memory.
  static bool Resize(Pieces& p, std::size_t room) noexcept;
  void StartScope();
  void EndScope() noexcept;
  // Lets `n` of the kept pieces of `p` go: the arena's first, the rest from the top.
  static void DropPieces(Pieces& p, std::size_t n) noexcept;

  // Where the arena lies, set by the arena once when it is made: zero until then (no piece is
  // the arena's before).
  static inline std::atomic<std::uintptr_t> arenaBegin_{0};
  static inline std::atomic<std::size_t> arenaBytes_{0};
  friend class SentenceArena;

  std::array<Pieces, kSizes> pieces_{};
  int scopes_ = 0;
  int lasting_ = 0;  // Lasting guards alive
};

}  // namespace k2j
