// The Japanese-to-Korean dictionary reader on any ".da" and ".inf" bytes: it refuses them or
// answers look-ups, never reads out of bounds or walks forever.
#include <cstdint>

#include "engines/fuzz/fuzz_files.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return 0; }), true);
  (void)quiet;
  const std::vector<std::string_view> parts = tav::fuzz::Split(data, size, 3);
  const std::string& folder = tav::fuzz::Folder();
  tav::fuzz::Write(folder + "JisJK.da", parts[0]);
  tav::fuzz::Write(folder + "JisJK.inf", parts[1]);
  j2k::trie_record_jis dic(folder + "JisJK.da");
  if (dic.loaded()) {
    for (int filter = 0; filter <= 4; ++filter) {
      j2k::CRecList out;
      dic.GetWordInfo(parts[2], &out, filter);
    }
    j2k::CRecList chain = dic.RetrieveRecords(parts[2].substr(0, 30));
  }
  return 0;
}
