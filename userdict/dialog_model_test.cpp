// The main dialog's decisions: tabs and words, register, delete, save with the editor's
// notices or the registry marks, closing; and the start-up before the dialog.
#include "userdict/dialog_model.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
        kEditorWindowClass);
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
    hive->DeleteValue(kEditorKey, kValueFilePath);
  }
  // A dialog whose two lists are loaded, each with one word of its own.
  void OpenBoth() {
    TestFolder::Write(folder_.JK(), JKRecord(ringo_, sagwa_));
    TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_));
    model_.EnsureLoaded(kDirJK);
    model_.EnsureLoaded(kDirKJ);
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
  model.m_nTab = kDirKJ;
  model.m_strWord = sagwa_;
  EXPECT_EQ(model.Open(), 0);
  EXPECT_TRUE(messages_.shown.empty());
  // A word that is not there shows nothing while the dialog is not yet visible.
  CSorabyDialogModel other;
  other.m_nTab = kDirKJ;
  other.m_strWord = plat::Utf8ToKs("배");
  EXPECT_EQ(other.Open(), -1);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_EQ(other.OnSearch(true), -1);
  EXPECT_TRUE(messages_.Showed(kStrNotRegistered));
}

TEST_F(DialogModelTest, SwitchingTabsKeepsEachTabsWordCutToWhatItsRecordsHold) {
  model_.m_nTab = kDirKJ;
  std::string longWord;
  for (int i = 0; i < 30; ++i) longWord += plat::Utf8ToKs("가");  // 60 bytes
  model_.m_strWord = longWord;
  model_.SetTab(kDirJK, true);
  EXPECT_TRUE(messages_.Showed(kStrWordCut));
  EXPECT_EQ(model_.m_strTabWord[kDirKJ], longWord.substr(0, 50));
  EXPECT_EQ(model_.m_strWord, "");
  model_.m_strWord = ringo_;
  model_.SetTab(kDirKJ, true);
  EXPECT_EQ(model_.m_strWord, longWord.substr(0, 50));
  EXPECT_EQ(model_.m_strTabWord[kDirJK], ringo_);
  EXPECT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(CSorabyDialogModel::WordLimit(kDirJK), 30u);
  EXPECT_EQ(CSorabyDialogModel::WordLimit(kDirKJ), 50u);
}

TEST_F(DialogModelTest, AWordWithAnAsciiLetterFailsOnBothTabsNamingTheLanguage) {
  for (int tab : {kDirJK, kDirKJ}) {
    MessageRecorder messages;
    model_.m_nTab = tab;
    model_.m_strWord = (tab == kDirKJ ? sagwa_ : ringo_) + "a";
    TextFault fault;
    EXPECT_FALSE(model_.ValidateWord(&fault));
    EXPECT_EQ(fault.start, tab == kDirKJ ? 4u : 6u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              FormatString(kStrWordLanguageOnly, LoadString(tab == kDirKJ ? kStrKorean : kStrJapanese)));
    EXPECT_EQ(messages.shown[0].type & 0xF0, unsigned{plat::MB_ICONINFORMATION});
    int row = -1;
    EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kInvalid);
  }
}

TEST_F(DialogModelTest, RegisteringAFoundWordSelectsItAndANewWordAddsARow) {
  OpenBoth();
  model_.m_nTab = kDirJK;
  model_.m_strWord = ringo_;
  int row = -1;
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kFound);
  EXPECT_EQ(row, 0);
  EXPECT_TRUE(messages_.Showed(kStrAlreadyRegistered));
  EXPECT_EQ(model_.List(kDirJK).Count(), 1);
  model_.m_strWord = plat::Utf8ToSjis("みかん");
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kAdded);
  EXPECT_EQ(row, 1);
  EXPECT_TRUE(model_.IsModified());
  model_.m_strWord.clear();
  EXPECT_EQ(model_.OnRegister(&row), CSorabyDialogModel::Register::kEmpty);
}

TEST_F(DialogModelTest, DeletingAsksOnceAndWithoutCheckedRowsSaysSo) {
  OpenBoth();
  model_.m_nTab = kDirJK;
  EXPECT_EQ(model_.OnDelete(), 0);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{LoadString(kStrCheckToDelete)});
  model_.List(kDirJK).ToggleCheck(0);
  messages_.answers = {plat::IDCANCEL};
  EXPECT_EQ(model_.OnDelete(), 0);
  messages_.answers = {plat::IDOK};
  EXPECT_EQ(model_.OnDelete(), 1);
  EXPECT_EQ(model_.List(kDirJK).Count(), 0);
}

TEST_F(DialogModelTest, SavingNotifiesTheEditorPerDirectionJapaneseToKoreanFirst) {
  OpenBoth();
  FakeEditor editor;
  model_.List(kDirKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(editor.codes, std::vector<int>{USERDICT_KJ_CHANGED});
  EXPECT_EQ(editor.sizes, std::vector<std::uint32_t>{1});  // the empty text with its terminator
  model_.List(kDirKJ).SetPartOfSpeech(0, false);
  model_.List(kDirJK).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(editor.codes, (std::vector<int>{USERDICT_KJ_CHANGED, USERDICT_JK_CHANGED, USERDICT_KJ_CHANGED}));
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
  model_.List(kDirKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_, "KP10") + other);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            FormatString(kStrDictionaryChangedMeanwhile, model_.List(kDirKJ).FileName()));
  EXPECT_EQ(editor.codes, std::vector<int>{USERDICT_KJ_CHANGED});
  EXPECT_EQ(model_.List(kDirKJ).Count(), 2);
}

TEST_F(DialogModelTest, WithoutAnEditorTheRegistryIsMarkedAndClosingMarksWhatWasNotSaved) {
  OpenBoth();
  model_.List(kDirKJ).SetPartOfSpeech(0, true);
  EXPECT_TRUE(model_.OnSave());
  EXPECT_EQ(RegValue(kValueKJModified), "1");
  EXPECT_FALSE(RegValue(kValueJKModified));
  EXPECT_TRUE(model_.OnClose());
  EXPECT_EQ(RegValue(kValueKJModified), "1");
  EXPECT_EQ(RegValue(kValueJKModified), "-1");
}

TEST_F(DialogModelTest, AnEmptyTranslationBlocksTheWholeSave) {
  OpenBoth();
  model_.List(kDirJK).SetPartOfSpeech(0, true);
  model_.m_nTab = kDirKJ;
  model_.List(kDirKJ).InsertNewRecord(plat::Utf8ToKs("배"));
  int tab = -1, row = -1;
  EXPECT_FALSE(model_.OnSave(&tab, &row));
  EXPECT_EQ(tab, kDirKJ);
  EXPECT_EQ(row, 1);
  EXPECT_TRUE(messages_.Showed(kStrEmptyTranslation));
  EXPECT_EQ(TestFolder::Read(folder_.JK()), JKRecord(ringo_, sagwa_));
  EXPECT_FALSE(plat::FileExists(BackupName(folder_.JK())));
}

TEST_F(DialogModelTest, YesWhoseSaveDoesNotGoThroughKeepsTheDialogOpen) {
  OpenBoth();
  model_.List(kDirKJ).InsertNewRecord(plat::Utf8ToKs("배"));  // no translation: blocked
  messages_.answers = {plat::IDYES};
  EXPECT_FALSE(model_.OnClose());
  EXPECT_TRUE(messages_.Showed(kStrSaveChanges));
  EXPECT_TRUE(messages_.Showed(kStrEmptyTranslation));
  EXPECT_FALSE(RegValue(kValueKJModified));  // nothing marked: the dialog stays

  model_.List(kDirKJ).SetTranslation(1, plat::Utf8ToSjis("なし"));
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
  model_.List(kDirKJ).SetPartOfSpeech(0, true);
  messages_.answers = {plat::IDNO};
  EXPECT_TRUE(model_.OnClose());
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].type & 0xF, unsigned{plat::MB_YESNO});
  EXPECT_EQ(TestFolder::Read(folder_.KJ()), KJRecord(sagwa_, ringo_));
  EXPECT_EQ(RegValue(kValueKJModified), "-1");
  EXPECT_EQ(RegValue(kValueJKModified), "-1");
  g_bStartedByEditor = false;
}

TEST_F(DialogModelTest, ADamagedFileIsToldWhenItsListIsLoaded) {
  TestFolder::Write(folder_.KJ(), KJRecord(sagwa_, ringo_) + "short");
  model_.EnsureLoaded(kDirKJ);
  EXPECT_EQ(model_.List(kDirKJ).Count(), 1);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text, FormatString(kStrDamagedDictionary, folder_.KJ()));
  model_.EnsureLoaded(kDirKJ);  // loaded once
  EXPECT_EQ(messages_.shown.size(), 1u);
}

TEST_F(DialogModelTest, TheEditorStartedProgramTellsItsEndAndNoOtherDoes) {
  FakeEditor editor;
  g_bStartedByEditor = false;
  ExitInstance();
  EXPECT_TRUE(editor.codes.empty());
  g_bStartedByEditor = true;
  ExitInstance();
  EXPECT_EQ(editor.codes, std::vector<int>{USERDICT_TOOL_EXIT});
  g_bStartedByEditor = false;
}

// --- start-up ---

class StartUpTest : public DialogModelTest {};

TEST_F(StartUpTest, TheFilesLieUnderFilePathOrElseBesideTheProgram) {
  ::setenv("TAVLIN_HOME", (folder_.Root() + "programs").c_str(), 1);
  EXPECT_EQ(soraby::DictionaryFolder(), folder_.Root() + "programs");
  StartUp start = RunStartUp({"/KJ", "/ME", "/176161"}, 0);
  EXPECT_EQ(start.outcome, StartUp::Outcome::kRun);
  EXPECT_EQ(g_strKJDictPath, folder_.Root() + "programs\\dat\\userdict.kj");
  EXPECT_EQ(g_strJKDictPath, folder_.Root() + "programs\\dat\\userdict.jk");
  EXPECT_EQ(g_nDirection, kDirKJ);
  EXPECT_TRUE(g_bStartedByEditor);
  EXPECT_EQ(start.commandLine.strWord, "\xB0\xA1");
  EXPECT_FALSE(g_bReadOnly);
  ::unsetenv("TAVLIN_HOME");

  ASSERT_TRUE(WriteRegString(kRegSection, "", kValueFilePath, "C:\\Tavlin"));
  EXPECT_EQ(soraby::DictionaryFolder(), "C:\\Tavlin");
  g_bStartedByEditor = false;
  g_nDirection = kDirJK;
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
  g_nDirection = kDirJK;
  StartUp second = RunStartUp({"/KJ", "/ME"}, 50);
  EXPECT_EQ(second.outcome, StartUp::Outcome::kBroughtForward);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(g_nDirection, kDirJK);
  plat::DestroyWindow(dialog);
  g_bReadOnly = false;
}

}  // namespace
}  // namespace soraby
