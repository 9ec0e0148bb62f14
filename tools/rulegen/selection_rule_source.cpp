// Parser of the selection-rule dialect: one rule per numbered line, clauses separated by " / ".
#include "tools/rulegen/selection_rule_source.h"
#include "tools/rulegen/quoted_literal.h"
#include "tools/rulegen/rule_lines.h"

#include <cctype>
#include <regex>

namespace rulegen {
namespace {

// Reads rule text in two passes. ParseSelectionRules first joins each numbered line with its
// indented continuations into one body, then hands each body that is neither "never" nor a "same
// as" reference to a RuleParser. That parser pulls tokens from its Lexer one at a time and fills
// the rule's clauses by recursive descent, using kFields to decide which operators a field
// accepts. A lexical failure travels as a Bad token whose text tells what went wrong, and
// RuleParser::Fail appends that text to its own message. Errors are collected, so a malformed rule
// does not keep later ones from being parsed.
enum class Tok { End, Literal, Atom, LParen, RParen, Or, And, Both, Comma, Implies, Slash, Semicolon, Assign,
                 Eq, Ne, Select, Always, Bad };

// `field` and `offset` carry meaning only for Atom; `text` holds a literal's content or, for Bad,
// the reason or the offending input.
struct Token {
  Tok kind = Tok::End;
  std::string text;
  std::string field;
  int offset = 0;
  bool bytes = false;  // a literal written with \xHH escapes
};

// The operators each field takes: tests "=" and "!=", action ":=", and word-to-word forms.
struct FieldOps {
  const char* field;
  bool test, notTest, assign, testWith, assignWith;
};
// K, for instance, accepts K0:=K+1 (assignWith) but not K0=K+1 (testWith is false), while S is the
// reverse: S0=S+1 passes and S0:="b" does not.
constexpr FieldOps kFields[] = {
    {"ES", true, true, false, false, false}, {"EK", true, false, true, false, true},
    {"EC", true, false, false, false, false}, {"EM", true, false, false, false, false},
    {"EF", true, true, false, false, false}, {"S", true, true, false, true, false},
    {"K", true, true, true, false, true},     {"C", true, true, false, false, false},
    {"M", true, true, false, true, false},    {"U", true, false, false, false, false},
    {"F", true, true, false, false, false},   {"A", true, false, false, false, false},
};

// Null means the word is no field. The lexer turns such words into Bad tokens, so an Atom token's
// field is sure to be found here again.
const FieldOps* FindField(const std::string& f) {
  for (const FieldOps& ops : kFields) {
    if (f == ops.field) return &ops;
  }
  return nullptr;
}

// Holds a reference to the rule text, which must outlive the lexer.
class Lexer {
 public:
  explicit Lexer(const std::string& s) : s_(s) {}

  Token Next() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    Token t;
    // A default Token has kind End, so calls past the end of the text keep returning End.
    if (i_ >= s_.size()) return t;
    // Tried in order, so "=>" has to precede "="; otherwise an arrow would be read as Eq followed
    // by a stray ">". "both(" includes its parenthesis, so "both (" with a blank is not
    // recognised.
    static const struct {
      const char* text;
      Tok kind;
    } kSymbols[] = {{"both(", Tok::Both}, {"=>", Tok::Implies}, {":=", Tok::Assign}, {"!=", Tok::Ne},
                    {"=", Tok::Eq},       {"(", Tok::LParen},   {")", Tok::RParen},  {"|", Tok::Or},
                    {"&", Tok::And},      {",", Tok::Comma},    {"/", Tok::Slash},   {";", Tok::Semicolon}};
    for (const auto& sym : kSymbols) {
      const std::size_t n = std::char_traits<char>::length(sym.text);
      if (s_.compare(i_, n, sym.text) == 0) {
        i_ += n;
        t.kind = sym.kind;
        return t;
      }
    }
    if (s_[i_] == '"') return Quoted();
    // Takes the longest run of letters, so EK is looked up whole. A character that is not a letter
    // leaves the word empty, which matches no field and ends as Bad.
    std::size_t j = i_;
    while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    const std::string word = s_.substr(i_, j - i_);
    if (word == "select" || word == "always") {
      i_ = j;
      t.kind = word == "select" ? Tok::Select : Tok::Always;
      return t;
    }
    if (FindField(word)) return AtomHead(word, j);
    t.kind = Tok::Bad;
    t.text = s_.substr(i_, 12);
    i_ = s_.size();
    return t;
  }

 private:
  // A literal; one with a \xHH escape is a literal of bytes, whose other characters must be
  // ASCII (bytes that no code page of the engine gives a text for).
  Token Quoted() {
    Token t;
    const std::size_t open = i_;
    if (!ReadQuotedLiteral(s_, i_, t.text)) {
      t.kind = Tok::Bad;
      t.text = "unterminated literal";
      return t;
    }
    t.kind = Tok::Literal;
    // Rereads the raw characters between the quotes, because \xHH is decoded here. With i_ just
    // past the closing quote, "ab" opened at 0 gives i_ = 4 and a length of 4 - 0 - 2 = 2.
    const std::string written = s_.substr(open + 1, i_ - open - 2);
    std::string bytes;
    bool nonAscii = false;
    for (std::size_t k = 0; k < written.size(); ++k) {
      // Looks at the characters as written, not at the decoded bytes, or \x93 itself would count
      // as non-ASCII.
      nonAscii |= static_cast<unsigned char>(written[k]) >= 0x80;
      if (written[k] != '\\' || k + 1 >= written.size()) {
        bytes += written[k];
      } else if (written[k + 1] != 'x') {
        // Consuming the escaped character together with its backslash keeps the second backslash
        // of \\x from starting a hexadecimal escape.
        bytes += written[++k];
      } else if (k + 3 < written.size() && std::isxdigit(static_cast<unsigned char>(written[k + 2])) &&
                 std::isxdigit(static_cast<unsigned char>(written[k + 3]))) {
        bytes += static_cast<char>(std::stoi(written.substr(k + 2, 2), nullptr, 16));
        t.bytes = true;
        k += 3;
      } else {
        return Bad(t, "\\x takes two hexadecimal digits");
      }
    }
    // Without a \xHH escape the text from ReadQuotedLiteral stands, and non-ASCII characters are
    // allowed.
    if (!t.bytes) return t;
    if (nonAscii) return Bad(t, "a literal of bytes holds only ASCII and \\xHH escapes");
    t.text = bytes;
    return t;
  }

  // Jumps to the end of the text, so the token after this one is End.
  Token Bad(Token& t, const char* why) {
    t.kind = Tok::Bad;
    t.text = why;
    i_ = s_.size();
    return t;
  }

  // A field code and its offset: 0, or a sign and one digit.
  Token AtomHead(const std::string& field, std::size_t j) {
    Token t;
    // The token starts as Bad and becomes an Atom only after sign and digit have passed both
    // checks.
    t.kind = Tok::Bad;
    t.text = field + " without an offset";
    int sign = 0;
    if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) sign = s_[j++] == '-' ? -1 : 1;
    // A second digit is refused here, so S+12 is not taken for S+1 followed by a stray 2.
    if (j >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[j])) ||
        (j + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j + 1])))) {
      i_ = s_.size();
      return t;
    }
    const int digit = s_[j] - '0';
    // A sign and a nonzero digit must come together: S1 has no sign and S+0 has a needless one, so
    // both fail, as does S+4 for exceeding the maximum of 3.
    if ((sign == 0) != (digit == 0) || digit > kMaxSelectionOffset) {
      t.text = field + ": offsets are 0, +1 to +3 and -1 to -3";
      i_ = s_.size();
      return t;
    }
    i_ = j + 1;
    t.kind = Tok::Atom;
    t.text.clear();
    t.field = field;
    t.offset = sign * digit;
    return t;
  }

  const std::string& s_;
  std::size_t i_ = 0;
};

// Keeps one token of lookahead in tok_: each parsing method expects its first token there and, on
// success, leaves the token that follows its construct.
class RuleParser {
 public:
  explicit RuleParser(const std::string& text) : lex_(text) { Advance(); }

  // Clauses are appended as they are parsed, so after a failure the ones before the bad clause
  // remain in the vector.
  bool Parse(std::vector<SelClause>& clauses, std::string& error) {
    for (;;) {
      SelClause clause;
      if (!ParseClause(clause)) return Fail(error);
      clauses.push_back(std::move(clause));
      if (tok_.kind == Tok::End) return true;
      if (tok_.kind != Tok::Slash) {
        error_ = "expected \" / \" between clauses";
        return Fail(error);
      }
      Advance();
    }
  }

 private:
  void Advance() { tok_ = lex_.Next(); }

  // For S+4="a" the parser's "expected a test such as ..." is followed by the lexer's "offsets are
  // 0, +1 to +3 and -1 to -3" in parentheses.
  bool Fail(std::string& error) {
    error = error_.empty() ? "malformed rule" : error_;
    if (tok_.kind == Tok::Bad && !tok_.text.empty()) error += " (at \"" + tok_.text + "\")";
    return false;
  }

  // Only checks the current token; the caller advances past it. A message set earlier is kept.
  bool Expect(Tok kind, const char* what) {
    if (tok_.kind == kind) return true;
    if (error_.empty()) error_ = std::string("expected ") + what;
    return false;
  }

  // "&" binds tighter than "|": a & b | c gives two chains, one of two terms and one of one.
  // "always" leaves the alternatives empty and "select" leaves the actions empty, which is how the
  // two are recorded.
  bool ParseClause(SelClause& clause) {
    if (tok_.kind == Tok::Always) {
      Advance();
    } else {
      for (;;) {
        std::vector<SelTerm> chain;
        for (;;) {
          SelTerm term;
          if (!ParseTerm(term)) return false;
          chain.push_back(std::move(term));
          if (tok_.kind != Tok::And) break;
          Advance();
        }
        clause.alternatives.push_back(std::move(chain));
        if (tok_.kind != Tok::Or) break;
        Advance();
      }
    }
    if (!Expect(Tok::Implies, "\"=>\" after the condition")) return false;
    Advance();
    if (tok_.kind == Tok::Select) {
      Advance();
      return true;
    }
    // A semicolon must be followed by another action, so a trailing one is an error.
    for (;;) {
      SelAtom action;
      if (!ParseAtom(action, true)) return false;
      clause.actions.push_back(std::move(action));
      if (tok_.kind != Tok::Semicolon) return true;
      Advance();
    }
  }

  // Recursive, so groups and pairs may nest. Inside parentheses only "|" may join terms: (a & b)
  // is rejected.
  bool ParseTerm(SelTerm& term) {
    if (tok_.kind == Tok::LParen) {
      term.kind = SelTerm::Kind::Alternatives;
      Advance();
      for (;;) {
        SelTerm item;
        if (!ParseTerm(item)) return false;
        term.items.push_back(std::move(item));
        if (tok_.kind == Tok::RParen) break;
        if (!Expect(Tok::Or, "\"|\" or \")\"")) return false;
        Advance();
      }
      Advance();
      return true;
    }
    if (tok_.kind == Tok::Both) {
      term.kind = SelTerm::Kind::Both;
      Advance();
      term.items.resize(2);
      if (!ParseTerm(term.items[0]) || !Expect(Tok::Comma, "\",\" in both(X, Y)")) return false;
      Advance();
      if (!ParseTerm(term.items[1]) || !Expect(Tok::RParen, "\")\" closing both(")) return false;
      Advance();
      return true;
    }
    return ParseAtom(term.atom, false);
  }

  bool ParseAtom(SelAtom& atom, bool action) {
    if (!Expect(Tok::Atom, action ? "an action such as K0:=\"...\"" : "a test such as S+1=\"...\"")) return false;
    atom.field = tok_.field;
    atom.offset = tok_.offset;
    const FieldOps* ops = FindField(atom.field);
    Advance();
    if (tok_.kind == Tok::Assign) {
      atom.op = SelOp::Assign;
    } else if (tok_.kind == Tok::Eq || tok_.kind == Tok::Ne) {
      atom.op = tok_.kind == Tok::Eq ? SelOp::Test : SelOp::NotTest;
    } else {
      error_ = "expected =, != or :=";
      return false;
    }
    // Checked before the operand and the field's own operators, so C0:="1**" in a condition
    // reports that a condition cannot assign.
    if (action != (atom.op == SelOp::Assign)) {
      error_ = action ? "an action assigns with :=" : "a condition cannot assign";
      return false;
    }
    Advance();
    if (tok_.kind == Tok::Atom) {
      atom.withWord = true;
      atom.otherOffset = tok_.offset;
      // Both words must have the same field, and "!=" has no word-to-word form, so S0!=S+1 is
      // rejected for every field.
      const bool allowed = atom.op == SelOp::Assign ? ops->assignWith : atom.op == SelOp::Test && ops->testWith;
      if (tok_.field != atom.field || !allowed) {
        error_ = atom.field + ": no such word-to-word form";
        return false;
      }
      Advance();
      return true;
    }
    const bool allowed = atom.op == SelOp::Test ? ops->test : atom.op == SelOp::NotTest ? ops->notTest : ops->assign;
    if (!allowed) {
      error_ = atom.field + ": no such operator";
      return false;
    }
    if (!Expect(Tok::Literal, "a literal in double quotes")) return false;
    atom.literal = tok_.text;
    atom.bytes = tok_.bytes;
    Advance();
    return true;
  }

  Lexer lex_;
  Token tok_;
  std::string error_;
};

}  // namespace

void ParseSelectionRules(const std::string& text, const std::string& name, std::vector<SelRule>& rules,
                         std::vector<ParseError>& errors) {
  static const std::regex kHeader(R"(^(?:-\s+)?(\d+)\s*:\s*(.*)$)");
  static const std::regex kSameAs(R"(^same as (\d+)$)");
  struct Pending {
    SelRule rule;
    std::string body;
  };
  // Bodies wait here because a rule is complete only when the next header or the end of the text
  // is reached.
  std::vector<Pending> pending;
  ForEachRuleLine(text, name, [&](const RuleLine& line) {
    const std::string& body = line.body;
    const std::string& where = line.where;
    std::smatch m;
    if (line.indented) {
      if (pending.empty()) {
        errors.push_back({where + ": continuation line outside a rule"});
      } else {
        // The added blank keeps the last token of one line from running into the first of the
        // next.
        pending.back().body += " " + body;
      }
    } else if (std::regex_match(body, m, kHeader)) {
      Pending p;
      // Six digits at most go to std::stoi, so it cannot overflow; 1234567 becomes 123456, still
      // outside the table.
      p.rule.number = std::stoi(m[1].str().substr(0, 6));
      p.rule.where = where;
      p.body = m[2];
      pending.push_back(std::move(p));
    } else {
      errors.push_back({where + ": expected a rule line such as 15: S+1=\"...\" => select"});
    }
  });
  for (Pending& p : pending) {
    SelRule& r = p.rule;
    const std::string body = Trim(p.body);
    std::smatch same;
    // Parsing goes on after this error, so one rule can report both a bad number and a malformed
    // body.
    if (r.number < 0 || r.number >= kSelectionTableSize) {
      errors.push_back({r.where + ": rule number outside 0-" + std::to_string(kSelectionTableSize - 1)});
    }
    if (body == "never") {
      r.never = true;
    } else if (std::regex_match(body, same, kSameAs)) {
      // The target is not looked up here; it may come later in the source or not exist at all.
      r.sameAs = std::stoi(same[1].str().substr(0, 6));
    } else {
      std::string msg;
      if (body.empty() || !RuleParser(body).Parse(r.clauses, msg)) {
        errors.push_back({r.where + ": " + (body.empty() ? std::string("rule without clauses") : msg)});
      }
    }
    // Rules with errors are added too, so callers have to look at `errors` before relying on the
    // result.
    rules.push_back(std::move(r));
  }
}

}  // namespace rulegen
