// The rule-test primitives that every generated rule runs: the semantic test through the
// code hierarchy, and a test streak over the senses of a sense word.
#include <benchmark/benchmark.h>

#include "engines/k2j/words/rule_phase.h"
#include "engines/k2j/words/sense_word.h"

namespace {

void BM_EqualMThroughHierarchy(benchmark::State& state) {
  TWord w;
  w.SetP("KA10");
  w.SetM("UTtVPlWbg");
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.DoComp(0, 4, "QAM"));  // found two levels up
    benchmark::DoNotOptimize(w.DoComp(0, 4, "UFl"));  // no such code
  }
}
BENCHMARK(BM_EqualMThroughHierarchy);

void BM_SenseStreak(benchmark::State& state) {
  TSenseWord w;
  for (int i = 0; i < state.range(0); ++i) {
    TWord s;
    s.SetP(i % 2 ? "KA10" : "KD10");
    s.SetD("d");
    w.AddSense(s);
  }
  RulePhase = 2;
  for (auto _ : state) {
    w.SetTotPoint(0);
    benchmark::DoNotOptimize(w.DoComp(0, 3, "KA**"));
    benchmark::DoNotOptimize(w.DoComp(0, 2, "d"));
  }
  RulePhase = 0;
}
BENCHMARK(BM_SenseStreak)->Arg(2)->Arg(8);

}  // namespace
