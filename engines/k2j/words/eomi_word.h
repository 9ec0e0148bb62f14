// TEomiWord: the ending word of a segment: the verbal ending of its predicate, with the form
// code and the tense and mood bits that the generation reads.
#pragma once

#include "engines/k2j/words/word.h"

class K2J_EXPORT TEomiWord final : public TWord {
 public:
  void Init() override;
  std::string Get_PPP() override;
  std::string Get_SSS() override;

  // "(명사형)" for the nominal forms 18, 19, 20; "(관형사형)" for 0 and 8 with an empty S.
  std::string GetFormName() const;

  // --- ending analysis (implemented by the Korean analysis) ---

  // Parses the ending text of the predicate word; 0 when the ending is rejected.
  int ParseEnding(TWord* predicate, const std::string& text);
  void StripPreFinalEndings();
  int ClassifyFinalEnding();
  // 1 when the ending is a connective that an auxiliary predicate may follow.
  int TakesAuxiliary();
  std::string GetTenseName() const;
  // Every field of another ending word, the ending's own ones included.
  void CopyFrom(const TEomiWord& other);

  TWord* GetRelated() const { return Related; }
  void SetRelated(TWord* w) { Related = w; }
  int GetFormCode() const { return FormCode; }
  void SetFormCode(int v) { FormCode = v; }
  int GetFlags() const { return Flags; }
  void SetFlags(int v) { Flags = v; }
  int IsPast() const { return Flags & 1; }
  int IsFuture() const { return (Flags >> 1) & 1; }
  int IsRetrospective() const { return (Flags >> 2) & 1; }
  int GetVoice() const { return Voice; }
  void SetVoice(int v) { Voice = v; }
  int GetQuotedCommand() const { return QuotedCommand; }
  void SetQuotedCommand(int v) { QuotedCommand = v; }

 protected:
  TWord* Related = nullptr;     // the predicate word this ending belongs to
  std::int32_t FormCode = -1;
  std::int32_t Flags = 0;       // bit 0 past, bit 1 future or conjecture, bit 2 retrospective
  std::int32_t Reserved = 0;
  std::int32_t Voice = 0;       // 0 none, 1 passive, 2 causative
  std::int32_t QuotedCommand = 0;
};
