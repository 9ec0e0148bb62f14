// The rule language: tokens, postfix output, errors, and the parse of whole tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/ruledef/rule_parser.h"

namespace {

using namespace ruledef;

// Maps a field code back to the letter written in a rule, by index: code 1 gives "S", code 9 gives
// "X". A code outside 0 to 16 gives "#", so it shows up in a failed comparison instead of reading
// past the table.
std::string Letter(int code) {
  static const char* kLetters = "?SDPAGFK?X?UYMTWL";
  return code >= 0 && code <= 16 ? std::string(1, kLetters[code]) : "#";
}

// Writes one operand as rule text. A bracketed variable name wins over location data; otherwise
// the flat list is read as pairs of layer type and value.
std::string RenderValue(const CRuleFldObject* o) {
  if (o->GetPrimaryRFOType() == kRfoLeftValue) {
    const auto* lv = static_cast<const CRFOLeftValue*>(o);
    if (!lv->GetVarName().empty()) return "[" + lv->GetVarName() + "]";
    const auto& d = lv->GetLocInfoData();
    std::string s;
    // Testing i + 1 keeps the loop from reading half a pair.
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
      // The builder stores values in 16 bits, so the cast brings the sign back: -1 is held as
      // 0xFFFF and must print as -1.
      const int v = static_cast<std::int16_t>(d[i + 1]);
      if (d[i] == kLayerField) s += Letter(v);
      if (d[i] == kLayerPosition) s += v == kAnyPosition ? "?" : std::to_string(v);
      if (d[i] == kLayerR) s += "R" + std::to_string(v);
      if (d[i] == kLayerC) s += "C" + std::to_string(v);
    }
    return s;
  }
  const auto* rv = static_cast<const CRFORightValue*>(o);
  return rv->IsInteger() ? std::to_string(rv->GetNumber()) : "\"" + rv->GetString() + "\"";
}

// The field's sequence as written tokens, separated by spaces.
std::string Render(const CRuleFld& field) {
  // Indexed by the operator's subtype, so the order has to follow the operator codes. The single
  // "|" and "&" need no entry: they are consumed while a set is read and are not placed in the
  // field.
  static const char* kOps[] = {"||", "&&", "==", "!=", "=", ">>", "->"};
  std::string out;
  for (const auto& o : field.GetArray()) {
    if (!out.empty()) out += " ";
    switch (o->GetPrimaryRFOType()) {
      case kRfoOperator: out += kOps[o->GetSubRFOType()]; break;
      case kRfoValueSet: {
        const auto* set = static_cast<const CRFOValueSet*>(o.get());
        const char* sep = set->GetSubRFOType() == kSetAllOf ? "&" : "|";
        // "{1:" marks a set whose kind is still undecided, which is what a set of one value gives,
        // since no separator was there to decide it.
        out += set->GetSubRFOType() == kSetUndecided ? "{1:" : "{";
        for (std::size_t i = 0; i < set->GetVSArray().size(); ++i)
          out += (i ? sep : "") + RenderValue(set->GetVSArray()[i].get());
        out += "}";
        break;
      }
      default: out += RenderValue(o.get());
    }
  }
  return out;
}

// Holds copies, because the field that was parsed is destroyed when Parse returns.
struct Parsed {
  int result;
  std::string sequence;
  std::string rightText;
};

// Parses one field without a table. ParseTable would take the dialect from its table; here it has
// to be set on the parser before ParseField.
Parsed Parse(const std::string& text, const RuleDialect& dialect = kK2JDialect) {
  CDefRuleFld field;
  field.LoadFromString(text);
  CDefParser parser;
  parser.SetDialect(dialect);
  const int r = parser.ParseField(&field);
  return {r, Render(field), field.GetRightText()};
}

// The expected text is postfix: both operands come before their relation, and "&&" or "||" follows
// both of its sides. "R2S1" is expected as "S1R2" although the builder collects the pairs as
// written, so the order of layers in the source must not matter.
TEST(RuleLanguage, FieldsParseToPostfix) {
  struct Case {
    const char* text;
    const char* sequence;
  } cases[] = {
      {"S1==\"a\"||P-1!=[QF1]", "S1 \"a\" == P-1 [QF1] != ||"},
      {"S 1", "S1"},
      {"C 2 S 1", "S1C2"},
      {"R2S1", "S1R2"},
      {"S1R2", "S1R2"},
      {"S-1==S?", "S-1 S? =="},
      {"S1==5", "S1 5 =="},
      {"S1==-12", "S1 -12 =="},
      {"S1==\"\"", "S1 \"\" =="},
      {"U1==U2", "U1 U2 =="},
      {"X1==\"ab\"", "X1 \"ab\" =="},
      {"K1=S2", "K1 S2 ="},
      {"D1 = \"x\"", "D1 \"x\" ="},
      {"(S1==\"a\"||S2==\"b\")&&P1==\"KA10\"",
       "S1 \"a\" == S2 \"b\" == || P1 \"KA10\" == &&"},
      {"S1==\"a\" S2==\"b\"", "S1 \"a\" == S2 \"b\" =="},
      {"S1=={\"a\"|\"b\"|S2}", "S1 {\"a\"|\"b\"|S2} =="},
      {"S1!={\"a\"&\"b\"}", "S1 {\"a\"&\"b\"} !="},
      {"S1=={\"a\"}", "S1 {1:\"a\"} =="},
      {"[qf1]==S1", "[qf1] S1 =="},
      // Line ends inside a field are white space.
      {"S1==\"a\"\r\n&&\r\nP1==\"b\"\r\n", "S1 \"a\" == P1 \"b\" == &&"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.text);
    EXPECT_EQ(p.result, kParseOk) << c.text;
    EXPECT_EQ(p.sequence, c.sequence) << c.text;
  }
}

// Lexical errors come from the tokenizer, syntax errors from the productions. "S1->" followed by a
// text shows the difference: without arrow operators "-" reads as the number 0, a valid token, and
// only the production rejects it, while ">" starts no token at all.
TEST(RuleLanguage, MalformedFieldsAreErrors) {
  struct Case {
    std::string text;
    int result;
  } cases[] = {
      {"", kParseEmptyField},
      {"S1C2", kParseLexError},           // C must come first
      {"S1=\"abc", kParseLexError},       // no closing quote
      {"[QF1", kParseLexError},
      {"S", kParseLexError},              // a position must follow
      {"SS1", kParseLexError},
      {"S?1", kParseLexError},
      {"C?", kParseLexError},
      {"S1 !S2", kParseLexError},
      {"S1==\"" + std::string(256, 'x') + "\"", kParseLexError},
      {"S1 ~ S2", kParseLexError},
      {"S1==", kParseSyntaxError},
      {"\"x\"", kParseSyntaxError},
      {"S1=={\"a\"|\"b\"&\"c\"}", kParseSyntaxError},
      {"S1==(S2)", kParseSyntaxError},
      {"(S1==\"a\"", kParseSyntaxError},
      {"S1->\"x\"", kParseSyntaxError},   // "->" is no operator here
      {"S1>>\"x\"", kParseLexError},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text).result, c.result) << c.text;
  // A lexical error leaves nothing of the field.
  EXPECT_EQ(Parse("S1==\"a\" && S2==\"b").sequence, "");
  // The limit counts the bytes between the quotes and includes its end: 255 pass here, 256 fail in
  // the table above.
  EXPECT_EQ(Parse("S1==\"" + std::string(255, 'x') + "\"").result, kParseOk);
}

// The same texts under the other dialect: both arrows become relations and X stops being a field
// letter. "-5" must still read as a number, since its "-" is not followed by ">".
TEST(RuleLanguage, OtherEngineHasArrowsAndNoX) {
  struct Case {
    const char* text;
    int result;
    const char* sequence;
  } cases[] = {
      {"S1->\"x\"", kParseOk, "S1 \"x\" ->"},
      {"S1>>\"x\"", kParseOk, "S1 \"x\" >>"},
      {"S1==-5", kParseOk, "S1 -5 =="},
      {"K1==\"x\"", kParseOk, "K1 \"x\" =="},
      {"X1==\"x\"", kParseLexError, ""},
      {"S1>\"x\"", kParseLexError, ""},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.text, kJ2KDialect);
    EXPECT_EQ(p.result, c.result) << c.text;
    EXPECT_EQ(p.sequence, c.sequence) << c.text;
  }
  // The longest text this dialect admits; the other one stops at 255 bytes.
  EXPECT_EQ(Parse("S1==\"" + std::string(1023, 'x') + "\"", kJ2KDialect).result, kParseOk);
}

// The kept text starts right after the relation, so the blank before the quote belongs to it. A
// field without a relation keeps none.
TEST(RuleLanguage, RightTextIsWhatFollowsTheRelation) {
  EXPECT_EQ(Parse("S1 == \"abc\"").rightText, " \"abc\"");
  EXPECT_EQ(Parse("S1").rightText, "");
}

// The record class matters to the result: a record without layer data is removed when one of its
// conditions looks to the right.
std::unique_ptr<CRuleTbl> ParsedTable(const char* text, ClassOf<CRuleRec> record) {
  return CreateRuleTable(text, kParse, DefParser, RuleTable, record, DefField);
}

// ";;" separates records and ";" the fields of one record. Records keep the numbers they had
// before parsing, so the numbers tell which were removed.
TEST(RuleTableParse, RecordsThatDoNotParseAreRemoved) {
  struct Case {
    const char* text;
    std::vector<int> kept;  // numbers of the records that stay
  } cases[] = {
      {"S1==\"a\";;S2==\"b\"", {1, 2}},
      // A record that loses a malformed condition would hold more widely: it goes whole.
      {"S1==\"a\";S2==\"b;;P1==\"x\"", {2}},
      {"S1==;;S1==\"a\"", {2}},
      {"// nothing", {}},
      {"S1=\"x;;S2==", {}},
  };
  for (const Case& c : cases) {
    auto t = ParsedTable(c.text, SemanticRecord);
    std::vector<int> kept;
    for (const auto& r : t->GetArray()) kept.push_back(r->GetNumber());
    EXPECT_EQ(kept, c.kept) << c.text;
  }
}

// The right extent is the highest position plus one: the first record reaches P3 and gets 4, the
// second reaches S1 and gets 2. The table's window spans both records, from -2 to 3.
TEST(RuleTableParse, WindowOfRecordsAndTable) {
  auto t = ParsedTable("S-2==S1;P3==\"x\";;S1==\"y\"", SemanticRecord);
  ASSERT_EQ(t->GetItemCount(), 2);
  EXPECT_EQ(t->GetItem(0)->GetData()->GetRightExtent(), 4);
  EXPECT_EQ(t->GetItem(1)->GetData()->GetRightExtent(), 2);
  EXPECT_EQ(t->GetLowestTopLayer(), -2);
  EXPECT_EQ(t->GetHighestTopLayer(), 3);
  // Without layer data a record cannot keep a window that reaches to the right.
  auto plain = ParsedTable("S1==\"a\";;S0==\"b\";;S-1==\"c\"", DefRecord);
  // The record with S1 goes because its window needs an extent it cannot store; S0 and S-1 do not
  // reach beyond 0, so records 2 and 3 stay.
  ASSERT_EQ(plain->GetItemCount(), 2);
  EXPECT_EQ(plain->GetItem(0)->GetNumber(), 2);
}

// Records are parsed from last to first, so a good record follows the bad middle one. Its success
// must not clear the flag.
TEST(RuleTableParse, ErrorFlagStaysSetAcrossRecords) {
  CRuleTbl t;
  t.Init(SemanticRecord, DefField);
  t.LoadFromString("S1==\"a\";;S1==;;S1==\"b\"");
  CDefParser parser;
  parser.ParseTable(&t, std::make_unique<CRuleFldObjectFactory>());
  EXPECT_EQ(parser.GetErrorFlag(), 1);
  EXPECT_EQ(t.GetItemCount(), 2);
}

// A failed load gives null, whereas a null text without the file flag gives a usable table with no
// records.
TEST(RuleTableParse, CreateFromMissingFileGivesNoTable) {
  EXPECT_EQ(CreateRuleTable("/nonexistent/topickj.dat", kLoadFromFile | kParse, DefParser,
                            RuleTable, SemanticRecord, DefField),
            nullptr);
  auto empty = CreateRuleTable(nullptr, 0, DefParser, RuleTable, SemanticRecord, DefField);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetItemCount(), 0);
}

}  // namespace
