// The Korean surface of a word node: the selected Korean candidate completed with its ending
// (conjugation through the tables), the voice periphrases of verbs, endings moved between
// verbs, compound verbs turned into an adverb and the main verb, and the plain copy of every
// other word. The text goes into the node's output buffer.
#pragma once

#include <string>

#include "engines/j2k/words/word_node.h"

namespace j2k {

// Inversion kinds: an auxiliary verb hands its ending to the main verb on its left.
enum InversionKind : int {
  kInvertNone = 0,
  kInvertContinue = 1,  // 続け: 계속
  kInvertExcess = 2,    // 過ぎ: 너무
  kInvertAgain = 3,     // 直: 다시
  kInvertMutual = 4,    // 合: 서로
  kInvertRandom = 5,    // 散ら: 마구
  kInvertComplete = 6,  // 尽く: 다
  kInvertMistake = 7,   // 間違え: 잘못
  kInvertAdjectiveExcess = 82,  // an adjectival noun before 過ぎ
};

// kind 0: fills the word's output text when it is empty and returns it; null (the output text
// empty) when the word produces nothing. Another kind: the inversion of the word before an
// auxiliary, with the auxiliary's ending; null when it was made, the output text (holding the
// failure message) when it could not be.
const char* MakeKorean(TWordNode& word, int kind = kInvertNone, const std::string& ending = {});

// Shapes a plain form (before "다") by the node's features: "Av" closes it with ㄴ (or adds
// 는 after a consonant stem, "Js"), "Va" takes a final ㄴ away.
void AdjustPlainForm(const TWordNode& node, std::string& form);

// True when the word's conjugation is absorbed by the word after it (the same marker follows a
// word with text before its marker, or 주세요 after "&CJ@").
bool JoinsNextWord(const TWordNode& word, const std::string& key);

// The text with every conjugation marker a rule left in it conjugated by the form character
// after it ("&A1@6서" gives 가서); a marker its table does not know is dropped with that
// character.
std::string ConjugateStrayMarkers(std::string_view text);

// Writes text into the node's output buffer, cut on a character boundary when it is longer
// than the buffer holds, with any stray marker conjugated; returns the buffer.
const char* WriteOutput(TWordNode& word, std::string_view text);

// Whether a verb (言う, 話す, 答える, 聞く, 思う ...) or a noun that takes する (報告, 説明) says or
// thinks what a clause before it quotes.
bool SaysOrThinks(const TWordNode& word);
// A predicate that ends in the と of a condition (来ると, 来ないと, 高いと, 待っていると) before
// a word that says or thinks it is a quoted clause: its ending becomes the quotation's (온다고,
// 오지 않는다고, 비싸다고, 기다리고 있다고).
void QuoteClause(TWordNode& predicate);

// The failure texts the generator writes into the translation.
const std::string& NoEndingText();         // "<?}"
const std::string& InversionFailedText();  // "<???:Word도치 실패>"

}  // namespace j2k
