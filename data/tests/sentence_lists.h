// Sentence lists for the translation tests of both engines: reading a list file (category,
// source text, expected translation per line), comparing a translation with what a reader
// accepts, and running a whole list with the pending mechanism.
//
// A list line is "category<TAB>source<TAB>expected". The expected field may hold several
// translations a reader accepts equally, separated by " | ". Blank lines and lines starting
// with '#' are comments. A category beginning with "pending-" marks a line the engine does not
// yet translate as expected: it is translated and reported, but not asserted.
//
// Sentence marks are compared normalised: ".", "?" and "!" and their full-width forms count as
// one mark each ("。" and "." alike). Everything else must match byte for byte.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sentence_lists {

inline constexpr char kPendingPrefix[] = "pending-";
inline constexpr char kAlternativeSeparator[] = " | ";

struct Sentence {
  int line = 0;          // 1-based line in the list file
  std::string category;  // empty for a malformed line
  std::string source;
  std::string expected;
  bool Pending() const;
};

// The sentences of a list file, malformed lines included (with an empty category and the
// whole line as the source); empty when the file cannot be read.
std::vector<Sentence> ReadSentences(const std::string& path);

// Full-width and ASCII sentence marks made one.
std::string NormalizeMarks(std::string text);

// Whether `translation` is one of the alternatives of `expected`, marks normalised.
bool Accepts(const std::string& expected, const std::string& translation);

struct ListRun {
  int asserted = 0;
  int passed = 0;
  int pending = 0;
  int pendingPassing = 0;  // pending lines that now translate as expected
};

using Translator = std::function<std::string(const std::string& source)>;
// Called once per sentence with the engine's translation (for word counts); what it returns,
// when not empty, is added to the report of a line that fails or is pending.
using Inspector = std::function<std::string(const Sentence&, const std::string& translation)>;

// Translates every sentence of the list: each line not pending is a GoogleTest expectation
// (failing with its line, category, translation and expectation); pending lines are printed,
// those that now pass marked for promotion. A missing or empty list, or a malformed line, is a
// test failure.
ListRun RunList(const std::string& path, const Translator& translate,
                const Inspector& inspect = nullptr);

// "<file>: P of A asserted sentences pass; N pending (M of them now pass)".
std::string Summary(const std::string& path, const ListRun& run);

}  // namespace sentence_lists
