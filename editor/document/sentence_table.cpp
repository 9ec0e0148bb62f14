// One table of rows with its string pools.
#include "editor/document/sentence_table.h"

#include <cstring>

#include "editor/document/messages.h"

namespace tav::doc {
namespace {

// Stored for a kind that comes without attributes or phrases. Each row needs an entry in every
// pool, or the shared row index would no longer match.
constexpr std::uint16_t kNoAttributes[1] = {0};
constexpr std::int16_t kNoSpans[1] = {0};

}  // namespace

// A count of 2 gives 11 words. A zero or negative count gives 1, so the count word itself is still
// stored.
int SpanTableWords(const std::int16_t* table) {
  if (table == nullptr || table[0] <= 0) return 1;
  return table[0] * 5 + 1;
}

// Reading and writing kind 12 can differ: in kModeJapaneseToKorean a read takes the kind 1 slot,
// while a write still goes to slot 2. Any value other than 0 and 12 lands in slot 1, kKindOwnSide
// included, so callers must resolve that kind to a real one first.
int CSentenceTable::Slot(int kind, bool forWrite) const {
  if (kind == kKindJapanese) return 0;
  if (kind == kKindBack) return (forWrite || Mode() != kModeJapaneseToKorean) ? 2 : 1;
  return 1;
}

// Layout flag 1 gets the large starting sizes, other values the small ones; the phrase pools start
// with 1024 in both cases. The flag is kept because Reset may have to set up again.
std::int16_t CSentenceTable::Setup(int layoutFlag) {
  layoutFlag_ = layoutFlag;
  const bool editing = layoutFlag == 1;
  std::int16_t rc = rows_.Create(100);
  if (rc == kOk) rc = extra_.Setup(editing ? 100 : 10, editing ? 32000 : 1024);
  for (int k = 0; k < 3 && rc == kOk; ++k) {
    rc = text_[k].Setup(editing ? 100 : 10, editing ? 32000 : 1024);
    if (rc == kOk) rc = attributes_[k].Setup(editing ? 100 : 10, editing ? 32000 : 1024);
    if (rc == kOk) rc = spans_[k].Setup(editing ? 100 : 10, 1024);
  }
  // The loops stop at the first failure, so some pools may exist and others not. Freeing them all
  // leaves no half-built table.
  if (rc != kOk) {
    Free();
    return rc;
  }
  setUp_ = true;
  return kOk;
}

void CSentenceTable::Free() {
  rows_.Free();
  extra_.Free();
  for (int k = 0; k < 3; ++k) {
    text_[k].Free();
    attributes_[k].Free();
    spans_[k].Free();
  }
  // From here AddRow refuses to work until Setup has succeeded again.
  setUp_ = false;
}

std::int16_t CSentenceTable::Reset(bool full) {
  std::int16_t rc = rows_.Reset(full);
  if (rc == kOk) rc = extra_.Reset(full);
  for (int k = 0; k < 3 && rc == kOk; ++k) {
    rc = text_[k].Reset(full);
    if (rc == kOk) rc = attributes_[k].Reset(full);
    if (rc == kOk) rc = spans_[k].Reset(full);
  }
  // A failure midway leaves some pools emptied and others still full. The table is then rebuilt
  // from nothing, and the caller gets the result of that Setup, not the error of the reset.
  if (rc != kOk) {
    Free();
    return Setup(layoutFlag_);
  }
  return kOk;
}

// Either adds the row and its ten strings or adds nothing. The row goes in first, then text,
// attributes and phrases for each kind in turn, and the extra text last.
std::int16_t CSentenceTable::AddRow(int index, int addressing, std::uint16_t flags,
                                    std::int16_t tag, std::int32_t value, const char* extra,
                                    const KindTexts& kind0, const KindTexts& kind1,
                                    const KindTexts& kind12) {
  if (!setUp_) return kErrArgument;
  const int r = Row(index, addressing);
  const int inserted = rows_.Insert(r, flags, tag, value);
  if (inserted < 0) return static_cast<std::int16_t>(inserted);
  // Count already includes the new row, hence the minus one. With 5 rows before and r = 9, `at`
  // becomes 5 and the new strings get index 6.
  const int at = r < 0 ? 0 : (r > rows_.Count() - 1 ? rows_.Count() - 1 : r);

  const KindTexts* kinds[3] = {&kind0, &kind1, &kind12};
  // Undo the inserts made so far; `done` counts them in the order below.
  auto rollback = [&](int done) {
    // Each test must advance `step`, even when nothing is removed. With done = 4, the three
    // strings of kind 0 and the text of kind 1 are removed, then the row.
    int step = 0;
    for (int k = 0; k < 3; ++k) {
      if (step++ < done) text_[k].Remove(at + 1);
      if (step++ < done) attributes_[k].Remove(at + 1);
      if (step++ < done) spans_[k].Remove(at + 1);
    }
    rows_.Delete(at + 1);
  };
  int done = 0;
  for (int k = 0; k < 3; ++k) {
    const char* text = kinds[k]->text ? kinds[k]->text : "";
    const int length = static_cast<int>(std::strlen(text)) + 1;
    std::int32_t rc = text_[k].Insert(at, text, length);
    if (rc < 0) return rollback(done), static_cast<std::int16_t>(rc);
    ++done;
    // The caller's array must hold one word more than the text has bytes: 4 words for "abc". For
    // an empty text its attributes are ignored and a single zero word is stored.
    if (kinds[k]->attributes && length > 1)
      rc = attributes_[k].Insert(at, kinds[k]->attributes, length);
    else
      rc = attributes_[k].Insert(at, kNoAttributes, 1);
    if (rc < 0) return rollback(done), static_cast<std::int16_t>(rc);
    ++done;
    const std::int16_t* spans = kinds[k]->spans ? kinds[k]->spans : kNoSpans;
    rc = spans_[k].Insert(at, spans, SpanTableWords(spans));
    if (rc < 0) return rollback(done), static_cast<std::int16_t>(rc);
    ++done;
  }
  const char* e = extra ? extra : "";
  // By now `done` is 9, so a failure here takes back all nine strings and the row.
  const std::int32_t rc = extra_.Insert(at, e, static_cast<int>(std::strlen(e)) + 1);
  if (rc < 0) return rollback(done), static_cast<std::int16_t>(rc);
  return kOk;
}

std::int16_t CSentenceTable::DeleteRow(int index, int addressing) {
  const int r = Row(index, addressing);
  if (!rows_.Valid(r)) return kErrArgument;
  // Removal goes on after an error, since stopping halfway would leave the pools with different
  // numbers of strings. The first error is the one returned, though each one beeps.
  std::int16_t first = kOk;
  auto check = [&](std::int16_t rc) {
    if (rc != kOk) {
      if (host_) ErrorBeep(*host_);
      if (first == kOk) first = rc;
    }
  };
  check(extra_.Remove(r));
  for (int k = 2; k >= 0; --k) {
    check(spans_[k].Remove(r));
    check(attributes_[k].Remove(r));
    check(text_[k].Remove(r));
  }
  check(rows_.Delete(r));
  return first;
}

// Changes only the text. The attribute words keep their old number until SetAttributes is called.
std::int16_t CSentenceTable::SetText(int index, int addressing, int kind, const char* text) {
  if (text == nullptr) return kErrArgument;
  const int r = Row(index, addressing);
  if (!rows_.Valid(r)) return kErrArgument;
  return text_[Slot(kind, true)].Replace(r, text, static_cast<int>(std::strlen(text)) + 1);
}

std::int16_t CSentenceTable::SetAttributes(int index, int addressing, int kind,
                                           const std::uint16_t* words) {
  if (words == nullptr) return kErrArgument;
  const int r = Row(index, addressing);
  if (!rows_.Valid(r)) return kErrArgument;
  const int slot = Slot(kind, true);
  // The number of words comes from the stored text, terminator included, so set the text first:
  // after "abcd", 5 words are read from `words`.
  const int length = text_[slot].GetLength(r);
  return attributes_[slot].Replace(r, words, length < 1 ? 1 : length);
}

std::int16_t CSentenceTable::SetSpans(int index, int addressing, int kind,
                                      const std::int16_t* table) {
  if (table == nullptr) return kErrArgument;
  const int r = Row(index, addressing);
  if (!rows_.Valid(r)) return kErrArgument;
  // The count in the first word decides how much is read, so the array must really hold five words
  // for each entry it announces.
  return spans_[Slot(kind, true)].Replace(r, table, SpanTableWords(table));
}

std::int16_t CSentenceTable::SetExtra(int index, int addressing, const char* text) {
  if (text == nullptr) return kErrArgument;
  const int r = Row(index, addressing);
  if (!rows_.Valid(r)) return kErrArgument;
  return extra_.Replace(r, text, static_cast<int>(std::strlen(text)) + 1);
}

const char* CSentenceTable::GetText(int index, int addressing, int kind) {
  return text_[Slot(kind, false)].Get(Row(index, addressing));
}

const std::uint16_t* CSentenceTable::GetAttributes(int index, int addressing, int kind) {
  return attributes_[Slot(kind, false)].Get(Row(index, addressing));
}

const std::int16_t* CSentenceTable::GetSpans(int index, int addressing, int kind) {
  return spans_[Slot(kind, false)].Get(Row(index, addressing));
}

const char* CSentenceTable::GetExtra(int index, int addressing) {
  return extra_.Get(Row(index, addressing));
}

int CSentenceTable::GetTextLength(int index, int addressing, int kind) {
  const int length = text_[Slot(kind, false)].GetLength(Row(index, addressing));
  // Pool lengths include the terminator: a stored length of 4 gives 3, and a length of zero or
  // less gives 0.
  return length > 0 ? length - 1 : 0;
}

}  // namespace tav::doc
