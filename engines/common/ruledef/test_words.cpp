// The fake words, context and window of the framework's tests.
#include "engines/common/ruledef/test_words.h"

#include "platform/messages.h"

namespace ruledef::test {

std::string* FakeWord::CompField(int field) {
  switch (field) {
    case 1: return &S;
    case 2: return &D;
    case 3: return &P;
    case 4: return &M;
    case 5: return &G;
    case 6: return &F;
    default: return nullptr;
  }
}

int FakeWord::DoComp(int op, int field, const std::string& pattern) {
  const std::string* f = CompField(field);
  if (f == nullptr) return 0;
  // Op 0 asks for equality and any other op for inequality: "A" against "B" with op 1 compares
  // false with false and gives 1.
  return (*f == pattern) == (op == 0) ? 1 : 0;
}

int FakeWord::DoCompLL(int op, int field, IK2JRuleWord* other) {
  const std::string* f = CompField(field);
  // The cast is unchecked, so the other word must be a FakeWord too.
  const std::string* g = static_cast<FakeWord*>(other)->CompField(field);
  if (f == nullptr || g == nullptr) return 0;
  return (*f == *g) == (op == 0) ? 1 : 0;
}

// The assignment numbers G before M.
int FakeWord::SetField(int field, const std::string& value) {
  // Turns an assignment number into a comparison number: 4 becomes 5 (G) and 5 becomes 4 (M).
  // Entry 0 is never read.
  static const int kByAssignment[] = {0, 1, 2, 3, 5, 4, 6};
  // This range check also ensures that CompField returns a field, since its result is dereferenced
  // unchecked.
  if (field < 1 || field > 6) return 0;
  *CompField(kByAssignment[field]) = value;
  return 1;
}

// SegmentText is not copied; the target keeps its own.
void FakeWord::CopyFrom(IK2JRuleWord* source) {
  auto* s = static_cast<FakeWord*>(source);
  S = s->S, D = s->D, P = s->P, M = s->M, G = s->G, F = s->F, ID = s->ID;
}

void FakeWord::AssignWordFrom(IK2JRuleWord* source) {
  CopyFrom(source);
  // The suffix makes the result differ from that of a plain CopyFrom.
  S += "+joined";
}

IK2JRuleWord* FakeContext::GetNamedWord(const std::string& name) {
  // Uses find rather than the index operator, so asking for a missing word adds no entry to the
  // map.
  auto it = named.find(name);
  return it == named.end() ? nullptr : &it->second;
}

IK2JRuleWord* FakeContext::GetWindowWord(int n) {
  auto it = window.find(n);
  return it == window.end() ? nullptr : &it->second;
}

IK2JRuleWord* FakeContext::GetWindowGovernor(int n) {
  auto it = governors.find(n);
  return it == governors.end() ? nullptr : &it->second;
}

IJ2KRuleWord* FakeNode::Step(int n) {
  // Works from the stored index, which must equal the node's place in the row.
  const int i = index + n;
  return i >= 0 && i < static_cast<int>(row->size()) ? &(*row)[static_cast<std::size_t>(i)]
                                                     : nullptr;
}

int FakeNode::EvalWord(int opCode, int field, IJ2KRuleWord* other) {
  if (calls) calls->push_back(opCode);
  // The operator code is recorded but does not affect the result. A field that was never set reads
  // as empty text, so two unset fields are equal.
  return fields[field] == static_cast<FakeNode*>(other)->fields[field] ? 1 : 0;
}

int FakeNode::EvalText(int opCode, int field, const std::string& text) {
  if (calls) calls->push_back(opCode);
  // Code 4 assigns and always succeeds, code 3 tests for inequality, and every other code tests
  // for equality.
  if (opCode == 4) {
    fields[field] = text;
    return 1;
  }
  const bool equal = fields[field] == text;
  return opCode == 3 ? !equal : equal;
}

RecordingWindow::RecordingWindow() {
  // The handler captures this object, so the window must not outlive it; the destructor destroys
  // the window.
  hwnd_ = plat::CreateWindow(
      [this](plat::HWND, std::uint32_t msg, plat::WPARAM, plat::LPARAM lp) -> plat::LRESULT {
        if (msg != plat::WM_COPYDATA) return 0;
        const auto* cds = reinterpret_cast<const plat::COPYDATASTRUCT*>(lp);
        // The bytes are copied because the sender's buffer is only good while the message is being
        // handled.
        received.push_back({static_cast<std::uint32_t>(cds->dwData),
                            std::string(static_cast<const char*>(cds->lpData), cds->cbData)});
        return 1;
      });
}

RecordingWindow::~RecordingWindow() { plat::DestroyWindow(hwnd_); }

std::vector<std::uint32_t> RecordingWindow::Codes() const {
  std::vector<std::uint32_t> codes;
  for (const Notification& n : received) codes.push_back(n.code);
  return codes;
}

}  // namespace ruledef::test
