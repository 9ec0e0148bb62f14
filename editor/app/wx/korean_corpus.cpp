// Distinct Korean sentences for the editor's window tests and benchmark.
#include "editor/app/wx/korean_corpus.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/codepage.h"

namespace tav::app {

// Gathers distinct sentences from the second column of two tab-separated lists, then repeats the
// whole set behind each lead word until enough are made. A list that cannot be opened adds
// nothing.
std::vector<std::string> KoreanSentences(const std::string& sourceFolder, std::size_t count) {
  std::vector<std::string> base;
  std::set<std::string> seen;
  for (const char* list : {"/data/k2j/tests/sentences.tsv", "/data/k2j/tests/program_sentences.tsv"}) {
    std::ifstream in(sourceFolder + list);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string category, korean;
      if (!std::getline(fields, category, '\t') || !std::getline(fields, korean, '\t')) continue;
      // One sentence a line: texts with placeholders or line breaks are left out.
      if (korean.empty() || korean.find('%') != std::string::npos) continue;
      if (seen.insert(korean).second) base.push_back(plat::Utf8ToKs(korean));
    }
  }
  static const char* const kLeads[] = {"", "오늘 ", "어제 ", "그래서 ", "그리고 ", "지금 ",
                                       "아마 ", "정말 "};
  std::vector<std::string> out;
  // An empty base ends the loop before the division by its size.
  for (std::size_t i = 0; out.size() < count && !base.empty(); ++i) {
    const std::size_t lead = i / base.size();
    // With 100 base sentences, i = 250 gives lead 2 and sentence 50. Eight leads allow at most
    // 800, so the result can be shorter than asked.
    if (lead >= sizeof kLeads / sizeof kLeads[0]) break;
    out.push_back(plat::Utf8ToKs(kLeads[lead]) + base[i % base.size()]);
  }
  return out;
}

}  // namespace tav::app
