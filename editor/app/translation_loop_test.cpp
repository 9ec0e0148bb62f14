// The translation run over the stand-in engines: the three modes over locked, half-locked,
// non-target, empty and failing sentences, the stop and the forced stop, long texts, and the
// marks of Korean-to-Japanese results.
#include "editor/app/translation_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>

#include "editor/window/window_test_support.h"
#include "platform/messages.h"

namespace tav::app {
namespace {

class QueueHost : public LoopHost {
 public:
  std::deque<int> posted;
  plat::HWND window = 0;
  int started = 0, ended = 0;
  std::vector<int> progress;
  void PostLoopCommand(int command) override { posted.push_back(command); }
  plat::HWND NotifyWindow() const override { return window; }
  void ShowProgress(int, int) override {}
  void SetProgress(int position) override { progress.push_back(position); }
  void HideProgress() override {}
  void RunStarted() override { ++started; }
  void RunEnded() override { ++ended; }
};

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.ok);
    ::unsetenv("TAV_STUB_LONG");
    const std::string folder = std::string(TAV_STUB_ENGINES) + "/full/";
    ASSERT_EQ(j2k.Bind(folder, folder), 1);
    ASSERT_EQ(k2j.Bind(folder, folder), 1);
    host.window = plat::CreateWindow([this](plat::HWND, std::uint32_t m, plat::WPARAM,
                                            plat::LPARAM l) {
      if (m == plat::WM_COPYDATA) {
        const auto* d = reinterpret_cast<const plat::COPYDATASTRUCT*>(l);
        loop.OnNotify(d->dwData, static_cast<const char*>(d->lpData), d->cbData);
      }
      return plat::LRESULT{0};
    });
  }
  void TearDown() override {
    plat::DestroyWindow(host.window);
    j2k.Unbind();
    k2j.Unbind();
    ::unsetenv("TAV_STUB_LONG");
  }
  // Handles posted commands as the message loop would, until none is left.
  void Drain() {
    for (int guard = 0; !host.posted.empty() && guard < 10000; ++guard) {
      const int command = host.posted.front();
      host.posted.pop_front();
      if (command == kCmdTranslateStep) loop.OnStep();
      else loop.OnResult();
    }
  }
  void Flags(int s, int flags) { fx.Store().SetFlags(s, static_cast<std::uint16_t>(flags), doc::kBySentence, false); }
  std::string T(int s, int kind) { return fx.Text(s, kind); }
  static std::string J(const char* u) { return win::WindowFixture::J(u); }
  static std::string K(const char* u) { return win::WindowFixture::K(u); }

  win::WindowFixture fx;
  EngineBinding j2k{EngineKind::kJapaneseToKorean};
  EngineBinding k2j{EngineKind::kKoreanToJapanese};
  QueueHost host;
  TranslationLoop loop{*fx.editor, host, j2k, k2j};
};

TEST_F(LoopTest, JapaneseToKoreanPassesOverWhatItMayNotTranslate) {
  fx.docHost.mode = doc::kModeJapaneseToKorean;
  // (A row that is no translation target is no sentence either: sentence numbers pass it by.)
  fx.Load({{"alpha", "old"}, {"  \t", "old"}, {"locked", "old"}, {"NULL!", "old"},
           {J("ＡＢｃ"), "old"}});
  Flags(3, doc::kFlagLock);
  fx.editor->SetCaretPos(win::TextPos{1, 0, 0, 0}, doc::kBySentence, false);
  loop.Start(true);
  Drain();
  EXPECT_FALSE(loop.Running());
  EXPECT_EQ(T(1, 1), "K:alpha");
  EXPECT_EQ(T(2, 1), "");  // blanks only: cleared, no engine call
  EXPECT_EQ(T(3, 1), "old");
  EXPECT_EQ(T(4, 1), "");  // the engine gave nothing
  // Full-width Latin letters reach the engine as ASCII; the source it sends back replaces
  // the sentence's Japanese.
  EXPECT_EQ(T(5, 1), "K:ABc");
  EXPECT_EQ(T(5, 0), "ABc");
  EXPECT_EQ(fx.Store().GetFlags(1, doc::kBySentence) & 0x0F01, 0x0101);
  EXPECT_EQ(fx.Store().GetFlags(3, doc::kBySentence) & 0x0F01, 0);
  EXPECT_EQ(fx.docHost.beeps, 1);
  EXPECT_TRUE(fx.docHost.SawStatus("ロックされています。"));
  EXPECT_EQ(fx.docHost.status.back(), "1 文目から 5 文目まで翻訳しました。");
  EXPECT_EQ(fx.Store().GetPositionMap(0).count(1), 1u);
  EXPECT_EQ(fx.Store().GetPositionMap(0).at(5), "0000,0003^0000,0005#alt^");
  EXPECT_EQ(host.started, 1);
  EXPECT_EQ(host.ended, 1);
  EXPECT_TRUE(fx.Store().IsModified());
}

TEST_F(LoopTest, TheThreeWayModeTranslatesBothHalvesButOnlyTheSecondOfAHalfLockedSentence) {
  fx.docHost.mode = doc::kModeJapaneseKoreanJapanese;
  fx.Load({{"one", "", ""}, {"two", "kor", "old"}, {"three", "x", "y"}, {"", "", "stale"}});
  Flags(2, doc::kFlagHalfLock);
  Flags(3, doc::kFlagLock);
  loop.Start(true);
  Drain();
  EXPECT_EQ(T(1, 1), "K:one");
  EXPECT_EQ(T(1, 12), "J:K:one");
  EXPECT_EQ(T(2, 0), "two");
  EXPECT_EQ(T(2, 1), "kor");
  EXPECT_EQ(T(2, 12), "J:kor");
  EXPECT_EQ(T(3, 1), "x");
  EXPECT_EQ(T(3, 12), "y");
  EXPECT_EQ(T(4, 12), "");  // an empty source clears both translations
  EXPECT_EQ(fx.Store().GetPositionMap(1).count(1), 1u);
  EXPECT_EQ(fx.docHost.status.back(), "1 文目から 4 文目まで翻訳しました。");
}

TEST_F(LoopTest, KoreanToJapaneseKeepsItsDirectionAndWritesALoneJamoAsABar) {
  fx.docHost.mode = doc::kModeKoreanToJapanese;
  fx.Load({{"", K("ㅣ 이")}, {"", K("나")}});
  Flags(2, doc::kFlagHalfLock);
  fx.editor->SetCaretPos(win::TextPos{1, 0, 0, 1}, doc::kBySentence, false);
  loop.Start(true);
  Drain();
  EXPECT_EQ(T(1, 1), "|" + K(" 이"));
  EXPECT_EQ(T(1, 12), "J:|" + K(" 이"));
  EXPECT_EQ(T(2, 12), "J:" + K("나"));
  EXPECT_EQ(host.progress, (std::vector<int>{1, 2}));
}

TEST_F(LoopTest, OneSentenceRunOnALockedSentenceBeepsAndClaimsNothing) {
  fx.docHost.mode = doc::kModeJapaneseToKorean;
  fx.Load({{"a", ""}, {"b", ""}});
  Flags(2, doc::kFlagLock);
  fx.editor->SetCaretPos(win::TextPos{2, 0, 0, 0}, doc::kBySentence, false);
  loop.Start(false);
  Drain();
  EXPECT_EQ(fx.docHost.beeps, 1);
  EXPECT_EQ(fx.docHost.status.back(), "ロックされています。");
  EXPECT_EQ(T(1, 1), "");
}

// An empty sentence has nothing to translate: a one-sentence run on it claims no translation
// and leaves the document unmodified, in every mode.
TEST_F(LoopTest, AnEmptySentenceIsNotTranslatedNorIsTheDocumentModified) {
  for (int mode : {doc::kModeJapaneseToKorean, doc::kModeKoreanToJapanese, doc::kModeJapaneseKoreanJapanese}) {
    SCOPED_TRACE(mode);
    fx.docHost.mode = mode;
    fx.docHost.status.clear();
    fx.Store().Clear(true, true);
    fx.editor->RepaintAll(true);
    ASSERT_EQ(fx.Store().GetSentenceCount(), 1);
    fx.Store().ClearModified();
    fx.editor->SetCaretPos(win::TextPos{1, 0, 0, mode == doc::kModeKoreanToJapanese ? 1 : 0}, doc::kBySentence, false);
    loop.Start(false);
    Drain();
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(fx.Store().IsModified());
    EXPECT_FALSE(fx.docHost.SawStatus("翻訳しました")) << fx.docHost.status.back();
  }
}

TEST_F(LoopTest, EscStopsAfterTheSentenceAndCtrlEscEndsTheRunAtOnce) {
  fx.docHost.mode = doc::kModeJapaneseToKorean;
  fx.Load({{"a"}, {"b"}, {"c"}, {"d"}});
  loop.Start(true);  // the first step ran; its result waits
  loop.Stop(false);
  EXPECT_TRUE(loop.Running());
  EXPECT_EQ(fx.docHost.beeps, 1);
  Drain();
  EXPECT_FALSE(loop.Running());
  EXPECT_EQ(fx.docHost.status.back(), "1 文目で翻訳は中止されました。");
  EXPECT_EQ(T(3, 1), "");

  // A second press with Ctrl held asks, and ends the run before the next step.
  fx.docHost.boxAnswer = plat::IDYES;
  loop.Start(true);
  loop.Stop(false);
  loop.Stop(true);
  EXPECT_FALSE(loop.Running());
  EXPECT_TRUE(fx.docHost.SawBox("翻訳状態を強制中断します。"));
  EXPECT_TRUE(fx.docHost.SawBox("翻訳状態は強制中断されました。"));
  // The commands still queued find no run: the step does nothing, the result beeps.
  const int beeps = fx.docHost.beeps;
  Drain();
  EXPECT_EQ(fx.docHost.beeps, beeps + 1);
  EXPECT_EQ(T(4, 1), "");
}

TEST_F(LoopTest, LongSentencesAndResultsAreTranslatedWhole) {
  fx.docHost.mode = doc::kModeJapaneseToKorean;
  const std::string longSource(6000, 'a');
  fx.Load({{longSource}});
  loop.Start(false);
  Drain();
  EXPECT_EQ(T(1, 1), "K:" + longSource);
  ::setenv("TAV_STUB_LONG", "9000", 1);
  fx.Load({{"short"}});
  loop.Start(false);
  Drain();
  EXPECT_EQ(T(1, 1), std::string(9000, 'x'));
}

TEST(LoopTextTest, MarksOfAKoreanToJapaneseResultBecomeFullWidth) {
  struct Case {
    std::string text, map, wantText, wantMap;
  };
  const std::string a = "\x82\xA0";  // あ
  const Case cases[] = {
      // A final "." after a Japanese character grows the text, and the last record with it.
      {a + ".", "0000,0002^0000,0003#", a + "\x81\x42", "0000,0002^0000,0004#"},
      {a + ".", "0000,0002^0000,0002#alt^^0003,0001^0002,0001#", a + "\x81\x42",
       "0000,0002^0000,0002#alt^^0003,0001^0002,0002#"},
      // After ASCII letters or another "." the "." stays.
      {"AB.", "0000,0002^0000,0003#", "AB.", "0000,0002^0000,0003#"},
      {a + "..", "", a + "..", ""},
      // Before a blank the mark and the blank become one full-width character.
      {"x? y! z", "", "x\x81\x48y\x81\x49z", ""},
      {a + ",", "", a + "\x81\x41", ""},
      {"1.5", "", "1.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text, map = c.map;
    TranslationLoop::FullWidthMarks(&text, c.map.empty() ? nullptr : &map);
    EXPECT_EQ(text, c.wantText);
    EXPECT_EQ(map, c.wantMap);
  }
}

TEST(LoopTextTest, SourceTextsAreCleanedCharacterByCharacter) {
  EXPECT_EQ(TranslationLoop::AsciiLatin(win::WindowFixture::J("ＡＺａｚ０漢")),
            "AZaz" + win::WindowFixture::J("０漢"));
  // The jamo is replaced only where it is a character of its own.
  EXPECT_EQ(TranslationLoop::ReplaceJamoI(win::WindowFixture::K("ㅣ가ㅣ")), "|" + win::WindowFixture::K("가") + "|");
  const std::string straddling = "\xB0\xA4\xD3\xA1";  // a syllable, then a hanja: no ㅣ inside
  EXPECT_EQ(TranslationLoop::ReplaceJamoI(straddling), straddling);
}

}  // namespace
}  // namespace tav::app

namespace tav::app {
namespace {

// The "C" hand-back at a run's end: what is copied, and when the user is asked.
TEST(HandBackTest, AFinishedRunCopiesAllAStoppedOneAsksUnlessQuiet) {
  struct Case {
    const char* what;
    int stopCount;
    bool quiet;
    int answer;
    int copied;  // the count handed to the copy, -1 none
    bool asked;
  } cases[] = {
      {"finished", 0, false, plat::IDYES, 0, false},
      {"stopped, kept", 40, false, plat::IDYES, 40, true},
      {"stopped, declined", 40, false, plat::IDNO, -1, true},
      {"stopped, quiet", 40, true, plat::IDNO, 40, false},
  };
  for (const Case& c : cases) {
    doc::RecordingHost host;
    host.boxAnswer = c.answer;
    int copied = -1;
    EXPECT_EQ(HandBackToClipboard(host, c.stopCount, c.quiet, [&](int n) { return copied = n; }),
              c.copied)
        << c.what;
    EXPECT_EQ(copied, c.copied) << c.what;
    EXPECT_EQ(host.SawBox("途中までの翻訳結果をクリップボードに保存しますか"), c.asked) << c.what;
  }
}

}  // namespace
}  // namespace tav::app
