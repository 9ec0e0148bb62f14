// The main dialog's decisions: tabs and words, register, delete, save with the editor's
// notices or the registry marks, closing; and the start-up before the dialog.
#include "userdict/dialog_model.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "userdict/soraby_test_support.h"
#include "userdict/startup.h"

namespace soraby {
namespace {

using testing::TestFolder;
using testing::JKRecord;
using testing::KJRecord;
using testing::MessageRecorder;

const std::string kEditorKey = "Software\\Pliv\\Tavlin V2";

std::optional<std::string> RegValue(const char* name) {
  auto value = plat::RegistryRoot(plat::RegRoot::kCurrentUser)->QueryValue(kEditorKey, name);
  if (!value) return std::nullopt;
  return value->AsString();
}

// A window of the editor's class that records the notices it receives.
class FakeEditor {
 public:
  FakeEditor() {
    hwnd_ = plat::CreateWindow(
        [this](plat::HWND, std::uint32_t message, plat::WPARAM, plat::LPARAM lParam) -> plat::LRESULT {
          if (message == plat::WM_COPYDATA) {
            const auto* copy = reinterpret_cast<const plat::COPYDATASTRUCT*>(lParam);
            codes.push_back(static_cast<int>(copy->dwData));
            sizes.push_back(copy->cbData);
          }
          return 0;
        },
        tav::contract::kEditorWindowClass);
  }
  ~FakeEditor() { plat::DestroyWindow(hwnd_); }
  std::vector<int> codes;
  std::vector<std::uint32_t> sizes;

 private:
  plat::HWND hwnd_;
};

class DialogModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* hive = plat::RegistryRoot(plat::RegRoot::kCurrentUser);
    hive->DeleteValue(kEditorKey, kValueKJModified);
    hive->DeleteValue(kEditorKey, kValueJKModified);
    hive->DeleteValue(kEditorKey, tav::contract::kValueFilePath);
  }
  // A dialog whose two lists are loaded, each with one word of its own.
  void OpenBoth() {
    TestFolder::Write(folder_.JK(), JKRecord(ringo_, sagwa_));
    TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_));
    model_.EnsureLoaded(kTabJK);
    model_.EnsureLoaded(kTabKJ);
  }

  TestFolder folder_;
  MessageRecorder messages_;
  CSorabyDialogModel model_;
  const std::string sagwa_ = plat::Utf8ToKs("사과");
  const std::string ringo_ = plat::Utf8ToSjis("りんご");
};

TEST_F(DialogModelTest, TheEditorsWordIsFoundInTheTabItNamed) {
  OpenBoth();
  CSorabyDialogModel model;
  model.m_nTab = kTabKJ;
  model.m_strWord = sagwa_;
  EXPECT_EQ(model.Open(), 0);
  EXPECT_TRUE(messages_.shown.empty());
  // A word that is not there shows nothing while the dialog is not yet visible.
  CSorabyDialogModel other;
  other.m_nTab = kTabKJ;
  other.m_strWord = plat::Utf8ToKs("배");
  EXPECT_EQ(other.Open(), -1);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(other.OnSearch(true), -1);
  EXPECT_TRUE(messages_.Showed(kStrNotRegistered));
}

TEST_F(DialogModelTest, SwitchingTabsKeepsEachTabsWordCutToWhatItsRecordsHold) {
  model_.m_nTab = kTabKJ;
  std::string longWord;
  for (int i = 0; i < 30; ++i) longWord += plat::Utf8ToKs("가");  // 60 bytes
  model_.m_strWord = longWord;
  model_.SetTab(kTabJK, true);
  EXPECT_TRUE(messages_.Showed(kStrWordCut));
  EXPECT_EQ(model_.m_strTabWord[kTabKJ], longWord.substr(0, 50));
  EXPECT_EQ(model_.m_strWord, "");
  model_.m_strWord = ringo_;
  model_.SetTab(kTabKJ, true);
  EXPECT_EQ(model_.m_strWord, longWord.substr(0, 50));
  EXPECT_EQ(model_.m_strTabWord[kTabJK], ringo_);
  EXPECT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(CSorabyDialogModel::WordLimit(kTabJK), 30u);
  EXPECT_EQ(CSorabyDialogModel::WordLimit(kTabKJ), 50u);
}

TEST_F(DialogModelTest, AWordWithAnAsciiLetterFailsOnBothTabsNamingTheLanguage) {
  for (int tab : {kTabJK, kTabKJ}) {
    MessageRecorder messages;
    model_.m_nTab = tab;
    model_.m_strWord = (tab == kTabKJ ? sagwa_ : ringo_) + "a";
    TextFault fault;
    EXPECT_FALSE(model_.ValidateWord(&fault));
    EXPECT_EQ(fault.start, tab == kTabKJ ? 4u : 6u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              FormatString(kStrWordLanguageOnly, LoadString(tab == kTabKJ ? kStrKorean : kStrJapanese)));
    EXPECT_EQ(messages.shown[0].type & 0xF0, unsigned{plat::MB_ICONINFORMATION});
    int row = -1;
    EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kInvalid);
  }
}

TEST_F(DialogModelTest, RegisteringAFoundWordSelectsItAndANewWordAddsARow) {
  OpenBoth();
  model_.m_nTab = kTabJK;
  model_.m_strWord = ringo_;
  int row = -1;
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kFound);
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(messages_.Showed(kStrAlreadyRegistered));
  EXPECT_EQ(model_.List(kTabJK).Count(), 1);
  model_.m_strWord = plat::Utf8ToSjis("みかん");
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kAdded);
  EXPECT_EQ(row, 1);
  EXPECT_TRUE(model_.IsModified());
  model_.m_strWord.clear();
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kEmpty);
}

TEST_F(DialogModelTest, DeletingAsksOnceNamingTheWordsAndWithNothingChosenSaysSo) {
  OpenBoth();
  model_.m_nTab = kTabJK;
  EXPECT_EQ(model_.OnDelete(-1), 0);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{LoadString(kStrCheckToDelete)});

  // A new word, then the user selects the old one and deletes: the selected one goes.
  const int added = model_.List(kTabJK).InsertNewRecord(plat::Utf8ToSjis("寿司"));
  model_.List(kTabJK).SetTranslation(added, plat::Utf8ToKs("초밥"));
  messages_.shown.clear();
  messages_.answers = {plat::IDCANCEL};
  EXPECT_EQ(model_.OnDelete(0), 0);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, std::string(LoadString(kStrConfirmDelete)) + "\n\nりんご");
  messages_.answers = {plat::IDOK};
  EXPECT_EQ(model_.OnDelete(0), 1);
  ASSERT_EQ(model_.List(kTabJK).Count(), 1);
  EXPECT_EQ(model_.List(kTabJK).Row(0).strWord, plat::Utf8ToSjis("寿司"));
}

TEST_F(DialogModelTest, SavingNotifiesTheEditorPerDirectionJapaneseToKoreanFirst) {
  OpenBoth();
  FakeEditor editor;
  model_.List(kTabKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(editor.codes, std::vector<int>{tav::contract::USERDICT_KJ_CHANGED});
  EXPECT_EQ(editor.sizes, std::vector<std::uint32_t>{1});  // the empty text with its terminator
  model_.List(kTabKJ).SetPartOfSpeech(0, false);
  model_.List(kTabJK).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(editor.codes, (std::vector<int>{tav::contract::USERDICT_KJ_CHANGED, tav::contract::USERDICT_JK_CHANGED, tav::contract::USERDICT_KJ_CHANGED}));
  // With an editor running, the registry is left alone.
  EXPECT_FALSE(RegValue(kValueKJModified));
  EXPECT_TRUE(model_.OnClose());
  EXPECT_FALSE(RegValue(kValueKJModified));
  EXPECT_FALSE(RegValue(kValueJKModified));
}

// A dictionary another program wrote since it was opened is saved with that program's words
// kept, and the user is told; the editor is told of the save as always.
TEST_F(DialogModelTest, ASaveOverAnotherProgramsChangesWarnsAndKeepsThem) {
  OpenBoth();
  FakeEditor editor;
  const std::string other = KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし"));
  TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_) + other);
  model_.List(kTabKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_, "KP10") + other);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            FormatString(kStrDictionaryChangedMeanwhile, model_.List(kTabKJ).FileName()));
  EXPECT_EQ(editor.codes, std::vector<int>{tav::contract::USERDICT_KJ_CHANGED});
  EXPECT_EQ(model_.List(kTabKJ).Count(), 2);
}

TEST_F(DialogModelTest, WithoutAnEditorTheRegistryIsMarkedAndClosingMarksWhatWasNotSaved) {
  OpenBoth();
  model_.List(kTabKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(RegValue(kValueKJModified), "1");
  EXPECT_FALSE(RegValue(kValueJKModified));
  EXPECT_TRUE(model_.OnClose());
  EXPECT_EQ(RegValue(kValueKJModified), "1");
  EXPECT_EQ(RegValue(kValueJKModified), "-1");
}

TEST_F(DialogModelTest, AnEmptyTranslationBlocksTheWholeSave) {
  OpenBoth();
  model_.List(kTabJK).SetPartOfSpeech(0, true);
  model_.m_nTab = kTabKJ;
  model_.List(kTabKJ).InsertNewRecord(plat::Utf8ToKs("배"));
  int tab = -1, row = -1;
  EXPECT_FALSE(model_.OnSave(&tab, &row));
  EXPECT_EQ(tab, kTabKJ);
  EXPECT_EQ(row, 1);
  EXPECT_TRUE(messages_.Showed(kStrEmptyTranslation));
  EXPECT_EQ(TestFolder::Read(folder_.JK()), JKRecord(ringo_, sagwa_));
  EXPECT_FALSE(plat::FileExists(BackupName(folder_.JK())));
}

TEST_F(DialogModelTest, YesWhoseSaveDoesNotGoThroughKeepsTheDialogOpen) {
  OpenBoth();
  model_.List(kTabKJ).InsertNewRecord(plat::Utf8ToKs("배"));  // no translation: blocked
  messages_.answers = {plat::IDYES};
  EXPECT_FALSE(model_.OnClose());
  EXPECT_TRUE(messages_.Showed(kStrSaveChanges));
  EXPECT_TRUE(messages_.Showed(kStrEmptyTranslation));
  EXPECT_FALSE(RegValue(kValueKJModified));  // nothing marked: the dialog stays

  model_.List(kTabKJ).SetTranslation(1, plat::Utf8ToSjis("なし"));
  g_bReadOnly = true;  // the save is refused now
  messages_.answers = {plat::IDYES};
  EXPECT_FALSE(model_.OnClose());
  EXPECT_TRUE(messages_.Showed(kStrReadOnlySave));
  g_bReadOnly = false;

  messages_.answers = {plat::IDCANCEL};
  EXPECT_FALSE(model_.OnClose());
  messages_.answers = {plat::IDYES};
  EXPECT_TRUE(model_.OnClose());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()),
            KJRecord(sagwa_, ringo_) + KJRecord(plat::Utf8ToKs("배"), plat::Utf8ToSjis("なし")));
}

TEST_F(DialogModelTest, TheEditorsDialogOffersOnlyYesAndNoAndNoLosesTheChanges) {
  OpenBoth();
  g_bStartedByEditor = true;
  model_.List(kTabKJ).SetPartOfSpeech(0, true);
  messages_.answers = {plat::IDNO};
  EXPECT_TRUE(model_.OnClose());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].type & 0xF, unsigned{plat::MB_YESNO});
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_));
  EXPECT_EQ(RegValue(kValueKJModified), "-1");
  EXPECT_EQ(RegValue(kValueJKModified), "-1");
  g_bStartedByEditor = false;
}

// A damaged file opens with its sound records; its original is kept under a name of its own
// that no save touches, and it is written over only when the user agrees.
TEST_F(DialogModelTest, ADamagedFileIsKeptAsItWasAndRewrittenOnlyWhenTheUserAgrees) {
  const std::string original = KJRecord(sagwa_, ringo_) + "short";
  TestFolder::Write(folder_.KJ(), original);
  model_.EnsureLoaded(kTabKJ);
  EXPECT_EQ(model_.List(kTabKJ).Count(), 1);
  const std::string kept = folder_.Root() + "dat/userdict_damaged.kj";
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            FormatString(kStrDamagedDictionary, folder_.KJ(), kept));
  EXPECT_EQ(TestFolder::Read(kept), original);
  model_.EnsureLoaded(kTabKJ);  // loaded once
  EXPECT_EQ(messages_.shown.size(), 1u);

  model_.List(kTabKJ).SetTranslation(0, plat::Utf8ToSjis("林檎"));
  messages_.answers = {plat::IDNO};
  EXPECT_FALSE(model_.OnSave());
  EXPECT_EQ(messages_.shown.back().text, FormatString(kStrOverwriteDamaged, folder_.KJ()));
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), original);
  EXPECT_TRUE(model_.IsModified());
  messages_.answers = {plat::IDYES};
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, plat::Utf8ToSjis("林檎")));
  // Asked once: later saves go through, and the original stays where it was kept.
  model_.List(kTabKJ).SetTranslation(0, ringo_);
  const std::size_t asked = messages_.shown.size();
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(messages_.shown.size(), asked);
  EXPECT_EQ(TestFolder::Read(kept), original);

  // The same damage found again in a later run keeps no second copy.
  TestFolder::Write(folder_.KJ(), original);
  CSorabyDialogModel later;
  later.EnsureLoaded(kTabKJ);
  EXPECT_FALSE(plat::FileExists(folder_.Root() + "dat/userdict_damaged2.kj"));
  EXPECT_EQ(messages_.shown.back().text,
            FormatString(kStrDamagedDictionary, folder_.KJ(), kept));
}

TEST_F(DialogModelTest, TheEditorStartedProgramTellsItsEndAndNoOtherDoes) {
  FakeEditor editor;
  g_bStartedByEditor = false;
  ExitInstance();
  EXPECT_TRUE(editor.codes.empty());
  g_bStartedByEditor = true;
  ExitInstance();
  EXPECT_EQ(editor.codes, std::vector<int>{tav::contract::USERDICT_TOOL_EXIT});
  g_bStartedByEditor = false;
}

// --- start-up ---

class StartUpTest : public DialogModelTest {};

TEST_F(StartUpTest, TheFilesLieUnderFilePathOrElseBesideTheProgram) {
  ::setenv("TAVLIN_HOME", (folder_.Root() + "programs").c_str(), 1);
  EXPECT_EQ(soraby::DictionaryFolder(), folder_.Root() + "programs");
  StartUp start = RunStartUp({"/KJ", "/ME", "/176161"}, 0);
  EXPECT_EQ(start.outcome, StartUp::Outcome::kRun);
  // One kind of separator, as the messages show them.
  EXPECT_EQ(g_strKJDictPath, folder_.Root() + "programs/dat/userdict.kj");
  EXPECT_EQ(g_strJKDictPath, folder_.Root() + "programs/dat/userdict.jk");
  EXPECT_EQ(g_nTab, kTabKJ);
  EXPECT_TRUE(g_bStartedByEditor);
  EXPECT_EQ(start.commandLine.strWord, "\xB0\xA1");
  EXPECT_FALSE(g_bReadOnly);
  ::unsetenv("TAVLIN_HOME");

  ASSERT_TRUE(WriteEditorValue(tav::contract::kValueFilePath, "C:\\Tavlin"));
  EXPECT_EQ(soraby::DictionaryFolder(), "C:\\Tavlin");
  g_bStartedByEditor = false;
  g_nTab = kTabJK;
}

// A save killed midway leaves its temporary file (as big as the dictionary) beside it: the
// next start removes those whose writer is gone, and only those.
TEST_F(StartUpTest, TheTemporariesOfKilledSavesAreRemovedAtStart) {
  ASSERT_TRUE(WriteEditorValue(tav::contract::kValueFilePath, folder_.Root()));
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child), live = std::to_string(::getpid());
  const std::string dat = folder_.Root() + "dat/";
  const std::vector<std::string> gone = {"userdict.kj.tmp-" + dead + "-abcdef",
                                         "userdict_bak.jk.tmp-" + dead + "-ghijkl"};
  const std::vector<std::string> kept = {"userdict.kj.tmp-" + live + "-mnopqr", "other.kj.tmp-" + dead + "-stuvwx"};
  for (const auto& name : gone) TestFolder::Write(dat + name, std::string(1000, 'x'));
  for (const auto& name : kept) TestFolder::Write(dat + name, std::string(1000, 'x'));
  StartUp start = RunStartUp({}, 0);
  EXPECT_EQ(start.outcome, StartUp::Outcome::kRun);
  for (const auto& name : gone) EXPECT_FALSE(plat::FileExists(dat + name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(plat::FileExists(dat + name)) << name;
}

// A dictionary that cannot be read or written is named, with what is wrong with it.
TEST_F(StartUpTest, AFileThatCannotBeReadOrWrittenIsNamedWithWhatIsWrong) {
  // A folder anybody may enter, with files of three modes; looked at as a user who owns none
  // of them (root may read and write everything, so a child process becomes "nobody").
  char pattern[] = "/tmp/soraby-modes-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  ::chmod(dir.c_str(), 0755);
  const struct {
    const char* name;
    mode_t mode;
    std::string expected;
  } cases[] = {
      {"unreadable.kj", 0000, FormatString(kStrCannotReadAtStart, dir + "/unreadable.kj")},
      {"readonly.kj", 0444, FormatString(kStrCannotWriteAtStart, dir + "/readonly.kj")},
      {"writable.kj", 0666, ""},
      {"missing.kj", 0, ""},
  };
  for (const auto& c : cases) {
    if (std::string(c.name) == "missing.kj") continue;
    TestFolder::Write(dir + "/" + c.name, KJRecord(sagwa_, ringo_));
    ::chmod((dir + "/" + c.name).c_str(), c.mode);
  }
  int pipes[2];
  ASSERT_EQ(::pipe(pipes), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipes[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    std::string answers;
    for (const auto& c : cases) answers += DictionaryAccessProblem(dir + "/" + c.name) + '\n';
    const bool written = ::write(pipes[1], answers.data(), answers.size()) == static_cast<ssize_t>(answers.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipes[1]);
  std::string answers;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipes[0], buffer, sizeof buffer)) > 0;) answers.append(buffer, static_cast<std::size_t>(n));
  ::close(pipes[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not look";
  std::string expected;
  for (const auto& c : cases) expected += c.expected + '\n';
  EXPECT_EQ(answers, expected);
  std::filesystem::remove_all(dir);
}

TEST_F(StartUpTest, ASecondStartBringsTheFirstForwardOrOpensReadOnly) {
  StartUp first = RunStartUp({}, 0);
  ASSERT_EQ(first.outcome, StartUp::Outcome::kRun);
  EXPECT_FALSE(g_bReadOnly);

  // The first has not shown its window yet: the second only views the files.
  StartUp overlapping = RunStartUp({"/KJ"}, 50);
  EXPECT_EQ(overlapping.outcome, StartUp::Outcome::kRun);
  EXPECT_TRUE(g_bReadOnly);
  EXPECT_TRUE(messages_.Showed(kStrOpenReadOnly));

  // Once its window is there, a second start brings it forward and reads nothing.
  int raised = 0;
  plat::HWND dialog = plat::CreateWindow(
      [&raised](plat::HWND h, std::uint32_t m, plat::WPARAM w, plat::LPARAM l) {
        if (m == plat::WM_RAISEREQUEST) ++raised;
        return plat::DefWindowProc(h, m, w, l);
      },
      "", LoadString(kStrTitle));
  g_nTab = kTabJK;
  StartUp second = RunStartUp({"/KJ", "/ME"}, 50);
  EXPECT_EQ(second.outcome, StartUp::Outcome::kBroughtForward);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(g_nTab, kTabJK);
  plat::DestroyWindow(dialog);
  g_bReadOnly = false;
}

}  // namespace
}  // namespace soraby
