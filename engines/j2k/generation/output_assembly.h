// The Korean output of a sentence: every word's Korean surface written into its token in place
// of its Japanese span (with the blank after it decided and the particle notations resolved),
// then the tokens joined into the sentence text and one position record appended per word.
#pragma once

#include <string>
#include <vector>

#include "engines/j2k/analysis/made_up_record.h"
#include "engines/j2k/analysis/tokenizer.h"
#include "engines/j2k/words/word_node.h"

namespace j2k {

// The words of one phrase of the sentence, in order.
using Phrase = std::vector<TWordNode*>;

// A marker the driver took out while joining a Japanese run, the marker token and the next
// Japanese run into one token: where it stood (token, byte offset in the joined text) and what
// it was.
struct MarkerRecord {
  int token = 0;
  int offset = 0;
  int kind = 0;  // kMarkerUsed, kMarkerCs, kMarkerAnchorEnd
};
inline constexpr int kMarkerUsed = 0;
inline constexpr int kMarkerCs = 1;         // "&#CS"
inline constexpr int kMarkerAnchorEnd = 2;  // "</a>"

// What the output of a sentence reads and writes of its job. A word's offset in its token's
// text is the node's start position.
struct SentenceOutput {
  std::vector<TToken>* tokens = nullptr;
  const std::vector<Phrase>* phrases = nullptr;
  std::vector<MarkerRecord>* markers = nullptr;
  std::string* positionMap = nullptr;  // grows over the whole job
  bool notify = false;                 // records only when the job has a window to tell
  bool alternatives = false;           // each record followed by the word's other Korean texts
  KoreanScriptOptions scriptOptions;   // for a Japanese comma left after a word
  KoreanScriptSource* script = nullptr;
  // Room for the sentence's words in order, kept by the caller from one sentence to the next;
  // null: the output makes its own.
  std::vector<TWordNode*>* words = nullptr;
};

// Writes the Korean of every word of the sentence into its token, from the last phrase to the
// first so that the offsets of the words not yet handled stay valid, and gives each word the
// number of bytes of Korean written for it (its output length; 0 for a word left out).
void AssembleOutput(SentenceOutput& job);

// Joins the tokens firstToken..lastToken into sentenceText (empty on entry) and appends the
// position records of their words; targetBase is the job's output bytes before the sentence.
void AppendPositionMap(SentenceOutput& job, std::string& sentenceText, int firstToken, int lastToken,
                       int tokenCount, int targetBase);

}  // namespace j2k
