// A host that loads libostrel.so at run time, binds its entries by name and drives it the way
// the editor does: initialise on a data folder, translate, watch the notifications.
#include <sys/stat.h>

#include "engines/common/broken_installation_host_tests.h"
#include "engines/common/user_files_host_tests.h"
#include "engines/k2j/ostrel/ostrel_host_support.h"

namespace {

using namespace ostrel_test;

TEST_F(Ostrel, EveryEntryWithoutAnEngine) {
  EXPECT_EQ(api->TranslateMM(0, "x"), 0u);
  EXPECT_EQ(api->TranslateMMEx(0, "x"), 0u);
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
  EXPECT_EQ(api->TranslateChat("x"), nullptr);
  EXPECT_EQ(api->Zuv("x"), nullptr);
  EXPECT_EQ(api->StopTranslation(0), 0);
  api->FreeMem(nullptr);
  api->ReloadUserDict();
  api->SetPriorDict("ITMD");
  EXPECT_EQ(Take(api->GetPriorDict()), "GN");
  EXPECT_EQ(api->GetProperty(1, nullptr, 0), 0);
  EXPECT_EQ(api->SetProperty(1, nullptr, 0), 0);
  K2J_UserRecord rec{};
  tav::test::ExpectDictionaryEntriesIdle(*api, &rec);
  EXPECT_EQ(api->AnalCnt(), 0);
  EXPECT_EQ(api->AnalText(0), nullptr);
  EXPECT_EQ(api->WordText(0), nullptr);
  int result = -5;
  api->DetectHtml("/nonexistent/a.html", "/nonexistent/b.html", 1, &result);
  EXPECT_EQ(result, -5);
  EXPECT_EQ(api->Terminate(), 0);
}

TEST_F(Ostrel, EveryEntryWithAnEngine) {
  ASSERT_TRUE(Init());
  int first = api->Initialize();
  EXPECT_NE(first, 0);  // a second call returns the first result
  EXPECT_EQ(Translate(""), "");
  EXPECT_EQ(Take(api->TranslateChat("")), "");
  EXPECT_EQ(Take(api->Zuv("")), "");
  EXPECT_EQ(api->TranslateMM(0, ""), 0u);
  EXPECT_EQ(api->StopTranslation(0), 1);
  EXPECT_EQ(api->StopTranslation(123456), 0);
  EXPECT_EQ(Take(api->GetPriorDict()), "GN");
  EXPECT_EQ(api->GetProperty(1, nullptr, 0), 0);
  const K2J_UserDictList* list = api->GetUsrDictList();
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->count, 0);
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
  EXPECT_EQ(api->AnalCnt(), 0);
  EXPECT_EQ(api->AnalText(0), nullptr);
  EXPECT_EQ(api->AnalText(-1), nullptr);
  EXPECT_EQ(api->WordText(7), nullptr);
}

TEST_F(Ostrel, FailedInitialisationLeavesNothingBehind) {
  EXPECT_EQ(api->InitializeEx((dataDir.string() + "/missing/").c_str()), 0);
  EXPECT_EQ(Translate("x"), "");  // an engine, not ready: an empty text
  EXPECT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
  api->Terminate();
  // Terminate after a failed initialisation destroys the engine too.
  EXPECT_EQ(api->InitializeEx((dataDir.string() + "/missing/").c_str()), 0);
  EXPECT_EQ(api->Terminate(), 0);
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
}

// A folder that cannot be initialised is left as it was: an empty folder text is refused
// outright (it would name the file-system root), and a folder without a dictionary gains no
// user-dictionary files.
TEST_F(Ostrel, FailedInitialisationMakesNoFile) {
  const fs::path root = fs::path("/");
  std::vector<fs::path> absentAtRoot;
  for (const char* name : {"userdict.kj", "study.kj"})
    if (!fs::exists(root / name)) absentAtRoot.push_back(root / name);
  EXPECT_EQ(api->InitializeEx(""), 0);
  for (const fs::path& p : absentAtRoot) EXPECT_FALSE(fs::exists(p)) << p;
  api->Terminate();

  const fs::path bare = dataDir / "bare";
  fs::create_directories(bare);
  EXPECT_EQ(api->InitializeEx(bare.string().c_str()), 0);
  EXPECT_TRUE(fs::is_empty(bare));
  api->Terminate();
  // The refusals leave the engine usable on a real folder.
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
}

// A failed entry leaves the host its reason; an entry that succeeds leaves none.
TEST_F(Ostrel, FailedEntriesTellWhy) {
  EXPECT_EQ(api->TranslateMMNT(0, "x", 0, 0), nullptr);
  EXPECT_STREQ(api->GetLastError(), "the engine is not initialised");
  EXPECT_EQ(api->InitializeEx(""), 0);
  EXPECT_STREQ(api->GetLastError(), "the data folder name is empty");
  api->Terminate();
  const fs::path bare = dataDir / "bare";
  fs::create_directories(bare);
  EXPECT_EQ(api->InitializeEx(bare.string().c_str()), 0);
  const std::string why = api->GetLastError();
  EXPECT_NE(why.find("did not load"), std::string::npos) << why;
  EXPECT_NE(why.find(bare.string()), std::string::npos) << why;
  api->Terminate();
  ASSERT_TRUE(Init());
  EXPECT_STREQ(api->GetLastError(), "");
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
  EXPECT_STREQ(api->GetLastError(), "");
}

TEST_F(Ostrel, DictionaryNounComesBackAsItsJapanese) {
  ASSERT_TRUE(Init());
  Recorder r;
  EXPECT_EQ(Translate(Ks("한국 서울"), r.hwnd()), Sjis("韓国ソウル"));
  EXPECT_EQ(r.Text(k2j::TRN_POSMAP), "0000,0004^0000,0004#^0005,0004^0004,0006#");
  // The phrase corrections apply to a segment's output.
  EXPECT_EQ(Translate(Ks("부탁")), Sjis("くださいませんか"));
}

class OstrelEmptyDictionary : public Ostrel {
  std::vector<k2j::test::Entry> Entries() override { return {}; }
};

TEST_F(OstrelEmptyDictionary, WordsComeBackInKatakana) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("한국")), Sjis("ハングック"));
}

TEST_F(Ostrel, PositionMapOptionListsTheOtherSenses) {
  ASSERT_TRUE(Init());
  Recorder r;
  EXPECT_EQ(Translate(Ks("사과"), r.hwnd(), 1), Sjis("りんご"));
  EXPECT_EQ(r.Text(k2j::TRN_POSMAP), "0000,0004^0000,0006#" + Sjis("謝罪") + "^");
  Recorder plain;
  Translate(Ks("사과"), plain.hwnd(), 0);
  EXPECT_EQ(plain.Text(k2j::TRN_POSMAP), "0000,0004^0000,0006#");
}

TEST_F(Ostrel, AsynchronousJobSendsEverySegment) {
  ASSERT_TRUE(Init());
  Recorder r;
  ASSERT_NE(api->TranslateMM(r.hwnd(), Ks("서울\r\n한국").c_str()), 0u);
  ASSERT_TRUE(r.WaitFor(k2j::TRN_END));
  std::vector<std::string> sentences;
  for (const Note& n : r.notes)
    if (n.code == k2j::TRN_SENTENCE) sentences.push_back(n.text);
  EXPECT_EQ(sentences, (std::vector<std::string>{Sjis("ソウル"), "\r\n", Sjis("韓国")}));
  // Records of consecutive sentences follow one another; each sentence counts from 0.
  EXPECT_EQ(r.Text(k2j::TRN_POSMAP),
            "0000,0004^0000,0006#^0004,0002^0006,0002#0000,0004^0000,0004#");
}

TEST_F(Ostrel, StopAllKeepsTheFinishedSentencesAndMarksTheResult) {
  ASSERT_TRUE(Init());
  Recorder r;
  r.onNote = [&](const Note& n) {
    // After the line break that ends the first sentence.
    if (n.code == k2j::TRN_TOKEN_DONE && n.text == "1") api->StopTranslation(0);
  };
  EXPECT_EQ(Translate(Ks("서울\r\n한국"), r.hwnd()), Sjis("ソウル") + "\r\n<<$STOP$>>");
  EXPECT_EQ(r.notes.back().text, "0:0");
  // The next translation clears the flag.
  EXPECT_EQ(Translate(Ks("한국")), Sjis("韓国"));
}

// Each synchronous translation tells only its own caller's window: the one before told its
// window, the next ones were given none.
TEST_F(Ostrel, ATranslationTellsNoWindowOfAnEarlierOne) {
  ASSERT_TRUE(Init());
  Recorder r;
  EXPECT_EQ(Translate(Ks("한국"), r.hwnd(), 1), Sjis("韓国"));
  ASSERT_FALSE(r.notes.empty());
  r.notes.clear();
  EXPECT_EQ(Take(api->Zuv(Ks("서울").c_str())), Sjis("ソウル"));
  EXPECT_EQ(Translate(Ks("한국")), Sjis("韓国"));
  EXPECT_TRUE(r.notes.empty()) << r.notes.size();
}

TEST_F(Ostrel, UserDictionaryRecords) {
  ASSERT_TRUE(Init());
  K2J_UserRecord rec{};
  const std::string src = Ks("서울");
  const std::string dst = Sjis("京城");
  std::memcpy(rec.source, src.data(), src.size());
  std::memcpy(rec.translation, dst.data(), dst.size());
  std::memcpy(rec.part_of_speech, "KA10", 4);
  EXPECT_EQ(api->InsertUserRecord(&rec), 1);
  const K2J_UserDictList* list = api->GetUsrDictList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(std::string(list->records[0].source), src);
  EXPECT_EQ(std::string(list->records[0].part_of_speech), "KA10");
  // The user dictionary is asked before the main dictionary.
  EXPECT_EQ(Translate(src), dst);
  EXPECT_EQ(Take(api->Zuv(src.c_str())), dst);
  EXPECT_EQ(api->DeleteUserRecord(src.c_str()), 1);
  EXPECT_EQ(Translate(src), Sjis("ソウル"));
}

// A word form read before is read again from what the engine remembered of it, until a user
// word changes what its parts mean: a compound whose second part becomes a user word, is
// given another translation and is deleted again. Each step translates the line twice, so
// the second reading comes from the memory of the first.
TEST_F(Ostrel, RememberedReadingsFollowEveryUserDictionaryChange) {
  ASSERT_TRUE(Init());
  const std::string line = Ks("한국서울 한국서울");
  const std::string plain = Translate(line);
  ASSERT_EQ(Translate(line), plain);
  ASSERT_EQ(plain.find(Sjis("京城")), std::string::npos) << plat::SjisToUtf8(plain);

  auto record = [](const char* translation) {
    K2J_UserRecord rec{};
    const std::string src = Ks("서울"), dst = Sjis(translation);
    std::memcpy(rec.source, src.data(), src.size());
    std::memcpy(rec.translation, dst.data(), dst.size());
    std::memcpy(rec.part_of_speech, "KA10", 4);
    return rec;
  };
  struct Step {
    const char* what;
    std::function<int()> change;
    std::string expected;
  };
  const K2J_UserRecord added = record("京城"), changed = record("漢城");
  const Step steps[] = {
      {"inserted", [&] { return api->InsertUserRecord(&added); }, Sjis("韓国京城韓国京城")},
      {"modified", [&] { return api->ModifyUserRecord(&changed); }, Sjis("韓国漢城韓国漢城")},
      {"deleted", [&] { return api->DeleteUserRecord(added.source); }, plain},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(step.change(), 1);
    EXPECT_EQ(plat::SjisToUtf8(Translate(line)), plat::SjisToUtf8(step.expected));
    EXPECT_EQ(plat::SjisToUtf8(Translate(line)), plat::SjisToUtf8(step.expected));
  }
}

// A phrase of the user dictionary over two words of the text takes them together from the next
// translation on, though the words began no phrase before it was added, and leaves them again
// once deleted.
TEST_F(Ostrel, UserPhraseAddedAfterATranslationIsUsed) {
  ASSERT_TRUE(Init());
  const std::string line = Ks("빨간 사과 먹었다.");
  const std::string plain = Translate(line);
  ASSERT_EQ(Translate(line), plain);
  ASSERT_EQ(plain.find(Sjis("紅玉")), std::string::npos) << plat::SjisToUtf8(plain);
  K2J_UserRecord rec{};
  const std::string src = Ks("빨간사과"), dst = Sjis("紅玉");
  std::memcpy(rec.source, src.data(), src.size());
  std::memcpy(rec.translation, dst.data(), dst.size());
  std::memcpy(rec.part_of_speech, "KP10", 4);
  ASSERT_EQ(api->InsertUserRecord(&rec), 1);
  for (int pass = 0; pass < 2; ++pass) {
    const std::string withPhrase = Translate(line);
    EXPECT_NE(withPhrase.find(dst), std::string::npos) << plat::SjisToUtf8(withPhrase);
  }
  ASSERT_EQ(api->DeleteUserRecord(src.c_str()), 1);
  EXPECT_EQ(plat::SjisToUtf8(Translate(line)), plat::SjisToUtf8(plain));
}

TEST_F(Ostrel, UntranslatedWordComesBackInKatakanaWithAPositionMap) {
  ASSERT_TRUE(Init());
  Recorder r;
  EXPECT_EQ(Translate(Ks("서울 12"), r.hwnd()), Sjis("ソウル12"));
  // 서울 (bytes 0-3) → ソウル (6 bytes), the blank (dropped between Japanese and a number:
  // it maps to nothing), then the digits.
  EXPECT_EQ(r.Text(k2j::TRN_POSMAP),
            "0000,0004^0000,0006#^0004,0001^0006,0000#^0005,0002^0006,0002#");
}

TEST_F(Ostrel, CutOfALongHangulRunKeepsThePositionMapTrue) {
  ASSERT_TRUE(Init());
  Recorder r;
  std::string text;
  for (int i = 0; i < 20; ++i) text += Ks("가");
  text += "12";
  Translate(text, r.hwnd());
  const std::string map = r.Text(k2j::TRN_POSMAP);
  // The digits start at byte 40 of the source.
  EXPECT_NE(map.find("0040,0002^"), std::string::npos) << map;
}

TEST_F(Ostrel, SynchronousNotificationOrder) {
  ASSERT_TRUE(Init());
  Recorder r;
  Translate(Ks("서울"), r.hwnd());
  using namespace k2j;
  // Chunks: the word and the end.
  std::vector<std::uint32_t> want = {TRN_START,    TRN_LINE2,      TRN_LINE3,    TRN_LINE4,
                                     TRN_TOKENS,   TRN_PROGRESS,   TRN_TOKEN_DONE,
                                     TRN_PROGRESS, TRN_TOKEN_DONE, TRN_POSMAP,   TRN_PROGRESS};
  EXPECT_EQ(r.Codes(), want);
  EXPECT_EQ(r.notes[0].text, "TRN_START");
  EXPECT_EQ(r.notes[1].text, "<<<Clear>>>");
  EXPECT_EQ(r.notes[4].text, "2");
  EXPECT_EQ(r.notes[5].text, "1:2");
  EXPECT_EQ(r.notes[7].text, "2:2");
  EXPECT_EQ(r.notes.back().text, "0:0");
}

TEST_F(Ostrel, AsynchronousNotificationOrder) {
  ASSERT_TRUE(Init());
  Recorder r;
  K2J_Job job = api->TranslateMM(r.hwnd(), Ks("서울").c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(k2j::TRN_END));
  using namespace k2j;
  std::vector<std::uint32_t> want = {
      TRN_START,    TRN_LINE2,    TRN_LINE3,      TRN_LINE4,  TRN_TOKENS,   TRN_PROGRESS,
      TRN_TOKEN_DONE, TRN_PROGRESS, TRN_SENTENCE, TRN_TOKEN_DONE, TRN_POSMAP, TRN_PROGRESS,
      TRN_END};
  EXPECT_EQ(r.Codes(), want);
  EXPECT_EQ(r.Text(TRN_SENTENCE), Sjis("ソウル"));
  EXPECT_EQ(r.Text(TRN_END), "TRN_END");
}

TEST_F(Ostrel, KeptResultArrivesWithTheEnd) {
  ASSERT_TRUE(Init());
  Recorder r;
  K2J_Job job = api->TranslateMMEx(r.hwnd(), Ks("서울").c_str());
  ASSERT_NE(job, 0u);
  ASSERT_TRUE(r.WaitFor(k2j::TRN_END));
  EXPECT_EQ(r.Text(k2j::TRN_END), std::to_string(job) + "@@" + Sjis("ソウル"));
}

TEST_F(Ostrel, StoppingAJob) {
  ASSERT_TRUE(Init());
  Recorder r;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += Ks("서울 부산\r\n");
  K2J_Job job = api->TranslateMM(r.hwnd(), text.c_str());
  ASSERT_NE(job, 0u);
  EXPECT_EQ(api->StopTranslation(job), 1);
  api->StopTranslation(job);  // a second stop sends nothing more
  ASSERT_TRUE(r.WaitFor(k2j::TRN_END));
  EXPECT_EQ(r.Count(k2j::TRN_STOPPED), 1);
  EXPECT_EQ(r.Text(k2j::TRN_STOPPED), std::to_string(job));
  EXPECT_EQ(r.Text(k2j::TRN_LINE1), "UserBreak");
  EXPECT_EQ(r.Count(k2j::TRN_LINE1), 1);
  EXPECT_EQ(r.Codes().back(), k2j::TRN_END);
  EXPECT_EQ(r.notes[r.notes.size() - 2].text, "0:0");
  EXPECT_EQ(r.Count(k2j::TRN_POSMAP), 1);
  // Once it has ended the job is no longer known.
  EXPECT_EQ(api->StopTranslation(job), 0);
}

TEST_F(Ostrel, TerminateWaitsForRunningJobs) {
  ASSERT_TRUE(Init());
  Recorder r;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += Ks("서울 부산\r\n");
  ASSERT_NE(api->TranslateMM(r.hwnd(), text.c_str()), 0u);
  ASSERT_NE(api->TranslateMM(r.hwnd(), text.c_str()), 0u);
  EXPECT_EQ(api->Terminate(), 0);
  EXPECT_EQ(r.Count(k2j::TRN_END), 2);
}

TEST_F(Ostrel, NestedSynchronousTranslationIsRefused) {
  ASSERT_TRUE(Init());
  Recorder r;
  std::string nested = "<not called>";
  r.onNote = [&](const Note& n) {
    if (n.code == k2j::TRN_PROGRESS && nested == "<not called>")
      nested = Translate(Ks("부산"));
  };
  EXPECT_EQ(Translate(Ks("서울"), r.hwnd()), Sjis("ソウル"));
  EXPECT_EQ(nested, "");
}

// Syllables that only code page 949 has are read like the others, alone, inside a word (a
// final ㅇ before a consonant as ン) and before a particle.
TEST_F(Ostrel, ExtensionSyllablesAreReadInKatakana) {
  ASSERT_TRUE(Init());
  EXPECT_EQ(Translate(Ks("똠")), Sjis("トム"));
  EXPECT_EQ(Translate(Ks("똠양꿍 햏햏")), Sjis("トムヤンクング ハッハッ"));
  const std::string particle = Translate(Ks("뷁은"));
  EXPECT_TRUE(particle.starts_with(Sjis("ブェック"))) << plat::SjisToUtf8(particle);
}

TEST_F(Ostrel, BadInputGivesAResult) {
  ASSERT_TRUE(Init());
  const std::string cases[] = {
      "\xFF\xFE\xFD\x80\x81",              // not KS X 1001
      Ks("서울") + "\xB0",                 // a lone lead byte at the end
      std::string("\xA4\xFD\xA3\xA1", 4),  // rewritten jamo, a full-width mark
      std::string(5000, 'a') + std::string(5000, '9'),
  };
  for (const std::string& c : cases) {
    char* p = api->TranslateMMNT(0, c.c_str(), 1, 0);
    ASSERT_NE(p, nullptr);
    api->FreeMem(p);
  }
  std::string withNul = Ks("서울") + std::string(1, '\0') + Ks("부산");
  EXPECT_EQ(Translate(withNul), Sjis("ソウル"));
}

// Nothing of the text is lost or added: a byte that begins no character stands as one "〓"
// and the character after it is translated whole; a long run of hanja or kana comes out
// without the blanks where the splitter cut it.
TEST_F(Ostrel, NothingSwallowedNothingAdded) {
  ASSERT_TRUE(Init());
  auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {Ks("서울") + "\x80" + Ks("서울"), Sjis("ソウル〓ソウル")},
      {Ks("서울") + "\xC9" + Ks("서울"), Sjis("ソウル〓ソウル")},
      {"\xFF" + std::string("abc"), Sjis("〓") + "abc"},
      {repeat(Ks("漢字"), 20), repeat(Sjis("漢字"), 20)},
      {repeat(Ks("アイウエオ"), 8), repeat(Sjis("アイウエオ"), 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(plat::KsToUtf8(c.input));
    EXPECT_EQ(plat::SjisToUtf8(Translate(c.input)), plat::SjisToUtf8(c.expected));
  }
}

TEST_F(Ostrel, OneMegabyteText) {
  ASSERT_TRUE(Init());
  std::string text;
  while (text.size() < (1u << 20)) text += Ks("서울에서 부산까지 12km. ");
  std::string out = Translate(text);
  EXPECT_FALSE(out.empty());
  EXPECT_NE(out.find(Sjis("ソウル")), std::string::npos);
  const std::string line = Ks("서울에서 부산까지 12km.");
  EXPECT_EQ(Take(api->TranslateChat(line.c_str())), Translate(line));
}

TEST_F(Ostrel, HtmlCodeDetection) {
  ASSERT_TRUE(Init());
  const fs::path euc = dataDir / "euc.html";
  const fs::path utf = dataDir / "utf.html";
  const fs::path out = dataDir / "out.html";
  std::string body = Ks("대한민국 서울특별시 종로구 세종대로");
  {
    std::string html = "<html><meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=euc-kr\">" + body + "</html>";
    std::FILE* f = std::fopen(euc.c_str(), "wb");
    std::fwrite(html.data(), 1, html.size(), f);
    std::fclose(f);
  }
  // A Korean text that declares a UTF charset is reported as such and left alone.
  const std::string utfDeclared =
      "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">" + body +
      "</html>";
  // A text in UTF-8 is not taken for EUC-KR and is copied unchanged.
  const std::string utfText =
      "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">" +
      plat::KsToUtf8(body) + "</html>";
  auto write = [](const fs::path& p, const std::string& bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  int result = -1;
  api->DetectHtml(euc.c_str(), out.c_str(), 1, &result);
  EXPECT_EQ(result, 6);
  std::string written;
  ASSERT_TRUE(plat::ReadWholeFile(out.string(), &written));
  EXPECT_NE(written.find("charset=ks_c_5601-1987\""), std::string::npos) << written;
  write(utf, utfDeclared);
  result = -1;
  api->DetectHtml(utf.c_str(), out.c_str(), 0, &result);
  EXPECT_EQ(result, 7);
  ASSERT_TRUE(plat::ReadWholeFile(out.string(), &written));
  EXPECT_EQ(written, utfDeclared);
  write(utf, utfText);
  result = -1;
  api->DetectHtml(utf.c_str(), out.c_str(), 0, &result);
  EXPECT_NE(result, 6);
  EXPECT_NE(result, -1);
  ASSERT_TRUE(plat::ReadWholeFile(out.string(), &written));
  EXPECT_EQ(written, utfText);
  // Nor is a UTF-8 page without any charset declaration taken for Shift_JIS.
  const std::string utfUndeclared = "<html>" + plat::KsToUtf8(body) + "</html>";
  write(utf, utfUndeclared);
  result = -1;
  api->DetectHtml(utf.c_str(), out.c_str(), 1, &result);
  EXPECT_EQ(result, 7);
  ASSERT_TRUE(plat::ReadWholeFile(out.string(), &written));
  EXPECT_EQ(written, utfUndeclared);
}

// User-dictionary files as a host meets them: a disk that refuses the write, leftovers of a
// save that a crash interrupted, records that do not end their fields.
class OstrelUserFiles : public Ostrel {
 protected:
  K2J_UserRecord Record(const char* source, const char* translation) {
    K2J_UserRecord rec{};
    const std::string src = Ks(source), dst = Sjis(translation);
    std::memcpy(rec.source, src.data(), src.size());
    std::memcpy(rec.translation, dst.data(), dst.size());
    std::memcpy(rec.part_of_speech, "KA10", 4);
    return rec;
  }
  int Listed() { return api->GetUsrDictList()->count; }
  std::string File(const char* name) const { return (dataDir / name).string(); }
};

// A write that fails is reported, returns 0 and leaves memory as the file is.
TEST_F(OstrelUserFiles, EditsThatCannotBeWrittenReturnZero) {
  ASSERT_TRUE(Init());
  K2J_UserRecord kept = Record("서울", "京城");
  ASSERT_EQ(api->InsertUserRecord(&kept), 1);
  // The file cannot be replaced any more: a folder stands in its place.
  fs::remove(File("userdict.kj"));
  fs::create_directory(File("userdict.kj"));
  k2j::test::MessageRecorder messages;
  K2J_UserRecord added = Record("부산", "釜山");
  EXPECT_EQ(api->InsertUserRecord(&added), 0);
  // The reason names the failed save and, as its cause, the dictionary's message.
  const std::string why = api->GetLastError();
  EXPECT_EQ(why.rfind("the user record was not stored: ", 0), 0u) << why;
  EXPECT_EQ(why.substr(why.find(": ") + 2), Ks(messages.texts.back().c_str())) << why;
  EXPECT_EQ(Listed(), 1);
  K2J_UserRecord changed = Record("서울", "ソウル特別市");
  EXPECT_EQ(api->ModifyUserRecord(&changed), 0);
  EXPECT_EQ(api->DeleteUserRecord(Ks("서울").c_str()), 0);
  EXPECT_EQ(messages.texts.size(), 3u);
  EXPECT_EQ(Listed(), 1);
  EXPECT_EQ(Translate(Ks("서울")), Sjis("京城"));
  EXPECT_NE(Translate(Ks("부산")), Sjis("釜山"));
}

TEST_F(OstrelUserFiles, RecordWithAnUnterminatedFieldIsRefused) {
  ASSERT_TRUE(Init());
  K2J_UserRecord rec = Record("서울", "京城");
  std::memset(rec.source, '\xB0', sizeof rec.source);
  EXPECT_EQ(api->InsertUserRecord(&rec), 0);
  rec = Record("서울", "京城");
  std::memset(rec.attributes, 'A', sizeof rec.attributes);
  EXPECT_EQ(api->InsertUserRecord(&rec), 0);
  EXPECT_EQ(Listed(), 0);
  EXPECT_EQ(Translate(Ks("서울")), Sjis("ソウル"));
}

// Leftovers of our own interrupted saves go at load; other files stay. An edit of the user
// dictionary leaves an unchanged learned-words file alone.
TEST_F(OstrelUserFiles, LeftoversAreRemovedAndUnchangedLearnedWordsNotRewritten) {
  const char* ours[] = {"userdict.kj.tmpA1b2C3", "study.kj.tmpzzzzzz"};
  const char* others[] = {"userdict.kj.tmpA1b2", "notes.kj.tmpA1b2C3"};
  for (const char* name : ours) std::fclose(std::fopen(File(name).c_str(), "wb"));
  for (const char* name : others) std::fclose(std::fopen(File(name).c_str(), "wb"));
  ASSERT_TRUE(Init());
  for (const char* name : ours) EXPECT_FALSE(fs::exists(File(name))) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(File(name))) << name;
  struct stat before {};
  ASSERT_EQ(::stat(File("study.kj").c_str(), &before), 0);
  K2J_UserRecord rec = Record("서울", "京城");
  ASSERT_EQ(api->InsertUserRecord(&rec), 1);
  ASSERT_EQ(api->DeleteUserRecord(Ks("서울").c_str()), 1);
  struct stat after {};
  ASSERT_EQ(::stat(File("study.kj").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

// A record file that cannot hold the records its index counts is refused with the mapping
// message; its words are not half-read.
TEST_F(OstrelUserFiles, RecordFileShorterThanItsIndexIsRefused) {
  const std::string inf = File("jiskj.inf");
  fs::resize_file(inf, fs::file_size(inf) / 2);
  k2j::test::MessageRecorder messages;
  Init();
  int mapping = 0;
  for (const std::string& text : messages.texts) mapping += text.find("mapping") != std::string::npos;
  EXPECT_EQ(mapping, 1);
  EXPECT_NE(Translate(Ks("사과")), Sjis("りんご"));
}

}  // namespace

namespace {

// The words of the user-file checks shared with the other engine, in the fixture's terms.
struct OstrelWords {
  using Record = K2J_UserRecord;
  static constexpr const char* kUserFile = "userdict.kj";
  static constexpr const char* kStudyFile = "study.kj";
  static constexpr const char* kWord0 = "사과";
  static constexpr const char* kDictionary = "りんご";
  static constexpr const char* kTranslation0 = "林檎";
  static constexpr const char* kTranslation1 = "アップル";
  static constexpr const char* kOthers[3][2] = {{"서울", "京城"}, {"부산", "釜山"}, {"대구", "大邱"}};
  static std::string Source(const char* s) { return Ks(s); }
  static std::string Target(const char* s) { return Sjis(s); }
  static Record Make(const char* source, const char* translation) {
    Record rec{};
    std::strcpy(rec.source, Ks(source).c_str());
    std::strcpy(rec.translation, Sjis(translation).c_str());
    std::memcpy(rec.part_of_speech, "KA10", 4);
    return rec;
  }
};

TEST_F(OstrelUserFiles, UnreadableUserFileIsReportedAndTheOtherLoads) {
  tav::test::UnreadableFileIsReportedAndTheOtherLoads<OstrelWords>(Calls());
}

TEST_F(OstrelUserFiles, ChangeSpanningBothUserFilesLandsWholeOrNotAtAll) {
  tav::test::ChangeSpanningBothFilesLandsWholeOrNotAtAll<OstrelWords>(Calls());
}

TEST_F(OstrelUserFiles, WordStoredTwiceTakesADeletePerRecord) {
  tav::test::WordStoredTwiceTakesADeletePerRecord<OstrelWords>(Calls());
}

TEST_F(OstrelUserFiles, TwoProcessesInsertingIntoOneFileKeepEveryWord) {
  tav::test::TwoProcessesInsertingKeepEveryWord<OstrelWords>(Calls(), "libostrel.so", "K2J");
}

}  // namespace

namespace {

struct OstrelFiles {
  static constexpr const char* kIndex = "jiskj.da";
  static constexpr const char* kRecords = "jiskj.inf";
  static constexpr std::size_t kRecordSize = 188, kLinkOffset = 180, kTextOffset = 52, kTextSize = 51;
};

TEST_F(Ostrel, BrokenMainDictionaryFailsInitialisation) {
  tav::test::BrokenMainDictionaryFailsInitialisation<OstrelFiles>(Calls());
}

TEST_F(Ostrel, MissingDictionaryFileIsNamed) {
  tav::test::MissingDictionaryFileIsNamed<OstrelFiles>(Calls());
}

}  // namespace
