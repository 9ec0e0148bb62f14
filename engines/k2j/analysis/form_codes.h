// The encodings of the form codes of verbal endings in tags and texts.
//
// An ending word's tag is "KN1" followed by the character '0' + its form code ("KN10",
// "KN18", "KN1B" for 18 ...), and the auxiliary-form marks of a predicate's extra text use the
// same character. Ending entries of the dictionary are found by their tag "KN" + c3 + c4, whose
// digits are read as 0-10 for '0' to ':' and as 10 and up from 'A': c3 is the D-ending class
// + 1 and c4 the form code.
#pragma once

#include <string>

namespace k2j {

// The form codes of an ending word. TEomiWord::ClassifyFinalEnding and TakesAuxiliary give the
// class of the final ending; the completion (CompleteEnding) then sets the code of the completed
// form, which for the nominal forms differs from the class (see the second group).
enum EndingForm : int {
  kFormUnknown = -1,            // no class: an ending the decision lists do not know
  kFormAdnominal = 0,           // 는, ㄴ of an adjective, ㄴ가 of the copula; a dependent noun after
  kFormFinal = 1,               // 어요, 고, 나(요), 다가, 네요: sentence ends and plain connectives
  kFormConnective = 2,          // 며, 면서, 므로, 니까; 면, 려, 라 before an auxiliary
  kFormProspective = 3,         // ㄹ...: the prospective adnominal and what begins with it
  kFormReportedAdnominal = 4,   // 다는, 단 of a reported clause; 다 after an adjective or 있
  kFormPast = 5,                // any final ending after the past 았/었
  kFormInfinitive = 6,          // 아/어 that an auxiliary predicate follows; 야, 서는
  kFormPropositive = 7,         // ㅂ시다, 읍시다
  kFormPastAdnominal = 8,       // ㄴ of a verb or the copula (past bit set)
  kFormFormal = 9,              // ㅂ니다, 습니다 and their questions
  kFormExclamative = 10,        // 군, 구나, 군요
  kFormNominal = 11,            // ㅁ, 음 (not 음기); the completion tries the nominal forms
  kFormVerbReported = 14,       // ㄴ다/는다 followed by more: ㄴ다는, ㄴ다면
  kFormReportedCondition = 15,  // ...다면 after a non-adjective
  kFormQuotative = 16,          // ㄴ다고
  kFormNominalParticle = 18,    // an ending whose second syllable is 에 or 세, read as a nominal
                                // form with its particle (TakesAuxiliary)
  kFormDeclarative = 20,        // 다, 는다 ending the sentence
  kFormAOFinal = 26,            // 아/어 ending the sentence or a clause
  kFormPoliteRequest = 30,      // 세요
  kFormImperative = 40,         // ㅂ시오, 십시오, ㅂ쇼
};

// Codes of completed forms (a completion mode of 10 or more plus 7).
enum CompletedForm : int {
  kCompletedNominalM = 18,      // mode 11: the nominal ㅁ after the ending's stem
  kCompletedNominalGi = 19,     // mode 12: the nominal 기
  kCompletedNominalBareM = 20,  // mode 13: the nominal ㅁ alone
};

// '0' + code: the character of a form code in an ending word's tag.
inline char FormCodeChar(int code) { return static_cast<char>('0' + code); }
// "KN1" + FormCodeChar(code).
inline std::string EndingTag(int code) { return std::string("KN1") + FormCodeChar(code); }
// The digit of a value in a dictionary ending tag: '0'-'9', then 'A' for 10 and up.
inline char LookupDigit(int value) {
  return value < 10 ? static_cast<char>('0' + value) : static_cast<char>('A' + value - 10);
}
// The dictionary tag of an ending entry of D-ending class `dClass` and form code `code`.
inline std::string EndingEntryTag(int dClass, int code) {
  return std::string("KN") + LookupDigit(dClass + 1) + LookupDigit(code);
}

}  // namespace k2j
