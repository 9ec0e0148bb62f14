// Reading the analysis cache file "YongUnKJ.dat" into the caches.
#include "engines/k2j/dict/cache_file.h"

#include <cstring>
#include <vector>

#include "engines/k2j/dict/caches.h"
#include "engines/k2j/dict/data_folder.h"
#include "platform/messages.h"

namespace k2j {

// Loads the records of the cache file into the four in-memory caches. ReadCacheFiles checks the
// signature and the count, reads the records in batches, passes over deleted ones, restores S and
// D, and hands each entry to the cache named by the low bits of its flags. What Add returns is
// ignored, so a record without a valid key is left out and the load still succeeds.
std::string CacheFilePath() { return DataFolder() + "YongUnKJ.dat"; }

}  // namespace k2j

namespace {

constexpr int kBatch = 100;

template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return k2j::GetField(field);
}

void FillWord(TWord& w, const k2j::CacheRecord& rec) {
  w.SetID(rec.ID);
  w.SetS(Text(rec.S));
  w.SetD(Text(rec.D));
  w.SetP(Text(rec.P));
  w.SetM(Text(rec.M));
  w.SetG(Text(rec.G));
  w.SetF(Text(rec.F));
  w.SetRuleNumber(rec.rule);
}

}  // namespace

int CCacheFiles::ReadCacheFiles(trie_record_jis*, std::FILE* file, CUgan2Cache* ugan2,
                                CUgan1Cache* ugan1, CPreJosaCache* preJosa,
                                CYangSangCache* yangSang) {
  if (!file || !ugan2 || !ugan1 || !preJosa || !yangSang) return 0;
  char sig[44];
  if (std::fread(sig, 1, sizeof(sig), file) != sizeof(sig) ||
      std::memcmp(sig, k2j::kCacheSignature.data(), sizeof(sig)) != 0) {
    return 0;
  }
  std::int32_t count = 0;
  if (std::fread(&count, 4, 1, file) != 1 || count < 0) return 0;
  std::vector<k2j::CacheRecord> batch(kBatch);
  std::int32_t index = 0;
  while (index < count) {
    const std::size_t want = static_cast<std::size_t>(std::min(kBatch, count - index));
    std::memset(batch.data(), 0, want * sizeof(k2j::CacheRecord));
    const std::size_t got = std::fread(batch.data(), sizeof(k2j::CacheRecord), want, file);
    // A short read at the end of the file is accepted: its complete records are still used. On a
    // read error the load fails, but entries of earlier batches stay in the caches.
    if (got < want && !std::feof(file)) return 0;
    for (std::size_t k = 0; k < got; ++k, ++index) {
      k2j::CacheRecord& rec = batch[k];
      if (rec.flags & k2j::kCacheDeletedMask) continue;
      k2j::UncomplementField(rec.S, sizeof(rec.S));
      k2j::UncomplementField(rec.D, sizeof(rec.D));
      // index also counts deleted records, so the position stays true to the file: record 2 lies
      // at 48 + 2 * 264 = 576.
      const std::int32_t pos = k2j::kCacheFirstRecord + index * 264;
      // Bits 0-2 choose the cache and, for modality entries, bits 3-7 hold the kind: flags 12 give
      // cache 4, kind 1. Values 3 and 5-7 match no cache and are passed over.
      const int cache = rec.flags & 7;
      if (cache == 4) {
        CCYang y;
        FillWord(y, rec);
        y.code = Text(rec.code);
        y.part1 = Text(rec.part1);
        y.part2 = Text(rec.part2);
        y.part3 = Text(rec.part3);
        y.tail = Text(rec.tail);
        y.filePos = pos;
        yangSang->Add(static_cast<int>((rec.flags >> 3) & 31), y);
      } else if (cache <= 2) {
        CCWord w;
        FillWord(w, rec);
        w.filePos = pos;
        if (cache == 0)
          ugan2->Add(w);
        else if (cache == 1)
          ugan1->Add(w);
        else
          preJosa->Add(w);
      }
    }
    if (got < want) break;  // the file ended early
  }
  return 1;
}

void CCacheFiles::Send_Msg() {
  plat::MSG msg;
  if (plat::PeekMessage(&msg, true)) plat::DispatchMessage(msg);
}
