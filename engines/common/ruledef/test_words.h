// A small context of words for the framework's tests: words with plain text fields, a window
// of them around an anchor, governors and named work words; and a window that records the
// notifications it receives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/common/ruledef/j2k_dialect.h"
#include "engines/common/ruledef/k2j_dialect.h"
#include "platform/window_types.h"

namespace ruledef::test {

// Fields by the word's comparison numbering: 1 S, 2 D, 3 P, 4 M, 5 G, 6 F.
struct FakeWord : IK2JRuleWord {
  std::string S, D, P, M, G, F;
  std::string SegmentText;
  int ID = 0;
  std::string* CompField(int field);
  int DoComp(int op, int field, const std::string& pattern) override;
  int DoCompLL(int op, int field, IK2JRuleWord* other) override;
  int SetField(int field, const std::string& value) override;
  std::string GetDDD() override { return D; }
  std::string GetSegmentText() override { return SegmentText; }
  void CopyFrom(IK2JRuleWord* source) override;
  void AssignWordFrom(IK2JRuleWord* source) override;
};

// Words by position relative to the anchor (0), each with an optional governor.
struct FakeContext : IK2JRuleWords {
  std::map<int, FakeWord> window;
  std::map<int, FakeWord> governors;
  std::map<std::string, FakeWord> named;
  IK2JRuleWord* GetNamedWord(const std::string& name) override;
  IK2JRuleWord* GetWindowWord(int n) override;
  IK2JRuleWord* GetWindowGovernor(int n) override;
};

// Word nodes in a row; a node's evaluators compare one text per field and record the
// operator codes they were asked for.
struct FakeNode : IJ2KRuleWord {
  std::vector<FakeNode>* row = nullptr;
  int index = 0;
  std::map<int, std::string> fields;
  std::vector<int>* calls = nullptr;
  IJ2KRuleWord* Step(int n) override;
  int EvalWord(int opCode, int field, IJ2KRuleWord* other) override;
  int EvalText(int opCode, int field, const std::string& text) override;
};

struct Notification {
  std::uint32_t code;
  std::string data;  // the bytes as sent
  bool operator==(const Notification&) const = default;
};

// A window of the calling thread that keeps every WM_COPYDATA it is sent.
class RecordingWindow {
 public:
  RecordingWindow();
  ~RecordingWindow();
  plat::HWND handle() const { return hwnd_; }
  std::vector<Notification> received;
  // The codes received, in order.
  std::vector<std::uint32_t> Codes() const;

 private:
  plat::HWND hwnd_ = 0;
};

// A text notification's bytes: the text and its terminator.
inline Notification Text(std::uint32_t code, const std::string& text) {
  return {code, text + std::string(1, '\0')};
}

}  // namespace ruledef::test
