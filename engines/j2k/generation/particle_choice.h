// The particles the output sets by context: a particle whose Korean depends on the words around
// it (で of a means or a place, から of a person or a time, が of an object ...), the comma and の
// Korean leaves out, and the particle notations resolved against the word before.
#pragma once

#include <string>

#include "engines/j2k/words/word_node.h"

namespace j2k {

// The particle a word is, among those the rewrites below are for, told by its surface once:
// each rewrite asks first for its own particle, so a word that is another passes it by.
enum class RuledParticle : char { kNone, kDe, kHe, kNi, kGa, kNo, kWo, kTo, kKara, kHodo, kNoHouGa };
RuledParticle RuledParticleOf(const TWordNode& word);

// Each rewrite answers whether it applies to the word with its Korean text `korean` as made;
// the caller then sets the Korean the comment names.
bool MeansParticle(const TWordNode& de, const std::string& korean);         // (으)로
bool HereParticle(const TWordNode& de, const std::string& korean);          // 서
bool ArrivalParticle(const TWordNode& he, const std::string& korean);       // 에
// に after a noun of an action (one that takes する) before 行く, 来る, 帰る or 戻る: the purpose
// of the move, 하러 (散歩に行く 산책하러 가다); a trip, a stay abroad or a business trip is the
// move's object instead (旅行に行く 여행을 가다). The answer says which: 0 neither.
enum class MovePurpose { kNone, kDoing, kObject };
MovePurpose PurposeOfAMove(const TWordNode& ni, const std::string& korean);
bool MarksObject(const TWordNode& ga, const std::string& korean);           // (을)를
bool MarksWhomOneMeets(const TWordNode& ni, const std::string& korean);     // (을)를
bool ObjectOfASaying(const TWordNode& no, const std::string& korean);       // (을)를
bool ObjectOfAPassive(const TWordNode& wo, const std::string& korean);      // (이)가
bool GiverOfAFavour(const TWordNode& ni, const std::string& korean);        // (이)가
// に after a person before what that person made one do (母に掃除をさせられた): the one who made
// it happen, (이)가 시켜서.
bool AgentOfWhatOneWasMadeToDo(const TWordNode& ni);
bool QuotesWhatCameBefore(const TWordNode& to, const std::string& korean);  // 라고
bool QuotesAClause(const TWordNode& to, const std::string& korean);         // 고, the copula (이)라
bool FromAPerson(const TWordNode& kara, const std::string& korean);         // 에게서
bool FromATime(const TWordNode& kara, const std::string& korean);           // 부터
bool TakesTimeParticle(const TWordNode& time, const std::string& korean);   // 에 added
bool ComparesWith(const TWordNode& hodo, const std::string& korean);        // 만큼
// Rewrites `korean` itself where it applies.
bool WayOrRideParticle(const TWordNode& ni, std::string& korean);
// に before 選ばれる names the role one was chosen for: (으)로 (担当者に選ばれました 담당자로
// 선정되었습니다); after a name or a pronoun it stays the chooser (田中さんに選ばれた 다나카 씨에게).
bool ChosenAsParticle(const TWordNode& ni, std::string& korean);
bool KeepsTheMoreOfAComparison(const TWordNode& hou, std::string& korean);  // (을)를 더

// Whether the particle に is left out and its noun joined to the 되다 after it (중지되었다).
bool JoinsNounToBecome(const TWordNode& ni, const std::string& korean);

// Whether the Japanese comma, or the particle の, is left out of the Korean.
bool DropsComma(const TWordNode& comma);
bool DropsNo(const TWordNode& no);

// Resolves the particle notations of a word's Korean text against the text before the word.
void ResolveBracketParticles(std::string& korean, TWordNode& word);

}  // namespace j2k
