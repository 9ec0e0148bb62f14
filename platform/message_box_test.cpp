/*
 * Checks both ways a message box is answered, by an installed hook and by the default button, and
 * that text in code pages 949 and 932 arrives as UTF-8. The hook is shared by the process, so the
 * test that sets one puts the previous one back; the standard error test relies on none being set.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat {
namespace {

TEST(MessageBox, HookSeesTheTextInUtf8AndChoosesTheAnswer) {
  std::vector<MessageBoxRequest> seen;
  MessageBoxHook previous = SetMessageBoxHook([&](const MessageBoxRequest& r) {
    seen.push_back(r);
    return IDNO;
  });
  // "사전" in KS X 1001.
  EXPECT_EQ(MessageBox(7, "\xBB\xE7\xC0\xFC", "Ostrel", MB_YESNO | MB_ICONERROR, 949), IDNO);
  // The lambda refers to the local `seen`, so it must not stay installed after this test.
  SetMessageBoxHook(std::move(previous));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "사전");
  EXPECT_EQ(seen[0].caption, "Ostrel");
  EXPECT_EQ(seen[0].owner, 7u);
  EXPECT_EQ(seen[0].type, unsigned{MB_YESNO | MB_ICONERROR});
}

TEST(MessageBox, WithoutAHookTheTextGoesToStandardErrorAndNothingBlocks) {
  ::testing::internal::CaptureStderr();
  int answer = MessageBox(0, "\x83\x47\x83\x89\x81\x5B", "Engine", MB_OKCANCEL, 932);  // エラー
  std::string err = ::testing::internal::GetCapturedStderr();
  // With no default flag in the type, the first button of MB_OKCANCEL answers.
  EXPECT_EQ(answer, IDOK);
  EXPECT_NE(err.find("エラー"), std::string::npos);
  EXPECT_NE(err.find("Engine"), std::string::npos);
}

TEST(MessageBox, DefaultButtons) {
  struct Case {
    unsigned type;
    int answer;
  };
  // Covers the first, second and third buttons, and a third button asked of a box with two, which
  // falls back to the first.
  const Case cases[] = {{MB_OK, IDOK},
                        {MB_YESNO, IDYES},
                        {MB_YESNO | MB_DEFBUTTON2, IDNO},
                        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
                        {MB_RETRYCANCEL, IDRETRY},
                        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY}};
  for (const Case& c : cases) EXPECT_EQ(DefaultButton(c.type), c.answer) << std::hex << c.type;
}

}  // namespace
}  // namespace plat
