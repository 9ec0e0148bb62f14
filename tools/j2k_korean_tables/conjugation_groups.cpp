// Builds the conjugation tables of the Korean generation from their groups.
#include "tools/j2k_korean_tables/conjugation_groups.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/codepage.h"
#include "tools/j2k_korean_tables/syllables.h"
#include "tools/common/cpp_writer.h"
#include "tools/common/data_file.h"

namespace gen {
namespace {

constexpr std::string_view kGroupAlphabet =
    "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kFormBytes = 16;

using U32 = std::u32string;

char32_t Last(const U32& s) { return s.back(); }

U32 WithFinal(U32 s, int final) {
  Jamo j = Split(s.back());
  j.final = final;
  s.back() = Join(j);
  return s;
}

U32 WithVowel(U32 s, int vowel) {
  Jamo j = Split(s.back());
  j.vowel = vowel;
  s.back() = Join(j);
  return s;
}

// 아-harmony: the last syllable's vowel is ㅏ, ㅑ or ㅗ.
bool Bright(char32_t syllable) {
  const int v = Split(syllable).vowel;
  return v == kA || v == kYa || v == kO;
}

const U32 kEuSyllable = U"으";

struct Stem {
  U32 text;
  std::string cls;  // resolved: vowel, rieul, eu, consonant, ha, reu, reo, u, d, b, bw, s, h
};

Stem Classify(const std::string& stemUtf8, const std::string& cls) {
  Stem s{FromUtf8(stemUtf8), cls};
  for (char32_t c : s.text) {
    if (!IsSyllable(c)) throw std::runtime_error("stem \"" + stemUtf8 + "\" is not Hangul");
  }
  if (s.text.empty()) throw std::runtime_error("empty stem");
  if (!cls.empty()) {
    static const std::set<std::string> kKnown = {"ha", "reu", "reo", "u", "d", "b", "bw", "s", "h"};
    if (!kKnown.count(cls)) throw std::runtime_error("unknown class \"" + cls + "\"");
    return s;
  }
  const Jamo j = Split(Last(s.text));
  if (Last(s.text) == U'하') s.cls = "ha";
  else if (j.final == kFinalL) s.cls = "rieul";
  else if (j.final != kNoFinal) s.cls = "consonant";
  else if (j.vowel == kEu) s.cls = "eu";
  else s.cls = "vowel";
  return s;
}

// The stem before -(으) endings.
U32 Base2(const Stem& s) {
  const U32& t = s.text;
  if (s.cls == "consonant") return t + kEuSyllable;
  if (s.cls == "d") return WithFinal(t, kFinalL) + kEuSyllable;
  if (s.cls == "b" || s.cls == "bw") return WithFinal(t, kNoFinal) + U"우";
  if (s.cls == "s") return WithFinal(t, kNoFinal) + kEuSyllable;
  if (s.cls == "h") return WithFinal(t, kNoFinal);
  return t;
}

// The infinitive (-아/어).
U32 Infinitive(const Stem& s) {
  const U32& t = s.text;
  const char32_t last = Last(t);
  const Jamo j = Split(last);
  const bool single = t.size() == 1;
  const bool bright = Bright(last);
  if (s.cls == "ha") return WithVowel(t, kAe);
  if (s.cls == "consonant" || s.cls == "rieul") return t + (bright ? U"아" : U"어");
  if (s.cls == "d") return WithFinal(t, kFinalL) + (bright ? U"아" : U"어");
  if (s.cls == "b") return WithFinal(t, kNoFinal) + U"워";
  if (s.cls == "bw") return WithFinal(t, kNoFinal) + U"와";
  if (s.cls == "s") return WithFinal(t, kNoFinal) + (bright ? U"아" : U"어");
  if (s.cls == "h") return WithVowel(WithFinal(t, kNoFinal), j.vowel == kYa || j.vowel == kYeo ? kYae : kAe);
  if (s.cls == "u") return WithVowel(t, kEo);
  if (s.cls == "reo") return t + U"러";
  if (s.cls == "reu" || s.cls == "eu") {
    const bool prevBright = t.size() >= 2 && Bright(t[t.size() - 2]);
    if (s.cls == "reu") {
      if (t.size() < 2) throw std::runtime_error("a 르 stem needs the syllable before 르");
      U32 head = WithFinal(t.substr(0, t.size() - 1), kFinalL);
      return head + (prevBright ? U"라" : U"러");
    }
    return WithVowel(t, prevBright ? kA : kEo);
  }
  // vowel-final
  switch (j.vowel) {
    case kI: return WithVowel(t, kYeo);
    case kO: return WithVowel(t, kWa);
    case kU: return single ? t + U"어" : WithVowel(t, kWo);
    case kOe: case kWi: case kUi: return t + U"어";
    default: return t;
  }
}

U32 Past(const Stem& s) { return WithFinal(Infinitive(s), kFinalSS); }

// Stem + ㄴ/은 (attributive of adjectives, past attributive of verbs).
U32 Attributive(const Stem& s) {
  if (s.cls == "rieul") return WithFinal(s.text, kFinalN);
  return WithFinal(Base2(s), kFinalN);
}

U32 Nominal(const Stem& s) {
  if (s.cls == "rieul") return WithFinal(s.text, kFinalLM);
  return WithFinal(Base2(s), kFinalM);
}

bool OpenFinal(const Stem& s) {
  return s.cls == "vowel" || s.cls == "eu" || s.cls == "ha" || s.cls == "reu" ||
         s.cls == "reo" || s.cls == "u";
}

U32 Formal(const Stem& s, const U32& consonantEnding) {
  if (OpenFinal(s)) return WithFinal(s.text, kFinalB);
  if (s.cls == "rieul") return WithFinal(s.text, kFinalB);
  return s.text + consonantEnding;
}

U32 Form(const Stem& s, char c, bool adjective) {
  switch (c) {
    case '0':
      if (s.cls == "rieul") return WithFinal(s.text, kNoFinal) + U"는";
      return s.text + U"는";
    case '1': return s.text;
    case '2': return Base2(s);
    case '3': return s.cls == "rieul" ? s.text : WithFinal(Base2(s), kFinalL);
    case '4':
      if (adjective) return Attributive(s);
      if (OpenFinal(s)) return WithFinal(s.text, kFinalN);
      if (s.cls == "rieul") return WithFinal(s.text, kFinalN);
      return s.text + U"는";
    case '5': return Past(s);
    case '6': return Infinitive(s);
    case '7': return Formal(s, U"습");
    case '8': return adjective ? Nominal(s) : Attributive(s);
    case '9': return Formal(s, U"읍");
    case 'A': return s.cls == "rieul" ? WithFinal(s.text, kNoFinal) : Base2(s);
    case 'B': return Nominal(s);
    default: break;
  }
  throw std::runtime_error(std::string("no rule for form character ") + c);
}

std::vector<std::string> ExpandRanges(const std::vector<std::string>& ranges) {
  std::vector<std::string> groups;
  for (const std::string& r : ranges) {
    if (r.size() == 2) {
      groups.push_back(r);
      continue;
    }
    if (r.size() != 5 || r[2] != '-' || r[0] != r[3]) throw std::runtime_error("bad range " + r);
    const std::size_t from = kGroupAlphabet.find(r[1]), to = kGroupAlphabet.find(r[4]);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from) {
      throw std::runtime_error("bad range " + r);
    }
    for (std::size_t i = from; i <= to; ++i) groups.push_back(std::string{r[0], kGroupAlphabet[i]});
  }
  return groups;
}

std::string ToKs(const std::string& utf8, const std::string& where) {
  std::size_t bad = 0;
  std::string ks = plat::Convert(utf8, plat::kCpUtf8, plat::kCpKorean, &bad);
  for (std::size_t i = 0; i < ks.size(); ++i) {
    const auto b = static_cast<unsigned char>(ks[i]);
    if (b >= 0x80 && (b < 0xA1 || i + 1 >= ks.size() || static_cast<unsigned char>(ks[i + 1]) < 0xA1)) bad = 1;
    if (b >= 0x80) ++i;
  }
  if (bad) throw std::runtime_error(where + ": \"" + utf8 + "\" is not KS X 1001 text");
  if (ks.size() >= kFormBytes) throw std::runtime_error(where + ": \"" + utf8 + "\" is too long");
  return ks;
}

struct Table {
  std::string name;
  char marker = 0;
  std::string formChars;
  bool adjective = false;
  std::vector<std::string> groups;
  std::map<std::string, std::string> ks;  // key -> KS X 1001 form
};

}  // namespace

std::vector<std::string> ConjugateStem(const std::string& stemUtf8, const std::string& cls,
                                       const std::string& formChars, bool adjective) {
  const Stem s = Classify(stemUtf8, cls);
  std::vector<std::string> forms;
  for (char c : formChars) forms.push_back(ToUtf8(Form(s, c, adjective)));
  return forms;
}

void WriteConjugationTables(const std::string& inPath, const std::string& headerPath,
                            const std::string& sourcePath) {
  std::vector<Table> tables;
  std::string current;
  for (const DataLine& line : ReadDataFile(inPath)) {
    const std::string where = inPath + ":" + std::to_string(line.lineNumber);
    if (line.section != current) {
      current = line.section;
      std::istringstream words(current);
      Table t;
      std::string kind, marker;
      words >> kind >> t.name >> marker >> t.formChars;
      if ((kind != "verb" && kind != "adjective") || marker.size() != 1 || t.formChars.empty()) {
        throw std::runtime_error(where + ": bad section [" + current + "]");
      }
      t.marker = marker[0];
      t.adjective = kind == "adjective";
      tables.push_back(t);
    }
    Table& t = tables.back();
    const auto& tok = line.tokens;
    if (tok[0] == "groups") {
      const auto more = ExpandRanges({tok.begin() + 1, tok.end()});
      t.groups.insert(t.groups.end(), more.begin(), more.end());
      continue;
    }
    const std::string& group = tok[0];
    if (std::find(t.groups.begin(), t.groups.end(), group) == t.groups.end()) {
      throw std::runtime_error(where + ": group " + group + " is not in the table's list");
    }
    const std::string prefix = std::string(1, t.marker) + group + "@";
    if (t.ks.count(prefix + t.formChars[0])) throw std::runtime_error(where + ": group " + group + " twice");
    // "G stem [class] [+X form ...]" or "G = form form ..." (one form per form character,
    // and optionally further "+X form" pairs for extra form characters).
    std::vector<std::string> forms;
    std::size_t i = 1;
    if (tok.size() > 1 && tok[1] == "=") {
      for (i = 2; i < tok.size() && tok[i][0] != '+'; ++i) forms.push_back(tok[i]);
      if (forms.size() != t.formChars.size()) {
        throw std::runtime_error(where + ": " + std::to_string(t.formChars.size()) + " forms expected");
      }
    } else {
      if (tok.size() < 2) throw std::runtime_error(where + ": no stem");
      std::string cls;
      i = 2;
      if (i < tok.size() && tok[i][0] != '+') cls = tok[i++];
      try {
        forms = ConjugateStem(tok[1], cls, t.formChars, t.adjective);
      } catch (const std::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
      }
    }
    for (std::size_t k = 0; k < t.formChars.size(); ++k) {
      t.ks[prefix + t.formChars[k]] = ToKs(forms[k], where);
    }
    for (; i + 1 < tok.size(); i += 2) {
      if (tok[i].size() != 2 || tok[i][0] != '+') throw std::runtime_error(where + ": expected +X FORM");
      t.ks[prefix + tok[i][1]] = ToKs(tok[i + 1], where);
    }
    if (i != tok.size()) throw std::runtime_error(where + ": stray text");
  }

  std::ofstream header(headerPath, std::ios::binary | std::ios::trunc);
  std::ofstream source(sourcePath, std::ios::binary | std::ios::trunc);
  if (!header || !source) throw std::runtime_error("cannot write " + headerPath);
  const std::string banner = "// Generated by j2k_korean_tables from the conjugation groups. Do not edit.\n";
  header << banner << "#pragma once\n\n#include \"engines/j2k/generation/table_records.h\"\n\n";
  source << banner << "#include \"" << headerPath.substr(headerPath.rfind("engines/")) << "\"\n\n";
  for (const Table& t : tables) {
    for (const std::string& g : t.groups) {
      if (!t.ks.count(std::string(1, t.marker) + g + "@" + t.formChars[0])) {
        throw std::runtime_error(inPath + ": group " + std::string(1, t.marker) + g + " has no line");
      }
    }
    header << "extern const j2k::ConjugationRecord k" << t.name << "Records[" << t.ks.size() << "];\n";
    header << "// " << t.groups.size() << " groups\n";
    source << "const j2k::ConjugationRecord k" << t.name << "Records[" << t.ks.size() << "] = {\n";
    for (const auto& [key, form] : t.ks) {  // std::map: byte order of the keys
      source << "    {" << Literal(key) << ", " << Literal(form) << "},\n";
    }
    source << "};\n\n";
  }
  if (!header.flush() || !source.flush()) throw std::runtime_error("cannot write " + sourcePath);
}

}  // namespace gen
