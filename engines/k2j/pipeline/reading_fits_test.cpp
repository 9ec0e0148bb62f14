// Tests of the fits of a word's reading to its neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engines/k2j/pipeline/reading_fits.h"
#include "engines/k2j/pipeline/trans_context.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/k2j/words/literal.h"
#include "engines/k2j/words/sense_word.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

// A noun segment: its sense word's S and D, and a particle after it when `particle` is given.
TSegment* Noun(TTransContext& ctx, const std::string& s, const std::string& d,
               const char* particle = nullptr) {
  TSegment* seg = ctx.NewSegment();
  auto word = std::make_unique<TSenseWord>();
  word->SetS(s);
  word->SetD(d);
  word->SetP("KA10");
  seg->SetSingleWord(std::move(word));
  seg->Kind = kSegmentWord;
  if (particle != nullptr) {
    auto josa = std::make_unique<TJosaWord>();
    josa->SetS(Ks(particle));
    seg->JosaWord = josa.get();
    seg->AppendWord(std::move(josa));
    seg->Kind = kSegmentNounParticle;
  }
  return seg;
}

// Every day of the list joins the event after it with の, whatever syllable it begins with; a
// noun that is no day, and a day before the subject of the sentence, take nothing.
TEST(TimeBeforeEvent, EachDayOfTheListAndNothingElse) {
  struct Case {
    const char* day;
    const char* particle;  // after the event, or null
    bool joined;
  };
  const Case cases[] = {
      {"오늘", nullptr, true},      {"내일", nullptr, true},     {"어제", nullptr, true},
      {"모레", nullptr, true},      {"그저께", nullptr, true},   {"다음주", nullptr, true},
      {"이번주", nullptr, true},    {"지난주", nullptr, true},   {"다음달", nullptr, true},
      {"이번달", nullptr, true},    {"지난달", nullptr, true},   {"올해", nullptr, true},
      {"내년", nullptr, true},      {"작년", nullptr, true},     {"오늘아침", nullptr, true},
      {"내일저녁", nullptr, true},  {"어제아침", nullptr, true}, {"내일", "는", true},
      {"내일", "가", false},        {"학교", nullptr, false},    {"오늘날", nullptr, false},
      {"다음", nullptr, false},     {"", nullptr, false},
  };
  for (const Case& c : cases) {
    TTransContext ctx;
    TSegment* day = Noun(ctx, Ks(c.day), Sjis("日"));
    TSegment* event = Noun(ctx, Ks("회의"), Sjis("会議"), c.particle);
    k2j::reading::FitTimeBeforeEvent(day, event);
    EXPECT_EQ(day->SenseWord->GetD(), c.joined ? Sjis("日の") : Sjis("日")) << c.day;
  }
}

}  // namespace
