// The engine object directly: the data folder, the dictionary-control worker and its answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engines/common/notification_recorder.h"
#include "engines/k2j/analysis/tokenizer.h"
#include "engines/k2j/dict/rec_info.h"
#include "engines/k2j/dict/test_support.h"
#include "engines/k2j/ostrel/engine.h"
#include "engines/k2j/ostrel/data_folder.h"
#include "engines/k2j/pipeline/notify_codes.h"
#include "engines/k2j/words/recycled_storage.h"
#include "platform/messages.h"

namespace {

TEST(DataFolder, FinalSeparatorIsAddedOnce) {
  CGetFileNames::SetDataFolder("/x/dat");
  EXPECT_EQ(CGetFileNames::GetK2jDataDir(), "/x/dat\\");
  EXPECT_EQ(CGetFileNames::GetMainDBFileName(), "/x/dat\\jiskj.da");
  CGetFileNames::SetDataFolder("/x/dat\\");
  EXPECT_EQ(CGetFileNames::GetK2jDataDir(), "/x/dat\\");
  CGetFileNames::SetDataFolder("");
  EXPECT_EQ(CGetFileNames::GetK2jDataDir(), "\\");
  // The cache and rule files are looked for in the data folder only.
  CGetFileNames::SetDataFolder("/y/");
  EXPECT_EQ(CGetFileNames::GetCacheDBFileName(), "/y/YongUnKJ.dat");
  EXPECT_EQ(CGetFileNames::GetTekiRuleFileName(), "/y/tekikj.dat");
  EXPECT_EQ(CGetFileNames::GetUserDBFileName(), "");
  CGetFileNames::ClearDataFolder();
}

struct EngineAnswer {
  std::uint32_t code;
  std::string text;
};

class DicControl : public ::testing::Test {
 protected:
  void SetUp() override {
    k2j::test::WriteDictionary(
        dir.path(), {{k2j::test::Ks("사과"), k2j::test::Sj("りんご"), "KA10", "", "", "", 0},
                     {k2j::test::Ks("사과"), k2j::test::Sj("謝罪"), "KA10", "", "", "", 0}});
    CGetFileNames::SetDataFolder(dir.path());
    ASSERT_NE(engine.K2J_Initialize(), 0);
    window = plat::CreateWindow(
        [this](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM lp) -> plat::LRESULT {
          if (msg != plat::WM_COPYDATA) return 0;
          const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
          const auto code = static_cast<std::uint32_t>(cds->dwData);
          if (code == k2j::REC_DATA || code == k2j::RECSUB_DATA) {
            EXPECT_EQ(cds->cbData, sizeof(CRecInfoEx));
            CRecInfoEx rec;
            std::memcpy(&rec, cds->lpData, sizeof rec);
            answers.push_back({code, std::string(rec.S) + "=" + rec.D});
          } else {
            answers.push_back({code, std::string(static_cast<const char*>(cds->lpData))});
          }
          return 1;
        });
  }
  void TearDown() override {
    engine.K2J_Terminate();
    plat::DestroyWindow(window);
    CGetFileNames::ClearDataFolder();
  }
  bool WaitForEnd() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      for (const EngineAnswer& a : answers)
        if (a.code == k2j::REC_END) return true;
      plat::WaitMessage(50);
      plat::PumpMessages();
    }
    return false;
  }

  k2j::test::TempDir dir;
  CK2J_Engine engine;
  plat::HWND window = 0;
  std::vector<EngineAnswer> answers;
};

TEST_F(DicControl, RecordsOfAWord) {
  engine.GetRecData(window, k2j::test::Ks("사과"));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].code, k2j::REC_DATA);
  EXPECT_EQ(answers[0].text, k2j::test::Ks("사과") + "=" + k2j::test::Sj("りんご"));
  EXPECT_EQ(answers[1].text, k2j::test::Ks("사과") + "=" + k2j::test::Sj("謝罪"));
  EXPECT_EQ(answers[2].code, k2j::REC_END);
  EXPECT_EQ(answers[2].text, "GET_END");
  answers.clear();
  engine.GetRecDataSub(window, "no key");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].text, "GETSUB_END");
}

TEST_F(DicControl, ModalityRecordMustBeAPredicate) {
  CRecInfoEx rec(k2j::test::Ks("하다"), "x", "KA10", "", "", "", "", 0, 0);
  engine.SaveRecDataSub(window, reinterpret_cast<const std::uint8_t*>(&rec));
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, k2j::REC_INVALID);
  EXPECT_EQ(answers[0].text, k2j::test::Ks("품사는 동사나 형용사이어야 합니다."));
  EXPECT_EQ(answers[1].text, "SAVE_END");
}

TEST_F(DicControl, DeletingAMissingRecordIsReported) {
  engine.DeleteRecDataSub(window, "3^4", 7);
  ASSERT_TRUE(WaitForEnd());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].code, k2j::REC_ERROR);
  EXPECT_EQ(answers[1].text, "DELSUB_END");
}

TEST_F(DicControl, SavedRecordIsAnswered) {
  CRecInfoEx rec(k2j::test::Ks("사과"), "apple", "KA10", "", "", "", "", 0, 0);
  engine.SaveRecData(window, reinterpret_cast<const std::uint8_t*>(&rec));
  ASSERT_TRUE(WaitForEnd());
  EXPECT_EQ(answers.back().text, "SAVE_END");
}

// A save is answered with SAVE_END alone only when the record was kept: a predicate goes into
// the analysis cache its stem's length names, where the editor finds it again; a record no
// store takes is answered with the error first.
TEST_F(DicControl, SaveIsAnsweredByWhetherTheRecordWasKept) {
  struct Case {
    const char* what;
    std::string source;
    const char* pos;
    int recordNumber;  // 0: a new record
    bool kept;
  };
  const Case cases[] = {
      {"one-syllable stem", k2j::test::Ks("먹"), "KD10", 0, true},
      {"longer stem", k2j::test::Ks("사랑하"), "KF10", 0, true},
      {"stem too long for any cache", k2j::test::Ks("가나다라마바사아자차카타파하가나"), "KD10",
       0, false},
      {"new dictionary record", k2j::test::Ks("배"), "KA10", 0, true},
      {"dictionary record that does not exist", k2j::test::Ks("배"), "KA10", 999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers.clear();
    CRecInfoEx rec = c.recordNumber == 0
                         ? CRecInfoEx(c.source, "x", c.pos, "", "", "", "", 0, 0)
                         : CRecInfoEx(c.source, "x", c.pos, "", "", "", "", c.recordNumber, 0, 0);
    engine.SaveRecData(window, reinterpret_cast<const std::uint8_t*>(&rec));
    ASSERT_TRUE(WaitForEnd());
    ASSERT_EQ(answers.size(), c.kept ? 1u : 2u);
    if (!c.kept) { EXPECT_EQ(answers[0].code, k2j::REC_ERROR); }
    EXPECT_EQ(answers.back().text, "SAVE_END");
    if (!c.kept) continue;
    answers.clear();
    engine.GetRecData(window, c.source);
    bool found = false;
    for (const EngineAnswer& a : answers) found = found || a.text == c.source + "=x";
    EXPECT_TRUE(found);
  }
}

TEST(Engine, FailedInitialisationUndoesItselfAndCanBeRetried) {
  k2j::test::TempDir dir;
  CGetFileNames::SetDataFolder(dir.path() + "missing/");
  CK2J_Engine engine;
  EXPECT_EQ(engine.K2J_Initialize(), 0);
  EXPECT_EQ(engine.DicControlThread(), 0u);
  k2j::test::WriteDictionary(dir.path(), {});
  CGetFileNames::SetDataFolder(dir.path());
  EXPECT_NE(engine.K2J_Initialize(), 0);
  EXPECT_NE(engine.DicControlThread(), 0u);
  plat::ThreadId worker = engine.DicControlThread();
  EXPECT_EQ(engine.K2J_Terminate(), 1);
  EXPECT_FALSE(plat::IsThreadAlive(worker));
  CGetFileNames::ClearDataFolder();
}

TEST(Engine, RuleObjectIsBuiltWithTheCheckTopicFlag) {
  k2j::test::TempDir dir;
  k2j::test::WriteDictionary(dir.path(), {});
  CGetFileNames::SetDataFolder(dir.path());
  for (int flag : {0, 1}) {
    CK2J_Engine engine;
    engine.SetCheckTopic(flag);
    ASSERT_NE(engine.K2J_Initialize(), 0);
    const CRule* rule = engine.GetRuleObject();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetCheckTopic(), flag);
    EXPECT_EQ(rule->IsReady(), 1);
    engine.K2J_Terminate();
  }
  CGetFileNames::ClearDataFolder();
}

// A long sentence takes storage from the sentence arena; once a shorter text has been
// translated after it, every piece is back in the arena (none is held by the word memo or kept
// for the next sentence), so its memory has gone back to the system.
TEST(Engine, ALongSentenceLeavesNoPieceOfTheArenaOutAfterAShortOne) {
  if (!k2j::StorageRecycler::ArenaInUse()) GTEST_SKIP() << "every piece is the C library's here";
  k2j::test::TempDir dir;
  k2j::test::WriteDictionary(
      dir.path(), {{k2j::test::Ks("사과"), k2j::test::Sj("りんご"), "KA10", "", "", "", 0}});
  CGetFileNames::SetDataFolder(dir.path());
  CK2J_Engine engine;
  ASSERT_NE(engine.K2J_Initialize(), 0);
  // No sentence end: Latin words, numbers and Hangul words the memo has not seen yet, new ones
  // to the end (each Hangul syllable from U+AC00 on, written as UTF-8 first).
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    const char32_t syllable = U'\uAC00' + static_cast<char32_t>(i % 11172);
    const char utf8[] = {static_cast<char>(0xE0 | (syllable >> 12)),
                         static_cast<char>(0x80 | ((syllable >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (syllable & 0x3F)), '\0'};
    text += "abc " + std::to_string(i) + " " + k2j::test::Ks("사과") + k2j::test::Ks(utf8) + " ";
  }
  ASSERT_FALSE(engine.K2J_TranslateMM_NoThread(0, text, 0).empty());
  EXPECT_GT(k2j::StorageRecycler::ArenaPiecesOut(), 0);
  ASSERT_FALSE(engine.K2J_TranslateMM_NoThread(0, k2j::test::Ks("사과."), 0).empty());
  EXPECT_EQ(k2j::StorageRecycler::ArenaPiecesOut(), 0);
  engine.K2J_Terminate();
  CGetFileNames::ClearDataFolder();
}

// A text longer than a piece is walked a piece at a time, cut after its line breaks: the
// translation and every notification (chunk counts, progress, position map) are those of the
// text walked whole. A line longer than a piece is cut at a blank and each part translated as a
// sentence of its own.
class EnginePieces : public ::testing::Test {
 protected:
  void SetUp() override {
    k2j::test::WriteDictionary(dir_.path(), {{k2j::test::Ks("사과"), k2j::test::Sj("りんご"), "KA10", "", "", "", 0},
                                             {k2j::test::Ks("파일"), k2j::test::Sj("ファイル"), "KA10", "", "", "", 0},
                                             {k2j::test::Ks("서울"), k2j::test::Sj("ソウル"), "KA10", "", "", "", 0}});
    CGetFileNames::SetDataFolder(dir_.path());
    ASSERT_NE(engine_.K2J_Initialize(), 0);
  }
  void TearDown() override {
    k2j::ReplacePieceBytes(0);
    engine_.K2J_Terminate();
    CGetFileNames::ClearDataFolder();
  }
  // The translation with its notifications, one a line, walked in pieces of `pieceBytes`.
  std::string Translate(const std::string& text, std::size_t pieceBytes, int option) {
    k2j::ReplacePieceBytes(pieceBytes);
    tav::test::Recorder r;
    std::string all = engine_.K2J_TranslateMM_NoThread(r.hwnd(), text, option) + "\n";
    for (const tav::test::Note& n : r.notes) all += std::to_string(n.code) + " " + n.text + "\n";
    return all;
  }

  k2j::test::TempDir dir_;
  CK2J_Engine engine_;
};

TEST_F(EnginePieces, LinesWalkedInPiecesComeOutAsTheWholeText) {
  const char* lines[] = {"서울에서 사과를 샀습니다.", "파일을(를) 삭제합니다", "%d개의 파일", "사과 3개, 배 2개",
                         "abc 12 서울 (사과)", "", "끝입니다!"};
  std::string text;
  for (int i = 0; i < 60; ++i) text += k2j::test::Ks(lines[i % 7]) + (i % 5 == 0 ? "\n" : "\r\n");
  ASSERT_GT(text.size(), 900u);
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    const std::string whole = Translate(text, text.size(), option);
    EXPECT_EQ(Translate(text, 100, option), whole);
    EXPECT_EQ(Translate(text, 37, option), whole);
  }
}

TEST_F(EnginePieces, ALongLineIsCutAtBlanksIntoSentencesOfTheirOwn) {
  std::string line;
  for (int i = 0; i < 40; ++i) line += k2j::test::Ks(i % 2 == 0 ? "서울 사과 " : "abc 파일 ");
  const std::vector<k2j::TextPiece> pieces = k2j::CutIntoPieces(line, 64);
  ASSERT_GT(pieces.size(), 3u);
  std::string parts;
  for (const k2j::TextPiece& p : pieces)
    parts += engine_.K2J_TranslateMM_NoThread(0, line.substr(p.begin, p.end - p.begin), 0);
  k2j::ReplacePieceBytes(64);
  EXPECT_EQ(engine_.K2J_TranslateMM_NoThread(0, line, 0), parts);
}

}  // namespace
