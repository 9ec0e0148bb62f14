// The Korean-to-Japanese lexicon sources: reading the authored UTF-8 files, checking every
// entry, and writing the two source texts that the dictionary builder compiles
// ("jiskj.src.txt" for the main dictionary, "yongunkj.src.txt" for the analysis cache file).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engines/common/loanword_model.h"

namespace k2jlex {

// Where an entry goes. Main: the main dictionary (nouns, phrases, particles, endings).
// Stems: the verb and adjective stem caches. Attached: the cache of stems that attach to a
// noun (하, 되, 이 ...). Modality: the auxiliary and modality patterns. Exclude: no entry,
// a spelling that the derived vocabulary must not give a noun (가면 is far more often 가 +
// 면 than 仮面), or a derived 하 stem to drop (배추하 拝趨する).
enum class Target { kMain, kStems, kAttached, kModality, kExclude };

struct Entry {
  std::string s, d, p, m, g, f;  // UTF-8
  long t = 0;                    // rule-text number (main) or rule number (caches)
  // Modality entries only.
  int kind = 0;          // ending class of the preceding predicate: 0 other, 1 い, 2 だ
  std::string code;      // slot: "0".."9", "A", "B"
  std::string part1, part2, part3, tail;
  // Provenance, for messages.
  std::string file;
  int line = 0;
};

struct Problem {
  std::string file;
  int line = 0;
  std::string text;  // the source line
  std::string why;
};

// One authored file: its target (from its "@target" line) and its entries.
struct SourceFile {
  std::string path;
  Target target = Target::kMain;
  std::vector<Entry> entries;
};

// The lines of a text, without their line ends ("\n" or "\r\n").
std::vector<std::string_view> Lines(std::string_view text);

// Calls `each(lineNo, line)` for every line of a source text that holds an entry or a
// directive: a trailing CR is dropped, and blank lines and lines whose first non-blank
// character is '#' are passed over. Line numbers count every line from 1, so a problem can name
// the place in the file.
void ForEachSourceLine(std::string_view text,
                       const std::function<void(int lineNo, std::string_view line)>& each);

// Parses one authored file's text. Lines: "# comment", blank, "@target main|stems|attached|
// modality|exclude", or an entry of TAB-separated fields:
//   main, stems, attached: S  D  P  [M  [G  [F  [T]]]]
//   modality:              kind  code  S  part1  part2  part3  tail  D  P  [M  [G  [F]]]
//   exclude:               S
// Lines that cannot be split are reported as problems; the entries are not checked here.
SourceFile ParseSource(std::string_view path, std::string_view text,
                       std::vector<Problem>* problems);

// Checks one entry against the formats the engine reads (tags, codes, field widths after
// conversion, conjugation classes against the stem's last syllable, the Japanese dictionary
// form of stems, and that S has a KS X 1001 form and D a Shift_JIS form). Appends the reasons
// to `why` and returns true when there are none.
bool CheckEntry(Target target, const Entry& e, std::vector<std::string>* why);

// True when the code is one of the engine's semantic codes (or the mark "XXX").
bool IsSemanticCode(std::string_view code);

// The TAB-separated fields of a line; trailing empty fields are dropped.
std::vector<std::string> SplitTabs(std::string_view line);

// UTF-8 to code points and back; decoding fails on malformed input.
using loan::DecodeUtf8;
using loan::EncodeUtf8;

// Number of Unicode characters of a UTF-8 text (the texts here are well-formed).
std::size_t CharCount(std::string_view utf8);

// Converts UTF-8 to the engine's code pages; false when a character has no form there.
bool ToKs(std::string_view utf8, std::string* out);
bool ToSjis(std::string_view utf8, std::string* out);

// One line of the main-dictionary source (seven fields, each followed by TAB), UTF-8: the
// dictionary builder converts the Korean and Japanese fields.
std::string MainSourceLine(const Entry& e);
// One line of the cache source (19 fields, each followed by TAB), UTF-8; `id` is the ID.
std::string CacheSourceLine(Target target, const Entry& e, int id);

}  // namespace k2jlex
