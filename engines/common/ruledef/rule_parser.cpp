// The rule language: tokenizer, productions and the table, record and field drivers.
#include "engines/common/ruledef/rule_parser.h"

#include <climits>

using namespace ruledef;

// --- token builder ---

void CRuleFldObjectFactory::Reset() {
  // number_ may keep its old value, since CreateRFO reads it only when the type bits say integer.
  type_ = 0;
  pairs_.clear();
  varName_.clear();
  text_.clear();
}

// Layers are stored as flat pairs of 16-bit values, so -2 becomes 0xFFFE and a reader has to
// extend the sign again.
void CRuleFldObjectFactory::AddLayer(std::uint32_t type, std::int32_t value) {
  pairs_.push_back(type & 0xFFFFu);
  pairs_.push_back(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

// Takes effect only after AddTypeBits has made the token a right value; for another kind the call
// is ignored. SetText and SetOperatorCode are guarded in the same way.
void CRuleFldObjectFactory::SetNumber(int n) {
  if ((type_ & 0xFF00u) != kRfoRightValue) return;
  type_ |= kRightInteger;
  number_ = n;
}

void CRuleFldObjectFactory::SetText(std::string text) {
  if ((type_ & 0xFF00u) != kRfoRightValue) return;
  type_ |= kRightText;
  text_ = std::move(text);
}

void CRuleFldObjectFactory::SetOperatorCode(std::uint32_t code) {
  if ((type_ & 0xFF00u) == kRfoOperator) type_ |= code;
}

// The high byte of the type picks the class and the low byte the subtype. Null comes back for a
// token that carries no object, such as a parenthesis, and for a right value given neither number
// nor text.
std::unique_ptr<CRuleFldObject> CRuleFldObjectFactory::CreateRFO() {
  switch (type_ & 0xFF00u) {
    case kRfoOperator:
      return std::make_unique<CRFOOperator>(type_);
    case kRfoLeftValue: {
      auto lv = std::make_unique<CRFOLeftValue>(type_);
      lv->SetLocInfoData(pairs_);
      lv->SetVarName(varName_);
      return lv;
    }
    case kRfoRightValue: {
      auto rv = std::make_unique<CRFORightValue>(type_);
      if ((type_ & 0xFFu) == kRightInteger) {
        rv->SetNumber(number_);
      } else if ((type_ & 0xFFu) == kRightText) {
        rv->SetString(text_);
      } else {
        return nullptr;
      }
      return rv;
    }
    default:
      return nullptr;
  }
}

// --- drivers ---

CParser::~CParser() = default;

// A null builder leaves the present one in use.
void CParser::SetBuilder(std::unique_ptr<CRuleFldObjectFactory> builder) {
  if (builder) builder_ = std::move(builder);
}

// Parses the records in place and drops those that fail. The table's window starts at 0 on both
// sides and is widened by OptimizeRuleRec, so it includes position 0 whatever the rules say.
void CParser::ParseTable(CRuleTbl* table, std::unique_ptr<CRuleFldObjectFactory> builder) {
  SetBuilder(std::move(builder));
  if (table == nullptr || table->GetItemCount() == 0) return;
  dialect_ = &table->GetDialect();
  lowest_ = 0;
  highest_ = 0;
  // From last to first, because OnRecordParsed may delete item i; the indexes still to come are
  // then unaffected.
  for (int i = table->GetItemCount() - 1; i >= 0; --i) {
    CRuleRec* record = table->GetItem(i);
    recordNumber_ = record->GetNumber();
    OnRecordParsed(ParseRecord(record), table, i, record);
  }
  table->SetTopLayers(lowest_, highest_);
}

void CParser::OnRecordParsed(int result, CRuleTbl* table, int index, CRuleRec*) {
  if (result == 0) table->DeleteItem(index);
}

// Returns 1 when the record is to stay. One bad field condemns the record, yet the others are
// still parsed, so their errors are noted too.
int CParser::ParseRecord(CRuleRec* record) {
  if (record->GetItemCount() == 0) return 0;
  int failed = 0;
  for (int i = record->GetItemCount() - 1; i >= 0; --i) {
    CRuleFld* field = record->GetItem(i);
    fieldNumber_ = field->GetNumber();
    if (ParseField(field) != kParseOk) {
      record->DeleteItem(i);
      ++failed;
    }
  }
  if (failed) return 0;
  // Only a record whose fields all parsed gets here, so a record with a bad field does not widen
  // the table's window.
  return record->GetItemCount() > 0 && OptimizeRuleRec(record) != 0 ? 1 : 0;
}

// Fills the field with its postfix sequence. An empty text is reported in the result but does not
// set the error flag. field_ and text_ are borrowed for the length of this call.
int CParser::ParseField(CRuleFld* field) {
  result_ = kParseOk;
  if (field->GetText().empty()) {
    result_ = kParseEmptyField;
    return result_;
  }
  if (!builder_) builder_ = std::make_unique<CRuleFldObjectFactory>();
  field_ = field;
  text_ = &field->GetText();
  pos_ = 0;
  // The productions expect token_ to hold the next unread token. The loop then calls A until the
  // end, so two conditions without an operator between them simply follow each other. It
  // terminates because C either consumes a token or sets kTokEnd.
  token_ = GetNextToken();
  while (token_ != kTokEnd) A();
  field_ = nullptr;
  text_ = nullptr;
  return result_;
}

// Must run while the relation is the current token: pos_ then stands just behind it. Reading one
// more token would cut off the start of the right side.
void CParser::KeepRightText() { field_->SetRightText(text_->substr(pos_)); }

// On a mismatch the token stays where it is, so the caller goes on with it.
void CParser::Match(std::uint32_t expected) {
  if (token_ == expected) {
    token_ = GetNextToken();
  } else {
    OnSyntaxError();
  }
}

void CParser::OnSyntaxError() {
  // A lexical error stays the field's result: what follows it is its consequence.
  if (result_ != kParseLexError) result_ = kParseSyntaxError;
  errorFlag_ = 1;
}

// Drops what the field holds so far; from then on Append refuses objects, so the field stays empty
// while the productions unwind.
void CParser::OnLexError() {
  field_->DeleteAllItems();
  result_ = kParseLexError;
  errorFlag_ = 1;
}

void CParser::Append(std::unique_ptr<CRuleFldObject> object) {
  if (object && result_ != kParseLexError) field_->Append(std::move(object));
}

// --- the language ---

CDefParser::CDefParser() { builder_ = std::make_unique<CRuleFldObjectFactory>(); }

void CDefParser::Emit(std::uint32_t, CRuleFldObject*) {}

void CDefParser::Place(std::unique_ptr<CRuleFldObject> object) {
  // Append drops the object after a lexical error of the field.
  CRuleFldObject* placed = result_ != kParseLexError ? object.get() : nullptr;
  // The pointer taken above stays valid after the move, because the field now owns the object.
  Append(std::move(object));
  if (placed != nullptr) Emit(placed->GetRFOType(), placed);
}

bool CDefParser::IsRelation(std::uint32_t token) const {
  return token == kTokEqual || token == kTokNotEqual || token == kTokAssign ||
         (dialect_->arrowOperators && (token == kTokAttrMax || token == kTokAttrMin));
}

// The lowest level: "||" joins what B yields, so "&&" binds tighter. The loop groups from the
// left: a||b||c comes out as a b || c ||.
void CDefParser::A() {
  B();
  while (token_ == kTokOr) {
    // The operator object must be created before the next token is read, as GetNextToken resets
    // the builder. It is placed after the right operand, which gives the postfix order.
    auto op = builder_->CreateRFO();
    token_ = GetNextToken();
    B();
    Place(std::move(op));
  }
}

void CDefParser::B() {
  C();
  while (token_ == kTokAnd) {
    auto op = builder_->CreateRFO();
    token_ = GetNextToken();
    C();
    Place(std::move(op));
  }
}

// A parenthesized expression or a condition. A left value without a relation is accepted, so "S1"
// alone is a valid field.
void CDefParser::C() {
  if (token_ == kTokOpenParen) {
    Match(kTokOpenParen);
    A();
    Match(kTokCloseParen);
  } else if (token_ == kTokLeftValue) {
    D();
    if (IsRelation(token_)) {
      KeepRightText();
      auto op = builder_->CreateRFO();
      token_ = GetNextToken();
      E();
      Place(std::move(op));
    }
  } else {
    OnSyntaxError();
    // Nothing was consumed here, so the end token is what stops the loops of the callers.
    token_ = kTokEnd;
  }
}

// The object is created before Match, which would replace the builder's contents with the next
// token.
void CDefParser::D() {
  auto lv = builder_->CreateRFO();
  Match(kTokLeftValue);
  Place(std::move(lv));
}

void CDefParser::E() {
  if (token_ == kTokOpenBrace) {
    Match(kTokOpenBrace);
    // While set_ is not null, G puts its values into the set instead of the field.
    set_ = std::make_unique<CRFOValueSet>();
    F();
    Match(kTokCloseBrace);
    // Moving set_ out leaves it null, which sends later values to the field again.
    Place(std::move(set_));
  } else if (token_ == kTokLeftValue || token_ == kTokConstant) {
    G();
  } else {
    OnSyntaxError();
    token_ = kTokEnd;
  }
}

// Reads values up to something that is no separator. The first separator decides the kind of the
// set and the others must agree: after "a"|"b" a "&" is a syntax error. A single value leaves the
// kind undecided.
void CDefParser::F() {
  for (;;) {
    G();
    std::uint32_t kind;
    if (token_ == kTokSetAny) {
      kind = kSetAnyOf;
    } else if (token_ == kTokSetAll) {
      kind = kSetAllOf;
    } else {
      return;
    }
    Match(token_);
    const std::uint32_t current = set_->GetSubRFOType();
    if (current != kSetUndecided && current != kind) {
      OnSyntaxError();
      token_ = kTokEnd;
      return;
    }
    set_->ReplaceSubRFOType(kind);
  }
}

void CDefParser::G() {
  if (token_ != kTokLeftValue && token_ != kTokConstant) {
    OnSyntaxError();
    token_ = kTokEnd;
    return;
  }
  auto object = builder_->CreateRFO();
  Match(token_);
  if (set_) {
    // The cast holds because the check on entry admits only left values and constants. Release
    // hands the object over to the set.
    if (object) set_->AddValue(std::unique_ptr<CRFOValue>(static_cast<CRFOValue*>(object.release())));
  } else {
    Place(std::move(object));
  }
}

// Finds the lowest and highest position that the record's left values use, including those inside
// value sets. Returning 0 makes ParseRecord reject the record.
int CDefParser::OptimizeRuleRec(CRuleRec* record) {
  int a = 0;
  int b = 0;
  auto visit = [&](const CRuleFldObject* object) {
    if (object->GetPrimaryRFOType() != kRfoLeftValue) return;
    const int v = static_cast<const CRFOLeftValue*>(object)->GetLocInfo().GetTopLayerValue();
    a = std::min(a, v);
    b = std::max(b, v);
  };
  for (const auto& field : record->GetArray()) {
    for (const auto& object : field->GetArray()) {
      visit(object.get());
      if (object->GetPrimaryRFOType() == kRfoValueSet)
        for (const auto& member : static_cast<const CRFOValueSet*>(object.get())->GetVSArray())
          visit(member.get());
    }
  }
  lowest_ = std::min(lowest_, a);
  highest_ = std::max(highest_, b);
  // For positions up to 0 the extent is left untouched and no layer data is needed. With a highest
  // position of 3 the extent becomes 4.
  if (b > 0) {
    if (record->GetData() == nullptr) return 0;
    record->GetData()->SetRightExtent(b + 1);
  }
  return 1;
}

// --- tokenizer ---

std::uint32_t CDefParser::LexError() {
  OnLexError();
  return kTokEnd;
}

// A letter, C or R still waiting for its value, as in "S" alone, makes the token an error.
std::uint32_t CDefParser::EndLeftValue() {
  return pending_ != kNone ? LexError() : static_cast<std::uint32_t>(kTokLeftValue);
}

// A quoted text or a bracketed name from the current position (just after the opening
// character); a missing close or one beyond the limit is a lexical error.
std::uint32_t CDefParser::ReadQuoted(char close, std::size_t limit, bool name) {
  // The first closing character ends the text, as there is no escape for it. An empty text is
  // accepted.
  const std::size_t end = text_->find(close, pos_);
  if (end == std::string::npos || end - pos_ > limit) return LexError();
  std::string value = text_->substr(pos_, end - pos_);
  pos_ = end + 1;
  if (name) {
    builder_->AddTypeBits(kRfoLeftValue);
    builder_->SetVarName(std::move(value));
    return kTokLeftValue;
  }
  builder_->AddTypeBits(kRfoRightValue);
  builder_->SetText(std::move(value));
  return kTokConstant;
}

// A decimal integer with an optional sign (a sign alone is 0); past the first character and
// the digits after it. Values beyond the 32-bit range stop at its ends.
int CDefParser::ReadNumber() {
  // The caller has checked that a sign or a digit stands at pos_, so the first access is within
  // the text.
  const std::string& t = *text_;
  bool negative = t[pos_] == '-';
  long long value = 0;
  std::size_t i = pos_;
  if (t[i] == '+' || t[i] == '-') {
    ++i;
  } else {
    value = t[i] - '0';
    ++i;
  }
  // Digits stop being added once the value exceeds INT_MAX, so the long long cannot overflow
  // however many follow. "-3000000000" is gathered in full and then raised to INT_MIN.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
    if (value <= INT_MAX) value = value * 10 + (t[i] - '0');
  pos_ = i;
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

// Reads one token and leaves its object data in the builder, which is reset first. A left value is
// gathered over several turns of the loop, and pending_ tells which part still lacks its value.
std::uint32_t CDefParser::GetNextToken() {
  builder_->Reset();
  pending_ = kNone;
  const std::string& t = *text_;
  // Past the end this gives a zero character, which matches none of the operators looked for.
  auto peek = [&](std::size_t k) { return pos_ + k < t.size() ? t[pos_ + k] : '\0'; };
  auto twoOrOne = [&](char second, std::uint32_t two, std::uint32_t one, std::uint32_t code2,
                      std::uint32_t code1) -> std::uint32_t {
    const bool pair = peek(1) == second;
    pos_ += pair ? 2 : 1;
    builder_->AddTypeBits(kRfoOperator);
    builder_->SetOperatorCode(pair ? code2 : code1);
    return pair ? two : one;
  };
  for (;;) {
    // Once a left value has begun, blanks do not end it: "C 2 S 1" is one token. The end of the
    // text closes it, if nothing is pending.
    const bool inLeftValue = (builder_->GetType() & 0xFF00u) == kRfoLeftValue;
    if (pos_ >= t.size()) return inLeftValue ? EndLeftValue() : kTokEnd;
    const char c = t[pos_];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++pos_;
      continue;
    }
    // Tested before signs, so that in "S1->" the "-" ends the left value instead of starting a
    // number.
    const bool arrow = c == '-' && peek(1) == '>';
    if (inLeftValue) {
      const int code = FieldCodeOfLetter(c);
      const bool letter = code != 0 && (c != 'X' || dialect_->fieldLetterX);
      // C may only open a left value, so "S1C2" is an error while "C2S1" is not.
      if (c == 'C') return LexError();
      if (c == 'R' || letter) {
        if (pending_ != kNone) return LexError();
        if (letter) builder_->AddLayer(kLayerField, code);
        pending_ = letter ? kAfterLetter : kAfterR;
        ++pos_;
      } else if (c == '?') {
        if (pending_ != kAfterLetter) return LexError();
        builder_->AddLayer(kLayerPosition, kAnyPosition);
        pending_ = kNone;
        ++pos_;
      } else if (!arrow && (c == '+' || c == '-' || (c >= '0' && c <= '9'))) {
        // A number needs a letter, C or R before it. In "S?1" the "?" has already filled the
        // position, so the 1 is an error.
        if (pending_ == kNone) return LexError();
        const std::uint32_t layer =
            pending_ == kAfterC ? kLayerC : pending_ == kAfterR ? kLayerR : kLayerPosition;
        builder_->AddLayer(layer, ReadNumber());
        pending_ = kNone;
      } else {
        // The character is not consumed; the next call starts with it.
        return EndLeftValue();
      }
      continue;
    }
    switch (c) {
      case '(': ++pos_; return kTokOpenParen;
      case ')': ++pos_; return kTokCloseParen;
      case '{': ++pos_; return kTokOpenBrace;
      case '}': ++pos_; return kTokCloseBrace;
      case '|': return twoOrOne('|', kTokOr, kTokSetAny, kOpOr, kOpSetAny);
      case '&': return twoOrOne('&', kTokAnd, kTokSetAll, kOpAnd, kOpSetAll);
      case '=': return twoOrOne('=', kTokEqual, kTokAssign, kOpEqual, kOpAssign);
      case '!':
        if (peek(1) != '=') return LexError();
        return twoOrOne('=', kTokNotEqual, kTokNotEqual, kOpNotEqual, kOpNotEqual);
      case '"': ++pos_; return ReadQuoted('"', dialect_->maxQuoted, false);
      case '[': ++pos_; return ReadQuoted(']', kMaxVarName, true);
      default: break;
    }
    if (dialect_->arrowOperators && (arrow || (c == '>' && peek(1) == '>'))) {
      pos_ += 2;
      builder_->AddTypeBits(kRfoOperator);
      builder_->SetOperatorCode(arrow ? kOpAttrMin : kOpAttrMax);
      return arrow ? kTokAttrMin : kTokAttrMax;
    }
    // Without arrow operators the "-" of "->" ends up here and reads as the constant 0.
    if (c == '+' || c == '-' || (c >= '0' && c <= '9')) {
      builder_->AddTypeBits(kRfoRightValue);
      builder_->SetNumber(ReadNumber());
      return kTokConstant;
    }
    const int code = FieldCodeOfLetter(c);
    if (c == 'C' || c == 'R' || (code != 0 && (c != 'X' || dialect_->fieldLetterX))) {
      // The loop goes on from here in its left-value branch, which reads the value that pending_
      // asks for.
      builder_->AddTypeBits(kRfoLeftValue);
      if (code != 0) builder_->AddLayer(kLayerField, code);
      pending_ = c == 'C' ? kAfterC : c == 'R' ? kAfterR : kAfterLetter;
      ++pos_;
      continue;
    }
    return LexError();
  }
}

namespace ruledef {

// Creates, loads and, if asked, parses a table. Null means that the class made no table or that
// the file could not be loaded; rules that fail to parse only shrink the table.
std::unique_ptr<CRuleTbl> CreateRuleTable(const char* nameOrText, int flags, ParserClass parser,
                                          TableClass tableClass, ClassOf<CRuleRec> record,
                                          ClassOf<CRuleFld> field, const RuleDialect& dialect) {
  std::unique_ptr<CRuleTbl> table = tableClass ? tableClass() : nullptr;
  if (!table) return nullptr;
  table->Init(record, field, dialect);
  if (flags & kLoadFromFile) {
    if (nameOrText == nullptr || table->LoadFromFile(nameOrText) < 0) return nullptr;
  } else {
    table->LoadFromString(nameOrText);
  }
  if (flags & kParse) {
    // Without a parser the table is returned loaded but unparsed.
    std::unique_ptr<CParser> p = parser ? parser() : nullptr;
    if (p) p->ParseTable(table.get(), std::make_unique<CRuleFldObjectFactory>());
  }
  return table;
}

}  // namespace ruledef
