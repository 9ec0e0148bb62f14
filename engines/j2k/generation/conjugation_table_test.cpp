// The conjugation tables: the groups the generator relies on, sorting, and lookups.
#include "engines/j2k/generation/conjugation_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engines/common/literal.h"

namespace j2k {
namespace {

std::string Form(const std::string& key) {
  const CConjugationTable* t = TableFor(key);
  const char* f = t ? t->Lookup(key) : nullptr;
  return f ? plat::KsToUtf8(f) : "<none>";
}

// Every form of a group, in the order of its form characters, joined by blanks.
std::string Group(const std::string& marker, const std::string& forms) {
  std::string out;
  for (char c : forms) out += (out.empty() ? "" : " ") + Form(marker + c);
  return out;
}

TEST(ConjugationTable, GroupsWrittenOut) {
  struct Case { const char* marker; const char* forms; const char* expected; } cases[] = {
      {"&A1@", "0123456789AB", "가는 가 가 갈 간 갔 가 갑 간 갑 가 감"},
      {"&AV@", "0123456789AB", "하는 하 하 할 한 했 해 합 한 합 하 함"},
      {"&HN@", "0123456789AB", "있는 있 있으 있을 있 있었 있어 있습 있던 있읍 있으 있음"},
      {"&M9@", "0123456789AB", "없는 없 없으 없을 없 없었 없어 없습 없는 없습 없으 없음"},
      {"&AL@", "0123456789AB", "지는 지 지 질 진 졌 져 집 진 집 지 짐"},
      {"&CJ@", "0123456789ABC", "주는 주 주 줄 준 주었 주어 줍 준 줍 주 줌 줘"},
      {"&C6@", "0123456789AB", "되는 되 되 될 된 되었 되어 됩 된 됩 되 됨"},
      {"%A1@", "12345678", "하 하 할 한 했 해 합 함"},
      {"%D4@", "12345678", "이 이 일 인 (이었)였 (이어)여 입 임"},
      {"$A1@", "12345678", "기 기 길 긴 겼 겨 깁 김"},
      {"$FA@", "12345678", "없 없으 없을 없는 없었 없어 없습 없음"},
      {"$DH@", "123456789", "않 않으 않을 않는 않았 않아 않습 않음 않은"},
      {"$R8@", "12345678", "알 알 알 아는 알았 알아 압 앎"},
  };
  for (const Case& c : cases) EXPECT_EQ(Group(c.marker, c.forms), c.expected) << c.marker;
}

TEST(ConjugationTable, FormsMadeFromStems) {
  // One group of each conjugation kind the group list uses.
  struct Case { const char* marker; const char* forms; const char* expected; } cases[] = {
      {"&C1@", "0123456789AB", "오는 오 오 올 온 왔 와 옵 온 옵 오 옴"},
      {"&M1@", "0123456789AB", "먹는 먹 먹으 먹을 먹는 먹었 먹어 먹습 먹은 먹읍 먹으 먹음"},
      {"&L1@", "0123456789AB", "사는 살 살 살 산 살았 살아 삽 산 삽 사 삶"},
      {"&E1@", "0123456789AB", "부르는 부르 부르 부를 부른 불렀 불러 부릅 부른 부릅 부르 부름"},
      {"&F1@", "0123456789AB", "쓰는 쓰 쓰 쓸 쓴 썼 써 씁 쓴 씁 쓰 씀"},
      {"&J1@", "0123456789AB", "듣는 듣 들으 들을 듣는 들었 들어 듣습 들은 듣읍 들으 들음"},
      {"&K1@", "0123456789AB", "돕는 돕 도우 도울 돕는 도왔 도와 돕습 도운 돕읍 도우 도움"},
      {"&NB@", "0123456789AB", "짓는 짓 지으 지을 짓는 지었 지어 짓습 지은 짓읍 지으 지음"},
      {"&C9@", "56", "배웠 배워"},
      {"&FP@", "56", "펐 퍼"},
      {"$KA@", "12345678", "그렇 그러 그럴 그런 그랬 그래 그렇습 그럼"},
      {"$KH@", "456", "말간 말갰 말개"},
      {"%EJ@", "12345678", "가깝 가까우 가까울 가까운 가까웠 가까워 가깝습 가까움"},
      // ㅟ keeps 어 (바뀌어), ㅎ and ㅁ take 아 after ㅗ/ㅏ (닿아, 옮아), 우 after another syllable
      // contracts (다뤄), 르 doubles its ㄹ (발라, 서툴러), an ㄹ adjective drops it before ㄴ and
      // ㅂ (잔, 잡니다), and 비다 and 꿰다 are not contracted (비어, 꿰어).
      {"&R1@", "04567", "바뀌는 바뀐 바뀌었 바뀌어 바뀝"},
      {"&R2@", "045678", "닿는 닿는 닿았 닿아 닿습 닿은"},
      {"&R3@", "4567", "보탠 보탰 보태 보탭"},
      {"&R4@", "04567", "다루는 다룬 다뤘 다뤄 다룹"},
      {"&R5@", "0456", "옮는 옮는 옮았 옮아"},
      {"&R6@", "0456", "식는 식는 식었 식어"},
      {"&R7@", "56", "뿜었 뿜어"},
      {"&R8@", "4567", "자란 자랐 자라 자랍"},
      {"&R9@", "04567", "트는 튼 틀었 틀어 틉"},
      {"&RA@", "0456", "꿰는 꿴 꿰었 꿰어"},
      {"&RB@", "456", "미룬 미뤘 미뤄"},
      {"&RC@", "456", "사귄 사귀었 사귀어"},
      {"&RD@", "456", "거른 걸렀 걸러"},
      {"&AT@", "4567", "빈 비었 비어 빕"},
      {"$R1@", "4567", "오랜 오랬 오래 오랩"},
      {"$R2@", "4567", "어린 어렸 어려 어립"},
      {"$R3@", "4567", "센 셌 세 셉"},
      {"$R4@", "4567", "바른 발랐 발라 바릅"},
      {"$R5@", "4567", "무른 물렀 물러 무릅"},
      {"$R6@", "4567", "느린 느렸 느려 느립"},
      {"$R7@", "124567", "잘 잘 잔 잘았 잘아 잡"},
      {"%R1@", "4567", "서투른 서툴렀 서툴러 서투릅"},
  };
  for (const Case& c : cases) EXPECT_EQ(Group(c.marker, c.forms), c.expected) << c.marker;
}

TEST(ConjugationTable, LookupsAndMisses) {
  EXPECT_EQ(Form("&A1@6"), "가");
  EXPECT_EQ(Form("&NH@B"), "부음");
  EXPECT_EQ(Form("%EJ@8"), "가까움");
  EXPECT_EQ(Form("&A1@D"), "<none>");  // no such form
  EXPECT_EQ(Form("&A1@"), "<none>");   // a marker alone
  EXPECT_EQ(Form("$A1@0"), "<none>");  // adjectives have no form 0
  EXPECT_EQ(TableFor("#A1@1"), nullptr);
  auto forms = MakeConjugationForms();
  EXPECT_STREQ(forms->LookupVerbForm("&A1@7"), Ks("갑").c_str());
  EXPECT_STREQ(forms->LookupAdjectivalForm("%A1@5"), Ks("했").c_str());
  EXPECT_STREQ(forms->LookupAdjectiveForm("$FA@1"), Ks("없").c_str());
  EXPECT_EQ(forms->LookupVerbForm("%A1@5"), nullptr);
  // 올바르다 (르), 뜨겁다 (ㅂ) and 졸리다 conjugate as their kinds do.
  EXPECT_STREQ(forms->LookupAdjectiveForm("$KY@6"), Ks("올발라").c_str());
  EXPECT_STREQ(forms->LookupAdjectiveForm("$Kd@6"), Ks("뜨거워").c_str());
  EXPECT_STREQ(forms->LookupAdjectiveForm("$Ky@7"), Ks("졸립").c_str());
  // 따다 contracts ㅏ, 세우다 is 세 before the group of 우, 신다 a regular consonant stem, and
  // 오래되다 states the quality in the past.
  const struct { const char* key; const char* form; } more[] = {
      {"&Ak@5", "땄"}, {"&Ak@6", "따"}, {"&Cb@6", "워"}, {"&Cb@5", "웠"}, {"&Cb@0", "우는"},
      {"&Mn@6", "신어"}, {"&Mn@4", "신는"}, {"&Mn@7", "신습"}, {"$M1@1", "오래되었"},
      {"$M1@4", "오래된"}, {"$M1@7", "오래되었습"}, {"$M1@6", "오래되어"}};
  for (const auto& m : more) {
    const char* form = m.key[0] == '$' ? forms->LookupAdjectiveForm(m.key) : forms->LookupVerbForm(m.key);
    EXPECT_STREQ(form, Ks(m.form).c_str()) << m.key;
  }
}

// Every key of every table finds the form of its first record; a key cut short or run on finds
// nothing unless the table holds that key too.
TEST(ConjugationTable, EveryKeyFindsItsFirstRecord) {
  for (const CConjugationTable* table : {&VerbFormTable(), &AdjectivalFormTable(), &AdjectiveFormTable()}) {
    std::set<std::string> keys;
    for (int i = 0; i < table->Size(); ++i) keys.insert(std::string(table->Record(i).key, strnlen(table->Record(i).key, sizeof(table->Record(i).key))));
    for (int i = 0; i < table->Size(); ++i) {
      const ConjugationRecord& r = table->Record(i);
      const std::string key(r.key, strnlen(r.key, sizeof(r.key)));
      int first = i;
      while (first > 0 && std::strncmp(table->Record(first - 1).key, r.key, sizeof(r.key)) == 0) --first;
      EXPECT_EQ(table->Lookup(key), table->Record(first).form) << key;
      EXPECT_EQ(table->Lookup(key + std::string(1, '\0') + "x"), table->Record(first).form) << key;
      const std::string longer = key + "9";
      if (!keys.count(longer)) EXPECT_EQ(table->Lookup(longer), nullptr) << longer;
      const std::string shorter = key.substr(0, key.size() - 1);
      if (!keys.count(shorter)) EXPECT_EQ(table->Lookup(shorter), nullptr) << shorter;
    }
  }
}

TEST(ConjugationTable, SizesSortingAndGroups) {
  // Every group of the lists has all its forms; &CJ@ and $DH@ have one more.
  struct Case { const CConjugationTable& table; int groups; int forms; int extra; } cases[] = {
      {VerbFormTable(), 330, 12, 1}, {AdjectivalFormTable(), 107, 8, 0}, {AdjectiveFormTable(), 152, 8, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.Size(), c.groups * c.forms + c.extra);
    std::set<std::string> groups;
    for (int i = 0; i < c.table.Size(); ++i) {
      groups.insert(std::string(c.table.Record(i).key, kMarkerLength));
      if (i > 0) {
        EXPECT_LT(std::strcmp(c.table.Record(i - 1).key, c.table.Record(i).key), 0);
      }
      EXPECT_NE(c.table.Record(i).form[0], '\0') << c.table.Record(i).key;
    }
    EXPECT_EQ(static_cast<int>(groups.size()), c.groups);
  }
}

// The groups of each table are exactly those of its list, so a marker the dictionary writes
// outside them is found missing here rather than at translation. The verb list names 329 groups
// of twelve forms (with "&CJ@"'s thirteenth, 3,949 records); a count of 3,961 would need a 330th
// group the list does not name, so the table follows the list.
std::set<std::string> Expand(char marker, const std::vector<std::string>& ranges) {
  static const std::string order =
      "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::set<std::string> groups;
  for (const std::string& r : ranges) {
    const std::string first = r.substr(0, 2), last = r.size() > 2 ? r.substr(3, 2) : first;
    for (std::size_t k = order.find(first[1]); k <= order.find(last[1]); ++k)
      groups.insert(std::string{marker, first[0], order[k], '@'});
  }
  return groups;
}

std::set<std::string> GroupsOf(const CConjugationTable& table) {
  std::set<std::string> groups;
  for (int i = 0; i < table.Size(); ++i)
    groups.insert(std::string(table.Record(i).key, kMarkerLength));
  return groups;
}

TEST(ConjugationTable, GroupsAreTheListedOnes) {
  EXPECT_EQ(GroupsOf(VerbFormTable()),
            Expand('&', {"A1-A9", "AA-AZ", "Aa-Al", "C1-C9", "CA-CZ", "Ca-Cb", "E1-E9", "EA-EH",
                         "F1-F9", "FA-FX", "H1-H9", "HA-HZ", "Ha-Ho", "J1-J9", "JA-JC", "JE-JH",
                         "K1-K9", "KA-KC", "L1-L9", "LA-LZ", "M1-M9", "MA-MZ", "Ma-Mn", "Mo-Mv",
                         "Mx-Mz", "NA-NH", "P1-P2", "R1-RD"}));
  EXPECT_EQ(GroupsOf(AdjectivalFormTable()),
            Expand('%', {"A1-A4", "B1-B9", "BA", "BC-BF", "C1-C7", "C9", "CA-CC", "D1-D9",
                         "DA-DZ", "Da-Dz", "E1-E4", "EA-EJ", "G1-G2", "R1"}));
  std::set<std::string> adjective =
      Expand('$', {"A1-A9", "AA-AH", "AK", "C1-C6", "D1-D9", "DA-DH", "F1-F9", "FA-FF", "FH",
                   "FI", "G1-G9", "GA-GN", "I1", "J1-J9", "KA-KZ", "Ka-Ku", "Ky", "Kz", "La-Lc", "M1", "R1-R8"});
  EXPECT_EQ(GroupsOf(AdjectiveFormTable()), adjective);
  EXPECT_EQ(VerbFormTable().Size(), 3961);
  EXPECT_EQ(AdjectivalFormTable().Size(), 856);
  EXPECT_EQ(AdjectiveFormTable().Size(), 1217);
}

// The groups every table was first written with, each with all its forms: 311 verb groups of
// twelve forms and "&CJ@"'s thirteenth (3,733 records), 104 adjectival groups of eight (832) and
// 143 adjective groups of eight and "$DH@"'s ninth (1,145). The tables hold more: groups made for
// words those lists have no conjugation for (&Ak@ 따다, &Cb@ the 우 verbs, &Mn@ 신다, &P1-2@,
// the irregular &R@, %R1@ and $R@ rows such as 바뀌다, 서투르다, 오래다, and $M1@ 오래되다).
// The count of 3,745 verb records once given for the first list cannot be made of 311 groups of
// twelve forms: it would be a 312th group's.
TEST(ConjugationTable, TheFirstListsGroupsAreWhole) {
  struct Case {
    const CConjugationTable& table;
    std::set<std::string> groups;
    int forms;
    int records;
  } cases[] = {
      {VerbFormTable(),
       Expand('&', {"A1-A9", "AA-AZ", "Aa-Aj", "C1-C9", "CA-CZ", "Ca", "E1-E9", "EA-EH", "F1-F9",
                    "FA-FX", "H1-H9", "HA-HZ", "Ha-Ho", "J1-J9", "JA-JC", "JE-JH", "K1-K9",
                    "KA-KC", "L1-L9", "LA-LZ", "M1-M9", "MA-MZ", "Ma-Mm", "Mo-Mv", "Mx-Mz",
                    "NA-NH"}),
       12, 3733},
      {AdjectivalFormTable(),
       Expand('%', {"A1-A4", "B1-B9", "BA", "BC-BF", "C1-C7", "C9", "CA-CC", "D1-D9", "DA-DZ",
                    "Da-Dz", "E1-E4", "EA-EJ"}),
       8, 832},
      {AdjectiveFormTable(),
       Expand('$', {"A1-A9", "AA-AH", "AK", "C1-C6", "D1-D9", "DA-DH", "F1-F9", "FA-FF", "FH",
                    "FI", "G1-G9", "GA-GN", "I1", "J1-J9", "KA-KZ", "Ka-Ku", "Ky", "Kz",
                    "La-Lc"}),
       8, 1145},
  };
  const int groupCounts[] = {311, 104, 143};
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    EXPECT_EQ(static_cast<int>(c.groups.size()), groupCounts[k]);
    std::map<std::string, int> formsOf;
    for (int i = 0; i < c.table.Size(); ++i) {
      const std::string group(c.table.Record(i).key, kMarkerLength);
      if (c.groups.count(group)) ++formsOf[group];
    }
    int records = 0;
    for (const std::string& g : c.groups) {
      EXPECT_GE(formsOf[g], c.forms) << g;
      records += formsOf[g];
    }
    EXPECT_EQ(records, c.records);
  }
}

}  // namespace
}  // namespace j2k
