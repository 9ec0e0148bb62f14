// A host of libpyrand.so: binds every entry by name and uses each with and without an engine;
// the notifications of sentence jobs, document jobs and synchronous runs; word choices, user
// dictionary records and HTML code detection.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>

#include "engines/common/broken_installation_host_tests.h"
#include "engines/common/user_files_host_tests.h"
#include "engines/j2k/pyrand/pyrand_host_support.h"

namespace {

using namespace pyrand_test;

TEST(PyrandWithoutEngine, EveryEntryAnswersItsNoEngineValue) {
  Api* api = &tav::test::BoundEntries<Api>();
  ASSERT_NE(api->Initialize, nullptr) << tav::test::EngineLibrary<Api>().error();
  const std::string text = Sjis("学生");
  EXPECT_EQ(api->Terminate(), 0);
  EXPECT_EQ(api->TranslateMM(1, text.c_str()), 0u);
  EXPECT_EQ(api->TranslateMMEx(1, text.c_str()), 0u);
  EXPECT_EQ(api->TranslateFM(1, "/nonexistent"), 0u);
  EXPECT_EQ(api->TranslateMMNT(0, text.c_str(), 0, 0), nullptr);
  char* chat = api->TranslateChat(text.c_str());
  ASSERT_NE(chat, nullptr);  // an empty text the caller frees
  EXPECT_STREQ(chat, "");
  api->FreeMem(chat);
  EXPECT_EQ(api->StopTranslation(0), 0);
  EXPECT_EQ(api->SetWord(1, 2, 0, 3, 0), 0);
  EXPECT_EQ(api->ReloadUserDict(), 0);
  api->SetPriorDict("AB");
  char* prior = api->GetPriorDict();
  EXPECT_STREQ(prior, "GN");
  api->FreeMem(prior);
  EXPECT_EQ(api->GetProperty(1, nullptr, 0), 0);
  EXPECT_EQ(api->SetProperty(1, nullptr, 0), 0);
  J2K_UserRecord rec{};
  std::strcpy(rec.source, "x");
  tav::test::ExpectDictionaryEntriesIdle(*api, &rec);
  int result = 42;
  api->DetectHtml("/nonexistent", "/nonexistent2", 0, &result);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(api->FreeMem(nullptr), nullptr);
}

TEST_F(Pyrand, DictionaryWordsComeBackAsTheirKorean) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Sjis("学生")), Ks("학생"));
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
  EXPECT_EQ(Translate(""), "");  // an empty heap text, not null
  EXPECT_EQ(Take(api->TranslateChat(Sjis("学生").c_str())), Ks("학생"));
}

// Through the whole pipeline: words read from the dictionary, selected, generated with their
// particles' forms and the blanks between phrases; katakana without an entry in Hangul.
TEST_F(Pyrand, ShortJapaneseSentencesThroughTheFixtureDictionary) {
  ASSERT_TRUE(Init());
  const std::pair<const char*, const char*> cases[] = {
      {"私は学生です。", "저는 학생입니다."},
      {"学生は本。", "학생은 책."},
      {"カメラ", "카메라"},
  };
  for (const auto& [japanese, korean] : cases) EXPECT_EQ(Translate(Sjis(japanese)), Ks(korean)) << japanese;
}

// Source and target positions in bytes, and with the option the other readings' Korean.
TEST_F(Pyrand, PositionMapCountsBytesAndListsTheReadingsWithTheOption) {
  ASSERT_TRUE(Init());
  Recorder plain;
  Translate(Sjis("私本"), plain.hwnd(), 0);
  EXPECT_EQ(plain.Text(tav::TRN_POSMAP), "0000,0002^0000,0002#0002,0002^0002,0002#");
  Recorder listed;
  Translate(Sjis("本"), listed.hwnd(), 1);
  // The chosen reading first, then the others.
  EXPECT_EQ(listed.Text(tav::TRN_POSMAP), "0000,0002^0000,0002#" + Ks("근본") + "^");
}

// Synchronous translations one after another, with and without a window and the option, and
// one inside another's notification: each gives what it gives alone, nothing of the one before.
TEST_F(Pyrand, EachSynchronousRunStartsAfreshWhateverRanBefore) {
  ASSERT_TRUE(Init());
  const std::string twoWords = Sjis("私本"), sentences = Sjis("学生。本。");
  Recorder listed;
  const std::string listedKorean = Translate(twoWords, listed.hwnd(), 1);
  EXPECT_NE(listed.Text(tav::TRN_POSMAP).find(Ks("근본")), std::string::npos);
  EXPECT_EQ(Translate(Sjis("学生")), Ks("학생"));
  Recorder plain;
  EXPECT_EQ(Translate(twoWords, plain.hwnd(), 0), listedKorean);
  EXPECT_EQ(plain.Text(tav::TRN_POSMAP), "0000,0002^0000,0002#0002,0002^0002,0002#");
  Recorder again;
  Translate(twoWords, again.hwnd(), 1);
  EXPECT_EQ(again.Text(tav::TRN_POSMAP), listed.Text(tav::TRN_POSMAP));
  const std::string alone = Translate(sentences);
  std::vector<std::string> inner;
  Recorder outer;
  outer.onNote = [&](const Note& n) {
    if (n.code == tav::TRN_TOKEN_DONE) inner.push_back(Take(api->TranslateMMNT(0, Sjis("本").c_str(), 0, 0)));
  };
  EXPECT_EQ(Translate(sentences, outer.hwnd()), alone);
  ASSERT_FALSE(inner.empty());
  for (const std::string& k : inner) EXPECT_EQ(k, Ks("책"));
  EXPECT_EQ(Translate(sentences), alone);
  EXPECT_EQ(Translate(Sjis("学生")), Ks("학생"));
}

TEST_F(Pyrand, SynchronousRunNotifiesWithoutAHandleAndSendsNoEnd) {
  ASSERT_TRUE(Init());
  Recorder r;
  const std::string text = Sjis("学生。本");
  EXPECT_EQ(Translate(text, r.hwnd()), Ks("학생") + ". " + Ks("책"));
  using namespace tav;
  const std::vector<std::uint32_t> expected = {
      TRN_START,      TRN_SOURCE,   TRN_TOKENS,     TRN_TOKEN_DONE, TRN_PROGRESS, TRN_TOKEN_DONE,
      TRN_PROGRESS,   TRN_TOKEN_DONE, TRN_PROGRESS, TRN_TOKEN_DONE, TRN_POSMAP};
  EXPECT_EQ(r.Codes(), expected);
  EXPECT_EQ(r.Text(TRN_TOKENS), "4");
  for (const Note& n : r.notes) EXPECT_EQ(n.wParam, 0u);
}

// Progress goes out when the whole percentage of tokens passed changes: from the second token on
// for 50 tokens ("2:49", "3:49", ...), every tenth token for 1,000.
TEST_F(Pyrand, ProgressOfFiftyAndOfAThousandTokens) {
  ASSERT_TRUE(Init());
  struct Case {
    int words;  // Latin words with blanks between them, then the end token
    std::vector<std::string> firstNotes;
    std::size_t notes;
  };
  const Case cases[] = {{25, {"2:49", "3:49", "4:49"}, 49}, {500, {"11:999", "21:999", "31:999"}, 99}};
  for (const Case& c : cases) {
    std::string text = "w";
    for (int k = 1; k < c.words; ++k) text += " w";
    Recorder r;
    Translate(text, r.hwnd());
    EXPECT_EQ(r.Text(tav::TRN_TOKENS), std::to_string(2 * c.words));
    const std::vector<std::string> progress = r.Texts(tav::TRN_PROGRESS);
    ASSERT_EQ(progress.size(), c.notes);
    EXPECT_EQ(std::vector<std::string>(progress.begin(), progress.begin() + 3), c.firstNotes);
  }
}

// A synchronous translation handles nothing of the caller's queue: a message posted before it
// waits until the caller's own loop takes it.
TEST_F(Pyrand, SynchronousRunLeavesTheCallersQueueAlone) {
  ASSERT_TRUE(Init());
  constexpr std::uint32_t kPing = 0x8001;
  int handled = 0;
  plat::HWND other = plat::CreateWindow(
      [&](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        handled += msg == kPing;
        return 0;
      });
  ASSERT_TRUE(plat::PostMessage(other, kPing, 0, 0));
  std::string text;
  for (int k = 0; k < 50; ++k) text += Sjis("私は学生です。");
  Recorder r;
  Translate(text, r.hwnd());
  EXPECT_EQ(handled, 0);
  plat::PumpMessages();
  EXPECT_EQ(handled, 1);
  plat::DestroyWindow(other);
}

TEST_F(Pyrand, SentenceJobReportsItsSentencesAndEndsItself) {
  ASSERT_TRUE(Init());
  Recorder r;
  const J2K_Job job = api->TranslateMM(r.hwnd(), Sjis("学生。本。").c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(tav::TRN_END));
  using namespace tav;
  EXPECT_EQ(r.notes.front().code, TRN_START);
  EXPECT_EQ(r.notes[1].code, TRN_SOURCE);
  EXPECT_EQ(r.Texts(TRN_SENTENCE), (std::vector<std::string>{Ks("학생") + ".", Ks("책") + ".", ""}));
  EXPECT_EQ(r.notes.back().code, TRN_END);
  EXPECT_EQ(r.notes.back().text, "TRN_END");
  EXPECT_EQ(r.Count(TRN_TOKENS) + r.Count(TRN_TOKEN_DONE) + r.Count(TRN_POSMAP), 0);
  for (const Note& n : r.notes) EXPECT_EQ(n.wParam, job);
  EXPECT_EQ(api->StopTranslation(job), 0);  // it has left the job list
}

// A sentence that runs on for tens of kilobytes without an end is translated in pieces at
// token boundaries: a sentence job sends each piece as a sentence, and a synchronous run gives
// the pieces one after the other, a blank between them.
TEST_F(Pyrand, ASentenceLongerThanAPieceIsTranslatedInPieces) {
  ASSERT_TRUE(Init());
  std::string text;
  while (text.size() < 40000) text += Sjis("学生、本、") + "abc ";
  Recorder r;
  ASSERT_NE(api->TranslateMM(r.hwnd(), text.c_str()), 0u);
  ASSERT_TRUE(r.WaitFor(tav::TRN_END));
  std::vector<std::string> pieces = r.Texts(tav::TRN_SENTENCE);
  ASSERT_GE(pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_LT(piece.size(), 20000u);
    if (!joined.empty() && !piece.empty() && joined.back() != ' ' && piece.front() != ' ') joined += ' ';
    joined += piece;
  }
  EXPECT_EQ(Translate(text), joined);
  EXPECT_NE(joined.find(Ks("학생")), std::string::npos);
}

// A document job stays until the engine ends; then its end carries the kept result.
TEST_F(Pyrand, DocumentJobKeepsItsResultUntilTheEngineEnds) {
  ASSERT_TRUE(Init());
  Recorder r;
  const J2K_Job job = api->TranslateMMEx(r.hwnd(), Sjis("学生。本").c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(tav::TRN_POSMAP));
  EXPECT_EQ(r.Count(tav::TRN_END), 0);
  EXPECT_EQ(api->StopTranslation(job), 1);  // still listed; finished, so nothing is sent
  EXPECT_EQ(r.Count(tav::TRN_STOPPED), 0);
  EXPECT_EQ(api->Terminate(), 0);
  EXPECT_EQ(r.notes.back().code, tav::TRN_END);
  EXPECT_EQ(r.notes.back().text, std::to_string(job) + "@@" + Ks("학생") + ". " + Ks("책"));
  EXPECT_EQ(r.Text(tav::TRN_TOKENS), "4");
}

TEST_F(Pyrand, FileJobTranslatesTheFilesText) {
  ASSERT_TRUE(Init());
  const std::string path = (dataDir / "page.txt").string();
  std::ofstream(path, std::ios::binary) << Sjis("本。");
  Recorder r;
  const J2K_Job job = api->TranslateFM(r.hwnd(), path.c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(tav::TRN_POSMAP));
  EXPECT_EQ(r.Text(tav::TRN_SOURCE), Sjis("本。"));
  EXPECT_EQ(api->TranslateFM(r.hwnd(), (dataDir / "missing.txt").string().c_str()), 0u);
  api->Terminate();
  EXPECT_EQ(r.notes.back().text, "TRN_END");
}

TEST_F(Pyrand, StoppingASentenceJobSendsOneStop) {
  ASSERT_TRUE(Init());
  Recorder r;
  std::string text;
  for (int k = 0; k < 20000; ++k) text += Sjis("学生本。");
  J2K_Job job = 0;
  int second = -1;
  r.onNote = [&](const Note& n) {
    if (n.code != tav::TRN_SENTENCE || second != -1) return;
    EXPECT_EQ(api->StopTranslation(job), 1);
    second = api->StopTranslation(job);
  };
  job = api->TranslateMM(r.hwnd(), text.c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(tav::TRN_END));
  EXPECT_EQ(r.Count(tav::TRN_STOPPED), 1);
  EXPECT_EQ(r.Text(tav::TRN_STOPPED), std::to_string(job));
  EXPECT_LT(r.Count(tav::TRN_SENTENCE), 20000);
  EXPECT_EQ(api->StopTranslation(0), 1);
  EXPECT_EQ(api->StopTranslation(job + 1000), 0);
}

// Whatever the bytes, a translation comes back.
TEST_F(Pyrand, BadInputGivesAResult) {
  ASSERT_TRUE(Init());
  std::string kana;
  for (int k = 0; k < 10000; ++k) kana += Sjis("カ");
  std::string random;
  unsigned seed = 12345;
  for (int k = 0; k < 20000; ++k) {
    seed = seed * 1103515245u + 12345u;
    random += static_cast<char>((seed >> 16) & 0xFF);
  }
  std::replace(random.begin(), random.end(), '\0', 'x');
  const std::string texts[] = {kana, random, "\x81", "a\x82", Sjis("本") + "\x83\x84\xFF"};
  for (const std::string& t : texts) {
    Recorder r;
    EXPECT_NE(Translate(t, r.hwnd()), "<null>") << t.size();
    EXPECT_EQ(r.notes.back().code, tav::TRN_POSMAP);
  }
}

TEST_F(Pyrand, InitialisationTakesTheFolderOnceAndCanBeRetriedAfterAFailure) {
  const std::string missing = (dataDir / "missing").string();
  EXPECT_EQ(api->InitializeEx(missing.c_str()), 0);
  EXPECT_EQ(api->InitializeEx(""), 0);  // an empty text names no folder
  EXPECT_EQ(Translate(Sjis("本")), "");    // an engine that is not ready
  ASSERT_TRUE(Init());
  const int first = api->Initialize();
  EXPECT_NE(first, 0);
  EXPECT_EQ(api->InitializeEx(missing.c_str()), first);  // a running engine is kept
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
  api->Terminate();
  EXPECT_EQ(Translate(Sjis("本")), "<null>");
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
}

// A failed entry leaves the host its reason; an entry that succeeds leaves none.
TEST_F(Pyrand, FailedEntriesTellWhy) {
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
  EXPECT_STREQ(api->GetLastError(), "the engine is not initialised");
  EXPECT_EQ(api->InitializeEx(""), 0);
  EXPECT_STREQ(api->GetLastError(), "the data folder name is empty");
  api->Terminate();
  const std::string missing = (dataDir / "missing").string();
  EXPECT_EQ(api->InitializeEx(missing.c_str()), 0);
  const std::string why = api->GetLastError();
  EXPECT_NE(why.find("JisJK.da did not load"), std::string::npos) << why;
  EXPECT_NE(why.find(missing), std::string::npos) << why;
  api->Terminate();
  ASSERT_TRUE(Init());
  EXPECT_STREQ(api->GetLastError(), "");
  EXPECT_EQ(api->DeleteUserRecord(Sjis("存在しない語").c_str()), 0);
  EXPECT_STREQ(api->GetLastError(), "the user record was not deleted");
  EXPECT_EQ(Translate(Sjis("本")), Ks("책"));
  EXPECT_STREQ(api->GetLastError(), "");
}

TEST_F(Pyrand, WordChoicesAreKeptPerWindowNewestLast) {
  ASSERT_TRUE(Init());
  struct Case {
    J2K_Window window;
    int a, b, c, d;
    int result;
  };
  const Case cases[] = {
      {0, 1, 0, 2, 0, 0},  // no window
      {5, 0, 0, 2, 0, 0},  // no word record
      {5, 1, 0, 0, 0, 0},  // no new word record
      {5, 1, 0, 2, 0, 1},
      {5, 2, 0, 3, 7, 1},  // replaces the choice above
  };
  for (const Case& c : cases) EXPECT_EQ(api->SetWord(c.window, c.a, c.b, c.c, c.d), c.result);
}

TEST_F(Pyrand, UserDictionaryRecordsAreListedUsedAndDeleted) {
  ASSERT_TRUE(Init());
  J2K_UserRecord rec{};
  std::strcpy(rec.source, Sjis("学生").c_str());
  std::strcpy(rec.translation, Ks("제자").c_str());
  std::strcpy(rec.pos, "A100");
  ASSERT_EQ(api->InsertUserRecord(&rec), 1);
  const J2K_UserDictList* list = api->GetUsrDictList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  EXPECT_STREQ(list->records[0].translation, Ks("제자").c_str());
  EXPECT_EQ(api->GetWordDicType(Sjis("学生").c_str(), Ks("제자").c_str()), 1);
  EXPECT_EQ(Translate(Sjis("学生")), Ks("제자"));
  ASSERT_EQ(api->DeleteUserRecord(Sjis("学生").c_str()), 1);
  EXPECT_EQ(Translate(Sjis("学生")), Ks("학생"));
  EXPECT_EQ(api->ReloadUserDict(), 1);
  char* prior = api->GetPriorDict();
  EXPECT_STREQ(prior, "GN");  // no specialist dictionary first
  api->FreeMem(prior);
}

TEST_F(Pyrand, HtmlCodeDetectionRewritesOnlyJapanesePages) {
  ASSERT_TRUE(Init());
  struct Case {
    std::string page;
    int result;
    bool written;
  };
  const std::string target = (dataDir / "out.html").string();
  const Case cases[] = {
      {"<meta charset=\"Shift_JIS\">" + Sjis("日本語の本です。"), 2, true},
      {"<meta charset=\"euc-kr\">" + Ks("한국어 책입니다."), 6, false},
      {"plain ascii", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    std::error_code ec;
    fs::remove(target, ec);
    const std::string source = (dataDir / "in.html").string();
    std::ofstream(source, std::ios::binary) << c.page;
    int result = -1;
    api->DetectHtml(source.c_str(), target.c_str(), 1, &result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(fs::exists(target), c.written);
  }
  int result = -1;
  api->DetectHtml((dataDir / "none.html").string().c_str(), target.c_str(), 1, &result);
  EXPECT_EQ(result, 0);
}

}  // namespace


namespace {

// The words of the user-file checks, in the fixture dictionary's terms.
struct PyrandWords {
  using Record = J2K_UserRecord;
  static constexpr const char* kUserFile = "UserDict.jk";
  static constexpr const char* kStudyFile = "study.jk";
  static constexpr const char* kWord0 = "学生";
  static constexpr const char* kDictionary = "학생";
  static constexpr const char* kTranslation0 = "제자";
  static constexpr const char* kTranslation1 = "학도";
  static constexpr const char* kOthers[3][2] = {{"猫", "고양이"}, {"犬", "개"}, {"鳥", "새"}};
  static std::string Source(const char* s) { return Sjis(s); }
  static std::string Target(const char* s) { return Ks(s); }
  static Record Make(const char* source, const char* translation) {
    Record rec{};
    std::strcpy(rec.source, Sjis(source).c_str());
    std::strcpy(rec.translation, Ks(translation).c_str());
    std::strcpy(rec.pos, "A100");
    return rec;
  }
};

TEST_F(Pyrand, UnreadableUserFileIsReportedAndTheOtherLoads) {
  tav::test::UnreadableFileIsReportedAndTheOtherLoads<PyrandWords>(Calls());
}

TEST_F(Pyrand, ChangeSpanningBothUserFilesLandsWholeOrNotAtAll) {
  tav::test::ChangeSpanningBothFilesLandsWholeOrNotAtAll<PyrandWords>(Calls());
}

TEST_F(Pyrand, WordStoredTwiceTakesADeletePerRecord) {
  tav::test::WordStoredTwiceTakesADeletePerRecord<PyrandWords>(Calls());
}

TEST_F(Pyrand, TwoProcessesInsertingIntoOneFileKeepEveryWord) {
  tav::test::TwoProcessesInsertingKeepEveryWord<PyrandWords>(Calls(), "libpyrand.so", "J2K");
}

}  // namespace

namespace {

// True when every character of the text is ASCII or a KS X 1001 character (both bytes
// 0xA1-0xFE): nothing of the code page's extension, where Shift_JIS bytes copied as they are
// would show as wrong syllables.
bool IsKsText(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) continue;
    if (i + 1 >= text.size()) return false;
    const auto t = static_cast<unsigned char>(text[++i]);
    if (b < 0xA1 || b > 0xFE || t < 0xA1 || t > 0xFE) return false;
  }
  return true;
}

std::string Hex(const std::string& text) {
  std::string out;
  char buf[4];
  for (unsigned char c : text) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// Every double-byte code of code page 932 and every single byte, alone and between two kanji,
// comes out as KS X 1001 and ASCII, and the kanji around it come out too.
TEST_F(Pyrand, EveryJapaneseCodeComesOutAsKoreanText) {
  ASSERT_TRUE(Init());
  std::vector<std::string> codes;
  for (unsigned b = 1; b <= 0xFF; ++b) codes.push_back(std::string(1, static_cast<char>(b)));
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead <= 0xDF) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  const std::string kanji = Sjis("本");
  const std::string readings[] = {Ks("책"), Ks("본"), Ks("本")};
  std::vector<std::string> faults;
  for (const std::string& code : codes) {
    const std::string alone = Translate(code);
    if (!IsKsText(alone)) faults.push_back(Hex(code) + "-> " + Hex(alone));
    const std::string between = Translate(kanji + code + kanji);
    int neighbours = 0;
    for (const std::string& r : readings) neighbours += Occurrences(between, r);
    // A lead byte takes the first byte of the kanji after it, as the code page says.
    const auto first = static_cast<unsigned char>(code[0]);
    const bool lead = code.size() == 1 && ((first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC));
    if (!IsKsText(between) || neighbours < (lead ? 1 : 2))
      faults.push_back("between two kanji " + Hex(code) + "-> " + Hex(between));
  }
  std::string first;
  for (std::size_t i = 0; i < faults.size() && i < 20; ++i) first += faults[i] + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << 2 * codes.size() << " texts:\n" << first;
}

}  // namespace

namespace {

// Characters without a dictionary entry, each as Korean writes it.
TEST_F(Pyrand, JapaneseCharactersBecomeTheirKoreanForms) {
  ASSERT_TRUE(Init());
  const struct {
    const char* japanese;
    const char* korean;
  } cases[] = {
      {"日々", "일일"},          // the iteration mark repeats the reading before it
      {"ﾊﾟﾝ", "판"},             // half-width sound marks joined to their kana
      {"ｶﾞｲﾄﾞ", "가이드"},
      {"髙", "高"},              // the IBM extension as the same hanja of KS X 1001
      {"学・本", "학·책"},
      {"＝＊○", "＝＊ ○"},
      {"本～本", "책～책"},
      // A long mark at the end after a kana of the A column: the row's long form, or the
      // plain syllable where the row has none (never blanks, nor the katakana as it was).
      {"アー", "아"},
      {"カー", "커"},
      {"パワー", "파워"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::KsToUtf8(Translate(Sjis(c.japanese))), c.korean) << c.japanese;
  }
  // Bytes that begin no character keep their neighbours.
  EXPECT_EQ(plat::KsToUtf8(Translate(Sjis("本") + "\x80" + Sjis("本"))), "책□책");
  EXPECT_EQ(plat::KsToUtf8(Translate(Sjis("本") + "\xFF" + Sjis("本"))), "책□책");
  EXPECT_EQ(plat::KsToUtf8(Translate(Sjis("本") + "\x81\n" + Sjis("本"))), "책□\n책");
}

}  // namespace

namespace {

// A word's Korean is as long as it needs to be: long runs come back whole, without cuts or
// blanks put in.
TEST_F(Pyrand, LongWordsComeBackWhole) {
  ASSERT_TRUE(Init());
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    std::string japanese, korean;
  } cases[] = {
      {repeat(Sjis("ア"), 1000), repeat(Ks("아"), 1000)},
      {repeat("7", 30000), repeat("7", 30000)},
      {repeat("a", 5000), repeat("a", 5000)},
  };
  for (const auto& c : cases) {
    const std::string out = Translate(c.japanese);
    EXPECT_EQ(out.size(), c.korean.size()) << c.japanese.substr(0, 8);
    EXPECT_TRUE(out == c.korean) << c.japanese.substr(0, 8);
  }
}


// A long line of words apart is cut into runs of whole words: however many there are, every
// word is translated as it is alone, and none is lost.
TEST_F(Pyrand, EveryWordOfALongLineIsTranslatedWhateverItsLength) {
  ASSERT_TRUE(Init());
  for (const char* word : {"学生", "カメラマン"}) {
    const std::string alone = Translate(Sjis(word));
    ASSERT_FALSE(alone.empty());
    for (int count : {400, 401, 1000, 1001, 2500}) {
      SCOPED_TRACE(std::string(word) + " " + std::to_string(count));
      std::string line;
      for (int i = 0; i < count; ++i) line += (i > 0 ? " " : "") + Sjis(word);
      const std::string out = Translate(line);
      int words = 0, others = 0;
      for (std::size_t at = 0; at < out.size();) {
        if (out.compare(at, alone.size(), alone) == 0) {
          ++words;
          at += alone.size();
        } else {
          others += out[at] != ' ';
          ++at;
        }
      }
      EXPECT_EQ(words, count);
      EXPECT_EQ(others, 0);
    }
  }
}

class PyrandLoanwords : public Pyrand {
 protected:
  void WriteData(const std::string& folder) override {
    auto entries = FixtureEntries();
    for (const auto& [japanese, korean] : {std::pair{"データベース", "데이터베이스"}, {"サーバー", "서버"},
                                           {"プログラム", "프로그램"}, {"プロ", "프로"}, {"グラム", "그램"}})
      entries.push_back({Sjis(japanese), Ks(korean), "A100", "", "", "GN", ""});
    j2k::test::WriteDictionary(folder, entries);
  }
};

// A run of words without blanks longer than the tokenizer's piece is cut between two words:
// the whole run translates as the words do in a short run, word for word, with none lost.
TEST_F(PyrandLoanwords, ALongRunWithoutBlanksIsCutBetweenWords) {
  ASSERT_TRUE(Init());
  for (const char* unit : {"データベースサーバープログラム", "ﾃﾞｰﾀﾍﾞｰｽｻｰﾊﾞｰ"}) {
    const std::string alone = Translate(Sjis(unit));
    ASSERT_FALSE(alone.empty());
    for (int count : {3, 700, 2200}) {  // a few words, then about 21 KB and 64 KB of them
      SCOPED_TRACE(std::string(unit) + " " + std::to_string(count));
      std::string line, expected;
      for (int i = 0; i < count; ++i) {
        line += Sjis(unit);
        expected += (i > 0 ? " " : "") + alone;
      }
      const std::string out = Translate(line);
      EXPECT_EQ(out.size(), expected.size());
      EXPECT_TRUE(out == expected) << plat::KsToUtf8(out.substr(0, 600));
    }
  }
}
}  // namespace

namespace {

// A translation run from inside the notification of another keeps to its own dictionary mode,
// and the outer one to its own: the second user dictionary stays in use for the outer text.
TEST_F(Pyrand, NestedTranslationLeavesTheOuterDictionaryModeAlone) {
  char rec[141] = {};
  std::strcpy(rec + 1, Sjis("学生").c_str());
  std::strcpy(rec + 32, Ks("제자").c_str());
  std::strcpy(rec + 63, "A100");
  std::strcpy(rec + 110, Sjis("学生").c_str());
  std::ofstream(dataDir / "EJKUserDict.jk", std::ios::binary).write(rec, sizeof rec);
  ASSERT_TRUE(Init());
  const std::string text = Sjis("学生。\r\n学生。\r\n学生。");
  const std::string alone = Take(api->TranslateMMNT(0, text.c_str(), 0, 1));
  EXPECT_EQ(Occurrences(alone, Ks("제자")), 3) << plat::KsToUtf8(alone);
  Recorder r;
  std::string inner;
  r.onNote = [&](const Note&) {
    if (inner.empty()) inner = Take(api->TranslateMMNT(0, Sjis("学生").c_str(), 0, 0));
  };
  const std::string outer = Take(api->TranslateMMNT(r.hwnd(), text.c_str(), 0, 1));
  EXPECT_EQ(inner, Ks("학생"));
  EXPECT_EQ(outer, alone) << plat::KsToUtf8(outer);
}

}  // namespace

namespace {

struct PyrandFiles {
  static constexpr const char* kIndex = "JisJK.da";
  static constexpr const char* kRecords = "JisJK.inf";
  static constexpr std::size_t kRecordSize = 128, kLinkOffset = 116, kTextOffset = 32, kTextSize = 31;
};

TEST_F(Pyrand, BrokenMainDictionaryFailsInitialisation) {
  tav::test::BrokenMainDictionaryFailsInitialisation<PyrandFiles>(Calls());
}

TEST_F(Pyrand, MissingDictionaryFileIsNamed) {
  tav::test::MissingDictionaryFileIsNamed<PyrandFiles>(Calls());
}

}  // namespace
