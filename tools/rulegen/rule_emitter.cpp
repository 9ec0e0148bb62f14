// Writes parsed sense rules as the C++ of the rule tables.
#include "tools/rulegen/rule_emitter.h"

#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tools/rulegen/c_text.h"

namespace rulegen {
namespace {

// The tests of a slot with its lists written out where that keeps the meaning: the list of
// alternatives (OneOf) among alternatives becomes its equal tests in order, and the negated
// list (NoneOf) of a group, or standing alone (a group then), becomes its not-equal tests.
Slot Expanded(const Slot& slot) {
  Slot out;
  out.group = slot.group || (slot.tests.size() == 1 && slot.tests[0].kind == TestKind::NoneOf);
  const TestKind list = out.group ? TestKind::NoneOf : TestKind::OneOf;
  for (const Test& t : slot.tests) {
    if (t.kind != list) {
      out.tests.push_back(t);
      continue;
    }
    for (const std::string& lit : t.literals) {
      Test one = t;
      one.kind = out.group ? TestKind::NotEqual : TestKind::Equal;
      one.literals = {lit};
      out.tests.push_back(std::move(one));
    }
  }
  if (out.tests.size() == 1) out.group = false;
  return out;
}

// Joins runs of equal tests (of alternatives) or not-equal tests (of a group) on one field and
// position into one list, so that the word is looked up once.
std::vector<Test> Regrouped(const std::vector<Test>& tests, bool group) {
  const TestKind single = group ? TestKind::NotEqual : TestKind::Equal;
  const TestKind list = group ? TestKind::NoneOf : TestKind::OneOf;
  std::vector<Test> out;
  for (const Test& t : tests) {
    if (!out.empty() && t.kind == single &&
        (out.back().kind == single || out.back().kind == list) && out.back().field == t.field &&
        out.back().pos == t.pos) {
      out.back().kind = list;
      out.back().literals.push_back(t.literals[0]);
    } else {
      out.push_back(t);
    }
  }
  return out;
}

// One normal form for a rule, so that the same rule written in different ways is recognised:
// lists are expanded to their tests and joined again; a negated list standing alone is a group;
// a slot of one test is a plain slot; a clause without actions that is only a slot of
// alternatives becomes one clause per alternative (same tests in the same order, same result).
std::vector<Clause> Normalised(const std::vector<Clause>& clauses) {
  std::vector<Clause> out;
  for (const Clause& clause : clauses) {
    Clause c;
    c.actions = clause.actions;
    for (const Slot& slot : clause.slots) c.slots.push_back(Expanded(slot));
    if (c.actions.empty() && c.slots.size() == 1 && !c.slots[0].group &&
        c.slots[0].tests.size() > 1) {
      for (const Test& t : c.slots[0].tests) {
        Clause one;
        one.slots.push_back(Slot{false, {t}});
        out.push_back(std::move(one));
      }
      continue;
    }
    out.push_back(std::move(c));
  }
  for (Clause& c : out) {
    for (Slot& s : c.slots) {
      s.tests = Regrouped(s.tests, s.group);
      if (s.tests.size() == 1) s.group = false;
    }
  }
  return out;
}

// The window word a test or an action reads: window word n, or the ending word of its segment.
std::string WordAt(const Position& pos) {
  return std::string(pos.governor ? "w.EndingOf(" : "w.At(") + std::to_string(pos.offset) + ")";
}

// A rule with its literals converted: what makes two rules the same.
struct ConvertedRule {
  std::vector<Clause> clauses;  // literals hold the engine's bytes
  std::string key;
};

class ShardWriter {
 public:
  // The literals of a shard are one constant table of texts, read in place by the cursors.
  std::string Literal(const std::string& bytes) {
    auto [it, inserted] = pool_.emplace(bytes, static_cast<int>(order_.size()));
    if (inserted) order_.push_back(bytes);
    return "L[" + std::to_string(it->second) + "]";
  }

  // The name of a constant table of the texts of one list (identical lists share one).
  std::string List(const std::vector<std::string>& literals) {
    std::string items;
    for (const std::string& lit : literals) items += (items.empty() ? "" : ", ") + Literal(lit);
    auto [it, inserted] = lists_.emplace(items, static_cast<int>(listOrder_.size()));
    if (inserted) listOrder_.push_back(items);
    return "kList" + std::to_string(it->second);
  }

  // The code of one test: a call on the window word it reads. A list is one call that makes
  // its tests in order (alternatives until one holds, a negated list every test).
  std::string TestCode(const Test& t) {
    const std::string field(1, t.field);
    const std::string word = WordAt(t.pos);
    auto one = [&](const char* op, const std::string& lit) {
      return std::string("rule_words::") + op + field + "(" + word + ", " + Literal(lit) + ")";
    };
    auto list = [&](const char* op, const char* kind) {
      return std::string("rule_words::") + op + field + kind + "(" + word + ", " +
             List(t.literals) + ")";
    };
    switch (t.kind) {
      case TestKind::Equal:
        return one("Equal", t.literals[0]);
      case TestKind::NotEqual:
        return one("NotEqual", t.literals[0]);
      case TestKind::OneOf:
        return list("Equal", "Any");
      case TestKind::NoneOf:
        return list("NotEqual", "All");
      case TestKind::SameCodes:
        return "rule_words::EqualMWith(" + word + ", " + WordAt(t.other) + ")";
    }
    return "0";
  }

  void Function(const std::string& name, const std::vector<Clause>& clauses,
                const std::string& comment) {
    std::ostringstream f;
    f << "// " << comment << "\n";
    f << "int " << name << "() {\n  const RuleWindowWords w;\n";
    for (const Clause& clause : clauses) {
      std::vector<std::string> parts;
      for (const Slot& slot : clause.slots) {
        if (slot.tests.size() == 1) {
          parts.push_back(TestCode(slot.tests[0]));
        } else if (slot.group) {  // every test evaluated, all must hold
          std::string s = "(((";
          for (std::size_t i = 0; i < slot.tests.size(); ++i) {
            if (i) s += ") &\n       (";
            s += TestCode(slot.tests[i]);
          }
          parts.push_back(s + ")) != 0)");
        } else {  // alternatives: the first that holds ends the slot
          std::string s = "(";
          for (std::size_t i = 0; i < slot.tests.size(); ++i) {
            if (i) s += " ||\n       ";
            s += TestCode(slot.tests[i]);
          }
          parts.push_back(s + ")");
        }
      }
      for (const Action& a : clause.actions) {
        parts.push_back("rule_words::SetD(" + WordAt(a.pos) + ", " + Literal(a.value) + ")");
      }
      f << "  if (";
      for (std::size_t i = 0; i < parts.size(); ++i) f << (i ? " &&\n      " : "") << parts[i];
      f << ") {\n    return 1;\n  }\n";
    }
    f << "  return 0;\n}\n\n";
    body_ += f.str();
  }

  std::string Text(const std::string& ns) const {
    std::ostringstream out;
    out << "// Generated by rulegen from the sense-rule sources. Do not edit.\n"
        << "#include <string_view>\n\n"
        << "#include \"engines/k2j/words/rule_words.h\"\n\n"
        << "namespace " << ns << " {\nnamespace {\n\n";
    if (order_.empty()) {
      out << "[[maybe_unused]] constexpr const std::string_view* L = nullptr;\n";
    } else {
      out << "constexpr std::string_view L[] = {\n";
      for (const std::string& bytes : order_) {
        out << "    {" << CLiteral(bytes) << ", " << bytes.size() << "},\n";
      }
      out << "};\n";
    }
    // A list is its texts and, found as the rules compile, what turns most words away at once.
    for (std::size_t i = 0; i < listOrder_.size(); ++i) {
      out << "constexpr std::string_view kList" << i << "Texts[] = {" << listOrder_[i] << "};\n"
          << "constexpr rule_words::TextList kList" << i << "{kList" << i << "Texts};\n";
    }
    out << "\n}  // namespace\n\n" << body_ << "}  // namespace " << ns << "\n";
    return out.str();
  }

 private:
  std::map<std::string, int> pool_;
  std::vector<std::string> order_;
  std::map<std::string, int> lists_;  // the texts of a list, as written -> its number
  std::vector<std::string> listOrder_;
  std::string body_;
};

std::string Namespace(const EmitOptions& o) {
  return o.prefix.empty() ? "k2j_rules" : "k2j_rules_" + o.prefix;
}

// The entries by index, one per index; an index given twice and an entry 0 that is more than
// NoSenseRule are errors ("where: message").
std::vector<const Entry*> EntriesByIndex(const std::vector<Entry>& entries,
                                         std::vector<std::string>* errors) {
  std::vector<const Entry*> byIndex(kTableSize, nullptr);
  for (const Entry& e : entries) {
    if (e.index < 0 || e.index >= kTableSize) continue;  // reported by the parser
    if (byIndex[e.index]) {
      errors->push_back(e.where + ": entry " + std::to_string(e.index) + " given twice (first at " +
                        byIndex[e.index]->where + ")");
      continue;
    }
    byIndex[e.index] = &e;
  }
  if (byIndex[0] && (!byIndex[0]->clauses.empty() || byIndex[0]->sameAs >= 0 ||
                     byIndex[0]->left != 0 || byIndex[0]->right != 0 || byIndex[0]->third != -1)) {
    errors->push_back(byIndex[0]->where + ": entry 0 is NoSenseRule: 0 [0/0/-1]: no clause");
  }
  return byIndex;
}

// The entry whose clauses an entry uses, following "same as"; null when the chain breaks.
const Entry* RuleSource(const std::vector<const Entry*>& byIndex, const Entry* e) {
  for (int steps = 0; e && e->sameAs >= 0; ++steps) {
    if (steps > kTableSize || e->sameAs >= kTableSize) return nullptr;
    e = byIndex[e->sameAs];
  }
  return e;
}

// A rule with its literals in the engine's bytes and the key that identifies it; nothing when
// a literal cannot be converted (an error for each).
std::optional<ConvertedRule> ConvertRule(const Entry& source, const LiteralConverter& convert,
                                         std::vector<std::string>* errors) {
  ConvertedRule rule;
  std::ostringstream key;
  bool ok = true;
  auto conv = [&](char field, const std::string& utf8) {
    std::string out;
    if (!convert(field, utf8, out)) {
      errors->push_back(source.where + ": " + std::string("literal \"") + utf8 + "\" of field " +
                        field + " cannot be converted");
      ok = false;
    }
    key << out.size() << ':' << out;
    return out;
  };
  for (const Clause& clause : Normalised(source.clauses)) {
    Clause c;
    key << "C";
    for (const Slot& slot : clause.slots) {
      Slot s;
      s.group = slot.group;
      key << (slot.group ? "[" : "|");
      for (const Test& raw : slot.tests) {
        Test t = raw;
        key << "T" << static_cast<int>(t.kind) << t.field << t.pos.governor << t.pos.offset
            << t.other.governor << t.other.offset << "(";
        for (std::string& lit : t.literals) lit = conv(t.field, lit);
        key << ")";
        s.tests.push_back(std::move(t));
      }
      c.slots.push_back(std::move(s));
    }
    for (const Action& raw : clause.actions) {
      Action a = raw;
      key << "A" << a.pos.governor << a.pos.offset;
      a.value = conv('D', a.value);
      c.actions.push_back(std::move(a));
    }
    rule.clauses.push_back(std::move(c));
  }
  if (!ok) return std::nullopt;
  rule.key = key.str();
  return rule;
}

// The distinct rule functions and the function of every entry.
struct RuleFunctions {
  std::vector<std::pair<int, ConvertedRule>> functions;  // first entry, rule
  std::vector<int> entryFunction = std::vector<int>(kTableSize, -1);  // -1: NoSenseRule

  std::string Name(std::size_t f) const { return "SenseRule" + std::to_string(functions[f].first); }
};

// Converts every entry's rule; identical rules share one function.
RuleFunctions ShareRuleFunctions(const std::vector<const Entry*>& byIndex,
                                 const LiteralConverter& convert,
                                 std::vector<std::string>* errors) {
  RuleFunctions rules;
  std::map<std::string, int> functionOf;  // key -> function number
  for (int i = 0; i < kTableSize; ++i) {
    const Entry* e = byIndex[i];
    if (!e) continue;
    const Entry* source = RuleSource(byIndex, e);
    if (!source) {
      errors->push_back(e->where + ": \"same as " + std::to_string(e->sameAs) +
                        "\" names no entry with a rule");
      continue;
    }
    if (source->clauses.empty()) continue;
    std::optional<ConvertedRule> rule = ConvertRule(*source, convert, errors);
    if (!rule) continue;
    auto [it, inserted] = functionOf.emplace(rule->key, static_cast<int>(rules.functions.size()));
    if (inserted) rules.functions.emplace_back(i, std::move(*rule));
    rules.entryFunction[i] = it->second;
  }
  return rules;
}

// The table file: the function of every entry and every entry's window.
std::string TableFile(const std::vector<const Entry*>& byIndex, const RuleFunctions& rules,
                      const EmitOptions& options) {
  const std::string ns = Namespace(options);
  std::ostringstream table;
  table << "// Generated by rulegen from the sense-rule sources. Do not edit.\n"
        << "#include \"engines/k2j/words/rule_table.h\"\n\n"
        << "namespace " << ns << " {\n";
  for (std::size_t f = 0; f < rules.functions.size(); ++f) {
    table << "int " << rules.Name(f) << "();\n";
  }
  table << "}  // namespace " << ns << "\n\n";
  table << "SenseRuleFn " << options.prefix << "SenseRuleTable[kSenseRuleCount] = {\n";
  for (int i = 0; i < kTableSize; ++i) {
    const int f = rules.entryFunction[i];
    const std::string function =
        f < 0 ? std::string("NoSenseRule") : ns + "::" + rules.Name(static_cast<std::size_t>(f));
    table << "    " << function << ",  // " << i << "\n";
  }
  table << "};\n\n";
  table << "SenseRuleWindowRec " << options.prefix << "SenseRuleWindow[kSenseRuleCount] = {\n";
  for (int i = 0; i < kTableSize; ++i) {
    const Entry* e = byIndex[i];
    if (e) {
      table << "    {" << e->left << ", " << e->right << ", " << e->third << "},\n";
    } else {
      table << "    {0, 0, -1},\n";
    }
  }
  table << "};\n";
  return table.str();
}

// The texts of the shard files: the functions in contiguous runs over the shards, each with
// the entries that use it.
std::vector<std::string> ShardFiles(const RuleFunctions& rules, const EmitOptions& options) {
  std::vector<std::vector<int>> entriesOf(rules.functions.size());
  for (int i = 0; i < kTableSize; ++i) {
    const int f = rules.entryFunction[i];
    if (f >= 0) entriesOf[static_cast<std::size_t>(f)].push_back(i);
  }
  const int shards = options.shards < 1 ? 1 : options.shards;
  const std::size_t n = rules.functions.size();
  std::vector<std::string> texts;
  for (int s = 0; s < shards; ++s) {
    ShardWriter w;
    const std::size_t begin = n * static_cast<std::size_t>(s) / static_cast<std::size_t>(shards);
    const std::size_t end = n * static_cast<std::size_t>(s + 1) / static_cast<std::size_t>(shards);
    for (std::size_t f = begin; f < end; ++f) {
      std::string comment = "entries";
      for (int i : entriesOf[f]) comment += " " + std::to_string(i);
      w.Function(rules.Name(f), rules.functions[f].second.clauses, comment);
    }
    texts.push_back(w.Text(Namespace(options)));
  }
  return texts;
}

}  // namespace

std::vector<std::string> OutputNames(const EmitOptions& options) {
  std::vector<std::string> names{options.prefix + "sense_rule_table.cpp"};
  for (int i = 0; i < options.shards; ++i) {
    names.push_back(options.prefix + "sense_rules_" + std::to_string(i) + ".cpp");
  }
  return names;
}

EmitResult Emit(const std::vector<Entry>& entries, const LiteralConverter& convert,
                const EmitOptions& options) {
  EmitResult result;
  const std::vector<const Entry*> byIndex = EntriesByIndex(entries, &result.errors);
  const RuleFunctions rules = ShareRuleFunctions(byIndex, convert, &result.errors);
  if (!result.errors.empty()) return result;
  result.functions = static_cast<int>(rules.functions.size());
  const std::vector<std::string> names = OutputNames(options);
  result.files.push_back({names[0], TableFile(byIndex, rules, options)});
  const std::vector<std::string> shards = ShardFiles(rules, options);
  for (std::size_t s = 0; s < shards.size(); ++s) result.files.push_back({names[s + 1], shards[s]});
  return result;
}

}  // namespace rulegen
