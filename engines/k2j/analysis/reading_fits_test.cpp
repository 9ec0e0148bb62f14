// Tests of the fits of a word's reading to its neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engines/k2j/analysis/reading_fits.h"
#include "engines/k2j/analysis/analysis_context.h"
#include "engines/k2j/words/josa_word.h"
#include "engines/common/literal.h"
#include "engines/k2j/words/sense_word.h"

namespace {

using k2j::Ks;
using k2j::Sjis;

// A noun segment: its sense word's S and D, and a particle after it when `particle` is given.
TSegment* Noun(TAnalysisContext& ctx, const std::string& s, const std::string& d,
               const char* particle = nullptr) {
  TSegment* seg = ctx.Sentence.NewSegment();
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
    TSentence sentence;
    TAnalysisContext ctx{sentence};
    TSegment* day = Noun(ctx, Ks(c.day), Sjis("日"));
    TSegment* event = Noun(ctx, Ks("회의"), Sjis("会議"), c.particle);
    k2j::reading::FitTimeBeforeEvent(day, event);
    EXPECT_EQ(day->SenseWord->GetD(), c.joined ? Sjis("日の") : Sjis("日")) << c.day;
  }
}

// Every event of the list takes the day before it, whatever syllable it begins with; a noun
// that is no event, or only begins like one, leaves the day as it is.
TEST(TimeBeforeEvent, EachEventOfTheListAndNothingElse) {
  const std::pair<const char*, bool> cases[] = {
      {"회의", true},  {"일정", true},  {"약속", true},  {"수업", true},  {"메뉴", true},
      {"계획", true},  {"시험", true},  {"뉴스", true},  {"모임", true},  {"행사", true},
      {"경기", true},  {"예정", true},  {"스케줄", true}, {"발표", true}, {"출장", true},
      {"여행", true},  {"강의", true},  {"회식", true},  {"점심", true},  {"신문", true},
      {"예약", true},  {"업무", true},  {"공연", true},  {"파티", true},  {"방송", true},
      {"학교", false}, {"회사", false}, {"스케", false}, {"", false},
  };
  for (const auto& [event, joined] : cases) {
    TSentence sentence;
    TAnalysisContext ctx{sentence};
    TSegment* day = Noun(ctx, Ks("내일"), Sjis("日"));
    TSegment* after = Noun(ctx, Ks(event), Sjis("事"));
    k2j::reading::FitTimeBeforeEvent(day, after);
    EXPECT_EQ(day->SenseWord->GetD(), joined ? Sjis("日の") : Sjis("日")) << event;
  }
}

}  // namespace
