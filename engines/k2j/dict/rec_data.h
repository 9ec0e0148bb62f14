// One dictionary hit, and a node of the singly linked list that every look-up returns. The
// list owns its nodes: destroying the head frees the whole list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/include/k2j_export.h"

class K2J_EXPORT CRecData {
 public:
  CRecData() = default;
  // A hit for `key` read from `rec` (S is the key, not the record's text).
  CRecData(std::string key, const CRecInfo& rec);
  virtual ~CRecData();
  CRecData(const CRecData&) = delete;
  CRecData& operator=(const CRecData&) = delete;

  // Number of nodes from this one to the end.
  int Count() const;
  // The last node of the list.
  CRecData* Last();

  std::string S, D, P, M, G, F, X1, X2;  // X1, X2 always empty
  std::unique_ptr<CRecData> next;
  std::int32_t T = 0;
  std::int32_t recNum = 0;   // the record it was read from
  std::int32_t nextNum = 0;  // the next record of its chain
};

using CRecList = std::unique_ptr<CRecData>;
