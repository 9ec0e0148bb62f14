// Japanese forms of Korean predicates that end a label or a short message, and of single
// words the generation gets wrong: the nominal endings -ㅁ/-음 (없음, 저장됨, 지원하지 않음)
// and -기 (닫기) are not nouns in Japanese, and a polite 없습니다 alone is ありません.
#pragma once

#include <string>

namespace k2j {

// What the last word of a label or sentence is.
struct LabelContext {
  bool alone = true;       // the only Korean word of its sentence (a label)
  bool verb = false;       // a verb's form
  bool adjective = false;  // an adjective's form
  bool afterSubject = false;  // the word before it ends in a particle (작업이 취소됨)
  bool afterBareNoun = false;  // the word before it is a noun without a particle (연결 끊김)
};

// `out` is the Shift_JIS output of the last word of a label or sentence, `korean` its KS X
// 1001 source. Rewrites the nominal forms the generation gives word by word (なさ, される,
// こと, a verb's continuative stem) into what a Japanese label or report says (なし, ません,
// 済み, the plain form, the polite past).
void FinishLabelForm(std::string& out, const std::string& korean,
                     const LabelContext& context = {});

// True when a -기 label after a bare noun names an action done to that noun (파일 열기
// ファイルを開く, 창 닫기 ウィンドウを閉じる), so the noun takes the object particle: `out` is the
// label's output after FinishLabelForm, a verb's plain form in kana (a label noun such as
// 열기 開く counts as the verb). A する noun's label stays a compound of nouns (파일 저장하기
// ファイル保存).
bool LabelActsOnNounBefore(const std::string& out, const std::string& korean,
                           const LabelContext& context);

// The output of one word that as a whole reads wrong in Japanese: the polite negative of
// existence alone (없습니다: ないです → ありません) and 같은 before a noun (同じな → 同じ);
// other outputs are left alone.
void CorrectWholeWordOfItsLength(std::string& out);
inline void CorrectWholeWord(std::string& out) {
  // Every segment's output is asked: the words are of three, four and six characters of two
  // bytes (同じな, ないです, なかったです), and an output of another length is passed here.
  const std::size_t n = out.size();
  if (n == 2 * 3 || n == 2 * 4 || n == 2 * 6) CorrectWholeWordOfItsLength(out);
}

// The output of a Korean verb in the polite negative, which the generation writes as the
// plain negative with です (行かないです, 保存されなかったです): the stem before ない (the
// a-row kana of a five-row verb made i-row, the stem itself of a one-row verb) takes ません or
// ませんでした. Only for verbs: an adjective keeps its form (つまらないです).
void MakePoliteNegativeOfDesu(std::string& out);
inline void MakePoliteNegative(std::string& out) {
  // Every verb's output is asked, and both negatives end in です (Shift_JIS 82 C5 82 B7):
  // most outputs end otherwise (ます) and are passed here.
  const std::size_t n = out.size();
  if (n >= 8 && out[n - 1] == '\xB7' && out[n - 2] == '\x82' && out[n - 3] == '\xC5' &&
      out[n - 4] == '\x82')
    MakePoliteNegativeOfDesu(out);
}

// An adjective after 너무 in its excess form (大きいです 大きすぎます, 静かでした
// 静かすぎました): `out` is the adjective's output, `dictionaryForm` its Japanese in
// dictionary form (an い adjective, or a な adjective with だ). False, and `out` unchanged,
// for an output that does not begin with the adjective's stem or ends in a form this does not
// know (a negative: 大きくない).
bool MakeExcessive(std::string& out, const std::string& dictionaryForm);

}  // namespace k2j
