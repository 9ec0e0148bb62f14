// The kinds of predicate that a word's tag names (TWord::GetPredicateKind): a verb for "KD", the
// copula for "KF2", an adjective for any other "KF".
#pragma once

enum PredicateKind : int {
  kNotPredicate = 0,
  kVerbPredicate = 1,
  kAdjectivePredicate = 2,
  kCopulaPredicate = 4,
};
