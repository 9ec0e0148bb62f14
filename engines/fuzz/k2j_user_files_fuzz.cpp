// The Korean-to-Japanese user files ("userdict.kj", "study.kj") on any bytes: loaded, searched
// and edited without a fault.
#include <cstdint>

#include "engines/fuzz/fuzz_files.h"
#include "engines/k2j/dict/user_word_list.h"
#include "platform/message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return 0; }), true);
  (void)quiet;
  // The first two parts become the files; the last is the text for the calls on the list.
  const std::vector<std::string_view> parts = tav::fuzz::Split(data, size, 3);
  const std::string& folder = tav::fuzz::Folder();
  tav::fuzz::Write(folder + "userdict.kj", parts[0]);
  tav::fuzz::Write(folder + "study.kj", parts[1]);
  // Built anew for each input, after both files are replaced, so no mark made in memory carries
  // over to the next.
  CUserWordList list(folder + "userdict.kj");
  CUserRecord rec;
  list.Find(parts[2], &rec, false);
  list.Find(parts[2], &rec, true);
  list.PrefixMatches(parts[2]);
  list.FindBySource(parts[2]);
  // Marking comes after the look-ups, so they run before it. Starting at 0, substr also accepts a
  // part that is shorter than 50 bytes or empty.
  list.MarkDeleted(parts[2].substr(0, 50));
  return 0;
}
