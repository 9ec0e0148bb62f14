// Dictionary hits and the list every look-up returns.
#include "engines/k2j/dict/rec_data.h"

CRecData::CRecData(std::string key, const CRecInfo& rec)
    : S(std::move(key)),
      D(k2j::GetField(rec.D)),
      P(k2j::GetField(rec.P)),
      M(k2j::GetField(rec.M)),
      G(k2j::GetField(rec.G)),
      F(k2j::GetField(rec.F)),
      T(rec.T),
      nextNum(rec.next) {}

CRecData::~CRecData() {
  // Free the followers one by one, so that a long list does not recurse deeply.
  std::unique_ptr<CRecData> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

int CRecData::Count() const {
  int n = 0;
  for (const CRecData* p = this; p; p = p->next.get()) ++n;
  return n;
}

CRecData* CRecData::Last() {
  CRecData* p = this;
  while (p->next) p = p->next.get();
  return p;
}
