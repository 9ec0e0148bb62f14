// Japanese forms of the nominal endings that close labels and short messages.
#include "engines/k2j/generation/label_forms.h"

#include <gtest/gtest.h>

#include "engines/common/test_texts.h"

namespace {

struct LabelCase {
  const char* korean;
  const char* generated;
  const char* label;
};

// A -기 label after a bare noun acts on that noun (파일 열기 ファイルを開く) only when its
// output is a verb's plain form in kana; a する noun's label, a noun that happens to end in
// 기, or a label with no bare noun before it takes no particle.
TEST(LabelForms, ActionLabelsAfterABareNounTakeTheObject) {
  struct ObjectCase {
    const char* korean;
    const char* out;
    bool afterBareNoun;
    bool acts;
  };
  const ObjectCase cases[] = {
      {"열기", "開く", true, true},       {"닫기", "閉じる", true, true},
      {"만들기", "作る", true, true},     {"지우기", "消す", true, true},
      {"저장하기", "保存", true, false},  {"시작하기", "開始する", true, false},
      {"비우기", "空にする", true, true},
      {"고기", "肉", true, false},        {"크기", "大きさ", true, false},
      {"열기", "開く", false, false},     {"열다", "開く", true, false},
  };
  for (const ObjectCase& c : cases) {
    k2j::LabelContext context;
    context.alone = false;
    context.afterBareNoun = c.afterBareNoun;
    EXPECT_EQ(k2j::LabelActsOnNounBefore(Sjis(c.out), Ks(c.korean), context), c.acts)
        << c.korean << " " << c.out;
  }
}

TEST(LabelForms, NominalEndingsBecomeJapaneseLabelForms) {
  const LabelCase cases[] = {
      {"없음", "なさ", "なし"},
      {"응답없음", "応答なさ", "応答なし"},
      {"적음", "少なさ", "少ない"},
      {"없음", "保存することができなさ", "保存することができません"},
      {"않음", "サポートしなさ", "サポートしません"},
      {"저장됨", "保存される", "保存済み"},
      {"완료됨", "完了し", "完了"},
      {"닫기", "閉めること", "閉める"},
      {"저장하기", "ファイル保存すること", "ファイル保存"},
      {"비우기", "空にすること", "空にする"},
      // 안 함 of a setting; 못함 of what could not be done, where 수 없음 states it.
      {"함", "使用しなく", "使用しない"},
      {"못함", "見つかりません", "見つかりませんでした"},
      {"못함", "保存することができなさ", "保存することができませんでした"},
      {"수없음", "保存することができなさ", "保存することができません"},
      // -는 중 ending the text: what is under way.
      {"중", "読み込んでいる途中に", "読み込んでいます"},
      {"중", "保存している途中に", "保存しています"},
      // Nothing to do: no nominal ending, or a form the generation already got right.
      {"저장", "保存", "保存"},
      {"기", "こと", "こと"},
      {"사람", "人", "人"},
      {"없다", "ない", "ない"},
  };
  for (const LabelCase& c : cases) {
    std::string out = Sjis(c.generated);
    k2j::FinishLabelForm(out, Ks(c.korean));
    EXPECT_EQ(FromSjis(out), c.label) << c.korean << " " << c.generated;
  }
}

// The last word of a sentence with words before it: a nominal ending reports, in the polite
// past; a label keeps its short form.
TEST(LabelForms, NominalEndingsOfAReport) {
  struct ReportCase {
    const char* korean;
    const char* generated;
    bool alone, verb, adjective;
    const char* expected;
  } const cases[] = {
      {"완료됨", "完了する", false, true, false, "完了しました"},
      {"완료됨", "完了し", true, true, false, "完了"},
      {"만료됨", "期限切れになる", false, true, false, "期限切れになりました"},
      {"만료됨", "期限切れになる", true, true, false, "期限切れ"},
      {"만료됨", "期限切れになり", true, true, false, "期限切れ"},

      {"끊어짐", "切れ", false, true, false, "切れました"},
      {"확인함", "確認し", true, true, false, "確認しました"},
      {"저장함", "保存する", false, true, false, "保存しました"},
      {"큼", "大きさ", false, false, true, "大きい"},
      {"없음", "なさ", true, false, true, "なし"},
      {"저장", "保存", false, false, false, "保存"},
      {"사람", "人", false, false, false, "人"},
      // The buttons of a step-by-step dialog alone; within a sentence the words keep their sense.
      {"이전", "以前", true, false, false, "前へ"},
      {"마침", "ちょうど", true, false, false, "完了"},
      {"이전", "以前", false, false, false, "以前"},
      {"마침", "ちょうど", false, false, false, "ちょうど"},
  };
  for (const ReportCase& c : cases) {
    std::string out = Sjis(c.generated);
    k2j::FinishLabelForm(out, Ks(c.korean), {c.alone, c.verb, c.adjective});
    EXPECT_EQ(FromSjis(out), c.expected) << c.korean << " " << c.generated;
  }
}

// After a bare noun a verb's -ㅁ is the noun form of a state (연결 끊김 接続切れ); after a
// particle it reports, and a する verb's stem is never left as it stands.
TEST(LabelForms, NominalEndingAfterABareNounNamesAState) {
  struct LabelCase {
    const char* korean;
    const char* generated;
    bool afterSubject, afterBareNoun;
    const char* expected;
  } const cases[] = {
      {"끊김", "切れ", false, true, "切れ"},
      {"남음", "残り", false, true, "残り"},
      {"끊김", "切れ", true, false, "切れました"},
      {"저장함", "保存し", false, true, "保存しました"},
  };
  for (const LabelCase& c : cases) {
    std::string out = Sjis(c.generated);
    k2j::LabelContext context;
    context.alone = false;
    context.verb = true;
    context.afterSubject = c.afterSubject;
    context.afterBareNoun = c.afterBareNoun;
    k2j::FinishLabelForm(out, Ks(c.korean), context);
    EXPECT_EQ(FromSjis(out), c.expected) << c.korean;
  }
}

// The excess form (〜すぎる) of an adjective after 너무, for both kinds of adjective; a form
// it does not know, or an output of another word, is left alone.
TEST(LabelForms, ExcessFormOfAnAdjective) {
  struct LabelCase {
    const char* output;
    const char* dictionaryForm;
    const char* expected;  // null: left unchanged
  } const cases[] = {
      {"大きいです", "大きい", "大きすぎます"},
      {"長かったです", "長い", "長すぎました"},
      {"大きくて", "大きい", "大きすぎて"},
      {"大きい", "大きい", "大きすぎる"},
      {"静かです", "静かだ", "静かすぎます"},
      {"静かな", "静かだ", "静かすぎる"},
      {"大きくない", "大きい", nullptr},  // the negative says something else
      {"いいです", "良い", nullptr},      // not the adjective's own spelling
      {"食べます", "食べる", nullptr},    // not an adjective
  };
  for (const LabelCase& c : cases) {
    std::string out = Sjis(c.output);
    const bool changed = k2j::MakeExcessive(out, Sjis(c.dictionaryForm));
    EXPECT_EQ(changed, c.expected != nullptr) << c.output;
    EXPECT_EQ(FromSjis(out), c.expected != nullptr ? c.expected : c.output) << c.output;
  }
}

// A passive -됨 reports after a subject (작업이 취소됨 作業がキャンセルされました) and is a
// state otherwise, alone or after a bare noun (파일 저장됨 ファイル保存済み).
TEST(LabelForms, PassiveNominalEndingReportsOnlyAfterASubject) {
  const std::pair<bool, const char*> cases[] = {{true, "キャンセルされました"},
                                                {false, "キャンセル済み"}};
  for (const auto& [afterSubject, expected] : cases) {
    std::string out = Sjis("キャンセルされる");
    k2j::LabelContext context;
    context.alone = false;
    context.verb = true;
    context.afterSubject = afterSubject;
    k2j::FinishLabelForm(out, Ks("취소됨"), context);
    EXPECT_EQ(FromSjis(out), expected);
  }
}

TEST(LabelForms, WholeWordsThatReadWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"ないです", "ありません"},
      {"なかったです", "ありませんでした"},
      {"食べないです", "食べないです"},  // only the word of existence on its own
      {"ない", "ない"},
      {"同じな", "同じ"},
      {"同じなら", "同じなら"},
      {"ないでし", "ないでし"},  // as long as ないです and begun alike
      {"", ""},
  };
  for (const auto& [generated, corrected] : cases) {
    std::string out = Sjis(generated);
    k2j::CorrectWholeWord(out);
    EXPECT_EQ(FromSjis(out), corrected);
  }
}

// A verb's polite negative: five-row stems go to the i-row, one-row stems stay.
TEST(LabelForms, PoliteNegativeOfAVerb) {
  const std::pair<const char*, const char*> cases[] = {
      {"食べないです", "食べません"},
      {"行かなかったです", "行きませんでした"},
      {"保存されなかったです", "保存されませんでした"},
      {"使わないです", "使いません"},
      {"知らないです", "知りません"},
      {"来なかったです", "来なかったです"},  // after a kanji: left alone
      {"行かない", "行かない"},              // the plain style keeps its form
      {"行きます", "行きます"},
  };
  for (const auto& [generated, corrected] : cases) {
    std::string out = Sjis(generated);
    k2j::MakePoliteNegative(out);
    EXPECT_EQ(FromSjis(out), corrected);
  }
}

}  // namespace
