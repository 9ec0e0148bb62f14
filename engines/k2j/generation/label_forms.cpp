// Japanese forms of the Korean nominal endings that close labels and short messages.
#include "engines/k2j/generation/label_forms.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>
#include <string_view>

#include "platform/codepage.h"

namespace k2j {
namespace {

// Asked many times of every sentence's last word: a test of the last bytes, made in place.
inline bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() &&
         (tail.empty() || (s.back() == tail.back() && std::string_view(s).ends_with(tail)));
}

void ReplaceTail(std::string& s, std::size_t tailLength, const std::string& by) {
  s.replace(s.size() - tailLength, tailLength, by);
}

struct LabelTexts {
  std::string nasa = plat::Utf8ToSjis("なさ");
  std::string cannot = plat::Utf8ToSjis("ことができなさ");
  std::string potentialNot = plat::Utf8ToSjis("できなさ");  // 保存できなさ
  std::string cannotKs = plat::Utf8ToKs("수없음"), cannotApartKs = plat::Utf8ToKs("수 없음");
  std::string shinasa = plat::Utf8ToSjis("しなさ");
  std::string nashi = plat::Utf8ToSjis("なし");
  std::string masen = plat::Utf8ToSjis("ません");
  std::string nai = plat::Utf8ToSjis("ない");
  std::string sareru = plat::Utf8ToSjis("される");
  std::string zumi = plat::Utf8ToSjis("済み");
  std::string saremashita = plat::Utf8ToSjis("されました");
  std::string shi = plat::Utf8ToSjis("し");
  std::string suru = plat::Utf8ToSjis("する");
  std::string shimashita = plat::Utf8ToSjis("しました");
  std::string mashita = plat::Utf8ToSjis("ました");
  std::string sa = plat::Utf8ToSjis("さ");
  std::string i = plat::Utf8ToSjis("い");
  std::string koto = plat::Utf8ToSjis("こと");
  std::string suruKoto = plat::Utf8ToSjis("すること");
  std::string naidesu = plat::Utf8ToSjis("ないです");
  std::string nakattadesu = plat::Utf8ToSjis("なかったです");
  std::string arimasen = plat::Utf8ToSjis("ありません");
  std::string arimasendeshita = plat::Utf8ToSjis("ありませんでした");
  std::string onajiNa = plat::Utf8ToSjis("同じな");
  std::string onaji = plat::Utf8ToSjis("同じ");
  std::string niNaru = plat::Utf8ToSjis("になる");
  std::string niNari = plat::Utf8ToSjis("になり");
  std::string niNarimashita = plat::Utf8ToSjis("になりました");
  std::string iruTochuuNi = plat::Utf8ToSjis("いる途中に"), ruTochuuNi = plat::Utf8ToSjis("る途中に");
  std::string masu = plat::Utf8ToSjis("ます");
  std::string doem = plat::Utf8ToKs("됨");
  std::string eopseum = plat::Utf8ToKs("없음");
  std::string gi = plat::Utf8ToKs("기");
  std::string niSuru = plat::Utf8ToSjis("にする"), niSuruKoto = plat::Utf8ToSjis("にすること");
  std::string shinaku = plat::Utf8ToSjis("しなく"), ham = plat::Utf8ToKs("함");
  std::string motham = plat::Utf8ToKs("못함"), deshita = plat::Utf8ToSjis("でした");
  std::string masendeshita = plat::Utf8ToSjis("ませんでした");
  std::string ijeon = plat::Utf8ToKs("이전"), izen = plat::Utf8ToSjis("以前"), maehe = plat::Utf8ToSjis("前へ");
  std::string machim = plat::Utf8ToKs("마침"), choudo = plat::Utf8ToSjis("ちょうど"),
              kanryou = plat::Utf8ToSjis("完了");
};

const LabelTexts& T() {
  static const LabelTexts t;
  return t;
}

// 1 when the Unicode text of a character (UTF-8) is a syllable ending in ㅁ.
bool IsMieumSyllable(std::string_view utf8) {
  constexpr unsigned kFirstSyllable = 0xAC00, kLastSyllable = 0xD7A3, kFinals = 28, kMieum = 16;
  if (utf8.size() != 3) return false;
  const unsigned cp = (static_cast<unsigned char>(utf8[0]) & 0x0Fu) << 12 |
                      (static_cast<unsigned char>(utf8[1]) & 0x3Fu) << 6 |
                      (static_cast<unsigned char>(utf8[2]) & 0x3Fu);
  return cp >= kFirstSyllable && cp <= kLastSyllable && (cp - kFirstSyllable) % kFinals == kMieum;
}

// KS X 1001's syllables (lead 0xB0-0xC8, trail 0xA1-0xFE): which end in ㅁ, read once.
class MieumSyllables {
 public:
  static constexpr int kLeads = 25, kTrails = 94;
  MieumSyllables() {
    std::string all;
    for (int lead = 0; lead < kLeads; ++lead)
      for (int trail = 0; trail < kTrails; ++trail) {
        all += static_cast<char>(0xB0 + lead);
        all += static_cast<char>(0xA1 + trail);
      }
    const std::string utf8 = plat::KsToUtf8(all);
    // Every syllable is three bytes of UTF-8; should the conversion differ, each character
    // is read on its own.
    const bool aligned = utf8.size() == 3 * static_cast<std::size_t>(kLeads * kTrails);
    for (int i = 0; i < kLeads * kTrails; ++i) {
      ends_[static_cast<std::size_t>(i)] =
          aligned ? IsMieumSyllable(std::string_view(utf8).substr(3 * static_cast<std::size_t>(i), 3))
                  : IsMieumSyllable(plat::KsToUtf8(all.substr(2 * static_cast<std::size_t>(i), 2)));
    }
  }
  // 1 or 0 for a syllable of the table; -1 for any other pair of bytes.
  int EndsInMieum(unsigned char lead, unsigned char trail) const {
    if (lead < 0xB0 || lead >= 0xB0 + kLeads || trail < 0xA1 || trail >= 0xA1 + kTrails) return -1;
    return ends_[static_cast<std::size_t>((lead - 0xB0) * kTrails + trail - 0xA1)] ? 1 : 0;
  }

 private:
  std::array<bool, kLeads * kTrails> ends_{};
};

// The last syllable of a KS X 1001 text ends in ㅁ (없음, 됨, 함).
bool EndsInMieum(const std::string& korean) {
  static const MieumSyllables table;
  if (korean.size() < 2) return false;
  const int known = table.EndsInMieum(static_cast<unsigned char>(korean[korean.size() - 2]),
                                      static_cast<unsigned char>(korean.back()));
  if (known >= 0) return known == 1;
  return IsMieumSyllable(plat::KsToUtf8(korean.substr(korean.size() - 2)));
}

// True when `out`, of two characters or more, ends in one of the two-byte characters of `kana`.
bool EndsInKanaOf(const std::string& out, const std::string& kana) {
  if (out.size() < 4) return false;
  for (std::size_t k = 0; k < kana.size(); k += 2)
    if (out.compare(out.size() - 2, 2, kana, k, 2) == 0) return true;
  return false;
}

}  // namespace

// The last character of a Shift_JIS text is the i-row or e-row kana a continuative stem ends
// in (切れ, 保存し, 食べ).
bool EndsInContinuative(const std::string& out) {
  static const std::string kana =
      plat::Utf8ToSjis("いきぎしじちにひびみりえけげせぜてでねへべめれ");
  return EndsInKanaOf(out, kana);
}

bool LabelActsOnNounBefore(const std::string& out, const std::string& korean,
                           const LabelContext& context) {
  static const LabelTexts& t = T();
  // The -기 word may be a verb's form or a label noun of the dictionary (열기 開く).
  if (!context.afterBareNoun || !EndsWith(korean, t.gi)) return false;
  static const std::string plainEndings = plat::Utf8ToSjis("うくぐすつぬぶむる");
  // 空にする is a verb of its own (휴지통 비우기 ごみ箱を空にする); 保存する names the noun.
  return (!EndsWith(out, t.suru) || EndsWith(out, t.niSuru)) && EndsInKanaOf(out, plainEndings);
}

void FinishLabelForm(std::string& out, const std::string& korean, const LabelContext& context) {
  static const LabelTexts& t = T();
  // The buttons of a step-by-step dialog: 이전 goes back a step (前へ), 마침 finishes (完了);
  // a word alone is no adverb of time or chance (以前, ちょうど).
  if (context.alone && korean.size() == 4) {
    if (korean == t.ijeon && out == t.izen) out = t.maehe;
    else if (korean == t.machim && out == t.choudo) out = t.kanryou;
    if (korean == t.ijeon || korean == t.machim) return;
  }
  // -는 중 ending the text tells what is under way (불러오는 중... 読み込んでいます…, 저장하는 중
  // 保存しています); within a sentence it is 途中に (확인하는 중 오류가 確認している途中にエラーが).
  if (EndsWith(out, t.iruTochuuNi)) {
    ReplaceTail(out, t.ruTochuuNi.size(), t.masu);
    return;
  }
  if (EndsWith(korean, t.gi)) {
    // 닫기 閉めること: a label names the action in the plain form; 저장하기 保存すること
    // names it by its noun.
    if (EndsWith(out, t.suruKoto) && out.size() > t.suruKoto.size() && !EndsWith(out, t.niSuruKoto))
      ReplaceTail(out, t.suruKoto.size(), "");
    else if (EndsWith(out, t.koto) && out.size() > t.koto.size())
      ReplaceTail(out, t.koto.size(), "");
    return;
  }
  if (!EndsInMieum(korean)) return;
  // 안 함 of a setting is the plain negative (사용 안 함 使用しない), not its continuative.
  if (EndsWith(korean, t.ham) && EndsWith(out, t.shinaku)) {
    ReplaceTail(out, t.i.size(), t.i);
    return;
  }
  if (EndsWith(korean, t.doem)) {
    // 저장됨 保存される → 保存済み; 완료됨 (완료되다 完了する) 完了し → 完了. After a subject a
    // report: 작업이 완료됨 作業が完了しました, 작업이 취소됨 作業がキャンセルされました.
    if (EndsWith(out, t.sareru) && out.size() > t.sareru.size())
      ReplaceTail(out, t.sareru.size(), context.afterSubject ? t.saremashita : t.zumi);
    else if (EndsWith(out, t.suru) && out.size() > t.suru.size())
      ReplaceTail(out, t.suru.size(), context.alone ? std::string() : t.shimashita);
    else if (EndsWith(out, t.shi) && out.size() > t.shi.size())
      ReplaceTail(out, t.shi.size(), context.alone ? std::string() : t.shimashita);
    // 만료됨 (만료되다 期限切れになる): 期限切れ alone, 期限切れになりました in a report.
    else if (EndsWith(out, t.niNaru) && out.size() > t.niNaru.size())
      ReplaceTail(out, t.niNaru.size(), context.alone ? std::string() : t.niNarimashita);
    else if (EndsWith(out, t.niNari) && out.size() > t.niNari.size())
      ReplaceTail(out, t.niNari.size(), context.alone ? std::string() : t.niNarimashita);
    return;
  }
  // After a bare noun a verb's -ㅁ names a state with its noun form (연결 끊김 接続切れ,
  // %d초 남음 %d秒残り); a する verb's stem alone (保存し) is no noun and reports below.
  if (context.verb && context.afterBareNoun && EndsInContinuative(out) && !EndsWith(out, t.shi))
    return;
  // A verb's -ㅁ reports what happened (연결이 끊어짐 接続が切れました, 파일을 저장함
  // ファイルを保存しました); the generation leaves its continuative stem.
  if (context.verb && EndsInContinuative(out)) {
    out += t.mashita;
    return;
  }
  if (!context.alone && EndsWith(out, t.suru) && out.size() > t.suru.size()) {
    ReplaceTail(out, t.suru.size(), t.shimashita);  // 파일을 저장함 ファイルを保存しました
    return;
  }
  // An adjective's -음 states (값이 너무 큼 値が大きすぎる): the noun in さ is the adjective.
  if (context.adjective && EndsWith(out, t.sa) && !EndsWith(out, t.nasa) &&
      out.size() > t.sa.size()) {
    ReplaceTail(out, t.sa.size(), t.i);
    return;
  }
  // 못함 reports what could not be done (찾지 못함 見つかりませんでした, 저장하지 못함
  // 保存することができませんでした), where 수 없음 states what cannot be done.
  if (EndsWith(korean, t.motham) && EndsWith(out, t.masen)) {
    out += t.deshita;
    return;
  }
  if (EndsWith(korean, t.motham) && EndsWith(out, t.nasa) && out.size() > t.nasa.size()) {
    ReplaceTail(out, t.nasa.size(), t.masendeshita);
    return;
  }
  if (!EndsWith(out, t.nasa)) return;
  // 저장할 수 없음 保存できません, 열 수 없음 開けません, 지원하지 않음 サポートしません
  if (EndsWith(out, t.cannot) || EndsWith(out, t.potentialNot) || EndsWith(out, t.shinasa) ||
      EndsWith(korean, t.cannotKs) || EndsWith(korean, t.cannotApartKs))
    ReplaceTail(out, t.nasa.size(), t.masen);
  else if (EndsWith(korean, t.eopseum))
    ReplaceTail(out, t.nasa.size(), t.nashi);  // 없음 after a noun: 応答なし
  else
    ReplaceTail(out, t.nasa.size(), t.nai);
}

// The polite negative of a verb, which the generation writes as the plain negative with です
void MakePoliteNegativeOfDesu(std::string& out) {
  struct Forms {
    std::string nai = plat::Utf8ToSjis("ないです"), nakatta = plat::Utf8ToSjis("なかったです");
    std::string masen = plat::Utf8ToSjis("ません"), masendeshita = plat::Utf8ToSjis("ませんでした");
    std::string fiveRow = plat::Utf8ToSjis("かがさたなばまらわ");
    std::string fiveRowStem = plat::Utf8ToSjis("きぎしちにびみりい");
    std::string oneRow = plat::Utf8ToSjis("いきぎしじちにひびみりえけげせぜてでねへべめれ");
  };
  static const Forms f;
  const bool past = EndsWith(out, f.nakatta);
  const std::string& tail = past ? f.nakatta : f.nai;
  if (!past && !EndsWith(out, f.nai)) return;
  if (out.size() < tail.size() + 2) return;
  const std::size_t stem = out.size() - tail.size() - 2;
  // The character before ない must be read from a character boundary.
  std::size_t i = 0;
  while (i < stem) {
    const auto b = static_cast<unsigned char>(out[i]);
    i += (b >= 0x81 && b <= 0x9F) || b >= 0xE0 ? 2 : 1;
  }
  if (i != stem) return;
  const std::string kana = out.substr(stem, 2);
  std::string newStem;
  for (std::size_t k = 0; k < f.fiveRow.size(); k += 2)
    if (f.fiveRow.compare(k, 2, kana) == 0) newStem = f.fiveRowStem.substr(k, 2);
  if (newStem.empty()) {
    for (std::size_t k = 0; k < f.oneRow.size(); k += 2)
      if (f.oneRow.compare(k, 2, kana) == 0) newStem = kana;
  }
  if (newStem.empty()) return;
  out.replace(stem, std::string::npos, newStem + (past ? f.masendeshita : f.masen));
}

void CorrectWholeWordOfItsLength(std::string& out) {
  // Of the outputs as long as one of the three words, nearly all differ from it in their first
  // character, and are passed without a comparison of their bytes.
  static const LabelTexts& t = T();
  const auto is = [&out](const std::string& word) {
    return out.size() == word.size() && out[0] == word[0] && out[1] == word[1] && out == word;
  };
  if (is(t.naidesu)) out = t.arimasen;
  else if (is(t.nakattadesu)) out = t.arimasendeshita;
  else if (is(t.onajiNa)) out = t.onaji;
}

bool MakeExcessive(std::string& out, const std::string& dictionaryForm) {
  struct Forms {
    std::string i = plat::Utf8ToSjis("い"), da = plat::Utf8ToSjis("だ");
    std::string sugi = plat::Utf8ToSjis("すぎ");
    // The adjective's ending after its stem and the ending of すぎる in its place.
    std::vector<std::pair<std::string, std::string>> iEndings = Pairs({
        {"いです", "ます"}, {"かったです", "ました"}, {"いでしょう", "るでしょう"},
        {"い", "る"}, {"かった", "た"}, {"くて", "て"}, {"ければ", "れば"}, {"いので", "るので"},
        {"いから", "るから"}, {"いと", "ると"}, {"いですか", "ますか"}});
    std::vector<std::pair<std::string, std::string>> naEndings = Pairs({
        {"です", "ます"}, {"ですか", "ますか"}, {"でした", "ました"}, {"だ", "る"}, {"だった", "た"}, {"で", "て"},
        {"な", "る"}});
    static std::vector<std::pair<std::string, std::string>> Pairs(
        std::initializer_list<std::pair<const char*, const char*>> list) {
      std::vector<std::pair<std::string, std::string>> v;
      for (const auto& [a, b] : list) v.emplace_back(plat::Utf8ToSjis(a), plat::Utf8ToSjis(b));
      return v;
    }
  };
  static const Forms f;
  const bool iAdjective = EndsWith(dictionaryForm, f.i);
  if (!iAdjective && !EndsWith(dictionaryForm, f.da)) return false;
  const std::string stem = dictionaryForm.substr(0, dictionaryForm.size() - 2);
  if (stem.empty() || out.compare(0, stem.size(), stem) != 0) return false;
  const std::string rest = out.substr(stem.size());
  for (const auto& [ending, sugiEnding] : iAdjective ? f.iEndings : f.naEndings) {
    if (rest == ending) {
      out = stem + f.sugi + sugiEnding;
      return true;
    }
  }
  return false;
}

}  // namespace k2j
