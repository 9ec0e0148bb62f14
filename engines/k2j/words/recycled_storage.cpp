// The engine's recycler of segment and word storage.
#include "engines/k2j/words/recycled_storage.h"

#include <algorithm>
#include <new>

namespace k2j {

namespace {

thread_local StorageRecycler* t_current = nullptr;

}  // namespace

StorageRecycler::~StorageRecycler() {
  for (Pieces& p : pieces_)
    for (void* piece : p.kept) ::operator delete(piece);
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
    const std::size_t keep = static_cast<std::size_t>(std::max<std::int64_t>(p.mostInUse, 0));
    while (p.kept.size() > keep) {
      ::operator delete(p.kept.back());
      p.kept.pop_back();
    }
    // A list left far larger than what it holds goes (after one long sentence).
    if (p.kept.capacity() > 4 * p.kept.size() + 1024) std::vector<void*>(p.kept).swap(p.kept);
  }
}

StorageRecycler::Pieces* StorageRecycler::PiecesOf(std::size_t size) {
  for (Pieces& p : pieces_) {
    if (p.size == size) return &p;
    if (p.size == 0) {
      p.size = size;
      return &p;
    }
  }
  return nullptr;
}

void* StorageRecycler::Allocate(std::size_t size) {
  StorageRecycler* r = t_current;
  Pieces* p = r != nullptr ? r->PiecesOf(size) : nullptr;
  if (p == nullptr) return ::operator new(size);
  void* piece;
  if (!p->kept.empty()) {
    piece = p->kept.back();
    p->kept.pop_back();
    // The piece handed out some allocations from now is asked for already: a long sentence
    // takes thousands of pieces last touched when the sentence before was cleared, long out of
    // the caches, and every one of them is written in full.
    if (p->kept.size() >= kPrefetchReach) {
      const char* ahead = static_cast<const char*>(p->kept[p->kept.size() - kPrefetchReach]);
      for (std::size_t at = 0; at < size; at += 64) __builtin_prefetch(ahead + at, 1);
    }
  } else {
    piece = ::operator new(size);
  }
  p->mostInUse = std::max(p->mostInUse, ++p->inUse);
  return piece;
}

void StorageRecycler::Release(void* piece, std::size_t size) noexcept {
  if (piece == nullptr) return;
  StorageRecycler* r = t_current;
  Pieces* p = r != nullptr ? r->PiecesOf(size) : nullptr;
  if (p != nullptr) {
    try {
      p->kept.push_back(piece);
      --p->inUse;
      return;
    } catch (...) {
      // No room to note it: it goes back to the C library.
    }
  }
  ::operator delete(piece);
}

std::size_t StorageRecycler::KeptOfSize(std::size_t size) const {
  for (const Pieces& p : pieces_)
    if (p.size == size) return p.kept.size();
  return 0;
}

}  // namespace k2j
