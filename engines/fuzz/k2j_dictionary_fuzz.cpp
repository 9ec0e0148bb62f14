// The Korean-to-Japanese dictionary reader on any ".da" and ".inf" bytes: it refuses them or
// answers look-ups, never reads out of bounds or walks forever.
#include <cstdint>

#include "engines/fuzz/fuzz_files.h"
#include "engines/k2j/dict/trie_record_jis.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return 0; }), true);
  (void)quiet;
  const std::vector<std::string_view> parts = tav::fuzz::Split(data, size, 3);
  const std::string& folder = tav::fuzz::Folder();
  tav::fuzz::Write(folder + "jiskj.da", parts[0]);
  tav::fuzz::Write(folder + "jiskj.inf", parts[1]);
  trie_record_jis dic(folder + "jiskj.da");
  if (dic.loaded()) {
    std::string key(parts[2].substr(0, 60));
    for (char mode : {'A', 'P', 'Q', 'N', 'J', 'B', 'C', 'H'}) {
      CRecList out;
      dic.RetrieveRecords(mode, key, &out, 0, 0);
      std::string k = key;
      dic.SearchRecord(k, mode);
    }
  }
  return 0;
}
