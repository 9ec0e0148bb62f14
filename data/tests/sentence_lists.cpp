// Reading, comparing and running the sentence lists of the translation tests.
#include "data/tests/sentence_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>

namespace sentence_lists {

// rfind from position 0 can match only at the very start, so "pending-past" is pending and
// "past-pending-" is not. The empty category of a malformed line is not pending either.
bool Sentence::Pending() const { return category.rfind(kPendingPrefix, 0) == 0; }

std::vector<Sentence> ReadSentences(const std::string& path) {
  std::vector<Sentence> out;
  std::ifstream in(path);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // getline drops only the "\n". This has to come before the blank-line test, or an empty CRLF
    // line would be taken for a malformed one.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    Sentence s;
    s.line = line;
    const auto t1 = text.find('\t');
    // With no first tab the npos is passed on, since npos + 1 wraps to 0 and would search from the
    // start of the line again.
    const auto t2 = t1 == std::string::npos ? t1 : text.find('\t', t1 + 1);
    // A valid line has exactly two tabs and a non-empty category. An empty category has to be
    // refused here because callers read it as the sign of a malformed line.
    if (t2 == std::string::npos || t1 == 0 || text.find('\t', t2 + 1) != std::string::npos) {
      s.source = text;  // malformed: reported by the run
      out.push_back(std::move(s));
      continue;
    }
    s.category = text.substr(0, t1);
    s.source = text.substr(t1 + 1, t2 - t1 - 1);
    s.expected = text.substr(t2 + 1);
    out.push_back(std::move(s));
  }
  return out;
}

std::string NormalizeMarks(std::string text) {
  static const std::pair<const char*, const char*> marks[] = {
      {"。", "."}, {"？", "?"}, {"！", "!"}, {"．", "."}};
  for (const auto& [wide, narrow] : marks) {
    const std::string w = wide;
    // The search resumes at the replaced position without skipping ahead. It still ends, because
    // the ASCII replacement never contains the wide mark.
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at))
      text.replace(at, w.size(), narrow);
  }
  return text;
}

bool Accepts(const std::string& expected, const std::string& translation) {
  const std::string got = NormalizeMarks(translation);
  const std::string separator = kAlternativeSeparator;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = expected.find(separator, from);
    // For the last alternative `to` is npos, so the length is huge and substr cuts it at the end
    // of the text. An empty field is thus one empty alternative, which matches only an empty
    // translation.
    if (NormalizeMarks(expected.substr(from, to - from)) == got) return true;
    if (to == std::string::npos) return false;
    from = to + separator.size();
  }
}

ListRun RunList(const std::string& path, const Translator& translate, const Inspector& inspect) {
  ListRun run;
  const std::vector<Sentence> sentences = ReadSentences(path);
  EXPECT_FALSE(sentences.empty()) << "no sentences in " << path;
  for (const Sentence& s : sentences) {
    if (s.category.empty()) {
      ADD_FAILURE() << path << ":" << s.line << ": malformed line: " << s.source;
      continue;
    }
    const std::string got = translate(s.source);
    // The inspector is null by default, and calling an empty std::function would throw.
    const std::string note = inspect ? inspect(s, got) : std::string();
    const std::string noted = note.empty() ? note : " [" + note + "]";
    const bool same = Accepts(s.expected, got);
    if (s.Pending()) {
      ++run.pending;
      // `same` adds 0 or 1.
      run.pendingPassing += same;
      std::cout << (same ? "[ pending, now passes ] " : "[ pending ] ") << s.source << " -> "
                << got << " (expected " << s.expected << ")" << noted << "\n";
      continue;
    }
    ++run.asserted;
    run.passed += same;
    EXPECT_TRUE(same) << "line " << s.line << " (" << s.category << "): " << s.source
                      << "\n  got:      " << got << "\n  expected: " << s.expected << noted;
  }
  return run;
}

std::string Summary(const std::string& path, const ListRun& run) {
  return std::filesystem::path(path).filename().string() + ": " + std::to_string(run.passed) +
         " of " + std::to_string(run.asserted) + " asserted sentences pass; " +
         std::to_string(run.pending) + " pending (" + std::to_string(run.pendingPassing) +
         " of them now pass)";
}

}  // namespace sentence_lists
