// The main window's answers to other programs, on a host that records what the window is
// asked to do.
#include "editor/app/main_window_requests.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/messages.h"

namespace tav::app {
namespace {

using contract::Direction;

class RecordingHost : public MainWindowHost {
 public:
  std::vector<std::string> calls;
  std::deque<std::function<void(MainWindowHost&)>> later;
  bool translating = false;
  bool saveAnswer = true;
  bool modeAnswer = true;
  int mode = 1;

  // Runs what was left for later, as the window's next turn does.
  void RunLater() {
    while (!later.empty()) {
      auto step = std::move(later.front());
      later.pop_front();
      step(*this);
    }
  }

  void BringForward() override { calls.push_back("forward"); }
  void Later(std::function<void(MainWindowHost&)> step) override { later.push_back(std::move(step)); }
  bool Translating() const override { return translating; }
  void Beep() override { calls.push_back("beep"); }
  bool AskSaveChanges() override {
    calls.push_back("ask-save");
    return saveAnswer;
  }
  bool OpenFile(const std::string& path, int fileKind) override {
    calls.push_back("open " + std::to_string(fileKind) + " " + path);
    return true;
  }
  void UpdateMenus() override { calls.push_back("menus"); }
  void ReloadUserDictionary(Direction direction) override {
    calls.push_back(std::string("reload ") + contract::DirectionSwitchName(direction));
  }
  void UserDictionaryToolEnded() override { calls.push_back("soraby-ended"); }
  void FileTranslatorEnded() override { calls.push_back("translator-ended"); }
  std::string Translate(Direction direction, const std::string& text) override {
    calls.push_back(std::string("translate ") + contract::DirectionSwitchName(direction) + " " + text);
    return "<" + text + ">";
  }
  int Mode() const override { return mode; }
  void SetModeDuringRun(int m) override {
    calls.push_back("run-mode " + std::to_string(m));
    mode = m;
  }
  bool SetTranslationMode(int m) override {
    calls.push_back("set-mode " + std::to_string(m));
    if (modeAnswer) mode = m;
    return modeAnswer;
  }
  win::TextPos CaretPos() override { return {3, 7, 0, 1}; }
  void SetCaretPos(const win::TextPos& pos) override {
    calls.push_back("caret " + std::to_string(pos.sentence) + "," + std::to_string(pos.offset));
  }
  void ClearDocument() override { calls.push_back("clear"); }
  void PasteClipboardDocument(bool replace, bool mc) override {
    calls.push_back(std::string("paste") + (replace ? " replace" : "") + (mc ? " mc" : ""));
  }
  void StartPaletteRun() override { calls.push_back("palette-run"); }
  void MarkUnmodified() override { calls.push_back("unmodified"); }
};

plat::COPYDATASTRUCT CopyData(std::uintptr_t code, const std::string& text) {
  plat::COPYDATASTRUCT data;
  data.dwData = code;
  data.cbData = static_cast<std::uint32_t>(text.size());
  data.lpData = text.data();
  return data;
}

using Calls = std::vector<std::string>;

TEST(MainWindowRequestsTest, NoticesOfUserDictionariesAndCompanionProgramsReachTheirPart) {
  const struct {
    std::uintptr_t code;
    Calls calls;
  } cases[] = {
      {100, {"reload JK"}},
      {101, {"reload KJ"}},
      {102, {"soraby-ended", "menus"}},
      {103, {"translator-ended", "menus"}},
      {105, {}},
      {777, {}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    AnswerCopyData(host, 1, CopyData(c.code, std::string(1, '\0')));
    EXPECT_EQ(host.calls, c.calls) << c.code;
  }
}

// The file of a second start is opened only after the sender has its answer: the save question
// waits for the user, and a run under way keeps its document.
TEST(MainWindowRequestsTest, ASecondStartsFileOpensAfterTheAnswerAndTheSaveQuestion) {
  const std::string request = std::string("5^/home/me/ko.txt") + '\0';
  const struct {
    bool translating;
    bool saveAnswer;
    Calls later;
  } cases[] = {
      {false, true, {"ask-save", "open 5 /home/me/ko.txt"}},
      {false, false, {"ask-save"}},
      {true, true, {"beep"}},
  };
  for (const auto& c : cases) {
    RecordingHost host;
    host.saveAnswer = c.saveAnswer;
    AnswerCopyData(host, 1, CopyData(contract::OPEN_FILE_REQUEST, request));
    EXPECT_EQ(host.calls, Calls{"forward"});
    // The run may start or end before the window's next turn: what counts is its state then.
    host.translating = c.translating;
    host.calls.clear();
    host.RunLater();
    EXPECT_EQ(host.calls, c.later);
  }
  RecordingHost host;
  AnswerCopyData(host, 1, CopyData(contract::OPEN_FILE_REQUEST, std::string("no request") + '\0'));
  host.RunLater();
  EXPECT_TRUE(host.calls.empty());
}

// A window of another program that asks for translations and records the answers.
class Requester {
 public:
  Requester() {
    hwnd_ = plat::CreateWindow([this](plat::HWND h, std::uint32_t m, plat::WPARAM w,
                                      plat::LPARAM l) -> plat::LRESULT {
      if (m == plat::WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const plat::COPYDATASTRUCT*>(l);
        answers.push_back(std::to_string(copy->dwData) + " from " + std::to_string(w) + ": " +
                          std::string(static_cast<const char*>(copy->lpData), copy->cbData));
        return 1;
      }
      return plat::DefWindowProc(h, m, w, l);
    });
  }
  ~Requester() { plat::DestroyWindow(hwnd_); }
  std::string Ask(const std::string& text) const { return std::to_string(hwnd_) + "^" + text + '\0'; }
  std::vector<std::string> answers;

 private:
  plat::HWND hwnd_ = 0;
};

TEST(MainWindowRequestsTest, ATranslationIsMadeByTheEngineOfItsCodeAndAnsweredToTheAsker) {
  const plat::HWND self = 4242;
  const struct {
    std::uintptr_t code;
    const char* engine;
  } cases[] = {{contract::MSG_JK_TRAN_REQUEST, "JK"}, {contract::MSG_KJ_TRAN_REQUEST, "KJ"}};
  for (const auto& c : cases) {
    RecordingHost host;
    Requester requester;
    AnswerCopyData(host, self, CopyData(c.code, requester.Ask("text^with caret")));
    EXPECT_EQ(host.calls, Calls{std::string("translate ") + c.engine + " text^with caret"});
    ASSERT_EQ(requester.answers.size(), 1u);
    EXPECT_EQ(requester.answers[0],
              std::to_string(c.code) + " from 4242: <text^with caret>" + std::string(1, '\0'));
  }
  // A request without a window to answer or without text is not translated.
  for (const std::string& bad : {std::string("0^text") + '\0', std::string("17^") + '\0', std::string("text")}) {
    RecordingHost host;
    AnswerCopyData(host, self, CopyData(contract::MSG_KJ_TRAN_REQUEST, bad));
    EXPECT_TRUE(host.calls.empty()) << bad;
  }
}

class TransRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { settings_.Switches().switchX = true; }
  void TearDown() override {
    AppSettings::DeleteUserValue("SYSTEM", "ClrLoad");
    AppSettings::DeleteUserValue("SYSTEM", "AutoTran");
  }
  static void Set(const char* name, int value) { ASSERT_TRUE(AppSettings::WriteUserInt("SYSTEM", name, value)); }

  AppSettings settings_;
  RecordingHost host_;
};

// An editor started with "X" takes the clipboard's text as the palette handed it over: in place
// of the document or at the caret, translated from where it went in when "AutoTran" says so.
TEST_F(TransRequestTest, TheClipboardsTextReplacesTheDocumentOrGoesInAtTheCaret) {
  const struct {
    int clearOnLoad;
    int autoTranslate;
    bool saveAnswer;
    bool mc;
    Calls tail;  // after "forward", "set-mode 1", "menus"
  } cases[] = {
      {1, 1, true, false, {"ask-save", "clear", "paste replace", "palette-run", "unmodified"}},
      {1, 0, true, true, {"ask-save", "clear", "paste replace mc", "unmodified"}},
      {1, 1, false, false, {"ask-save"}},
      {0, 1, false, false, {"paste", "caret 3,7", "palette-run", "unmodified"}},
      {0, 0, true, false, {"paste", "unmodified"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clearOnLoad << c.autoTranslate << c.saveAnswer << c.mc);
    Set("ClrLoad", c.clearOnLoad);
    Set("AutoTran", c.autoTranslate);
    RecordingHost host;
    host.mode = 0;
    host.saveAnswer = c.saveAnswer;
    TakeTransRequest(host, settings_, c.mc, Direction::kKoreanToJapanese);
    Calls expected = {"forward", "set-mode 1", "menus"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(host.calls, expected);
  }
}

TEST_F(TransRequestTest, ARunUnderWayOrARefusedModeKeepsTheDocument) {
  // During a run only the mode changes (Japanese to Korean asks for the three-way mode).
  host_.translating = true;
  TakeTransRequest(host_, settings_, false, Direction::kJapaneseToKorean);
  EXPECT_EQ(host_.calls, (Calls{"forward", "run-mode 0", "menus", "menus"}));

  RecordingHost refused;
  refused.modeAnswer = false;
  TakeTransRequest(refused, settings_, false, Direction::kJapaneseToKorean);
  EXPECT_EQ(refused.calls, (Calls{"forward", "set-mode 0"}));

  // Without "X" the request only switches the mode.
  settings_.Switches().switchX = false;
  RecordingHost plain;
  TakeTransRequest(plain, settings_, false, Direction::kKoreanToJapanese);
  EXPECT_EQ(plain.calls, (Calls{"forward", "set-mode 1", "menus"}));
}

}  // namespace
}  // namespace tav::app
