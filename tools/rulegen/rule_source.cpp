// Parses the rule-source format of the sense rules.
#include "tools/rulegen/rule_source.h"
#include "tools/rulegen/quoted_literal.h"
#include "tools/rulegen/rule_lines.h"

#include <cctype>
#include <regex>

namespace rulegen {
namespace {

// The different spellings of an operator share one kind, so the parser does not see which was
// used. Bad stands for text that forms no token, and End for the end of the clause.
enum class Tok { End, Literal, FieldPos, LBrace, RBrace, LBracket, RBracket, Comma, Tilde, Assign,
                 Eq, Ne, In, NotIn, And, Or, Implies, Bad };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // literal value, or the bad text
  // Set, like pos, for FieldPos tokens alone.
  char field = 0;
  Position pos;
};

// Splits one clause into tokens.
class Lexer {
 public:
  explicit Lexer(const std::string& s) : s_(s) {}

  // Tries the symbols first, then a literal, then a run of letters. Whatever is left becomes a Bad
  // token, which no rule of the parser accepts, so errors surface there with the parser's own
  // message.
  Token Next() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    Token t;
    if (i_ >= s_.size()) return t;
    // The first match wins, so "=>" has to stand before "="; otherwise the arrow would be read as
    // an equal sign followed by a stray '>'.
    static const struct {
      const char* text;
      Tok kind;
    } kSymbols[] = {{"\xE2\x88\xA7", Tok::And},   {"\xE2\x88\xA8", Tok::Or},
                    {"\xE2\x88\x88", Tok::In},    {"\xE2\x88\x89", Tok::NotIn},
                    {"\xE2\x89\xA0", Tok::Ne},    {"\xE2\x87\x92", Tok::Implies},
                    {":=", Tok::Assign},          {"=>", Tok::Implies},
                    {"!=", Tok::Ne},              {"=", Tok::Eq},
                    {"{", Tok::LBrace},           {"}", Tok::RBrace},
                    {"[", Tok::LBracket},         {"]", Tok::RBracket},
                    {",", Tok::Comma},            {"~", Tok::Tilde}};
    for (const auto& sym : kSymbols) {
      if (s_.compare(i_, std::char_traits<char>::length(sym.text), sym.text) == 0) {
        i_ += std::char_traits<char>::length(sym.text);
        t.kind = sym.kind;
        return t;
      }
    }
    if (s_[i_] == '"') return Quoted();
    if (std::isalpha(static_cast<unsigned char>(s_[i_]))) {
      std::size_t j = i_;
      while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
      // The whole run of letters is compared, so a keyword has to be set off from a following
      // field: "andS+1" gives the word "andS" and ends as Bad.
      const std::string word = s_.substr(i_, j - i_);
      if (word == "and") return Word(j, Tok::And);
      if (word == "or") return Word(j, Tok::Or);
      if (word == "in") return Word(j, Tok::In);
      if (word == "notin") return Word(j, Tok::NotIn);
      if (word.size() == 1 && std::string("SDPMG").find(word[0]) != std::string::npos) {
        return FieldPos(word[0]);
      }
    }
    t.kind = Tok::Bad;
    // A short piece is enough for the message. Moving to the end makes later calls return End.
    t.text = s_.substr(i_, 12);
    i_ = s_.size();
    return t;
  }

 private:
  Token Word(std::size_t end, Tok kind) {
    i_ = end;
    Token t;
    t.kind = kind;
    return t;
  }

  // An unterminated literal becomes a Bad token whose text Fail adds to the message, for example:
  // expected a literal (at "unterminated literal").
  Token Quoted() {
    Token t;
    if (!ReadQuotedLiteral(s_, i_, t.text)) {
      t.kind = Tok::Bad;
      t.text = "unterminated literal";
      return t;
    }
    t.kind = Tok::Literal;
    return t;
  }

  // The token starts out as Bad and turns into FieldPos once digits have been read. "S^-1" gives
  // governor true and offset -1; "D0" gives offset 0, since caret and sign are both optional.
  Token FieldPos(char field) {
    Token t;
    t.kind = Tok::Bad;
    t.text = std::string(1, field) + " without a position";
    std::size_t j = i_ + 1;
    Position pos;
    if (j < s_.size() && s_[j] == '^') {
      pos.governor = true;
      ++j;
    }
    int sign = 1;
    if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) {
      sign = s_[j] == '-' ? -1 : 1;
      ++j;
    }
    const std::size_t digits = j;
    while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
    // One or two digits are accepted, which keeps the offset within -99 to 99 and std::stoi in
    // range; "S+123" is refused.
    if (j == digits || j - digits > 2) {
      i_ = s_.size();
      return t;
    }
    pos.offset = sign * std::stoi(s_.substr(digits, j - digits));
    i_ = j;
    t.kind = Tok::FieldPos;
    t.text.clear();
    t.field = field;
    t.pos = pos;
    return t;
  }

  // A reference, not a copy: the clause text must outlive the lexer.
  const std::string& s_;
  std::size_t i_ = 0;
};

// A recursive-descent parser with one token of look-ahead in tok_. ParseSlot, ParseSet, ParseTest
// and ParseAction each expect tok_ on their first token and, on success, leave it on the first
// token after their part. On failure they return false, with the reason in error_.
class ClauseParser {
 public:
  explicit ClauseParser(const std::string& text) : lex_(text) { Advance(); }

  bool Parse(Clause& clause, std::string& error) {
    // A leading arrow skips the loop and leaves the clause without slots, the form that always
    // holds. After an "and" a slot is required, so a clause such as S+1="a" and => D0:="x" fails
    // in ParseTest.
    for (bool first = true; !(first && tok_.kind == Tok::Implies); first = false) {
      Slot slot;
      if (!ParseSlot(slot)) return Fail(error);
      clause.slots.push_back(std::move(slot));
      if (tok_.kind != Tok::And) break;
      Advance();
    }
    if (tok_.kind == Tok::Implies) {
      Advance();
      // Checked here to give a clearer message than ParseAction would for a bare arrow.
      if (tok_.kind == Tok::End) {
        error_ = "expected an action after \xE2\x87\x92";
        return Fail(error);
      }
      for (;;) {
        Action action;
        if (!ParseAction(action)) return Fail(error);
        clause.actions.push_back(std::move(action));
        if (tok_.kind != Tok::Comma) break;
        Advance();
      }
    }
    // Catches leftovers such as a second test that is not joined by an operator.
    if (tok_.kind != Tok::End) {
      error_ = "unexpected text after the clause";
      return Fail(error);
    }
    return true;
  }

 private:
  void Advance() { tok_ = lex_.Next(); }

  // Returns false in each case, so that Parse can report and leave in one statement. The text of a
  // Bad token is added to show where reading stopped.
  bool Fail(std::string& error) {
    error = error_.empty() ? "malformed clause" : error_;
    if (tok_.kind == Tok::Bad && !tok_.text.empty()) error += " (at \"" + tok_.text + "\")";
    return false;
  }

  // Checks without advancing, because callers still need the text or position of the token.
  bool Expect(Tok kind, const char* what) {
    if (tok_.kind != kind) {
      error_ = std::string("expected ") + what;
      return false;
    }
    return true;
  }

  bool ParseSlot(Slot& slot) {
    if (tok_.kind == Tok::LBracket) {  // a group: every test evaluated, all must hold
      slot.group = true;
      Advance();
      for (;;) {
        Test test;
        if (!ParseTest(test)) return false;
        slot.tests.push_back(std::move(test));
        if (tok_.kind == Tok::RBracket) break;
        // Alternatives are not allowed inside a group: an "or" fails here, as does a missing ']'.
        if (!Expect(Tok::And, "\xE2\x88\xA7 or ']'")) return false;
        Advance();
      }
      Advance();
      return true;
    }
    // Alternatives are gathered into one slot before Parse looks for "and", so "or" binds tighter:
    // A or B and C becomes the slots {A, B} and {C}.
    for (;;) {
      Test test;
      if (!ParseTest(test)) return false;
      slot.tests.push_back(std::move(test));
      if (tok_.kind != Tok::Or) return true;
      Advance();
    }
  }

  // A set needs at least one literal; {} and a comma before the closing brace are both errors.
  bool ParseSet(std::vector<std::string>& literals) {
    if (!Expect(Tok::LBrace, "'{'")) return false;
    Advance();
    for (;;) {
      if (!Expect(Tok::Literal, "a literal")) return false;
      literals.push_back(tok_.text);
      Advance();
      if (tok_.kind == Tok::RBrace) break;
      if (!Expect(Tok::Comma, "',' or '}'")) return false;
      Advance();
    }
    Advance();
    return true;
  }

  bool ParseTest(Test& test) {
    if (!Expect(Tok::FieldPos, "a field and position such as S+1")) return false;
    test.field = tok_.field;
    test.pos = tok_.pos;
    Advance();
    switch (tok_.kind) {
      case Tok::Eq:
      case Tok::Ne:
        // The kind must be taken before Advance replaces tok_ with the literal.
        test.kind = tok_.kind == Tok::Eq ? TestKind::Equal : TestKind::NotEqual;
        Advance();
        if (!Expect(Tok::Literal, "a literal")) return false;
        test.literals.push_back(tok_.text);
        Advance();
        return true;
      case Tok::In:
      case Tok::NotIn:
        test.kind = tok_.kind == Tok::In ? TestKind::OneOf : TestKind::NoneOf;
        Advance();
        return ParseSet(test.literals);
      case Tok::Tilde:
        test.kind = TestKind::SameCodes;
        Advance();
        if (!Expect(Tok::FieldPos, "a second M position") || test.field != 'M' ||
            tok_.field != 'M') {
          // Replaces the message left by Expect, so a wrong field on either side and a missing
          // second position read the same.
          error_ = "'~' compares two M fields";
          return false;
        }
        test.other = tok_.pos;
        Advance();
        return true;
      default:
        error_ = "expected =, \xE2\x89\xA0, \xE2\x88\x88, \xE2\x88\x89 or ~";
        return false;
    }
  }

  bool ParseAction(Action& action) {
    if (!Expect(Tok::FieldPos, "an action such as D0:=\"...\"")) return false;
    if (tok_.field != 'D') {
      error_ = "an action can only set D";
      return false;
    }
    action.pos = tok_.pos;
    Advance();
    if (!Expect(Tok::Assign, "':='")) return false;
    Advance();
    if (!Expect(Tok::Literal, "a literal")) return false;
    action.value = tok_.text;
    Advance();
    return true;
  }

  Lexer lex_;
  Token tok_;
  std::string error_;
};

}  // namespace

void ParseRuleSource(const std::string& text, const std::string& name, std::vector<Entry>& entries,
                     std::vector<ParseError>& errors) {
  // Blanks are allowed around the numbers, and the sign of the third is optional. The last group
  // takes the rest of the line, which may be empty when numbered clauses follow.
  static const std::regex kHeader(
      R"(^(\d+)\s*\[\s*(\d+)\s*/\s*(\d+)\s*/\s*([+-]?\d+)\s*\]\s*:\s*(.*)$)");
  static const std::regex kNumbered(R"(^(\d+)\.\s+(.*)$)");
  static const std::regex kSameAs(R"(^same as (\d+)$)");

  // Clauses are kept as text until the last line has been read, because a continuation line can
  // still extend them. Each keeps the place of its first line, so an error in a continuation is
  // reported where the clause begins.
  struct Pending {
    Entry entry;
    std::vector<std::pair<std::string, std::string>> clauses;  // text, where
    // Set when the header line itself gives the rule, including "no clause" and "same as";
    // numbered clauses may not follow then.
    bool inlineRule = false;
  };
  std::vector<Pending> pending;

  auto error = [&](const std::string& where, const std::string& msg) {
    errors.push_back({where + ": " + msg});
  };
  ForEachRuleLine(text, name, [&](const RuleLine& line) {
    const std::string& body = line.body;
    const std::string& where = line.where;
    const bool indented = line.indented;
    std::smatch m;
    if (!indented && std::regex_match(body, m, kHeader)) {
      Pending p;
      p.entry.index = std::stoi(m[1]);
      p.entry.left = std::stoi(m[2]);
      p.entry.right = std::stoi(m[3]);
      p.entry.third = std::stoi(m[4]);
      p.entry.where = where;
      const std::string rule = Trim(m[5]);
      std::smatch same;
      if (rule == "no clause") {
        p.inlineRule = true;
      } else if (std::regex_match(rule, same, kSameAs)) {
        p.entry.sameAs = std::stoi(same[1]);
        p.inlineRule = true;
      } else if (!rule.empty()) {
        p.clauses.push_back({rule, where});
        p.inlineRule = true;
      }
      pending.push_back(std::move(p));
    } else if (indented && !pending.empty()) {
      Pending& p = pending.back();
      if (std::regex_match(body, m, kNumbered)) {
        if (p.inlineRule) {
          error(where, "numbered clause after a rule given on the entry's own line");
          // Leaves the callback for this line alone; reading goes on with the next one, so one run
          // can report several errors.
          return;
        }
        // The expected number is one more than the clauses held so far. A misnumbered clause is
        // still kept, so its syntax is checked too.
        if (std::stoul(m[1].str()) != p.clauses.size() + 1) {
          error(where, "clause numbers must run 1, 2, 3 ...");
        }
        p.clauses.push_back({m[2], where});
      } else if (!p.clauses.empty() && p.entry.sameAs < 0) {
        // The added blank keeps the last token of one line apart from the first of the next.
        p.clauses.back().first += " " + body;  // continuation of the clause above
      } else {
        // Reached by unnumbered text before the first clause, or after "no clause" or "same as",
        // which hold no clause to continue.
        error(where, "text outside a clause");
      }
    } else {
      // Either a line at the margin that is no header, or an indented line before the first entry.
      error(where, "expected an entry header such as 3 [0/2/+1]:");
    }
  });

  // Range and clause errors are found in this second pass, so they come after the errors of the
  // line pass and the list is not ordered by line.
  for (Pending& p : pending) {
    Entry& e = p.entry;
    if (e.index < 0 || e.index > 9460) error(e.where, "entry index outside 0-9460");
    if (e.left < 0 || e.left > 3 || e.right < 0 || e.right > 3) {
      error(e.where, "left and right must lie in 0-3");
    }
    if (e.third != -1 && e.third != 1) error(e.where, "third must be -1 or +1");
    // "no clause" and "same as" have set inlineRule, so this concerns a bare header with nothing
    // below it.
    if (!p.inlineRule && p.clauses.empty()) error(e.where, "entry without clauses");
    for (const auto& [clauseText, where] : p.clauses) {
      Clause clause;
      std::string msg;
      if (ClauseParser(clauseText).Parse(clause, msg)) {
        e.clauses.push_back(std::move(clause));
      } else {
        error(where, msg);
      }
    }
    // The entry is handed over even when errors were found in it, without the clauses that failed;
    // callers have to look at errors before using entries.
    entries.push_back(std::move(e));
  }
}

}  // namespace rulegen
