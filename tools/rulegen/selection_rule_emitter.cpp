// Code generation for the selection-rule dialect.
#include "tools/rulegen/selection_rule_emitter.h"

#include <functional>
#include <map>
#include <sstream>

#include "tools/rulegen/c_text.h"

namespace rulegen {
namespace {

// The cursor, partner cursor and operations of each field.
struct FieldCode {
  const char* field;
  const char* cursor;
  const char* partner;
  const char* test;
  const char* notTest;
  const char* assign;
  const char* with;  // the word-to-word operation
  char code;         // how its literals are converted: 'K' Korean, 'J' Japanese, 'A' ASCII
};
constexpr FieldCode kFieldCodes[] = {
    {"S", "kCursorSurface", "kCursorSurfacePartner", "EqualSurface", "NotEqualSurface", nullptr, "EqualSurfaceWith", 'J'},
    {"K", "kCursorKorean", "kCursorKoreanPartner", "EqualKorean", "NotEqualKorean", "SetKorean", "SetKoreanWith", 'K'},
    {"C", "kCursorClass", nullptr, "EqualClass", "NotEqualClass", nullptr, nullptr, 'A'},
    {"M", "kCursorSemantic", "kCursorSemanticPartner", "EqualSemantic", "NotEqualSemantic", nullptr,
     "EqualSemanticWith", 'A'},
    {"U", "kCursorSemantic", nullptr, "UnderSemantic", nullptr, nullptr, nullptr, 'A'},
    {"F", "kCursorFeature", nullptr, "EqualFeature", "NotEqualFeature", nullptr, nullptr, 'A'},
    {"A", "kCursorFeature", nullptr, "AnyFeature", nullptr, nullptr, nullptr, 'A'},
    {"ES", "kCursorEndingSurface", nullptr, "EqualEndingSurface", "NotEqualEndingSurface", nullptr, nullptr, 'J'},
    {"EK", "kCursorEndingKorean", "kCursorEndingKoreanPartner", "EqualEndingKorean", nullptr, "SetEndingKorean",
     "CopyEndingKoreanWith", 'K'},
    {"EC", "kCursorEndingClass", nullptr, "EqualEndingClass", nullptr, nullptr, nullptr, 'A'},
    {"EM", "kCursorEndingSemantic", nullptr, "EqualEndingSemantic", nullptr, nullptr, nullptr, 'A'},
    {"EF", "kCursorEndingFeature", nullptr, "EqualEndingFeature", "NotEqualEndingFeature", nullptr, nullptr, 'A'},
};

const FieldCode& CodeOf(const std::string& field) {
  for (const FieldCode& f : kFieldCodes) {
    if (field == f.field) return f;
  }
  return kFieldCodes[0];  // the parser admits no other field
}

std::string Move(const char* cursor, int offset) {
  const int n = offset < 0 ? -offset : offset;
  return std::string("c[") + cursor + "]." + (offset < 0 ? "MoveLeft(" : "MoveRight(") + std::to_string(n) + ")";
}

// Writes the body of one rule; `literal` gives the C++ expression of a converted literal.
class BodyWriter {
 public:
  explicit BodyWriter(std::function<std::string(const std::string&)> literal) : literal_(std::move(literal)) {}

  std::string Body(const std::vector<SelClause>& clauses) {
    std::string clausesText;
    for (const SelClause& clause : clauses) clausesText += Clause(clause);
    std::string out;
    if (pairs_ > 0) {
      out += "  int";
      for (int i = 0; i < pairs_ * 2; ++i) out += (i ? ", b" : " b") + std::to_string(i) + " = 0";
      out += ";\n";
    }
    return out + clausesText;
  }

 private:
  std::string Atom(const SelAtom& a) {
    const FieldCode& f = CodeOf(a.field);
    const std::string target = Move(f.cursor, a.offset);
    if (a.withWord) return target + "." + f.with + "(" + Move(f.partner, a.otherOffset) + ")";
    const char* op = a.op == SelOp::Test ? f.test : a.op == SelOp::NotTest ? f.notTest : f.assign;
    return target + "." + op + "(" + literal_(a.literal) + ")";
  }

  std::string Term(const SelTerm& t) {
    switch (t.kind) {
      case SelTerm::Kind::Atom:
        return Atom(t.atom);
      case SelTerm::Kind::Alternatives: {
        std::string s = "(";
        for (std::size_t i = 0; i < t.items.size(); ++i) s += (i ? " || " : "") + Term(t.items[i]);
        return s + ")";
      }
      case SelTerm::Kind::Both: {
        // Both sides always run, in order: the comma sequences them.
        const std::string x = "b" + std::to_string(pairs_ * 2);
        const std::string y = "b" + std::to_string(pairs_ * 2 + 1);
        ++pairs_;
        return "(" + x + " = " + Term(t.items[0]) + ", " + y + " = " + Term(t.items[1]) + ", (" + x + " & " + y +
               ") != 0)";
      }
    }
    return "0";
  }

  std::string Clause(const SelClause& clause) {
    std::vector<std::string> parts;
    if (!clause.alternatives.empty()) {
      std::string cond;
      for (std::size_t i = 0; i < clause.alternatives.size(); ++i) {
        std::string chain;
        for (std::size_t k = 0; k < clause.alternatives[i].size(); ++k) {
          chain += (k ? " &&\n       " : "") + Term(clause.alternatives[i][k]);
        }
        cond += (i ? " ||\n      " : "") + (clause.alternatives.size() > 1 ? "(" + chain + ")" : chain);
      }
      parts.push_back(clause.alternatives.size() > 1 ? "(" + cond + ")" : cond);
    }
    for (const SelAtom& a : clause.actions) parts.push_back(Atom(a));
    if (parts.empty()) return "  return 1;\n";
    std::string s = "  if (";
    for (std::size_t i = 0; i < parts.size(); ++i) s += (i ? " &&\n      " : "") + parts[i];
    return s + ") {\n    return 1;\n  }\n";
  }

  std::function<std::string(const std::string&)> literal_;
  int pairs_ = 0;
};

// The literals of a shard are one table of texts made into std::string once at start-up.
class LiteralPool {
 public:
  std::string Ref(const std::string& bytes) {
    auto [it, inserted] = pool_.emplace(bytes, static_cast<int>(order_.size()));
    if (inserted) order_.push_back(bytes);
    return "L[" + std::to_string(it->second) + "]";
  }
  std::string Definition() const {
    if (order_.empty()) return "";
    std::ostringstream out;
    out << "namespace {\n\nconstexpr std::string_view kTexts[] = {\n";
    for (const std::string& b : order_) out << "    {" << CLiteral(b) << ", " << b.size() << "},\n";
    out << "};\nconst std::vector<std::string> L(std::begin(kTexts), std::end(kTexts));\n\n}  // namespace\n\n";
    return out.str();
  }

 private:
  std::map<std::string, int> pool_;
  std::vector<std::string> order_;
};

std::string Namespace(const EmitOptions& o) { return o.prefix.empty() ? "j2k_rules" : "j2k_rules_" + o.prefix; }

// The literals of a rule in the engine's bytes (the converter's field letters: 'S' Korean, 'D'
// Japanese, 'P' ASCII).
bool ConvertRule(std::vector<SelClause>& clauses, const LiteralConverter& convert, std::string& bad) {
  bool ok = true;
  std::function<void(SelAtom&)> atom = [&](SelAtom& a) {
    if (a.withWord || a.bytes) return;
    const char code = CodeOf(a.field).code;
    std::string out;
    if (!convert(code == 'K' ? 'S' : code == 'J' ? 'D' : 'P', a.literal, out)) {
      if (ok) bad = "literal \"" + a.literal + "\" of field " + a.field + " cannot be converted";
      ok = false;
    }
    a.literal = out;
  };
  std::function<void(SelTerm&)> term = [&](SelTerm& t) {
    if (t.kind == SelTerm::Kind::Atom) atom(t.atom);
    for (SelTerm& i : t.items) term(i);
  };
  for (SelClause& c : clauses) {
    for (auto& chain : c.alternatives) {
      for (SelTerm& t : chain) term(t);
    }
    for (SelAtom& a : c.actions) atom(a);
  }
  return ok;
}

}  // namespace

std::vector<std::string> SelectionOutputNames(const EmitOptions& options) {
  std::vector<std::string> names{options.prefix + "selection_rule_table.cpp"};
  for (int i = 0; i < options.shards; ++i) {
    names.push_back(options.prefix + "selection_rules_" + std::to_string(i) + ".cpp");
  }
  return names;
}

EmitResult EmitSelectionRules(const std::vector<SelRule>& rules, const LiteralConverter& convert,
                              const EmitOptions& options) {
  EmitResult result;
  auto error = [&](const std::string& where, const std::string& msg) { result.errors.push_back(where + ": " + msg); };

  std::vector<const SelRule*> byNumber(kSelectionTableSize, nullptr);
  for (const SelRule& r : rules) {
    if (r.number < 0 || r.number >= kSelectionTableSize) continue;  // reported by the parser
    if (byNumber[static_cast<std::size_t>(r.number)]) {
      error(r.where, "rule " + std::to_string(r.number) + " given twice (first at " +
                         byNumber[static_cast<std::size_t>(r.number)]->where + ")");
      continue;
    }
    byNumber[static_cast<std::size_t>(r.number)] = &r;
  }
  if (const SelRule* zero = byNumber[0]; zero && !zero->never) error(zero->where, "rule 0 is \"never\"");

  // Distinct rules share one function; the key is the body with the literals written in.
  std::map<std::string, int> functionOf;
  std::vector<std::pair<int, std::vector<SelClause>>> functions;  // first number, converted rule
  std::vector<int> numberFunction(kSelectionTableSize, -1);
  for (int n = 0; n < kSelectionTableSize; ++n) {
    const SelRule* r = byNumber[static_cast<std::size_t>(n)];
    if (!r) continue;
    const SelRule* source = r;
    for (int steps = 0; source && source->sameAs >= 0 && steps <= kSelectionTableSize; ++steps) {
      source = source->sameAs < kSelectionTableSize ? byNumber[static_cast<std::size_t>(source->sameAs)] : nullptr;
    }
    if (!source || source->sameAs >= 0) {
      error(r->where, "\"same as " + std::to_string(r->sameAs) + "\" names no rule");
      continue;
    }
    if (source->never) continue;
    std::vector<SelClause> converted = source->clauses;
    std::string bad;
    if (!ConvertRule(converted, convert, bad)) {
      error(source->where, bad);
      continue;
    }
    const std::string key = BodyWriter([](const std::string& b) { return CLiteral(b); }).Body(converted);
    auto [it, inserted] = functionOf.emplace(key, static_cast<int>(functions.size()));
    if (inserted) functions.emplace_back(n, std::move(converted));
    numberFunction[static_cast<std::size_t>(n)] = it->second;
  }
  if (!result.errors.empty()) return result;
  result.functions = static_cast<int>(functions.size());

  const std::string ns = Namespace(options);
  auto name = [&](std::size_t f) { return "SelectionRule" + std::to_string(functions[f].first); };

  std::ostringstream table;
  table << "// Generated by rulegen from the selection-rule sources. Do not edit.\n"
        << "#include \"engines/j2k/words/rule_table.h\"\n\n";
  if (!functions.empty()) {
    table << "namespace " << ns << " {\n";
    for (std::size_t f = 0; f < functions.size(); ++f) table << "int " << name(f) << "(j2k::TWordNode* anchor);\n";
    table << "}  // namespace " << ns << "\n\n";
  }
  table << "namespace j2k {\n\nSenseRuleFn " << options.prefix << "SenseRuleTable[kSenseRuleCount] = {\n";
  for (int n = 0; n < kSelectionTableSize; ++n) {
    const int f = numberFunction[static_cast<std::size_t>(n)];
    table << "    " << (f < 0 ? std::string("NoSenseRule") : ns + "::" + name(static_cast<std::size_t>(f))) << ",  // "
          << n << "\n";
  }
  table << "};\n\n}  // namespace j2k\n";
  const std::vector<std::string> names = SelectionOutputNames(options);
  result.files.push_back({names[0], table.str()});

  std::vector<std::string> numbersOf(functions.size());
  for (int n = 0; n < kSelectionTableSize; ++n) {
    const int f = numberFunction[static_cast<std::size_t>(n)];
    if (f >= 0) numbersOf[static_cast<std::size_t>(f)] += " " + std::to_string(n);
  }
  const int shards = options.shards < 1 ? 1 : options.shards;
  const std::size_t count = functions.size();
  for (int s = 0; s < shards; ++s) {
    LiteralPool pool;
    std::ostringstream body;
    const std::size_t begin = count * static_cast<std::size_t>(s) / static_cast<std::size_t>(shards);
    const std::size_t end = count * static_cast<std::size_t>(s + 1) / static_cast<std::size_t>(shards);
    for (std::size_t f = begin; f < end; ++f) {
      const std::string text = BodyWriter([&](const std::string& b) { return pool.Ref(b); }).Body(functions[f].second);
      body << "// rules" << numbersOf[f] << "\n"
           << "int " << name(f) << "(TWordNode* anchor) {\n"
           << "  InitWordCursors(anchor);\n"
           << (text.find("c[") != std::string::npos ? "  WordCursor* const c = WordCursors;\n" : "") << text
           << "  return 0;\n}\n\n";
    }
    std::ostringstream file;
    file << "// Generated by rulegen from the selection-rule sources. Do not edit.\n";
    if (begin < end) {
      file << "#include <iterator>\n#include <string>\n#include <string_view>\n#include <vector>\n\n"
           << "#include \"engines/j2k/words/word_cursor.h\"\n\n"
           << "namespace " << ns << " {\n\nusing namespace j2k;\n\n"
           << pool.Definition() << body.str() << "}  // namespace " << ns << "\n";
    }
    result.files.push_back({names[static_cast<std::size_t>(s) + 1], file.str()});
  }
  return result;
}

}  // namespace rulegen
