// The candidate list's item strings and the mode preview's text.
#include "editor/window/candidate_list.h"

#include <gtest/gtest.h>

#include "editor/window/mode_preview.h"
#include "platform/codepage.h"

namespace tav::win {
namespace {

// Adds one item of each form through the list, then reads back both the stored strings and the
// decoded parts.
TEST(CandidateList, ItemsEncodeAndDecode) {
  const std::string ko = plat::Utf8ToKs("학교"), ja = plat::Utf8ToSjis("学校");
  CNListBox list;
  list.AddCandidate(ko, 949, ja, 932);
  list.AddNumberedItem(932, plat::Utf8ToSjis("((辞書登録))"));
  list.AddPlainItem("plain");
  list.AddCandidate("a^*^b", 932, "c", 949, "d", 932);
  ASSERT_EQ(list.GetTextCount(), 4);
  // Both words are two double-byte characters, hence the length 04 after each code page.
  EXPECT_EQ(list.ItemString(0), "^*^94904" + ko + "93204" + ja);
  EXPECT_EQ(list.ItemString(1), "~*~932" + plat::Utf8ToSjis("((辞書登録))"));
  EXPECT_EQ(list.GetItemText(0), ko) << "a candidate gives its first part";
  EXPECT_EQ(list.GetItemText(1), plat::Utf8ToSjis("((辞書登録))"));
  EXPECT_EQ(list.GetItemText(2), "plain");
  // The decoder looks for a head only at the start of an item and steps over texts by their
  // length, so these characters are not mistaken for one.
  EXPECT_EQ(list.GetItemText(3), "a^*^b") << "the head's characters inside a text stay";
  EXPECT_EQ(list.GetItemText(7), "");
  const CandidateItem parts = list.ItemParts(0);
  ASSERT_EQ(parts.parts.size(), 2u);
  EXPECT_EQ(parts.parts[0].codePage, 949u);
  EXPECT_EQ(parts.parts[1].codePage, 932u);
  EXPECT_EQ(list.ItemParts(3).parts.size(), 3u);
  // The item was added before this change. Its code page is worked out on reading, so stored plain
  // items follow the new character set.
  list.SetCharSet(CNListBox::kCharSetKorean);
  EXPECT_EQ(list.ItemParts(2).parts[0].codePage, 949u) << "plain items take the list's font";
}

TEST(CandidateList, PartsOfAHundredBytesOrMoreSurvive) {
  const std::string longKorean = plat::Utf8ToKs("가나다라마바사아자차카타파하");
  // Fourteen characters make 28 bytes a round, so the loop stops at 168. That is written as
  // records of 98 and 70 bytes, which must come back as one part.
  std::string ko;
  while (ko.size() < 150) ko += longKorean;
  const std::string ja = plat::Utf8ToSjis("学校");
  const std::string encoded = EncodeCandidate({{949, ko}, {932, ja}});
  const CandidateItem item = DecodeItem(encoded, 128);
  ASSERT_EQ(item.parts.size(), 2u);
  EXPECT_EQ(item.parts[0].text, ko);
  // The change of code page keeps this text apart from the long one before it.
  EXPECT_EQ(item.parts[1].text, ja);
}

TEST(CandidateList, MalformedStringsNeverReadPastTheirEnd) {
  // The candidates fail on a short head, a length of 99 with 3 bytes left, a letter among the
  // digits, and a length of 5 with 3 bytes left. The last two are too short for a tagged item and
  // are read as plain text.
  for (const char* s : {"^*^94", "^*^94999abc", "^*^9x905hello", "^*^94905hel", "~*~", "~*~93"}) {
    const CandidateItem item = DecodeItem(s, 128);
    for (const auto& p : item.parts) EXPECT_LE(p.text.size(), std::string(s).size()) << s;
  }
  EXPECT_TRUE(DecodeItem("^*^94999abc", 128).parts.empty());
}

TEST(PreviewText, CutAfter980Bytes) {
  // Exactly 980 bytes pass unchanged; from 981 on the text is cut and the "More..." ending is
  // added on top of the limit.
  EXPECT_EQ(TruncatePreview(std::string(980, 'a'), 932), std::string(980, 'a'));
  EXPECT_EQ(TruncatePreview(std::string(981, 'a'), 932), std::string(980, 'a') + "\r\n\r\nMore...");
  // A double-byte character across the limit is left out whole.
  const std::string text = std::string(979, 'a') + plat::Utf8ToSjis("あ") + "b";
  // The character would fill bytes 980 and 981, so the cut falls at 979.
  EXPECT_EQ(TruncatePreview(text, 932), std::string(979, 'a') + "\r\n\r\nMore...");
}

TEST(PreviewText, TwoPaneLayoutHasNoCancel) {
  ModePreviewModel model;
  model.twoPanes = true;
  model.hasSecondFont = true;
  EXPECT_FALSE(model.ShowsCancel());
  EXPECT_EQ(model.CurrentButtonCaption(), "韓日モード");
  model.PressCurrentMode();
  EXPECT_EQ(model.result, kAnswerCurrentMode);
  // The model still accepts the call although the button is not shown, and the later press
  // replaces the earlier result.
  model.PressCancel();
  EXPECT_EQ(model.result, kAnswerCancel);
}

}  // namespace
}  // namespace tav::win
