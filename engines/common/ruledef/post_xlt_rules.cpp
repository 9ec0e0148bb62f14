// Post-translation rule records, their file and services.
#include "engines/common/ruledef/post_xlt_rules.h"

#include <cstring>

#include "engines/common/ruledef/rule_file.h"
#include "engines/common/ruledef/rule_notify.h"
#include "engines/common/ruledef/scramble.h"
#include "platform/files.h"

using namespace ruledef;

namespace {
// Signed, so that file offsets are computed in long, the type fseek takes.
constexpr long kRecordSize = sizeof(CPostXltRule);
}  // namespace

// The masks pair up with those in Encrypt, one for each text. Pass a nonzero descramble for a
// record as stored in the file; a plain record from the editor needs 0.
CPostXltRuleMem CPostXltRule::GetPostXltRuleMem(int descramble) {
  if (descramble) {
    DescrambleField(Source, kTextWidth, kFirstTextMask);
    DescrambleField(Replacement, kTextWidth, kSecondTextMask);
  }
  CPostXltRuleMem mem;
  mem.Deleted = Deleted;
  mem.Source = FieldText(Source, kTextWidth);
  mem.Replacement = FieldText(Replacement, kTextWidth);
  return mem;
}

void CPostXltRule::Encrypt() {
  ScrambleField(Source, kTextWidth, kFirstTextMask);
  ScrambleField(Replacement, kTextWidth, kSecondTextMask);
}

// The new record starts zeroed, so the bytes of its text fields are defined before the texts go
// in. Scrambling comes last, on the finished fields.
std::unique_ptr<CPostXltRule> CPostXltRuleMem::GetPostXltRule(int scramble) const {
  auto record = std::make_unique<CPostXltRule>();
  record->Deleted = Deleted;
  SetFieldText(record->Source, CPostXltRule::kTextWidth, Source);
  SetFieldText(record->Replacement, CPostXltRule::kTextWidth, Replacement);
  if (scramble) record->Encrypt();
  return record;
}

// The name is kept even when reading fails, because a later save uses it to create the file.
// Deleted records are loaded too: this keeps a rule's index in memory equal to its slot in the
// file, on which SavePostXltRule relies.
int CPostXltRules::Load(const std::string& fileName) {
  fileName_ = fileName;
  rules_.clear();
  const long read = ReadWholeRecords<CPostXltRule>(
      fileName, [&](CPostXltRule& record, long) { rules_.push_back(record.GetPostXltRuleMem(1)); });
  if (read < 0) return -1;
  return static_cast<int>(rules_.size());
}

void CPostXltRules::GetPostXltRules(plat::HWND window) {
  if (!window) return;
  // Records go out plain. The temporary record lives until SendRecord returns.
  for (const CPostXltRuleMem& rule : rules_)
    if (!rule.Deleted) SendRecord(window, POST_DATA, rule.GetPostXltRule(0).get(), kRecordSize);
  SendText(window, POST_END, "POST_END");
}

void CPostXltRules::FindPostXltRule(plat::HWND window, const std::string& source) {
  if (!window) return;
  bool sent = false;
  // There is no break: if several rules in use share the source, all of them are sent.
  for (const CPostXltRuleMem& rule : rules_) {
    if (rule.Deleted || rule.Source != source) continue;
    SendRecord(window, POST_DATA, rule.GetPostXltRule(0).get(), kRecordSize);
    sent = true;
  }
  if (!sent) SendStringMessage(window, POST_FIND_MSG, kTextNotFound);
  SendText(window, POST_END, "POST_END");
}

void CPostXltRules::DeletePostXltRule(plat::HWND window, const std::string& source) {
  if (!window) return;
  bool found = false;
  for (CPostXltRuleMem& rule : rules_) {
    if (rule.Deleted || rule.Source != source) continue;
    // The rule is marked and not erased, so the rules after it keep their slots. The file changes
    // when PackPostXltRule rewrites it.
    rule.Deleted = 1;
    found = true;
    break;
  }
  if (!found) SendStringMessage(window, POST_DELETE_MSG, kTextNothingToDelete);
  SendText(window, POST_END, "POST_END");
}

void CPostXltRules::SavePostXltRule(plat::HWND window, CPostXltRule* record) {
  if (!window || !record) return;
  // The values must be taken before Encrypt scrambles the caller's record below. The conversion
  // runs on a copy.
  const CPostXltRuleMem values = CPostXltRule(*record).GetPostXltRuleMem(0);
  long index = -1;
  for (std::size_t i = 0; i < rules_.size(); ++i) {
    if (!rules_[i].Deleted && rules_[i].Source == values.Source) {
      index = static_cast<long>(i);
      break;
    }
  }
  // Either branch leaves the rule at the index that gives its file slot. With three rules loaded
  // and no match, the new one becomes index 3 and is written at byte 771, which is 3 times 257.
  if (index >= 0) {
    rules_[static_cast<std::size_t>(index)] = values;
  } else {
    rules_.push_back(values);
  }
  record->Encrypt();
  FilePtr f = OpenForUpdate(fileName_);
  bool written = false;
  if (f) {
    // A new rule goes after the last whole record: its place is its index in memory.
    const long at = (index >= 0 ? index : static_cast<long>(rules_.size()) - 1) * kRecordSize;
    written = WriteAt(f.get(), at, record, kRecordSize);
  }
  // A failed write is tested first, so "saved" and "added" are reported only for a record that
  // reached the file.
  SendStringMessage(window, POST_SAVE_MSG,
                    !written ? kTextCannotOpen : index >= 0 ? kTextSaved : kTextAdded);
  SendText(window, POST_END, "POST_END");
}

void CPostXltRules::PackPostXltRule(plat::HWND window) {
  if (!window) return;
  // The packed file replaces the old one whole, or not at all.
  std::string bytes;
  // The explicit length matters, because records contain zero bytes. The temporary record lives
  // until its bytes are appended.
  for (const CPostXltRuleMem& rule : rules_)
    if (!rule.Deleted) bytes += std::string_view(
        reinterpret_cast<const char*>(rule.GetPostXltRule(1).get()), kRecordSize);
  if (fileName_.empty() || !plat::WriteFileAtomic(fileName_, bytes)) {
    SendStringMessage(window, POST_PACK_MSG, kTextCannotOpen);
    SendText(window, POST_END, "POST_END");
    return;
  }
  // Memory is compacted only after the file was replaced, so indexes and file slots stay in step.
  // On failure both remain as they were.
  std::erase_if(rules_, [](const CPostXltRuleMem& r) { return r.Deleted != 0; });
  SendText(window, POST_END, "POST_END");
}

void CPostXltRules::PostXltReplace(std::string& text) const {
  for (const CPostXltRuleMem& rule : rules_) {
    // An empty source matches everywhere without moving the search forward, so the loop below
    // would not end.
    if (rule.Source.empty()) continue;
    std::string out;
    std::size_t from = 0;
    // The search continues in the old text after the match, so a rule does not rescan its own
    // replacement: "ab" to "b" turns "aab" into "ab", not "b".
    for (std::size_t at; (at = text.find(rule.Source, from)) != std::string::npos;
         from = at + rule.Source.size()) {
      out.append(text, from, at - from);
      out += rule.Replacement;
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
}
