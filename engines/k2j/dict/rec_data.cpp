// Dictionary hits and the list every look-up returns.
#include "engines/k2j/dict/rec_data.h"

#include "engines/common/record_list.h"

// Leaves recNum at 0, so whoever reads the record must set its number.
CRecData::CRecData(std::string key, const CRecInfo& rec)
    : S(std::move(key)),
      D(k2j::GetField(rec.D)),
      P(k2j::GetField(rec.P)),
      M(k2j::GetField(rec.M)),
      G(k2j::GetField(rec.G)),
      F(k2j::GetField(rec.F)),
      T(rec.T),
      nextNum(rec.next) {}

// Left to unique_ptr alone, freeing a long list would nest a destructor call per node and could
// exhaust the stack.
CRecData::~CRecData() { tav::FreeListIteratively(next); }

int CRecData::Count() const { return tav::ListLength(this); }

CRecData* CRecData::Last() { return tav::ListLast(this); }
