// The output stage of a sentence: the final Japanese of each segment, the result text, the
// per-segment notifications of asynchronous jobs, and the position-map records.
#include "engines/k2j/pipeline/output_stage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

#include "engines/common/stop_request.h"
#include "engines/k2j/analysis/korean_text.h"
#include "engines/k2j/hangul/hangul.h"
#include "engines/k2j/generation/label_forms.h"
#include "engines/k2j/generation/loanword_sounds.h"
#include "engines/k2j/pipeline/notification.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/pipeline/output_bridge.h"
#include "engines/k2j/pipeline/program_terms.h"
#include "engines/k2j/pipeline/segment_output.h"
#include "engines/k2j/words/sense_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/yongun_word.h"
#include "platform/codepage.h"

namespace {

// A language name X어 is X語 whatever X is, and so are a family X어족 (X語族) and a branch X어군
// or X어파 (X語群, X語派): the name before it, when the lexicon lacks the whole word, is read by
// its sound (포르투갈어 ポルトガル語, 타밀어 タミル語). The suffix (KS X 1001) and its Japanese.
struct LanguageSuffix {
  std::string korean, japanese;
};
const LanguageSuffix* FindLanguageSuffix(const std::string& word) {
  static const LanguageSuffix suffixes[] = {
      {k2j::Ks("어족"), k2j::Sjis("語族")},
      {k2j::Ks("어군"), k2j::Sjis("語群")},
      {k2j::Ks("어파"), k2j::Sjis("語派")},
      {k2j::Ks("어"), k2j::Sjis("語")},
  };
  for (const LanguageSuffix& suffix : suffixes)
    if (word.size() >= suffix.korean.size() + 4 && word.ends_with(suffix.korean)) return &suffix;
  return nullptr;
}

// An untranslated word (KS X 1001 Hangul at the start of a segment's output) that sounds like
// a katakana noun of the Japanese lexicon is that loanword (트랜잭션 トランザクション), and a
// language name is read as above; what stays Hangul is read syllable by syllable after.
std::string ReadLoanword(const std::string& t) {
  std::size_t run = 0;
  while (run + 1 < t.size() && k2j::IsHangulSyllable(std::string_view(t).substr(run, 2))) run += 2;
  const std::string word = t.substr(0, run);
  std::string katakana;
  if (const LanguageSuffix* suffix = FindLanguageSuffix(word)) {
    const std::string name = word.substr(0, word.size() - suffix->korean.size());
    if (!k2j::FindLoanwordBySound(name, &katakana, 2)) katakana = k2j::HangulToKatakana(name);
    return katakana + suffix->japanese + t.substr(run);
  }
  if (k2j::FindLoanwordBySound(word, &katakana)) return katakana + t.substr(run);
  return t;
}

// Whether a particle at the end of the segment has nothing after it to belong to: the sentence
// ends there, or a punctuation mark (ASCII, or a symbol of KS X 1001's first row: 。、“) follows.
bool EndsPhrase(const TSegment& s) {
  const TSegment* next = s.Next;
  while (next != nullptr && next->BlankMark == -1) next = next->Next;
  if (next == nullptr || next->GetText().empty()) return true;
  const auto c = static_cast<unsigned char>(next->GetText()[0]);
  return (c < 0x80 && std::ispunct(c) != 0) || c == 0xA1;
}

// The output of a segment whose word no dictionary knows (Hangul at its head), read by sound.
// When the analysis split a particle or an ending off it (타임라 + 인, 몬테네그 + 로) and the
// stem sounds like no loanword, the whole word may be one (몬테네그로 モンテネグロ); and a stem
// no dictionary knows is no ground for the split where the split is unsound: the particle 로,
// 도, 나, 와 or 과 ends the phrase with nothing it could belong to (헤일로 ヘイロ, 이건 토네이도,
// 반다나; a consonant-final stem of one syllable keeps its 이, 을 or 에: 펍에 ポップに), or the
// copula's 인 has no noun after it (타임라인 タイムライン) or, before a noun, ends a loanword or
// leaves a stem of one syllable (블록체인 기술 ブロックチェイン技術, 메인 화면 メイン画面).
std::string ReadUnknownWord(const TSegment& s, const std::string& t) {
  std::string read = ReadLoanword(t);
  if (read == t && (s.JosaWord != nullptr || s.PredicateWord != nullptr)) {
    std::string katakana;
    if (k2j::FindLoanwordBySound(s.Text, &katakana)) return katakana;
    static const std::string in = k2j::Ks("인"), phraseEnders = k2j::Ks("로도나와과");
    if (s.JosaWord != nullptr && s.PredicateWord == nullptr && s.SenseWord != nullptr) {
      const std::string& stem = s.SenseWord->GetS();
      const std::string& particle = s.JosaWord->GetS();
      if (stem.size() + particle.size() == s.Text.size() &&
          k2j::SyllableIn(phraseEnders, particle) && EndsPhrase(s))
        return k2j::HangulToKatakana(s.Text);
    }
    if (s.PredicateWord != nullptr && s.JosaWord == nullptr && s.Text.size() >= 4 &&
        s.Text.ends_with(in)) {
      const TSegment* next = s.Next;
      while (next != nullptr && next->BlankMark == -1) next = next->Next;
      const bool nounAfter = next != nullptr && next->SenseWord != nullptr &&
                             next->PredicateWord == nullptr &&
                             k2j::IsHangulSyllable(next->GetText());
      // Before a noun the 인 may be a real copula after a name (앨리스인 친구, 트위터인 경우):
      // the word is read whole only when the 인 closes the "-ain/-ine" of a loanword, after
      // an open syllable of the vowel 아, 애 or 에 (체인 chain, 라인 line, 도메인 domain), or
      // after a stem of one syllable (메인 main).
      static const std::string openVowels = k2j::Ks("가개게");
      const int before = static_cast<int>(s.Text.size()) - 4;
      if (!nounAfter || before == 0 ||
          (k2j::MatchJamo(s.Text, openVowels, 2, before, 0) != 0 &&
           k2j::GetJamoCode(s.Text, before, 3) == 1))
        return k2j::HangulToKatakana(s.Text);
    }
  }
  return k2j::HangulToKatakana(read);
}

// 너무 or 너무나 standing alone: an adverb with no predicate or particle of its own.
bool IsTooMuch(const TSegment* s) {
  static const std::string tooMuch = k2j::Ks("너무"), tooMuchEmphatic = k2j::Ks("너무나");
  if (s->SenseWord == nullptr || s->PredicateWord != nullptr || s->JosaWord != nullptr ||
      s->Next == nullptr)
    return false;
  const std::string& w = s->SenseWord->GetS();
  return w == tooMuch || w == tooMuchEmphatic;
}

// 너무 before an adjective: what is too much is the adjective's excess form (값이 너무 큽니다
// 値が大きすぎます), the adverb then says nothing of its own; before an adjective of liking or
// praise 너무 is "very" (너무 좋아요 とてもいいです).
void FitTooMuch(TSegment* adverb) {
  struct OutputTexts {
    std::string praise = k2j::Ks(
        " 좋 맛있 예쁘 재미있 귀엽 멋있 고맙 반갑 기쁘 행복하 즐겁 아름답 훌륭하 감사하 ");
    std::string very = k2j::Sjis("とても");
  };
  static const OutputTexts t;
  TSegment* next = adverb->Next;
  // The word after it: a predicate's stem, or a set phrase (좋아요).
  const std::string word = next->PredicateWord != nullptr ? next->PredicateWord->GetS()
                           : next->SenseWord != nullptr   ? next->SenseWord->GetS()
                                                          : std::string();
  for (std::size_t at = 1; at < t.praise.size();) {
    const std::size_t end = t.praise.find(' ', at);
    if (end != at && word.starts_with(t.praise.substr(at, end - at))) {
      adverb->Output = t.very;
      return;
    }
    at = end + 1;
  }
  if (next->PredicateWord != nullptr && next->PredicateWord->GetP().starts_with("KF") &&
      k2j::MakeExcessive(next->Output, next->PredicateWord->GetD()))
    adverb->Output.clear();
}

// An adverb standing alone (no predicate or particle of its own) whose stem is `word`.
bool IsBareAdverb(const TSegment* s, const std::string& word) {
  return s != nullptr && s->SenseWord != nullptr && s->PredicateWord == nullptr &&
         s->JosaWord == nullptr && s->SenseWord->GetS() == word;
}

// The first syllable of a text as one number (its two bytes), 0 for a text shorter than that.
unsigned HeadSyllable(const std::string& t) {
  return t.size() >= 2 ? static_cast<unsigned char>(t[0]) << 8 | static_cast<unsigned char>(t[1]) : 0;
}

// Whether a text begins with the two bytes of a KS X 1001 Hangul syllable (lead 0xB0-0xC8,
// trail 0xA1-0xFE): a segment's Korean text, or its output that kept Hangul. Asked of every
// segment without a call.
bool HeadIsHangul(const std::string& t) {
  if (t.size() < 2) return false;
  const auto lead = static_cast<unsigned char>(t[0]), trail = static_cast<unsigned char>(t[1]);
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// Whether a text begins, or ends, with the two-byte character `c` (a Hangul syllable of KS X
// 1001, a Shift_JIS kana or kanji): the fits below ask it of every segment first.
bool HeadIs(const std::string& s, const std::string& c) {
  return s.size() >= 2 && s[0] == c[0] && s[1] == c[1];
}
bool TailIs(const std::string& s, const std::string& c) {
  return s.size() >= 2 && s[s.size() - 2] == c[0] && s[s.size() - 1] == c[1];
}

// 동안 (during) after a bare noun: a length of time that already ends in 間 takes no second one
// (일주일 동안 一週間, 두 시간 동안 二時間), any other noun joins it with の (방학 동안 休みの間,
// 회의 동안 会議の間); after a counter (삼 일 동안 三日間, 며칠 동안 何日間), a determiner (그 동안 その間)
// or a clause (자는 동안 寝る間) 間 follows as it is.
void FitDuring(TSegment* during) {
  static const std::string duringKs = k2j::Ks("동안"), ma = k2j::Sjis("間"), no = k2j::Sjis("の");
  static const std::string counters[] = {k2j::Sjis("日"), k2j::Sjis("年"), k2j::Sjis("分"),
                                         k2j::Sjis("秒"), k2j::Sjis("月")};
  if (!HeadIs(during->GetText(), duringKs) || !during->GetText().starts_with(duringKs) ||
      !during->Output.starts_with(ma))
    return;
  TSegment* before = during->PrevSegment();
  if (before == nullptr || before->Output.empty() || before->JosaWord != nullptr ||
      before->PredicateWord != nullptr || before->SenseWord == nullptr)
    return;
  if (before->Output.ends_with(ma)) {
    during->Output.erase(0, ma.size());
  } else if (before->SenseWord->GetP() == "KA10" && before->SenseWord->GetG().empty() &&
             !k2j::HasNoHangulSyllable(before->Text) &&
             std::none_of(std::begin(counters), std::end(counters),
                          [&](const std::string& c) { return before->Output.ends_with(c); })) {
    during->Output.insert(0, no);
  }
}

// What stands before 전 (before), 위해 (for), 때문 (because) and 덕분 (thanks to): a verb's -기
// noun is its plain form there (인쇄하기 전에 印刷する前に, 빼기 위해 抜くために, 왔기 때문에
// 降ったため, were 印刷すること前に, 降ったことために), a bare noun takes の before a cause,
// and 자기 전에 is "before sleeping" (寝る前に, not 自分前に).
void FitBeforeAndPurpose(TSegment* s) {
  struct OutputTexts {
    std::vector<std::string> purpose = {k2j::Ks("위해"), k2j::Ks("위해서"), k2j::Ks("위하여"),
                                        k2j::Ks("위한")};
    std::vector<std::string> before = {k2j::Ks("전"),     k2j::Ks("전에"),   k2j::Ks("전까지"),
                                       k2j::Ks("전부터"), k2j::Ks("전에는"), k2j::Ks("전의")};
    std::string gi = k2j::Ks("기"), sleeping = k2j::Ks("자기"), because = k2j::Ks("때문"),
                thanks = k2j::Ks("덕분");
    std::string koto = k2j::Sjis("こと"), sleep = k2j::Sjis("寝る"), no = k2j::Sjis("の"),
                tame = k2j::Sjis("ため"), tameNi = k2j::Sjis("ために");
  };
  static const OutputTexts t;
  const std::string& text = s->GetText();
  // Every word this fits begins with one of four syllables: the others pass at once.
  if (text.size() < 2) return;
  const std::string_view head(text.data(), 2);
  if (head != std::string_view(t.purpose[0]).substr(0, 2) && head != std::string_view(t.before[0]) &&
      head != std::string_view(t.because).substr(0, 2) && head != std::string_view(t.thanks).substr(0, 2))
    return;
  const bool purpose = std::find(t.purpose.begin(), t.purpose.end(), text) != t.purpose.end();
  const bool cause = text.starts_with(t.because) || text.starts_with(t.thanks);
  if (!purpose && !cause &&
      std::find(t.before.begin(), t.before.end(), text) == t.before.end())
    return;
  TSegment* prev = s->PrevSegment();
  if (prev == nullptr || prev->Kind == kSegmentPlain) return;
  const std::string& korean = prev->GetText();
  std::string& out = prev->Output;
  if (korean == t.sleeping && prev->JosaWord == nullptr) {
    out = t.sleep;
  } else if (korean.ends_with(t.gi) && out.ends_with(t.koto) && out.size() > t.koto.size()) {
    out.resize(out.size() - t.koto.size());
  } else if (cause && prev->SenseWord != nullptr && prev->JosaWord == nullptr &&
             prev->PredicateWord == nullptr && prev->SenseWord->GetP().starts_with("KA1") &&
             !k2j::HasNoHangulSyllable(korean)) {
    out += t.no;  // a noun's cause: 비 때문에 雨のため, 친구 덕분에 友達のおかげで
  }
  // A cause is ため alone (시간이 없기 때문에 時間がないため), the に of ために being a purpose's.
  if (text.starts_with(t.because) && s->Output.starts_with(t.tameNi))
    s->Output.erase(t.tame.size(), t.tameNi.size() - t.tame.size());
}

// A favour thanked for was done for the speaker (도와줘서 고마워요 手伝ってくれてありがとう): the
// giving of -아/어 주다 is くれる there, not あげる.
void FitFavourThanked(TSegment* s) {
  static const std::string teAgete = k2j::Sjis("てあげて"), deAgete = k2j::Sjis("であげて"),
                           agete = k2j::Sjis("あげて"), kurete = k2j::Sjis("くれて"),
                           thanks = k2j::Ks("고맙"), thanksToo = k2j::Ks("고마"),
                           grateful = k2j::Ks("감사"), te = k2j::Sjis("て");
  if (!TailIs(s->Output, te) ||
      (!s->Output.ends_with(teAgete) && !s->Output.ends_with(deAgete)))
    return;
  const TSegment* next = s->NextSegment();
  if (next == nullptr) return;
  const std::string& text = next->GetText();
  if (text.starts_with(thanks) || text.starts_with(thanksToo) || text.starts_with(grateful))
    s->Output.replace(s->Output.size() - agete.size(), agete.size(), kurete);
}

// 되다 after a bare noun of time or amount is になる (삼 년 됐어요 三年になりました, 열 시 됐어요
// 十時になりました): the particle Korean leaves out there Japanese needs.
void FitBecomingAfterBareNoun(TSegment* s) {
  static const std::string doe = k2j::Ks("되"), na = k2j::Sjis("な"), ni = k2j::Sjis("に");
  if (s->PredicateWord == nullptr || s->SenseWord != nullptr || s->JosaWord != nullptr ||
      s->PredicateWord->GetS() != doe || !s->Output.starts_with(na))
    return;
  TSegment* prev = s->PrevSegment();
  if (prev == nullptr || prev->Kind == kSegmentPlain || prev->SenseWord == nullptr ||
      prev->JosaWord != nullptr || prev->PredicateWord != nullptr || prev->Output.empty() ||
      !prev->SenseWord->GetP().starts_with("KA1") || prev->Output.ends_with(ni))
    return;
  prev->Output += ni;
}

// The bound noun 지 after a past adnominal counts the time since (밥을 먹은 지 세 시간이 지났어요
// ご飯を食べてから三時間が過ぎました): the predicate before it is written in its て-form, 지 is から.
// Before the time it has come to (온 지 일 년이 됐어요 来て一年になりました) the て-form says it alone;
// a question of how long (배운 지 얼마나 됐어요?) keeps から.
void FitTimeSince(TSegment* s) {
  static const std::string ji = k2j::Ks("지"), te = k2j::Sjis("て"), de = k2j::Sjis("で"),
                           kara = k2j::Sjis("から"), become = k2j::Ks("되");
  if (s->GetText() != ji) return;
  const TSegment* prev = s->PrevSegment();
  if (prev == nullptr || prev->PredicateWord == nullptr ||
      !(prev->Output.ends_with(te) || prev->Output.ends_with(de)))
    return;
  s->Output = kara;
  TSegment* at = s->NextSegment();
  for (int i = 0; i < 3 && at != nullptr && at->PredicateWord == nullptr; ++i) at = at->NextSegment();
  if (at == nullptr || at->PredicateWord == nullptr || at->PredicateWord->GetS() != become) return;
  if (k2j::MarkAfter(*at, "?", false)) return;
  s->Output.clear();
}

// 만에 after a length of time (만 is read as the numeral 万 by itself): within it, で, before a
// verb of finishing (%d초 만에 완료되었습니다 %d秒で完了しました, 10분 만에 끝났다 10分で終わった);
// else the time since, ぶりに (3년 만에 만났다 3年ぶりに会った).
void FitTimeTaken(TSegment* s) {
  struct OutputTexts {
    std::string manE = k2j::Ks("만에");
    std::vector<std::string> units = {k2j::Sjis("秒"), k2j::Sjis("分"), k2j::Sjis("時間"),
                                      k2j::Sjis("日"), k2j::Sjis("週間"), k2j::Sjis("月"),
                                      k2j::Sjis("年")};
    std::string finishing = k2j::Ks(
        " 완료되 완료하 끝나 끝내 마치 완성하 완성되 종료되 종료하 처리되 처리하 해결하 해결되 ");
    std::string de = k2j::Sjis("で"), buriNi = k2j::Sjis("ぶりに");
  };
  static const OutputTexts t;
  if (s->GetText() != t.manE || s->PredicateWord != nullptr) return;
  const TSegment* length = s->PrevSegment();
  if (length == nullptr || length->JosaWord != nullptr || length->PredicateWord != nullptr ||
      std::none_of(t.units.begin(), t.units.end(),
                   [&](const std::string& u) { return length->Output.ends_with(u); }))
    return;
  TSegment* verb = s->NextSegment();
  while (verb != nullptr && verb->PredicateWord == nullptr) verb = verb->NextSegment();
  s->Output = verb != nullptr && Listed(t.finishing, verb->PredicateWord->GetS()) ? t.de : t.buriNi;
}

// -ㄴ 채로 after a verb keeps the state it leaves while the next thing is done: まま, its 로
// left unsaid (키를 누른 채로 클릭하세요 キーを押したままクリックしてください, not ままで).
void FitKeptState(TSegment* s) {
  static const std::string stillRo = k2j::Ks("채로"), mamade = k2j::Sjis("ままで"),
                           de = k2j::Sjis("で");
  if (s->GetText() != stillRo || s->Output != mamade) return;
  const TSegment* verb = s->PrevSegment();
  if (verb == nullptr || verb->PredicateWord == nullptr) return;
  s->Output.resize(s->Output.size() - de.size());
}

// 중에서 after a bare noun picks among its kind (한국 음식 중에서 韓国料理の中で, was 韓国料理中で);
// 중 and 중에 alone stay what is under way (회의 중에 会議中に).
void FitAmong(TSegment* s) {
  static const std::string among = k2j::Ks("중에서"), naka = k2j::Sjis("中"), no = k2j::Sjis("の");
  if (!HeadIs(s->GetText(), among) || s->GetText() != among || !s->Output.starts_with(naka)) return;
  TSegment* prev = s->PrevSegment();
  if (prev == nullptr || prev->Kind == kSegmentPlain || prev->SenseWord == nullptr ||
      prev->JosaWord != nullptr || prev->PredicateWord != nullptr ||
      !prev->SenseWord->GetP().starts_with("KA1") || prev->Output.ends_with(no))
    return;
  prev->Output += no;
}

// An ordinal standing bare before a noun joins it with の (세 번째 항목 三番目の項目, 두 번째 파일
// 二番目のファイル); 첫 번째 is 最初の already. The 줄 after it is a line (%d번째 줄 %d番目の行), not
// the bound noun of 할 줄 알다.
bool IsBareOrdinal(const TSegment* s, const std::string& th) {
  // Asked of every segment: the words and the last byte are looked at before the bytes of 番目.
  return s->JosaWord == nullptr && s->PredicateWord == nullptr && !s->Output.empty() &&
         s->Output.back() == th.back() && s->Output.ends_with(th);
}

void FitOrdinal(TSegment* ordinal) {
  static const std::string no = k2j::Sjis("の"), line = k2j::Ks("줄"), way = k2j::Sjis("すべ"),
                           lineJa = k2j::Sjis("行");
  TSegment* next = ordinal->NextSegment();
  if (next == nullptr || next->Kind == kSegmentPlain || next->SenseWord == nullptr ||
      next->PredicateWord != nullptr || !next->SenseWord->GetP().starts_with("KA1") ||
      k2j::HasNoHangulSyllable(next->Text))
    return;
  ordinal->Output += no;
  if (next->GetText().starts_with(line) && next->Output.starts_with(way))
    next->Output.replace(0, way.size(), lineJa);
}

// 많이 and 잘 standing alone before a predicate: what they say depends on it.
bool IsDegreeAdverb(const TSegment* s) {
  static const std::string much = k2j::Ks("많이"), well = k2j::Ks("잘");
  return s->Next != nullptr && (IsBareAdverb(s, much) || IsBareAdverb(s, well));
}

// 많이 is "a lot" before a verb (많이 먹었어요 たくさん食べました), "very" before an adjective (많이
// 아파요 とても痛いです) and "much" before a change (많이 추워졌어요 ずいぶん寒くなりました); 잘
// before the negation 안 of a habit (잘 안 먹어요) is "not much" (あまり食べません), where よく
// would say "often not"; 잘 못 (잘 못 잤어요 よく眠れませんでした) and 잘 안 of what is heard, seen
// or works out (잘 안 들려요 よく聞こえません) keep よく.
void FitDegreeAdverb(TSegment* adverb) {
  struct OutputTexts {
    std::string much = k2j::Ks("많이"), notAdverb = k2j::Ks("안"), become = k2j::Ks("지"),
                be = k2j::Ks("있"), lack = k2j::Ks("없");
    std::string keepWell = k2j::Ks(" 들리 보이 되 잡히 풀리 맞 ");
    std::string very = k2j::Sjis("とても"), far = k2j::Sjis("ずいぶん"),
                notMuch = k2j::Sjis("あまり"), nai = k2j::Sjis("ない"), masen = k2j::Sjis("ません");
  };
  static const OutputTexts t;
  const TSegment* next = adverb->Next;
  const TYongunWord* p = next->PredicateWord;
  if (adverb->SenseWord->GetS() == t.much) {
    if (p == nullptr || next->SenseWord != nullptr) return;  // 많이 before a noun's predicate
    const std::string& stem = p->GetS();
    if (p->GetP().starts_with("KF") && stem != t.be && stem != t.lack)
      adverb->Output = t.very;
    else if (p->GetP().starts_with("KD") && stem.size() > t.become.size() && stem.ends_with(t.become))
      adverb->Output = t.far;
    return;
  }
  // The negation is merged with its verb (안 먹어요 as one segment, stem 안먹), whose Japanese
  // is then negative (안내해요 begins with 안 too, but says no negation).
  if (p == nullptr || next->SenseWord != nullptr || !p->GetS().starts_with(t.notAdverb) ||
      (next->Output.find(t.nai) == std::string::npos &&
       next->Output.find(t.masen) == std::string::npos))
    return;
  const std::string verb = p->GetS().substr(t.notAdverb.size());
  for (std::size_t at = 1; at < t.keepWell.size();) {
    const std::size_t end = t.keepWell.find(' ', at);
    if (verb == t.keepWell.substr(at, end - at)) return;
    at = end + 1;
  }
  adverb->Output = t.notMuch;
}

// A surname of one syllable written apart before a title or 씨 (김 과장님 金課長, 박 씨 朴さん):
// the name in its Chinese characters, where the syllable alone reads as a word (김 海苔 or the
// noun of 길다, 이 この, 최 最). 이 and 한 are "this" and "one" before a title without 님 (이
// 과장은 この課長は, 한 선생님 is 한 + 선생님 only with 님 or 씨); 전 (저는) is left out.
bool SurnameBeforeTitle(const TSegment* s, std::string* kanji) {
  struct OutputTexts {
    std::vector<std::pair<std::string, std::string>> surnames;
    std::vector<unsigned> surnameKeys;  // each surname's syllable as HeadSyllable gives it
    std::vector<std::string> titles;
    std::string lee = k2j::Ks("이"), han = k2j::Ks("한"), honorific = k2j::Ks("님"),
                mister = k2j::Ks("씨");
    OutputTexts() {
      static const char* const pairs[][2] = {
          {"김", "金"}, {"이", "李"}, {"박", "朴"}, {"최", "崔"}, {"정", "鄭"}, {"강", "姜"},
          {"조", "趙"}, {"윤", "尹"}, {"장", "張"}, {"임", "林"}, {"한", "韓"}, {"오", "呉"},
          {"서", "徐"}, {"신", "申"}, {"권", "権"}, {"황", "黄"}, {"송", "宋"}, {"류", "柳"},
          {"홍", "洪"}, {"고", "高"}, {"문", "文"}, {"양", "梁"}, {"손", "孫"}};
      for (const auto& [korean, japanese] : pairs) {
        surnames.emplace_back(k2j::Ks(korean), k2j::Sjis(japanese));
        surnameKeys.push_back(HeadSyllable(surnames.back().first));
      }
      for (const char* title : {"씨", "과장", "부장", "사장", "차장", "실장", "팀장", "회장", "대리",
                                "주임", "이사", "상무", "전무", "선생", "교수", "박사", "기자", "의원",
                                "대표", "간호사", "변호사", "작가", "감독", "선배", "후배"})
        titles.push_back(k2j::Ks(title));
    }
  };
  static const OutputTexts t;
  const TSegment* next = s->Next;
  if (next != nullptr && next->BlankMark == -1) next = next->Next;
  if (next == nullptr || s->JosaWord != nullptr) return false;
  const std::string& name = s->GetText();
  // Every surname is one syllable: the name is looked for by its two bytes.
  if (name.size() != 2) return false;
  const auto key = std::find(t.surnameKeys.begin(), t.surnameKeys.end(), HeadSyllable(name));
  if (key == t.surnameKeys.end()) return false;
  const auto surname = t.surnames.begin() + (key - t.surnameKeys.begin());
  const std::string& after = next->GetText();
  for (const std::string& title : t.titles) {
    if (!HeadIs(after, title) || !after.starts_with(title)) continue;
    const std::string rest = after.substr(title.size());
    if ((name == t.lee || name == t.han) && title != t.mister && !rest.starts_with(t.honorific))
      return false;
    *kanji = surname->second;
    return true;
  }
  return false;
}

// The first syllables of the words the fits of a segment's text look for: a segment whose text
// begins otherwise is passed by them at once.
struct FitHeads {
  unsigned during = HeadSyllable(k2j::Ks("동안")), purpose = HeadSyllable(k2j::Ks("위해")),
           before = HeadSyllable(k2j::Ks("전")), because = HeadSyllable(k2j::Ks("때문")),
           thanks = HeadSyllable(k2j::Ks("덕분")), since = HeadSyllable(k2j::Ks("지")),
           among = HeadSyllable(k2j::Ks("중에서")), name = HeadSyllable(k2j::Ks("이름")),
           whether = HeadSyllable(k2j::Ks("여부")), taken = HeadSyllable(k2j::Ks("만에")),
           still = HeadSyllable(k2j::Ks("채로"));
  // The first syllables of the adverbs fitted to the word after them (너무, 많이, 잘).
  unsigned tooMuch = HeadSyllable(k2j::Ks("너무")), much = HeadSyllable(k2j::Ks("많이")),
           well = HeadSyllable(k2j::Ks("잘"));
  // The stem of 되다, of one syllable (FitBecomingAfterBareNoun).
  unsigned become = HeadSyllable(k2j::Ks("되"));
  std::string te = k2j::Sjis("て"), th = k2j::Sjis("番目");
  // The first bytes of the syllables above: a text begun otherwise is asked by none of them.
  std::array<bool, 256> leads{};
  FitHeads() {
    for (const unsigned h :
         {during, purpose, before, because, thanks, since, among, name, whether, taken, still})
      leads[h >> 8] = true;
  }
};

}  // namespace

void k2j::OutputStage::WriteSentence(TSentence& sentence, CDicManager* dictionary,
                                     bool alternatives, std::string& result, plat::HWND window) {
  // A long sentence does not fit the caches: its segments are walked as few times as can be.
  std::vector<std::string*>& outputs = outputs_;
  outputs.clear();
  // Only the position map's option lists alternatives: a map left empty is not cleared again.
  if (!alternatives_.empty()) alternatives_.clear();
  // Adverbs standing alone (너무, 많이, 잘), fitted to the word after them at the end.
  std::vector<TSegment*> fitted;
  std::vector<TSegment*> ordinals;  // bare ordinals, fitted to the noun after them
  TSegment* lastWord = nullptr;  // the last Korean word of the sentence
  int koreanWords = 0;
  static const FitHeads heads;
  const std::atomic<int>* const stop = tav::LentStopFlag();
  for (TSegment* s = sentence.FirstSegment; s != nullptr && !tav::StopRequested(stop);
       s = s->Next) {
    if (sentence.WalksFetchAhead) TSegment::PrefetchAhead(s);
    if (alternatives) {
      for (TSegment* b = s; b != nullptr; b = b->Down) {
        std::string alternatives = k2j::GenerateAlternatives(*b);
        if (!alternatives.empty()) alternatives_[b] = std::move(alternatives);
      }
    }
    if (s->Kind != kSegmentPlain) {
      // The output is written and corrected where it stays.
      std::string& t = s->Output;
      k2j::GenerateOutputText(*s, t);
      if (HeadIsHangul(t) && !k2j::SenseD(*s).empty()) t = ReadUnknownWord(*s, t);
      k2j::CorrectPhrases(t);
      k2j::CorrectWholeWord(t);
      if (s->PredicateWord != nullptr && s->PredicateWord->GetP().starts_with("KD"))
        k2j::MakePoliteNegative(t);
      // Most segments' texts begin with a Hangul syllable: those are Korean words at once.
      if (HeadIsHangul(s->Text) || !k2j::HasNoHangulSyllable(s->Text)) {
        lastWord = s;
        ++koreanWords;
      }
      // Each fit is asked only of the segments it may change, by the first thing it asks.
      const bool bare = s->JosaWord == nullptr && s->PredicateWord == nullptr;
      if (bare && s->SenseWord != nullptr && s->Next != nullptr) {
        const unsigned word = HeadSyllable(s->SenseWord->GetS());
        if ((word == heads.tooMuch || word == heads.much || word == heads.well) &&
            (IsTooMuch(s) || IsDegreeAdverb(s)))
          fitted.push_back(s);
      }
      const std::string& text = s->GetText();
      if (text.size() == 2 && s->JosaWord == nullptr) {
        if (std::string kanji; SurnameBeforeTitle(s, &kanji)) s->Output = std::move(kanji);
      }
      const unsigned head = HeadSyllable(text);
      const bool headFits = heads.leads[head >> 8];
      if (headFits && head == heads.during) FitDuring(s);
      if (headFits && (head == heads.purpose || head == heads.before || head == heads.because ||
                       head == heads.thanks))
        FitBeforeAndPurpose(s);
      if (TailIs(s->Output, heads.te)) FitFavourThanked(s);
      if (s->PredicateWord != nullptr && s->SenseWord == nullptr && s->JosaWord == nullptr &&
          s->PredicateWord->GetS().size() == 2 && HeadSyllable(s->PredicateWord->GetS()) == heads.become)
        FitBecomingAfterBareNoun(s);
      if (headFits && head == heads.since) FitTimeSince(s);
      if (headFits && head == heads.among) FitAmong(s);
      if (headFits && head == heads.taken) FitTimeTaken(s);
      if (headFits && head == heads.still) FitKeptState(s);
      if (s->PredicateWord != nullptr && s->SenseWord == nullptr)
        k2j::reading::FitLabelOfACommand(s, dictionary);
      if (headFits && head == heads.name) k2j::reading::FitNameOfThing(s);
      if (headFits && head == heads.whether)
        k2j::reading::FitWhether(s, dictionary);
      if (IsBareOrdinal(s, heads.th)) ordinals.push_back(s);
    } else {
      s->Output = s->Text;
    }
    outputs.push_back(&s->Output);
    // The readings not chosen are written out only for the position map, which lists them.
    if (alternatives)
      for (TSegment* b = s->Down; b != nullptr; b = b->Down) k2j::GenerateOutput(*b, 0);
  }
  if (tav::StopRequested(stop)) return;  // a stopped translation leaves the sentence out
  if (lastWord != nullptr) {
    k2j::LabelContext context;
    context.alone = koreanWords == 1;
    TSegment* before = lastWord->PrevSegment();
    context.afterSubject = before != nullptr && before->JosaWord != nullptr;
    context.afterBareNoun = before != nullptr && before->JosaWord == nullptr &&
                            before->PredicateWord == nullptr && before->SenseWord != nullptr &&
                            before->SenseWord->GetP().starts_with("KA1");
    if (const TYongunWord* p = lastWord->PredicateWord) {
      context.verb = p->GetP().starts_with("KD");
      context.adjective = p->GetP().starts_with("KF");
    }
    k2j::FinishLabelForm(lastWord->Output, lastWord->Text, context);
    // A word before it that is a bare noun is asked for its Hangul (no copy of its text is
    // made for the question). A count is no object: %d칸 띄우기 %dマス空ける.
    if (context.afterBareNoun && !k2j::HasNoHangulSyllable(before->Text) &&
        !before->SenseWord->GetP().starts_with("KA13") &&
        k2j::LabelActsOnNounBefore(lastWord->Output, lastWord->Text, context)) {
      static const std::string wo = k2j::Sjis("を");
      before->Output += wo;
    }
  }
  for (TSegment* s : ordinals) FitOrdinal(s);
  for (TSegment* s : fitted) {
    if (IsTooMuch(s))
      FitTooMuch(s);
    else
      FitDegreeAdverb(s);
  }
  // The result takes the sentence at once (its marks may widen by a few bytes): a text of one
  // sentence is written into it without growing it again and again.
  std::size_t sentenceBytes = 16;
  for (const std::string* out : outputs) sentenceBytes += out->size();
  result.reserve(result.size() + sentenceBytes);
  if (window == 0) {
    // No window takes the outputs one by one: the sentence is added to the result whole.
    k2j::ApplyJapaneseTypography(outputs, textEnd_, nullptr);
    for (const std::string* out : outputs) result += *out;
    return;
  }
  k2j::ApplyJapaneseTypography(outputs, textEnd_, [&result, window](const std::string& out) {
    k2j::SendNotification(window, k2j::TRN_SENTENCE, out);
    result += out;
  });
}

namespace {
// Writes a number as "%04d" writes it at `at` (at least four characters, the sign among them)
// and returns the end.
char* WriteNumber(char* at, int v) {
  if (v >= 0 && v <= 9999) {  // nearly every number of the map
    at[0] = static_cast<char>('0' + v / 1000);
    at[1] = static_cast<char>('0' + v / 100 % 10);
    at[2] = static_cast<char>('0' + v / 10 % 10);
    at[3] = static_cast<char>('0' + v % 10);
    return at + 4;
  }
  char text[12];
  const auto n = static_cast<std::size_t>(std::to_chars(text, text + sizeof text, v).ptr - text);
  const std::size_t sign = v < 0 ? 1 : 0;
  if (sign != 0) *at++ = '-';
  for (std::size_t i = n; i < 4; ++i) *at++ = '0';
  for (std::size_t i = sign; i < n; ++i) *at++ = text[i];
  return at;
}

// Appends "ssss,llll^tttt,llll#" (a record is written for every segment of every sentence).
void AppendRecord(std::string& r, int srcStart, int srcLen, int tgtStart, int tgtLen) {
  char record[4 * 11 + 4];
  char* at = WriteNumber(record, srcStart);
  *at++ = ',';
  at = WriteNumber(at, srcLen);
  *at++ = '^';
  at = WriteNumber(at, tgtStart);
  *at++ = ',';
  at = WriteNumber(at, tgtLen);
  *at++ = '#';
  r.append(record, at);
}
}  // namespace

void k2j::OutputStage::AppendPositionMap(const TSentence& sentence, bool alternatives,
                                          std::string& posMap) {
  int target = 0;
  bool appended = false;
  for (TSegment* s = sentence.FirstSegment; s != nullptr; s = s->Next) {
    const int outLen = static_cast<int>(s->Output.size());
    AppendRecord(posMap, s->SourceStart, s->SourceLength, target, outLen);
    if (alternatives) {
      posMap += AlternativesText(s);
      for (TSegment* b = s->Down; b != nullptr; b = b->Down) {
        posMap += b->Output;
        posMap += '^';
        posMap += AlternativesText(b);
      }
    }
    posMap += '^';
    appended = true;
    target += outLen;
  }
  if (appended) posMap.pop_back();
  alternatives_.clear();
}

std::string k2j::OutputStage::AlternativesText(TSegment* s) const {
  TSenseWord* sense = s->SenseWord;
  if (sense == nullptr || s->FirstWord == nullptr) return std::string();
  const std::string& p = s->FirstWord->GetP();
  if (p.size() < 2 || (p[1] != 'A' && p[1] != 'B' && p[1] != 'C' && p[1] != 'H'))
    return std::string();
  // The segments the generation writes readings of get their other senses from it, each
  // written as the output is (the words after the sense conjugated by their output codes, a
  // sense with the chosen D left out): joined raw, after the output took the codes out of the
  // words, a copula's D would come out as 学校だです beside the output 学校です, the chosen
  // sense listed again. Its "^a^b" gives this map's "a^b^", without a text that equals the
  // output (a correction of the output may have made it the other sense: 눈이 왔다 雪が).
  if (k2j::ListsAlternatives(*s)) {
    std::string out;
    const auto listed = alternatives_.find(s);
    if (listed == alternatives_.end()) return std::string();
    const std::string& all = listed->second;
    std::size_t start = 1;
    for (std::size_t i = 1; i <= all.size(); ++i) {
      if (i < all.size() && all[i] != '^') {
        if (plat::IsLeadByte(932, static_cast<unsigned char>(all[i])) && i + 1 < all.size()) ++i;
        continue;
      }
      const std::string t = all.substr(start, i - start);
      if (t != s->Output) out += t + '^';
      start = i + 1;
    }
    return out;
  }
  // A single word of another kind: each sense's D as it stands.
  std::string rest;
  for (TWord* w = s->FirstWord->GetNextW(); w != nullptr; w = w->GetNextW()) rest += w->GetD();
  std::string out;
  for (int i = 0; i < sense->GetSenseCount(); ++i) {
    std::string t = sense->GetSense(i).GetD() + rest;
    if (t != s->Output) {
      out += t;
      out += '^';
    }
  }
  return out;
}
