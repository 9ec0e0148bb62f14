// The engine's recycler of segment and word storage.
#include "engines/k2j/words/recycled_storage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/reserved_memory.h"

namespace k2j {

namespace {

// Every segment and word allocation and release reads it. It stays in the default model for a
// shared library (the loader is asked for its address): a library with any initial-exec thread
// storage has all of its thread storage placed in the little room the loader keeps for libraries
// opened later, and a host that has used that room up could then not load the engine.
thread_local StorageRecycler* t_current = nullptr;

}  // namespace

// The storage of long sentences. A sentence of tens of thousands of segments spreads them over
// megabytes; taken from the C library they lie wherever its free lists had room, among the
// host's own storage, and every walk over the sentence waits on memory and on address
// translation for page after page. The arena is one range of address space of the process's,
// backed by large pages where the system gives them, from which the pieces are cut in the order
// they are asked for, so that a walk over the sentence runs through memory in order.
//
// Pieces come back to the arena when a recycler lets them go (or when they are freed where no
// recycler is current); once every piece is back, the memory behind them goes back to the
// system. The arena is never destroyed: a piece may be freed during the process's exit.
class SentenceArena {
 public:
  static SentenceArena& Get() {
    static SentenceArena* const arena = new SentenceArena;
    return *arena;
  }

  static bool InUse() { return StorageRecycler::arenaBytes_.load(std::memory_order_acquire) != 0; }

  // A piece of `size` bytes, one given back or a new one; null when the arena has no room.
  void* Take(std::size_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeList* list = ListOf(size);
    if (list == nullptr) return nullptr;
    void* piece = list->head;
    if (piece != nullptr) {
      list->head = *static_cast<void**>(piece);
    } else {
      const std::size_t step = (size + kAlignment - 1) & ~(kAlignment - 1);
      if (Bytes() - used_ < step) return nullptr;
      piece = reinterpret_cast<void*>(Begin() + used_);
      used_ += step;
    }
    ++out_;
    return piece;
  }

  // Pieces given back under one hold of the lock.
  class Return {
   public:
    Return() : arena_(Get()), lock_(arena_.mutex_) {}
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;
    ~Return() {
      if (arena_.out_ == 0 && arena_.used_ != 0) arena_.Empty();
    }
    void Give(void* piece, std::size_t size) {
      FreeList* list = arena_.ListOf(size);
      // Every piece was cut for a size with a list; one given back under another size is
      // left where it is rather than put on a list of pieces it does not fit.
      if (list == nullptr) return;
      *static_cast<void**>(piece) = list->head;
      list->head = piece;
      --arena_.out_;
    }

   private:
    SentenceArena& arena_;
    std::lock_guard<std::mutex> lock_;
  };

  std::int64_t PiecesOut() {
    std::lock_guard<std::mutex> lock(mutex_);
    return out_;
  }

 private:
  // Address space only: memory backs the part that pieces were cut from.
  static constexpr std::size_t kBytes = std::size_t{4} << 30;
  static constexpr std::size_t kLargePage = std::size_t{2} << 20;
  static constexpr std::size_t kAlignment = 16;
  static constexpr std::size_t kSizes = 8;

  SentenceArena() {
#if !defined(__SANITIZE_ADDRESS__)
    // Builds that check the C library's storage keep every piece there, where the checks see it.
    for (std::size_t bytes = kBytes; bytes >= (std::size_t{256} << 20); bytes /= 4) {
      void* at = plat::ReserveAddressSpace(bytes, kLargePage);
      if (at == nullptr) continue;
      plat::PreferLargePages(at, bytes);
      // The size last: a piece is the arena's once it is set.
      StorageRecycler::arenaBegin_.store(reinterpret_cast<std::uintptr_t>(at),
                                         std::memory_order_relaxed);
      StorageRecycler::arenaBytes_.store(bytes, std::memory_order_release);
      break;
    }
#endif
  }

  struct FreeList {
    std::size_t size = 0;
    void* head = nullptr;
  };
  // The list of a size, taken for it if it is new; null past kSizes sizes, and for a size
  // too small to hold the link of a free piece.
  FreeList* ListOf(std::size_t size) {
    return size < sizeof(void*) ? nullptr : EntryOfSize(lists_, size);
  }
  // Where the arena lies (set once, before any piece is cut).
  static std::uintptr_t Begin() { return StorageRecycler::arenaBegin_.load(std::memory_order_relaxed); }
  static std::size_t Bytes() { return StorageRecycler::arenaBytes_.load(std::memory_order_relaxed); }
  // Every piece is back: the memory behind them goes back to the system, and pieces are cut
  // from the start again.
  void Empty() {
    plat::DiscardPages(reinterpret_cast<void*>(Begin()),
                       std::min(Bytes(), (used_ + kLargePage - 1) & ~(kLargePage - 1)));
    used_ = 0;
    for (FreeList& list : lists_) list.head = nullptr;
  }

  std::mutex mutex_;
  std::size_t used_ = 0;
  std::int64_t out_ = 0;  // pieces cut or taken from a list and not yet given back
  std::array<FreeList, kSizes> lists_{};
};

StorageRecycler::~StorageRecycler() {
  for (Pieces& p : pieces_) {
    DropPieces(p, p.count);
    delete[] p.kept;
  }
}

StorageRecycler::Scope::Scope(StorageRecycler* recycler)
    : recycler_(recycler), previous_(t_current) {
  t_current = recycler;
  if (recycler_ != nullptr) recycler_->StartScope();
}

StorageRecycler::Scope::~Scope() {
  if (recycler_ != nullptr) recycler_->EndScope();
  t_current = previous_;
}

StorageRecycler::Lasting::Lasting() : recycler_(t_current) {
  if (recycler_ != nullptr) ++recycler_->lasting_;
}

StorageRecycler::Lasting::~Lasting() {
  if (recycler_ != nullptr) --recycler_->lasting_;
}

void StorageRecycler::StartScope() {
  if (scopes_++ > 0) return;
  for (Pieces& p : pieces_) p.inUse = p.mostInUse = 0;
}

void StorageRecycler::EndScope() noexcept {
  if (--scopes_ > 0) return;
  for (Pieces& p : pieces_) {
    const std::size_t keep =
        std::max(static_cast<std::size_t>(std::max<std::int64_t>(p.mostInUse, 0)), kReserve);
    if (p.count > keep) DropPieces(p, p.count - keep);
    // An array left far larger than what it holds goes (after one long sentence).
    if (p.room > 4 * p.count + 1024) Resize(p, p.count);
  }
}

void StorageRecycler::DropPieces(Pieces& p, std::size_t n) noexcept {
  // The first kept piece of the arena's, if any: no piece is the arena's before the arena is
  // made (at the first long sentence), and its lock is taken only when one is kept.
  std::size_t first = 0;
  if (n > 0 && arenaBytes_.load(std::memory_order_acquire) != 0) {
    while (first < p.count && !FromArena(p.kept[first])) ++first;
  } else {
    first = p.count;
  }
  if (first < p.count) {
    // The arena's pieces go first, so that it gets all of them back and its memory goes back
    // to the system; the others keep their order.
    SentenceArena::Return back;
    std::size_t kept = first;
    for (std::size_t i = first; i < p.count; ++i) {
      void* piece = p.kept[i];
      if (n > 0 && FromArena(piece)) {
        back.Give(piece, p.size);
        --n;
      } else {
        p.kept[kept++] = piece;
      }
    }
    p.count = kept;
  }
  for (; n > 0; --n) ::operator delete(p.kept[--p.count]);
}

bool StorageRecycler::Resize(Pieces& p, std::size_t room) noexcept {
  void** kept = room != 0 ? new (std::nothrow) void*[room] : nullptr;
  if (room != 0 && kept == nullptr) return false;
  std::copy_n(p.kept, std::min(p.count, room), kept);
  delete[] p.kept;
  p.kept = kept;
  p.room = room;
  return true;
}

void* StorageRecycler::Allocate(std::size_t size) {
  StorageRecycler* r = t_current;
  Pieces* p = r != nullptr ? r->PiecesOf(size) : nullptr;
  if (p == nullptr) return ::operator new(size);
  const std::size_t kept = p->count;
  if (kept == 0 || r->lasting_ != 0) return r->AllocateElsewhere(*p);
  void* const piece = p->kept[kept - 1];
  p->count = kept - 1;
  // The piece handed out some allocations from now is asked for already: a long sentence
  // takes thousands of pieces last touched when the sentence before was cleared, long out of
  // the caches, and every one of them is written in full.
  if (kept > kPrefetchFrom) {
    const char* ahead = static_cast<const char*>(p->kept[kept - 1 - kPrefetchReach]);
    for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(ahead + at, 1);
  }
  if (++p->inUse > p->mostInUse) p->mostInUse = p->inUse;
  return piece;
}

void* StorageRecycler::AllocateElsewhere(Pieces& p) {
  void* piece = nullptr;
  if (lasting_ != 0) {
    // Storage that outlives the translation is never the arena's, kept or new.
    if (p.count != 0 && !FromArena(p.kept[p.count - 1])) piece = p.kept[--p.count];
  } else if (p.inUse >= kArenaFrom) {
    piece = SentenceArena::Get().Take(p.size);
  }
  if (piece == nullptr) piece = ::operator new(p.size);
  if (++p.inUse > p.mostInUse) p.mostInUse = p.inUse;
  return piece;
}

void StorageRecycler::Release(void* piece, std::size_t size) noexcept {
  StorageRecycler* r = t_current;
  if (r != nullptr && piece != nullptr) {
    Pieces* p = r->PiecesOf(size);
    if (p != nullptr && p->count < p->room) {
      p->kept[p->count++] = piece;
      --p->inUse;
      return;
    }
  }
  ReleaseElsewhere(piece, size);
}

void StorageRecycler::ReleaseElsewhere(void* piece, std::size_t size) noexcept {
  if (piece == nullptr) return;
  StorageRecycler* r = t_current;
  Pieces* p = r != nullptr ? r->PiecesOf(size) : nullptr;
  // Without room to note it, the piece goes back to where it came from.
  if (p != nullptr && (p->count < p->room || Resize(*p, std::max<std::size_t>(64, 2 * p->room)))) {
    p->kept[p->count++] = piece;
    --p->inUse;
    return;
  }
  if (FromArena(piece)) {
    SentenceArena::Return back;
    back.Give(piece, size);
    return;
  }
  ::operator delete(piece);
}

std::size_t StorageRecycler::KeptOfSize(std::size_t size) const {
  for (const Pieces& p : pieces_)
    if (p.size == size) return p.count;
  return 0;
}

bool StorageRecycler::ArenaInUse() { return SentenceArena::Get().InUse(); }

std::int64_t StorageRecycler::ArenaPiecesOut() { return SentenceArena::Get().PiecesOut(); }

}  // namespace k2j
