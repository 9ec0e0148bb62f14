// The open classes of the built Japanese-to-Korean dictionary read as the analysis needs them:
// each verb stem's conjugation class fits the forms of running text, the irregular verbs are
// reachable where their forms begin, and predicates carry the conjugation marker of their stem.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/j2k/analysis/inflection.h"
#include "engines/j2k/dict/trie_record_jis.h"
#include "platform/codepage.h"
#include "platform/test_texts.h"

namespace {

using plat::test::Ks;
using plat::test::Sj;

j2k::trie_record_jis& Dictionary() {
  static auto* dict = new j2k::trie_record_jis(std::string(J2K_DATA_FOLDER) + "JisJK.da");
  return *dict;
}

char ClassDigit(const j2k::CRecData& r) { return r.class_code.size() > 1 ? r.class_code[1] : '\0'; }

// The hits at the start of `text` whose class digit is `digit`, in look-up order.
j2k::CRecList HitsOfClass(const std::string& text, char digit) {
  j2k::CRecList all;
  Dictionary().GetWordInfo(text, &all, j2k::kFilterAll);
  j2k::CRecList kept;
  j2k::CRecData* tail = nullptr;
  while (all) {
    j2k::CRecList next = std::move(all->next);
    if (ClassDigit(*all) == digit) {
      j2k::CRecData* added = all.get();
      (tail ? tail->next : kept) = std::move(all);
      tail = added;
    }
    all = std::move(next);
  }
  return kept;
}

struct VerbCase {
  const char* text;    // a verb form of running text, read at its start
  const char* stem;    // the record that fits
  const char* korean;  // its Korean text
  int form;            // the form the analysis finds
};

// A wrong conjugation class (a five-row る verb written as one-row, 行く without its う-row
// record) makes the form miss or land on another record.
TEST(OpenClassesTest, VerbStemsFitTheFormsOfRunningText) {
  const VerbCase cases[] = {
      {"帰った", "帰", "돌아&A1@", j2k::kFormPast},
      {"入って", "入", "들어&A1@", j2k::kFormTe},
      {"知らない", "知", "&L2@", j2k::kFormNegativeStem},
      {"走った", "走", "달&AQ@", j2k::kFormPast},
      {"食べた", "食べ", "&M1@", j2k::kFormPast},
      {"起きて", "起き", "일어&A2@", j2k::kFormTe},
      {"書いて", "書", "&F1@", j2k::kFormTe},
      {"泳いだ", "泳", "헤엄&AS@", j2k::kFormPast},
      {"話した", "話", "말&AV@", j2k::kFormPast},
      {"待って", "待", "기다&AQ@", j2k::kFormTe},
      {"死んだ", "死", "&ML@", j2k::kFormPast},
      {"読んで", "読", "&M2@", j2k::kFormTe},
      {"買った", "買", "&A3@", j2k::kFormPast},
      {"行った", "行", "&A1@", j2k::kFormPast},
      {"行かない", "行", "&A1@", j2k::kFormNegativeStem},
      {"信じない", "信じ", "&M7@", j2k::kFormNegativeStem},
      {"愛する", "愛", "사랑&AV@", j2k::kFormDictionary},
  };
  for (const VerbCase& c : cases) {
    const std::string text = Sj(c.text);
    j2k::CRecList verbs = HitsOfClass(text, '4');
    j2k::TVerbWord verb;
    ASSERT_EQ(verb.AnalyzeForm(text, 0, verbs), 1) << c.text;
    ASSERT_TRUE(verbs) << c.text;
    EXPECT_EQ(verbs->surface, Sj(c.stem)) << c.text;
    EXPECT_EQ(verbs->korean, Ks(c.korean)) << c.text;
    EXPECT_EQ(verb.form, c.form) << c.text;
  }
}

// The analysis reads する and くる only after a verb reading at the same place has failed: a
// kana verb reading must begin where their forms begin, and the whole forms must be there.
TEST(OpenClassesTest, IrregularVerbsAreReachedWhereTheirFormsBegin) {
  for (const char* text : {"します", "した", "される", "すれば", "きます", "きた", "くる", "こない", "来ます"}) {
    EXPECT_TRUE(HitsOfClass(Sj(text), '4')) << text;
  }
  struct Whole {
    const char* form;
    const char* korean;
    const char* cls;
  };
  for (const Whole& w : {Whole{"する", "&AV@", "V409"}, Whole{"くる", "&C1@", "V40;"}, Whole{"来る", "&C1@", "V40="}}) {
    j2k::CRecList hits;
    ASSERT_GT(Dictionary().GetWordInfo(Sj(w.form), &hits, j2k::kFilterV), 0) << w.form;
    EXPECT_EQ(hits->korean, Ks(w.korean)) << w.form;
    EXPECT_EQ(hits->class_code, w.cls) << w.form;
  }
}

struct StemCase {
  const char* text;
  char digit;          // '7' adjective, '8' adjectival noun, '1' noun
  const char* stem;
  const char* korean;
  const char* features;
};

TEST(OpenClassesTest, AdjectivesAndNounsCarryTheirStemAndMarks) {
  const StemCase cases[] = {
      {"高かった", '7', "高", "$D6@", ""},
      {"美しい", '7', "美し", "$KS@", ""},
      {"欲しい", '7', "欲し", "갖고 $GC@", ""},
      {"静かな", '8', "静か", "%Dr@", ""},
      {"自由に", '8', "自由", "자유%A3@", ""},
      {"好きだ", '8', "好き", "좋아%A1@", "Av"},
      {"勉強する", '1', "勉強", "공부", "HdZ6"},
      {"保存しますか", '1', "保存", "저장", "HdZ6"},
  };
  for (const StemCase& c : cases) {
    j2k::CRecList hits = HitsOfClass(Sj(c.text), c.digit);
    ASSERT_TRUE(hits) << c.text;
    EXPECT_EQ(hits->surface, Sj(c.stem)) << c.text;
    EXPECT_EQ(hits->korean, Ks(c.korean)) << c.text;
    EXPECT_EQ(hits->features, c.features) << c.text;
  }
}

}  // namespace
