// The engine's recycler of segment and word storage.
#include "engines/k2j/words/recycled_storage.h"

#include <algorithm>
#include <new>

namespace k2j {

namespace {

// Every segment and word allocation and release reads it. It stays in the default model for a
// shared library (the loader is asked for its address): a library with any initial-exec thread
// storage has all of its thread storage placed in the little room the loader keeps for libraries
// opened later, and a host that has used that room up could then not load the engine.
thread_local StorageRecycler* t_current = nullptr;

}  // namespace

StorageRecycler::~StorageRecycler() {
  for (Pieces& p : pieces_) {
    for (std::size_t i = 0; i < p.count; ++i) ::operator delete(p.kept[i]);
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

void StorageRecycler::StartScope() {
  if (scopes_++ > 0) return;
  for (Pieces& p : pieces_) p.inUse = p.mostInUse = 0;
}

void StorageRecycler::EndScope() noexcept {
  if (--scopes_ > 0) return;
  for (Pieces& p : pieces_) {
    const std::size_t keep =
        std::max(static_cast<std::size_t>(std::max<std::int64_t>(p.mostInUse, 0)), kReserve);
    while (p.count > keep) ::operator delete(p.kept[--p.count]);
    // An array left far larger than what it holds goes (after one long sentence).
    if (p.room > 4 * p.count + 1024) Resize(p, p.count);
  }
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
  void* piece;
  const std::size_t kept = p->count;
  if (kept != 0) {
    piece = p->kept[kept - 1];
    p->count = kept - 1;
    // The piece handed out some allocations from now is asked for already: a long sentence
    // takes thousands of pieces last touched when the sentence before was cleared, long out of
    // the caches, and every one of them is written in full.
    if (kept > kPrefetchFrom) {
      const char* ahead = static_cast<const char*>(p->kept[kept - 1 - kPrefetchReach]);
      for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(ahead + at, 1);
    }
  } else {
    piece = ::operator new(size);
  }
  if (++p->inUse > p->mostInUse) p->mostInUse = p->inUse;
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
  // Without room to note it, the piece goes back to the C library.
  if (p != nullptr && (p->count < p->room || Resize(*p, std::max<std::size_t>(64, 2 * p->room)))) {
    p->kept[p->count++] = piece;
    --p->inUse;
    return;
  }
  ::operator delete(piece);
}

std::size_t StorageRecycler::KeptOfSize(std::size_t size) const {
  for (const Pieces& p : pieces_)
    if (p.size == size) return p.count;
  return 0;
}

}  // namespace k2j
