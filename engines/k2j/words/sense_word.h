// TSenseWord: the head word of a segment, carrying every dictionary sense found for the word.
//
// Its own fields are its current reading (a copy of the chosen sense). Its D, P, M and G tests
// run a test streak over the senses, so that a run of rule tests holds only when one sense
// satisfies all of them in turn.
//
// The senses are shared between a word and its copies (a remembered reading is copied for every
// sentence that repeats it): once added, a sense is never written. What the rule tests change
// on a sense (its weight and streak marks) is kept beside it, in each copy of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engines/k2j/words/word.h"

using TWordArray = std::vector<TWord>;

class CDicManager;
class TAnalysisContext;

class K2J_EXPORT TSenseWord : public TWord {
 public:
  TSenseWord() = default;
  // The copy shares the senses and has marks of its own.
  TSenseWord(const TSenseWord& other);
  TSenseWord& operator=(const TSenseWord& other);
  ~TSenseWord() override;

  void Init() override;
  void InitWaight() override;
  int PopUpMaxValue() override;
  int EqualD(std::string_view pattern) override;
  int EqualP(std::string_view pattern) override;
  int EqualM(std::string_view pattern) override;
  int EqualG(std::string_view pattern) override;
  // Sets the word from `from`; one of its own senses is taken with this word's marks of it.
  void SetAll(const TWord& from) override;
  int GetT(int& position) override;
  int IsT() override;
  std::string Get_PPP() override;
  std::string Get_SSS() override { return S; }
  std::string Get_NounDDD(int n) override;
  int GetMatchNum(int& value) override;
  // Its own fields when it is fixed or has no senses, else its senses.
  std::span<const TWord> TestedReadings() const override;
  // The streak ends: no sense keeps a mark.
  void AfterFailedTest() override;

  // Inserts a copy of `word` before the first sense whose W is lower than the word's.
  void AddSense(const TWord& word);

  // --- sense look-up and compound nouns (implemented by the Korean analysis) ---

  // Finds the senses of `text` (whole, with a plural ending, or as a compound) and takes the
  // chosen one; 1 when found. A word without a segment is then placed by its owner
  // (PlaceInNewSegment).
  int FillSenses(const std::string& text, TSegment* segment, TAnalysisContext* context, int mode);
  // Takes the chosen sense (a counter after a number) when the senses are those of `text`; 1
  // when they are.
  int TakeSenses(const std::string& text, TSegment* segment, TAnalysisContext* context,
                 int compound);
  // Places a word whose senses were found in a new segment of the context, which owns it.
  static void PlaceInNewSegment(std::unique_ptr<TSenseWord> word, TAnalysisContext* context);
  // `stored`: the dictionary's ExactHitLengths of a text that `text` begins, when known.
  int SplitCompound(const std::string& text, TSegment* segment, TAnalysisContext* context,
                    const std::string& tailText, const std::string& tailTranslation,
                    std::uint64_t stored = ~std::uint64_t{0});
  // Roles of a compound part.
  enum { kAnyPart = 0, kFirstSyllablePart = 1, kLaterSyllablePart = 2 };
  static int CheckCompoundPart(TSegment* segment, CDicManager* dic, const std::string& part,
                               TWordArray& list, int role);
  int BuildCompoundSenses(TWordArray* lists, int count, const std::string& tailText,
                          const std::string& tailTranslation, const std::string& remainder);

  // What the rule tests change on a sense: its weight W and its streak marks.
  struct SenseMarks {
    std::int32_t W = 0;
    std::int32_t Point = 0;
    std::int32_t TotPoint = 0;
  };

  int GetSenseCount() const { return static_cast<int>(SenseCount()); }
  // The texts and fixed numbers of sense i; its W, Point and TotPoint are those it was added
  // with: this word's marks of it are GetSenseMarks(i).
  const TWord& GetSense(int i) const { return Senses->words[static_cast<std::size_t>(i)]; }
  SenseMarks& GetSenseMarks(int i) { return MarksData()[i]; }
  const SenseMarks& GetSenseMarks(int i) const { return MarksData()[i]; }

  int GetCompound() const { return Compound; }
  void SetCompound(int v) { Compound = v; }
  int GetSenseIndex() const { return SenseIndex; }
  void SetSenseIndex(int v) { SenseIndex = v; }

 private:
  enum class Field { D, P, M, G };
  template <Field field>
  int StreakTest(std::string_view pattern);

  // Takes sense i as the word's reading, with this word's marks of it.
  void AdoptSense(std::size_t i);

  // The senses and the number of words holding them. Nothing changes them while more than one
  // does: AddSense first takes a copy of its own.
  struct SharedSenses {
    std::atomic<std::int32_t> users{1};
    TWordArray words;
  };
  // The size of Senses->words (0 without senses), kept in the word's first cache line.
  std::size_t SenseCount() const { return static_cast<std::size_t>(SenseTotal.n); }
  SenseMarks* MarksData() { return SenseCount() > 1 ? Marks.many : &Marks.one; }
  const SenseMarks* MarksData() const { return SenseCount() > 1 ? Marks.many : &Marks.one; }
  // Lets go of the senses and the marks (the word then has no senses).
  void DropSenses() noexcept;
  // Gives a word without senses `words` as its senses, in their order, with their W, Point and
  // TotPoint as this word's marks of them: what AddSense of each in turn leaves when none weighs
  // more than the one before it, made at once rather than a copy and a regrowth for each.
  void SetSensesInOrder(TWordArray words);

  // Shared with the copies of this word, null while there are none.
  SharedSenses* Senses = nullptr;
  // This word's marks of each sense: in the word for one sense (most words have one), else an
  // array of its own.
  union MarksStore {
    SenseMarks one;
    SenseMarks* many;
  } Marks{};
  std::int32_t Compound = 0;
  std::int32_t SenseIndex = -1;
};
