// Applicability rules, their records, file and services.
#include "engines/common/ruledef/tekiyaku_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engines/common/ruledef/crc32.h"
#include "engines/common/ruledef/rule_file.h"
#include "engines/common/ruledef/rule_notify.h"
#include "engines/common/ruledef/rule_parser.h"
#include "engines/common/ruledef/scramble.h"
#include "platform/files.h"

using namespace ruledef;

namespace {

// Signed, because it is multiplied and divided with file offsets and lengths of type long.
constexpr long kRecordSize = sizeof(CTekiyakuRule);

// A hexadecimal number at the start of the text, 0 when there is none.
std::uint32_t ReadIdentity(const std::string& text) {
  return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

}  // namespace

// Key, Identity and Deleted stay readable in a stored record; each text has its own mask, which
// Decrypt must repeat.
void CTekiyakuRule::Encrypt() {
  ScrambleField(RuleText, kRuleWidth, kFirstTextMask);
  ScrambleField(SecondText, kSecondWidth, kSecondTextMask);
}

void CTekiyakuRule::Decrypt() {
  DescrambleField(RuleText, kRuleWidth, kFirstTextMask);
  DescrambleField(SecondText, kSecondWidth, kSecondTextMask);
}

// --- one rule ---

TTekiyakuRule::TTekiyakuRule() { InitRuleTable(); }

// Table is still null here, so the assignment's SetRuleText builds a table, word array and
// validator for the copy.
TTekiyakuRule::TTekiyakuRule(const TTekiyakuRule& other) { *this = other; }

// Identity, Table, Words and Validator are not taken over: SetRuleText recomputes the first and
// refills this rule's own table, so two rules never share one.
TTekiyakuRule& TTekiyakuRule::operator=(const TTekiyakuRule& other) {
  if (this == &other) return *this;
  SlotIndex = other.SlotIndex;
  Deleted = other.Deleted;
  Pumsa = other.Pumsa;
  Access = other.Access;
  SecondText = other.SecondText;
  SetRuleText(other.RuleText);
  return *this;
}

// Members go in reverse order of declaration, so Validator is destroyed before the Words and Table
// it points to.
TTekiyakuRule::~TTekiyakuRule() = default;

void TTekiyakuRule::InitRuleTable() {
  // The old validator holds plain pointers to Table and Words, so it goes before they are
  // replaced, and the new one is made after both exist.
  Validator.reset();
  Table = CreateRuleTable(nullptr, 0, DefParser, RuleTable, SemanticRecord, DefField);
  Words = std::make_unique<CK2JWIArray>();
  Validator = CreateValidator(DefValidator, Words.get(), Table.get());
}

// Refills the same table object instead of making a new one, so the validator's pointer to it
// stays valid. The old records are deleted first, and the parser's error flag is turned round into
// 1 for success.
int TTekiyakuRule::Reparse() {
  Table->DeleteAllItems();
  Table->LoadFromString(RuleText.c_str());
  CDefParser parser;
  parser.ParseTable(Table.get(), std::make_unique<CRuleFldObjectFactory>());
  return parser.GetErrorFlag() ? 0 : 1;
}

int TTekiyakuRule::SetRuleText(const std::string& text) {
  RuleText = text;
  // Computed before the parse, so the identity follows the text even when the text does not parse.
  Identity = CCrc32::Compute(RuleText);
  // Null only while a rule is being copy-constructed; the default constructor has already built
  // the table.
  if (!Table) InitRuleTable();
  return Reparse();
}

void TTekiyakuRule::SetAccess(int access) { Access = std::clamp(access, 0, kMaxAccess); }

// Expects a record whose texts are already plain. A Key of "N;0012;" gives Pumsa 'N' from byte 0
// and Access 12 from the four digits at byte 2. SlotIndex is left alone, so a reloaded rule goes
// back to its own place in the file.
int TTekiyakuRule::LoadRuleRecord(const CTekiyakuRule& record) {
  Pumsa = static_cast<unsigned char>(record.Key[0]);
  SetAccess(std::atoi(FieldText(record.Key + 2, 4).c_str()));
  Deleted = record.Deleted ? 1 : 0;
  SecondText = FieldText(record.SecondText, CTekiyakuRule::kSecondWidth);
  return SetRuleText(FieldText(record.RuleText, CTekiyakuRule::kRuleWidth));
}

std::string TTekiyakuRule::GetKey() const {
  char key[CTekiyakuRule::kKeyWidth + 8];
  // Access is at most 9999, so the text has no more than seven characters and fits the eight-byte
  // Key with its terminator.
  std::snprintf(key, sizeof key, "%c;%04d;", static_cast<char>(Pumsa), Access);
  return key;
}

std::unique_ptr<CTekiyakuRule> TTekiyakuRule::GetTekiyakuRule(int scramble) const {
  auto record = std::make_unique<CTekiyakuRule>();
  record->Deleted = static_cast<std::uint8_t>(Deleted);
  SetFieldText(record->Key, CTekiyakuRule::kKeyWidth, GetKey());
  char id[CTekiyakuRule::kIdWidth];
  // Eight digits and the terminator fill the nine bytes exactly.
  std::snprintf(id, sizeof id, "%08x", Identity);
  SetFieldText(record->Identity, CTekiyakuRule::kIdWidth, id);
  SetFieldText(record->RuleText, CTekiyakuRule::kRuleWidth, RuleText);
  SetFieldText(record->SecondText, CTekiyakuRule::kSecondWidth, SecondText);
  // Comes last, because the scrambling covers the zero bytes after each text as well as the text
  // itself.
  if (scramble) record->Encrypt();
  return record;
}

// --- the collection ---

int TTekiyakuRules::Load(const std::string& fileName) {
  fileName_ = fileName;
  rules_.clear();
  const long read = ReadWholeRecords<CTekiyakuRule>(fileName, [&](CTekiyakuRule& record, long slot) {
    record.Decrypt();
    auto rule = std::make_unique<TTekiyakuRule>();
    rule->LoadRuleRecord(record);
    // The slot is the record's position in the file, while rules_ is sorted by GetOrder, so a
    // rule's index in the list and its slot usually differ.
    rule->SlotIndex = static_cast<int>(slot);
    InsertSorted(std::move(rule));
  });
  if (read < 0) return -1;
  return GetCount();
}

std::unique_ptr<TTekiyakuRule> TTekiyakuRules::MakeRuleItems(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  auto rule = std::make_unique<TTekiyakuRule>();
  // Stricter than Load and SaveTekiyakuRule, which keep a rule whose text does not parse.
  if (!rule->SetRuleText(text)) return nullptr;
  return rule;
}

// Pumsa 'N' (78) with Access 12 has order 780012; added to a list of 780012 and 780013 it goes
// between them, so rules of equal order stay in order of arrival.
void TTekiyakuRules::InsertSorted(std::unique_ptr<TTekiyakuRule> rule) {
  const int order = rule->GetOrder();
  auto at = std::find_if(rules_.begin(), rules_.end(),
                         [order](const auto& r) { return r->GetOrder() > order; });
  rules_.insert(at, std::move(rule));
}

// When several live rules have the same text, and so the same identity, the first in list order is
// found. The list keeps ownership of the result.
TTekiyakuRule* TTekiyakuRules::FindLive(std::uint32_t identity) const {
  for (const auto& rule : rules_)
    if (!rule->Deleted && rule->GetIdentity() == identity) return rule.get();
  return nullptr;
}

bool TTekiyakuRules::WriteSlot(const TTekiyakuRule& rule) const {
  FilePtr f = OpenForUpdate(fileName_);
  // Slot 2 starts at byte 804. The temporary record lives until the whole expression ends, so its
  // pointer is good throughout WriteAt.
  return f && WriteAt(f.get(), rule.SlotIndex * kRecordSize, rule.GetTekiyakuRule(1).get(),
                      kRecordSize);
}

void TTekiyakuRules::GetTekiyakuRules(plat::HWND window) {
  if (!window) return;
  // The editor gets plain records (argument 0); the file gets scrambled ones (argument 1).
  for (const auto& rule : rules_)
    if (!rule->Deleted) SendRecord(window, TEKI_DATA, rule->GetTekiyakuRule(0).get(), kRecordSize);
  SendText(window, TEKI_END, "TEKI_END");
}

void TTekiyakuRules::FindTekiyakuRule(plat::HWND window, const std::string& key) {
  if (!window) return;
  bool sent = false;
  // An empty key matches nothing and is answered as not found.
  if (!key.empty()) {
    for (const auto& rule : rules_) {
      // The whole key text is compared, so "N;12;" does not find the rule with key "N;0012;".
      if (rule->Deleted || rule->GetKey() != key) continue;
      SendRecord(window, TEKI_DATA, rule->GetTekiyakuRule(0).get(), kRecordSize);
      sent = true;
    }
  }
  if (!sent) SendStringMessage(window, TEKI_FIND_MSG, kTextNotFound);
  SendText(window, TEKI_END, "TEKI_END");
}

void TTekiyakuRules::DeleteTekiyakuRule(plat::HWND window, const std::string& identity) {
  if (!window) return;
  TTekiyakuRule* rule = FindLive(ReadIdentity(identity));
  if (rule == nullptr) {
    SendStringMessage(window, TEKI_DELETE_MSG, kTextNothingToDelete);
  } else {
    // Only the flag changes: the rule stays in rules_ and its record in its slot until
    // PackTekiyakuRule, so the slots of the other rules remain right.
    rule->Deleted = 1;
    SendStringMessage(window, TEKI_DELETE_MSG, WriteSlot(*rule) ? kTextDeleted : kTextCannotOpen);
  }
  SendText(window, TEKI_END, "TEKI_END");
}

void TTekiyakuRules::SaveTekiyakuRule(plat::HWND window, const CTekiyakuRule* record) {
  if (!window || !record) return;
  // Taken from the record's Identity field, not computed from its text. An edited text sent with
  // its old identity therefore replaces the old rule, which then takes the CRC of the new text.
  const std::uint32_t identity = ReadIdentity(FieldText(record->Identity, CTekiyakuRule::kIdWidth));
  if (TTekiyakuRule* rule = FindLive(identity)) {
    rule->LoadRuleRecord(*record);
    SendStringMessage(window, TEKI_SAVE_MSG, WriteSlot(*rule) ? kTextSaved : kTextCannotOpen);
  } else {
    auto added = std::make_unique<TTekiyakuRule>();
    added->LoadRuleRecord(*record);
    FilePtr f = OpenForUpdate(fileName_);
    // A length of 1000 bytes holds two whole records and gives slot 2 at byte 804, so a partial
    // tail is written over. A length of -1 means the file did not open and is tested before the
    // write.
    const long length = f ? FileLength(f.get()) : -1;
    // The new record goes after the last whole record of the file.
    added->SlotIndex = static_cast<int>(length / kRecordSize);
    if (length >= 0 && WriteAt(f.get(), added->SlotIndex * kRecordSize,
                               added->GetTekiyakuRule(1).get(), kRecordSize)) {
      SendStringMessage(window, TEKI_SAVE_MSG, kTextAdded);
      // Done only after the write succeeded, so a failed save leaves the list as it was.
      InsertSorted(std::move(added));
    } else {
      SendStringMessage(window, TEKI_SAVE_MSG, kTextCannotOpen);
    }
  }
  SendText(window, TEKI_END, "TEKI_END");
}

void TTekiyakuRules::PackTekiyakuRule(plat::HWND window) {
  if (!window) return;
  // The previous file is kept as ".BAK" (an earlier copy is replaced); the packed file then
  // replaces the old one whole, or not at all.
  std::string previous;
  if (plat::ReadWholeFile(fileName_, &previous)) plat::WriteFileAtomic(fileName_ + ".BAK", previous);
  std::string bytes;
  // Records are gathered in list order, so the packed file is sorted, and the renumbering below
  // depends on this same order.
  for (const auto& rule : rules_)
    if (!rule->Deleted)
      bytes += std::string_view(reinterpret_cast<const char*>(rule->GetTekiyakuRule(1).get()),
                                kRecordSize);
  // On failure the list is left untouched, with its deleted rules and old slots, and still matches
  // the file that was not replaced.
  if (fileName_.empty() || !plat::WriteFileAtomic(fileName_, bytes)) {
    SendStringMessage(window, TEKI_PACK_MSG, kTextCannotOpen);
    SendText(window, TEKI_END, "TEKI_END");
    return;
  }
  std::erase_if(rules_, [](const auto& r) { return r->Deleted != 0; });
  // Follows the order of writing: of three rules with the middle one deleted, the others get slots
  // 0 and 1.
  int slot = 0;
  for (const auto& rule : rules_) rule->SlotIndex = slot++;
  SendStringMessage(window, TEKI_PACK_MSG, kTextPacked);
  SendText(window, TEKI_END, "TEKI_END");
}
