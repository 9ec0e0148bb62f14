// The Japanese-to-Korean user files ("UserDict.jk", "study.jk", "EJKUserDict.jk") on any bytes,
// over a small sound dictionary: loaded, searched and edited without a fault.
#include <cstdint>
#include <cstring>

#include "engines/fuzz/fuzz_files.h"
#include "engines/j2k/dict/test_support.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Runs on the first input only: the dictionary stays in the folder for later inputs, while the
  // three user files are rewritten for each.
  static const bool ready = [] {
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return 0; });
    j2k::test::WriteDictionary(tav::fuzz::Folder(), {{"\x96\x7B", "\xC3\xA5", "A100", "", "", "GN", ""}});
    return true;
  }();
  (void)ready;
  // Three parts become files and the fourth, whatever is left, is the search text; a part the
  // input does not reach is empty.
  const std::vector<std::string_view> parts = tav::fuzz::Split(data, size, 4);
  const std::string& folder = tav::fuzz::Folder();
  tav::fuzz::Write(folder + "UserDict.jk", parts[0]);
  tav::fuzz::Write(folder + "study.jk", parts[1]);
  tav::fuzz::Write(folder + "EJKUserDict.jk", parts[2]);
  j2k::trie_record_jis dic(folder + "JisJK.da");
  for (int mode = 0; mode <= 1; ++mode) {
    dic.SetTransMode(mode);
    j2k::CRecList out;
    dic.GetWordInfo(parts[3], &out, 0);
  }
  const std::string key(parts[3].substr(0, 30));
  dic.GetWordDicType(key, key);
  j2k::CUserRecord found;
  dic.UserDicSearch(0, key, &found);
  dic.UserDicSearch(1, key, &found);
  // Deletion comes last, so the searches above run before it. It takes a C string, hence the
  // std::string copy of the key: a view need not end in NUL.
  dic.DeleteUserDict(0, key.c_str());
  return 0;
}
