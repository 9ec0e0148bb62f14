// The correspondence display: looking words up in crafted position maps (a covering record, a
// gap, a blank, the other translations), the display's directions and messages, the period
// the engine gave no record, the joins of the three-way display, and the maps the real
// engines send through a translation run.
#include "editor/app/correspondence.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "editor/app/engine_binding.h"
#include "editor/app/translation_loop.h"
#include "editor/window/window_test_support.h"
#include "platform/messages.h"
#include "platform/test_texts.h"

namespace tav::app {
namespace {

using win::WindowFixture;

using plat::test::J;
using plat::test::K;

std::string Spans(const win::SpanTable& t) {
  std::string out;
  for (int list = 0; list < 2; ++list) {
    out += list ? " > " : "";
    for (int i = 0; i < t.Count(list); ++i)
      out += (i ? " " : "") + std::to_string(t.Span(list, i)[0]) + "+" + std::to_string(t.Span(list, i)[1]);
  }
  return out;
}

TEST(PositionMapTest, WordsAreFoundByTheRecordThatCoversThemOrTheGapAroundThem) {
  // "ab cd" -> "AB-CD": two words with their other translations, "cd" the last record.
  const std::string map = "0000,0002^0000,0002#Ab^aB^^0003,0002^0003,0002#Cd^";
  const std::string source = "ab cd";
  struct Case {
    bool target;
    std::string text;
    int offset;
    int result;
    std::string spans, alternatives;
  } cases[] = {
      {false, source, 1, 1, "0+2 > 0+2", "Ab^aB^"},
      {true, "AB-CD", 4, 1, "3+2 > 3+2", "Cd^"},
      {false, source, 2, 0, "", ""},                 // the blank between them
      {true, "AB-CD", 2, 1, "2+1 > 2+0", ""},        // the gap between the two words
      {false, source + "e", 5, 1, " > ", ""},        // past the last word: no gap
  };
  for (const Case& c : cases) {
    win::SpanTable spans{};
    std::string alternatives = "stale";
    EXPECT_EQ(FindWordInMap(map, c.target, c.text, c.offset, &spans, &alternatives), c.result)
        << c.offset;
    EXPECT_EQ(Spans(spans), c.result ? c.spans : std::string(" > ")) << c.offset;

    EXPECT_EQ(alternatives, c.alternatives) << c.offset;
  }
  // The Japanese-to-Korean engine writes no extra '^' before the next record: no translation
  // is lost for it.
  std::string alternatives;
  EXPECT_EQ(FindWordInMap("0000,0002^0000,0002#Ab^aB^0003,0002^0003,0002#", false, source, 0,
                          nullptr, &alternatives), 1);
  EXPECT_EQ(alternatives, "Ab^aB^");
  // A map of one record: its word has no other translations.
  alternatives = "stale";
  EXPECT_EQ(FindWordInMap("0000,0002^0000,0002#", false, "ab", 0, nullptr, &alternatives), 1);
  EXPECT_EQ(alternatives, "");
}

TEST(PositionMapTest, AMergeTakesTheFirstSpansOfUpToFiveWords) {
  const win::SpanTable a = SingleSpans(0, 1, 10, 1), b = SingleSpans(2, 1, 11, 2);
  win::SpanTable out = SingleSpans(7, 7, 7, 7);
  const win::SpanTable* one[] = {&a};
  MergeSpans(&out, one, 1);
  EXPECT_EQ(Spans(out), "7+7 > 7+7");
  const win::SpanTable* six[] = {&a, &b, &a, &b, &a, &b};
  MergeSpans(&out, six, 2);
  EXPECT_EQ(Spans(out), "0+1 2+1 > 10+1 11+2");
  MergeSpans(&out, six, 6);
  EXPECT_EQ(out.Count(0), 5);
  EXPECT_EQ(out.Count(1), 5);
  EXPECT_EQ(out.Span(1, 4)[0], 10);
}

// An editor of a mode over crafted sentences and maps, with the display wired as the view does.
class DisplayTest : public ::testing::Test {
 protected:
  void Make(int mode, const std::vector<std::vector<std::string>>& sentences) {
    fx = std::make_unique<WindowFixture>(mode, 900, 400);
    ASSERT_TRUE(fx->ok);
    fx->Load(sentences);
    for (int s = 1; s <= static_cast<int>(sentences.size()); ++s)
      fx->Store().SetFlags(s, doc::kFlagTranslated, doc::kBySentence, false);
    display = std::make_unique<CorrespondenceDisplay>(*fx->editor, fx->docHost.pair);
  }
  void Map(int which, int s, const std::string& map) { fx->Store().GetPositionMap(which)[s] = map; }
  void ShowAt(int s, int kind, int offset) {
    fx->docHost.status.clear();
    fx->editor->SetCaretPos(win::TextPos{s, offset, 0, kind}, doc::kBySentence, false);
    display->Show();
  }
  // The text of a kind with every byte the panes do not mark as '.'.
  std::string Marked(int s, int kind) {
    const std::string text = fx->Text(s, kind);
    const auto words = fx->Pane().BuildDisplayAttributes(s, kind);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int style = words[i] & 0x7F;
      out += style == 5 || style == 6 ? text[i] : '.';
    }
    return out;
  }
  std::unique_ptr<WindowFixture> fx;
  std::unique_ptr<CorrespondenceDisplay> display;
};

// 私は学生です。 -> 나는 학생입니다.  The engine gave no record for は and none for 。.
const std::string kJapanese = WindowFixture::J("私は学生です。");
const std::string kKorean = WindowFixture::K("나는 학생입니다.");
const std::string kCorrespondenceMap = "0000,0002^0000,0002#^0004,0004^0005,0004#" + WindowFixture::K("제자^") +
                           "^0008,0004^0009,0006#";

TEST_F(DisplayTest, AWordOfEitherTextMarksItsCounterpartAndAGapIsMarkedWhole) {
  Make(doc::kModeJapaneseToKorean, {{kJapanese, kKorean}});
  Map(0, 1, kCorrespondenceMap);
  struct Case {
    int kind, offset;
    std::string japanese, korean;  // marked, unmarked bytes as '.'
  } cases[] = {
      // Clicking the translated word 학생 marks its source word 学生, and the other way.
      {doc::kKindKorean, 5, J("....学生......"), K(".....학생.......")},
      {doc::kKindJapanese, 4, J("....学生......"), K(".....학생.......")},
      // は has no record: the gap between 私 and 学生; nothing Korean is marked for it.
      {doc::kKindJapanese, 2, J("..は.........."), K("................")},
  };
  for (const Case& c : cases) {
    ShowAt(1, c.kind, c.offset);
    EXPECT_EQ(Marked(1, doc::kKindJapanese), c.japanese) << c.kind << "/" << c.offset;
    EXPECT_EQ(Marked(1, doc::kKindKorean), c.korean) << c.kind << "/" << c.offset;
    EXPECT_EQ(fx->docHost.pair, kCorrJapaneseKorean);
    EXPECT_EQ(fx->docHost.status.back(), "日⇔韓対応を行いました。");
  }
  // A blank marks nothing and says so.
  ShowAt(1, doc::kKindKorean, 4);
  EXPECT_TRUE(fx->docHost.SawStatus("対訳情報が取得できません"));
  EXPECT_FALSE(fx->editor->GetSelectionState() & win::kSelCorrespondence);
}

TEST_F(DisplayTest, APeriodWithoutARecordFollowsTheWordBeforeItAndIsRecordedInTheMap) {
  Make(doc::kModeJapaneseToKorean, {{kJapanese, kKorean}});
  Map(0, 1, kCorrespondenceMap);
  ShowAt(1, doc::kKindJapanese, 12);
  EXPECT_EQ(Marked(1, doc::kKindJapanese), J("............。"));
  // The period's translation is the byte after the word before it.
  EXPECT_EQ(Spans(fx->Pane().CorrespondenceA()), "12+2 > 15+1");
  EXPECT_EQ(fx->Store().GetPositionMap(0)[1], kCorrespondenceMap + "^0012,0002^0015,0001#");
  // The record keeps the map readable: the word before it keeps its other translations, and a
  // second display finds the period by its record without adding another.
  std::string alternatives;
  display->FindWord(kCorrJapaneseKorean, doc::kKindJapanese, 1, 8, nullptr, &alternatives);
  EXPECT_EQ(alternatives, "");
  display->FindWord(kCorrJapaneseKorean, doc::kKindJapanese, 1, 4, nullptr, &alternatives);
  EXPECT_EQ(alternatives, WindowFixture::K("제자^"));
  ShowAt(1, doc::kKindJapanese, 12);
  EXPECT_EQ(fx->Store().GetPositionMap(0)[1], kCorrespondenceMap + "^0012,0002^0015,0001#");
  EXPECT_EQ(Marked(1, doc::kKindJapanese), J("............。"));
}

TEST_F(DisplayTest, TheModeAndTheSentenceDecideTheDirectionAndTheMessages) {
  // Japanese-Korean-Japanese mode: 1 all three texts; 2 no Japanese-to-Korean map; 3 its back
  // translation out of date; 4 an empty translation; 5 never translated; 6 not translated
  // yet but with a map.
  Make(doc::kModeJapaneseKoreanJapanese,
       {{"ab", "xy", "PQ"}, {"ab", "xy", "PQ"}, {"ab", "xy", "PQ"}, {"ab", "", ""}, {"ab", "xy", "PQ"},
        {"ab", "xy", "PQ"}});
  for (int s : {1, 3, 4, 5, 6}) Map(0, s, "0000,0002^0000,0002#");
  for (int s : {1, 2, 3, 6}) Map(1, s, "0000,0002^0000,0002#");
  fx->Store().SetFlags(3, doc::kFlagTranslated | doc::kFlagBackOutOfDate, doc::kBySentence, false);
  fx->Store().SetFlags(5, 0, doc::kBySentence, false);
  fx->Store().SetFlags(6, 0x201, doc::kBySentence, false);
  struct Case {
    int sentence;
    int direction;
    std::vector<std::string> status;
  } cases[] = {
      {1, kCorrThreeWay, {"日⇔韓⇔日対応中です。", "日⇔韓⇔日対応を行いました。"}},
      {2, kCorrKoreanJapanese, {"韓⇔日対応中です。", "韓⇔日対応を行いました。"}},
      {3, kCorrJapaneseKorean, {"日⇔韓対応中です。", "日⇔韓対応を行いました。"}},
      {4, kCorrThreeWay, {"対応する単語がありません。", "日⇔韓⇔日対応中です。"}},
      {6, kCorrThreeWay,
       {"日⇔韓⇔日対応中です。", "翻訳情報がありません。先に機械翻訳をしてください。",
        "翻訳情報がありません。先に機械翻訳をしてください。", "日⇔韓⇔日対応を行いました。"}},
  };
  for (const Case& c : cases) {
    const int kind = c.sentence == 2 ? doc::kKindKorean : doc::kKindJapanese;
    ShowAt(c.sentence, kind, 0);
    EXPECT_EQ(fx->docHost.pair, c.direction) << c.sentence;
    ASSERT_GE(fx->docHost.status.size(), c.status.size()) << c.sentence;
    for (std::size_t i = 0; i < c.status.size(); ++i)
      EXPECT_EQ(fx->docHost.status[i], c.status[i]) << c.sentence << " " << i;
  }
  // A sentence never translated: nothing is shown and nothing said.
  fx->docHost.pair = 9;
  ShowAt(5, doc::kKindJapanese, 0);
  EXPECT_TRUE(fx->docHost.status.empty());
  EXPECT_EQ(fx->docHost.pair, 9);
}

TEST_F(DisplayTest, TheThreeWayDisplayJoinsTheWordsOfBothMapsThroughTheKoreanText) {
  // 1: one Japanese word whose Korean holds three Korean-Japanese words, one in parentheses.
  // 2: one Korean-Japanese word over two Japanese-Korean words.
  Make(doc::kModeJapaneseKoreanJapanese, {{"AB", "x y (z)", "PQR"}, {"AB", "xy", "P"}});
  Map(0, 1, "0000,0002^0000,0007#");
  Map(1, 1, "0000,0001^0000,0001#^0002,0001^0001,0001#^0005,0001^0002,0001#");
  Map(0, 2, "0000,0001^0000,0001#^0001,0001^0001,0001#");
  Map(1, 2, "0000,0002^0000,0001#");
  struct Case {
    int sentence, kind, offset;
    std::string japanese, korean, back;
  } cases[] = {
      {1, doc::kKindJapanese, 0, "AB", "x.y..z.", "PQR"},
      {1, doc::kKindBack, 1, "AB", "x.y..z.", "PQR"},
      // From the Korean text the whole Korean of the Japanese word is the selected span.
      {1, doc::kKindKorean, 2, "AB", "x y (z)", "PQR"},
      {2, doc::kKindJapanese, 0, "AB", "xy", "P"},
      {2, doc::kKindBack, 0, "AB", "xy", "P"},
  };
  for (const Case& c : cases) {
    ShowAt(c.sentence, c.kind, c.offset);
    const std::string at = std::to_string(c.sentence) + "/" + std::to_string(c.kind);
    EXPECT_EQ(Marked(c.sentence, doc::kKindJapanese), c.japanese) << at;
    EXPECT_EQ(Marked(c.sentence, doc::kKindKorean), c.korean) << at;
    EXPECT_EQ(Marked(c.sentence, doc::kKindBack), c.back) << at;
    EXPECT_EQ(fx->docHost.status.back(), "日⇔韓⇔日対応を行いました。") << at;
  }
  // The three words stand as three spans on both sides of the Korean-Japanese record.
  ShowAt(1, doc::kKindJapanese, 0);
  EXPECT_EQ(Spans(fx->Pane().CorrespondenceB()), "0+1 2+1 5+1 > 0+1 1+1 2+1");
  EXPECT_EQ(Spans(fx->Pane().CorrespondenceA()), "0+2 > 0+7");
  // Started from the back translation, its word is remembered for the panes.
  ShowAt(1, doc::kKindBack, 1);
  EXPECT_EQ(display->BackStart(), 1);
  EXPECT_EQ(display->BackLength(), 1);
}

// --- Maps the real engines send ---

class QueueHost : public LoopHost {
 public:
  std::deque<int> posted;
  plat::HWND window = 0;
  void PostLoopCommand(int command) override { posted.push_back(command); }
  plat::HWND NotifyWindow() const override { return window; }
  void ShowProgress(int, int) override {}
  void SetProgress(int) override {}
  void HideProgress() override {}
  void RunStarted() override {}
  void RunEnded() override {}
};

class EngineMapTest : public DisplayTest {
 protected:
  void SetUp() override {
    const std::string folder = std::string(TAV_BIN_DIR) + "/";
    ASSERT_EQ(j2k.Bind(folder, folder + "dat"), 1);
    ASSERT_EQ(k2j.Bind(folder, folder + "dat"), 1);
  }
  void TearDown() override {
    j2k.Unbind();
    k2j.Unbind();
  }
  // Translates the whole document as the view's run does.
  void Translate() {
    TranslationLoop loop(*fx->editor, host, j2k, k2j);
    host.window = plat::CreateWindow([&](plat::HWND, std::uint32_t m, plat::WPARAM, plat::LPARAM l) {
      if (m == plat::WM_COPYDATA) {
        const auto* d = reinterpret_cast<const plat::COPYDATASTRUCT*>(l);
        loop.OnNotify(d->dwData, static_cast<const char*>(d->lpData), d->cbData);
      }
      return plat::LRESULT{0};
    });
    fx->editor->SetCaretPos(win::TextPos{1, 0, 0, fx->Store().SourceKind()}, doc::kBySentence, false);
    loop.Start(true);
    for (int guard = 0; !host.posted.empty() && guard < 100000; ++guard) {
      const int command = host.posted.front();
      host.posted.pop_front();
      if (command == kCmdTranslateStep) loop.OnStep();
      else loop.OnResult();
    }
    plat::DestroyWindow(host.window);
  }
  // Every word of every map: the display started from its translation marks exactly its
  // source, and the one started from its source marks exactly its translation.
  void CheckEveryWord(int mapWhich, int sourceKind, int targetKind) {
    int words = 0;
    for (const auto& [s, map] : fx->Store().GetPositionMap(mapWhich)) {
      const std::string source = fx->Text(s, sourceKind), target = fx->Text(s, targetKind);
      for (const MapRecord& r : ParseMap(map)) {
        if (r.targetLength <= 0 || r.sourceLength <= 0) continue;
        ASSERT_LE(r.sourceStart + r.sourceLength, static_cast<int>(source.size())) << map;
        ASSERT_LE(r.targetStart + r.targetLength, static_cast<int>(target.size())) << map;
        if (target[r.targetStart] == ' ' || source[r.sourceStart] == ' ') continue;
        // Another record earlier in the map may cover the same place (a word's several
        // readings); the first one is the one shown.
        win::SpanTable first{};
        FindWordInMap(map, true, target, r.targetStart, &first, nullptr);
        if (first.Span(0, 0)[0] != r.sourceStart) continue;
        ShowAt(s, targetKind, r.targetStart);
        std::string expected(source.size(), '.');
        expected.replace(r.sourceStart, r.sourceLength, source.substr(r.sourceStart, r.sourceLength));
        EXPECT_EQ(Marked(s, sourceKind), expected) << "sentence " << s << " " << map;
        ++words;
      }
    }
    EXPECT_GT(words, 20);
  }
  EngineBinding j2k{EngineKind::kJapaneseToKorean};
  EngineBinding k2j{EngineKind::kKoreanToJapanese};
  QueueHost host;
};

TEST_F(EngineMapTest, EveryWordOfARealKoreanToJapaneseRunLeadsToItsSource) {
  Make(doc::kModeKoreanToJapanese,
       {{"", WindowFixture::K("오늘은 날씨가 아주 좋습니다.")},
        {"", WindowFixture::K("회의는 오후 3시에 시작합니다.")},
        {"", WindowFixture::K("서울에서 부산까지 기차로 세 시간이 걸립니다.")},
        {"", WindowFixture::K("나는 학교에 갑니다.")}});
  for (int s = 1; s <= 4; ++s) fx->Store().SetFlags(s, 0, doc::kBySentence, false);
  Translate();
  ASSERT_EQ(fx->Store().GetPositionMap(1).size(), 4u);
  CheckEveryWord(1, doc::kKindKorean, doc::kKindBack);
}

TEST_F(EngineMapTest, EveryWordOfARealJapaneseToKoreanRunLeadsToItsSource) {
  Make(doc::kModeJapaneseToKorean,
       {{WindowFixture::J("今日は天気がとても良いです。")},
        {WindowFixture::J("私は毎朝新聞を読みます。")},
        {WindowFixture::J("会議は午後三時に始まります。")},
        {WindowFixture::J("東京から大阪まで新幹線で行きました。")}});
  for (int s = 1; s <= 4; ++s) fx->Store().SetFlags(s, 0, doc::kBySentence, false);
  Translate();
  ASSERT_EQ(fx->Store().GetPositionMap(0).size(), 4u);
  CheckEveryWord(0, doc::kKindJapanese, doc::kKindKorean);
}

TEST_F(EngineMapTest, TheThreeWayDisplayOfARealRunMarksWordsOfBothMapsInsideTheTexts) {
  Make(doc::kModeJapaneseKoreanJapanese,
       {{WindowFixture::J("私は毎朝新聞を読みます。")}, {WindowFixture::J("東京から大阪まで新幹線で行きました。")}});
  for (int s = 1; s <= 2; ++s) fx->Store().SetFlags(s, 0, doc::kBySentence, false);
  Translate();
  int shown = 0;
  for (int s = 1; s <= 2; ++s) {
    ASSERT_TRUE(fx->Store().GetPositionMap(0).count(s));
    ASSERT_TRUE(fx->Store().GetPositionMap(1).count(s));
    const std::string japanese = fx->Text(s, 0), korean = fx->Text(s, 1), back = fx->Text(s, 12);
    const std::vector<MapRecord> kj = ParseMap(fx->Store().GetPositionMap(1)[s]);
    for (const MapRecord& r : ParseMap(fx->Store().GetPositionMap(0)[s])) {
      if (r.sourceLength <= 0 || r.targetLength <= 0) continue;
      ShowAt(s, doc::kKindJapanese, r.sourceStart);
      if (!(fx->editor->GetSelectionState() & win::kSelCorrespondence)) continue;
      ASSERT_EQ(fx->docHost.pair, kCorrThreeWay);
      const win::SpanTable& j = fx->Pane().CorrespondenceA();
      const win::SpanTable& k = fx->Pane().CorrespondenceB();
      ASSERT_GT(j.Count(0), 0);
      bool started = false;
      for (int i = 0; i < j.Count(0); ++i) started |= j.Span(0, i)[0] <= r.sourceStart && r.sourceStart < j.Span(0, i)[0] + j.Span(0, i)[1];
      EXPECT_TRUE(started) << fx->Store().GetPositionMap(0)[s] << " at " << r.sourceStart;
      for (int i = 0; i < j.Count(1); ++i)
        EXPECT_LE(j.Span(1, i)[0] + j.Span(1, i)[1], static_cast<int>(korean.size()));
      // Every Korean-Japanese word shown is one of the map's, and meets the Japanese word's
      // Korean text.
      const int kStart = j.Span(1, 0)[0], kEnd = j.Span(1, j.Count(1) - 1)[0] + j.Span(1, j.Count(1) - 1)[1];
      for (int i = 0; i < k.Count(0); ++i) {
        const auto& src = k.Span(0, i);
        const auto& tgt = k.Span(1, i);
        const bool known = std::any_of(kj.begin(), kj.end(), [&](const MapRecord& m) {
          return m.sourceStart == src[0] && m.sourceLength == src[1] && m.targetStart == tgt[0] &&
                 m.targetLength == tgt[1];
        });
        EXPECT_TRUE(known) << "sentence " << s << " word at " << r.sourceStart;
        EXPECT_LT(src[0], kEnd);
        EXPECT_GT(src[0] + src[1], kStart);
        EXPECT_LE(tgt[0] + tgt[1], static_cast<int>(back.size()));
      }
      ++shown;
    }
  }
  EXPECT_GT(shown, 6);
}

}  // namespace
}  // namespace tav::app
