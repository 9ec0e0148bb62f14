// Japanese conjugation by output codes. A Japanese equivalent (D) may begin with one of the
// letters "a".."l": it is not printed but turns the Japanese predicate produced so far into
// a form (dictionary, passive, causative, conditional, e-row, volitional, past, te-form,
// negative stem, negative in ず, continuative, bare stem) before the rest of the D follows.
#pragma once

#include <string>
#include <string_view>

// What the conjugation reads of the word whose D carries the code (an ending word when its
// P begins with "KN"). Texts are engine texts: D and the result in Shift_JIS, S and the
// tense name in KS X 1001. P, S and the tense name are read where their word keeps them.
struct ConjugationWord {
  std::string D;
  std::string_view P;
  std::string_view S;
  int formCode = -1;           // -1 none
  int voice = 0;               // 1 passive, 2 causative
  bool quotedCommand = false;  // a command reported in quotation
  bool future = false;         // the future/conjecture bit of the ending's flags
  int prevPredicateKind = 0;   // predicate kind of the word before (0 when there is none)
  std::string_view tenseName;  // the ending's tense name
};

// Conjugates the predicate text in place into the form of the code's first letter. The
// ending word (may be null) and the form code decide imperatives and quoted commands, which
// may rewrite the code. Returns 1 when conjugated, 0 (text and code unchanged) when the
// text's ending is not in the table or the code is not a code letter.
int ConjugateJapanese(const ConjugationWord* word, std::string& text, std::string& code,
                      int formCode);

// The text followed by the word's D with its output code applied. The word's D becomes the
// literal part that was appended, so applying it again appends plain text.
std::string ApplyOutputCode(std::string text, ConjugationWord& word);
// The same in place: the text is conjugated and the D's rest appended where it stands.
void AppendOutputCode(std::string& text, ConjugationWord& word);
