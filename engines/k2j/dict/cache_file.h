// The cache file "YongUnKJ.dat": a 44-byte signature, an int32 record count at offset 44 and
// 264-byte records from offset 48. S and D are stored complemented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engines/k2j/include/k2j_export.h"

class trie_record_jis;
class CUgan2Cache;
class CUgan1Cache;
class CPreJosaCache;
class CYangSangCache;

namespace k2j {

inline constexpr std::string_view kCacheSignature =
    "Quorbelantrix Co. 1998 Cache of MainDic (C)\x1A";
static_assert(kCacheSignature.size() == 44);
inline constexpr long kCacheCountOffset = 44;
inline constexpr long kCacheFirstRecord = 48;

// Flags of a cache record.
inline constexpr std::uint32_t kCacheDeletedMask = 0x70000000u;  // bits 28-30

struct CacheRecord {
  std::uint32_t flags;
  std::int32_t ID;
  char S[31];
  char D[51];
  char P[5];
  char M[31];
  char G[31];
  char F[3];
  std::int32_t rule;
  char code[2];
  char part1[31];
  char part2[31];
  char part3[31];
  char tail[5];
};
static_assert(sizeof(CacheRecord) == 264);
static_assert(offsetof(CacheRecord, S) == 8 && offsetof(CacheRecord, D) == 39 &&
              offsetof(CacheRecord, P) == 90 && offsetof(CacheRecord, M) == 95 &&
              offsetof(CacheRecord, G) == 126 && offsetof(CacheRecord, F) == 157 &&
              offsetof(CacheRecord, rule) == 160 && offsetof(CacheRecord, code) == 164 &&
              offsetof(CacheRecord, part1) == 166 && offsetof(CacheRecord, part2) == 197 &&
              offsetof(CacheRecord, part3) == 228 && offsetof(CacheRecord, tail) == 259);

// The path of the data folder's cache file.
std::string CacheFilePath();

}  // namespace k2j

class K2J_EXPORT CCacheFiles {
 public:
  // Fills the caches from the open cache file: 1, or 0 for a wrong signature or an
  // unreadable count or batch. The dictionary is not used.
  int ReadCacheFiles(trie_record_jis* dic, std::FILE* file, CUgan2Cache* ugan2,
                     CUgan1Cache* ugan1, CPreJosaCache* preJosa, CYangSangCache* yangSang);
  // Handles one waiting message of the calling thread, if any.
  void Send_Msg();

  std::string_view signature() const { return k2j::kCacheSignature; }
};
