// Loading and saving rule tables, records and fields.
#include "engines/common/ruledef/rule_table.h"

#include <cstdio>

#include "platform/files.h"

namespace ruledef {

namespace {

bool IsTrimmed(unsigned char c, const RuleDialect& dialect) {
  if (c == ' ') return true;
  return dialect.trimAllWhitespace && (c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f');
}

// In a text, ";;" ends the record; in a line of a file it is just two field separators, so "a;;b"
// there gives fields 1 and 3 of one record.
constexpr char kRecordSeparator[] = ";;";
constexpr char kFieldSeparator = ';';
constexpr char kCommentMarker[] = "//";

}  // namespace

std::string TrimLeft(const std::string& text, const RuleDialect& dialect) {
  std::size_t i = 0;
  while (i < text.size() && IsTrimmed(static_cast<unsigned char>(text[i]), dialect)) ++i;
  return text.substr(i);
}

std::string TrimRight(const std::string& text, const RuleDialect& dialect) {
  // Start of the white run being read, or npos after any other character: in "a b  " the run at 1
  // is dropped at "b" and the one at 3 makes the cut.
  std::size_t runStart = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c & 0x80) {
      runStart = std::string::npos;
      // Without this skip a second byte equal to a space would open a run and the cut would split
      // the character.
      ++i;  // the second byte of the character
    } else if (IsTrimmed(c, dialect)) {
      if (runStart == std::string::npos) runStart = i;
    } else {
      runStart = std::string::npos;
    }
  }
  return runStart == std::string::npos ? text : text.substr(0, runStart);
}

}  // namespace ruledef

void CHierarchicalObject::SetParent(CObject* parent, int index) {
  // Null keeps the stored parent, which is then told again. When the constructor calls this,
  // derived parts of the node do not exist yet, so InsertChild may only rely on the base.
  if (parent != nullptr) parent_ = parent;
  if (auto* node = dynamic_cast<CHierarchicalObject*>(parent_)) node->InsertChild(this, index);
}

int CRuleRec::GetComment(const std::string& text) {
  std::string body = text;
  const std::size_t at = body.find(ruledef::kCommentMarker);
  if (at != std::string::npos) {
    comment_ = body.substr(at);
    body.resize(at);
  }
  body = ruledef::TrimRight(body, *dialect_);
  // Measured against the uncut text, so blanks around the comment count too: "S1==S2 ; P1!=P2 //
  // note" has 23 characters, 15 remain, and 8 is returned.
  return static_cast<int>(text.size() - body.size());
}

int CRuleRec::LoadFromString(const std::string& text) {
  text_ = text;
  comment_.clear();
  const int cut = GetComment(text);
  const std::string body = text.substr(0, text.size() - static_cast<std::size_t>(cut));
  // Called even when the body is empty, since an override may attach layer data here. The result
  // is an offset into the body and must not exceed its length, or substr throws.
  const int header = GetHeader(body);
  std::string rest = ruledef::TrimLeft(body.substr(static_cast<std::size_t>(header)), *dialect_);
  int number = 1;
  while (!rest.empty()) {
    std::string piece;
    const std::size_t at = rest.find(ruledef::kFieldSeparator);
    if (at != std::string::npos) {
      piece = ruledef::TrimRight(rest.substr(0, at), *dialect_);
      rest = ruledef::TrimLeft(rest.substr(at + 1), *dialect_);
    } else {
      // Needs no right trim, because GetComment's count already took the trailing blanks off.
      piece = std::move(rest);
      rest.clear();
    }
    // An empty piece makes no field but uses up a number, so a field's number is its position in
    // the rule: ";a" gives field 2 only.
    if (!piece.empty()) AppendItem(piece, number);
    ++number;
  }
  return 1;
}

int CRuleRec::AppendItem(const std::string& text, int number) {
  std::unique_ptr<CRuleFld> field = fieldClass_ ? fieldClass_() : nullptr;
  if (!field) return 0;
  field->SetNumber(number);
  field->LoadFromString(text);
  OnItemAppended(Append(std::move(field)));
  return 1;
}

int CRuleTbl::AppendItem(const std::string& text, int number) {
  std::unique_ptr<CRuleRec> record = recordClass_ ? recordClass_() : nullptr;
  if (!record) return 0;
  // Must come before the load, which splits with this dialect and creates fields through this
  // class.
  record->Init(fieldClass_, *dialect_);
  record->SetNumber(number);
  if (!record->LoadFromString(text)) return 0;
  Append(std::move(record));
  return 1;
}

int CRuleTbl::LoadFromString(const char* text) {
  std::string rest = ruledef::TrimRight(ruledef::TrimLeft(text ? text : "", *dialect_), *dialect_);
  int number = 1;
  // Stays 0 when this call appends nothing, even if the table already holds records.
  int held = 0;
  while (!rest.empty()) {
    std::string piece;
    const std::size_t at = rest.find(ruledef::kRecordSeparator);
    if (at != std::string::npos) {
      piece = ruledef::TrimRight(rest.substr(0, at), *dialect_);
      rest = ruledef::TrimLeft(rest.substr(at + 2), *dialect_);
    } else {
      piece = std::move(rest);
      rest.clear();
    }
    if (!piece.empty() && AppendItem(piece, number)) held = GetItemCount();
    ++number;
  }
  return held;
}

int CRuleTbl::LoadFromFile(const std::string& fileName) {
  std::FILE* f = plat::OpenFile(fileName, "rb");
  if (!f) return -1;
  // Lines end at LF; a CR before it belongs to the line end, not to the last field.
  constexpr ruledef::RuleDialect kLineEnd{false, false, 0, true};
  std::string line;
  int lineNumber = 0;
  bool more = true;
  while (more) {
    line.clear();
    // An int, so that EOF stays distinct from a 0xFF byte.
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    more = c != EOF;
    // The LF that ends the file opens no further line, while a last line without LF is still read.
    if (!more && line.empty()) break;
    ++lineNumber;
    line = ruledef::TrimRight(ruledef::TrimLeft(line, *dialect_), kLineEnd);
    if (line.empty() || line.compare(0, 2, ruledef::kCommentMarker) == 0) continue;
    AppendItem(line, lineNumber);
  }
  std::fclose(f);
  return GetItemCount();
}

int CRuleTbl::Save(const std::string& fileName) {
  std::string bytes;
  int line = 0;
  // Records numbered 2 and 4 come out as blank, record, blank, record. A number not above the
  // lines already written adds no blank, and the record takes the next line.
  for (const auto& record : GetArray()) {
    // Blank lines keep each record on the line of its number.
    for (; line + 1 < record->GetNumber(); ++line) bytes += '\n';
    bytes += record->GetText();
    bytes += '\n';
    ++line;
  }
  return plat::WriteFileAtomic(fileName, bytes) ? 1 : 0;
}

int CRuleTbl::DecryptLine(std::string& line) {
  // Each character carries four bits of the byte in its low half, masked.
  constexpr unsigned kMask = 0x0A;
  const std::size_t n = line.size() / 2;
  // Writing in place is possible because index i never passes 2 * i, the next character to read.
  // "NK" is 0x4E 0x4B: the low halves E and B become 4 and 1, giving 0x41.
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned high = (static_cast<unsigned char>(line[2 * i]) ^ kMask) & 0x0Fu;
    const unsigned low = (static_cast<unsigned char>(line[2 * i + 1]) ^ kMask) & 0x0Fu;
    line[i] = static_cast<char>(high << 4 | low);
  }
  line.resize(n);
  return static_cast<int>(n);
}
