// The look-up cache: answers found again under every part of their key, single answers
// evicted when it is full (never a wrong answer, never the whole table), and nothing kept
// across a dictionary change, for a run of text, or while caching is off.
#include "engines/k2j/dict/lookup_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

SharedHits HitsNamed(const std::string& d) {
  auto hits = std::make_shared<HitChain>();
  hits->head = std::make_unique<CRecData>();
  hits->head->D = d;
  hits->count = 1;
  return hits;
}

std::string NameOf(const SharedHits& hits) {
  if (hits == nullptr) return "<none>";
  return hits->head ? hits->head->D : "<empty>";
}

// Every part of the key tells answers apart.
TEST(LookupCache, AnswersAreFoundUnderTheirWholeKeyOnly) {
  LookupCache cache;
  const std::string word = "word";
  cache.Store({'A', false, 0, 0, word}, HitsNamed("plain"), 1);
  cache.Store({'A', true, 0, 0, word}, HitsNamed("filtered"), 1);
  cache.Store({'N', false, 3, 4, word}, HitsNamed("ending"), 1);
  cache.Store({'A', false, 0, 0, "wore"}, std::make_shared<HitChain>(), 1);
  struct Case {
    LookupKey key;
    const char* answer;
  } const cases[] = {
      {{'A', false, 0, 0, word}, "plain"},     {{'A', true, 0, 0, word}, "filtered"},
      {{'N', false, 3, 4, word}, "ending"},    {{'N', false, 4, 3, word}, "<none>"},
      {{'J', false, 0, 0, word}, "<none>"},    {{'A', false, 0, 0, "wor"}, "<none>"},
      {{'A', false, 0, 0, "wore"}, "<empty>"},  // a "not a word" answer is kept too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key.mode) + " " + std::string(c.key.key));
    EXPECT_EQ(NameOf(cache.Find(c.key, 1)), c.answer);
  }
}

// Keys are hashed and compared a few bytes at a time, in overlapping pieces at their ends: for
// every length a key can have, a key that differs from a kept one in any single byte finds
// nothing, by its own hash and by the kept key's (a hash collision: the slot's key decides).
TEST(LookupCache, EveryByteOfEveryKeyLengthTellsKeysApart) {
  for (std::size_t n = 1; n <= LookupCache::kMaxKey; ++n) {
    LookupCache cache;
    std::string kept;
    for (std::size_t i = 0; i < n; ++i) kept += static_cast<char>('a' + i % 26);
    const LookupKey keptKey{'A', false, 0, 0, kept};
    const std::uint64_t keptHash = LookupCache::HashOf(keptKey);
    cache.Store(keptKey, HitsNamed(kept), 1);
    SCOPED_TRACE(n);
    EXPECT_EQ(NameOf(cache.Find(keptKey, 1)), kept);
    for (std::size_t i = 0; i < n; ++i) {
      std::string other = kept;
      other[i] = static_cast<char>(other[i] ^ 0x40);
      const LookupKey otherKey{'A', false, 0, 0, other};
      EXPECT_NE(LookupCache::HashOf(otherKey), keptHash) << "byte " << i;
      EXPECT_EQ(NameOf(cache.Find(otherKey, 1)), "<none>") << "byte " << i;
      EXPECT_EQ(NameOf(cache.Find(otherKey, keptHash, 1)), "<none>") << "byte " << i;
    }
  }
}

// Far more keys than it holds: the cache stays within its bound, the latest answers are all
// there, and whatever it still finds is the answer stored for that very key.
TEST(LookupCache, FullCacheEvictsSingleAnswersAndNeverMixesThem) {
  LookupCache cache;
  const int keys = static_cast<int>(LookupCache::kCapacity) * 3;
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("k" + std::to_string(i));
  for (int i = 0; i < keys; ++i) cache.Store({'A', false, 0, 0, names[i]}, HitsNamed(names[i]), 1);
  EXPECT_LE(cache.size(), LookupCache::kCapacity);
  EXPECT_GT(cache.size(), LookupCache::kCapacity / 2);
  int found = 0;
  for (int i = 0; i < keys; ++i) {
    const SharedHits hits = cache.Find({'A', false, 0, 0, names[i]}, 1);
    if (hits == nullptr) continue;
    ++found;
    ASSERT_EQ(NameOf(hits), names[i]);
  }
  EXPECT_EQ(static_cast<std::size_t>(found), cache.size());
  // The last two keys stored are always kept (the one before the last is the more recent of
  // its set when the last comes into it), and an answer just used survives every store into
  // its set: twice as many stores as the cache holds come into that set several times.
  EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, names.back()}, 1)), names.back());
  const std::string kept = names[keys - 2];
  ASSERT_NE(cache.Find({'A', false, 0, 0, kept}, 1), nullptr);
  for (int i = 0; i < static_cast<int>(LookupCache::kCapacity) * 2; ++i) {
    const std::string more = "m" + std::to_string(i);
    cache.Store({'A', false, 0, 0, more}, HitsNamed(more), 1);
    ASSERT_NE(cache.Find({'A', false, 0, 0, kept}, 1), nullptr) << i;
  }
}

// The table starts small and doubles as answers come, never past its bound; an answer kept
// before it grows is found again after, under its whole key (the class letter, the filter and
// both class numbers pick the set as much as the key's bytes do).
TEST(LookupCache, TableGrowsWithoutDroppingAnswers) {
  LookupCache cache;
  std::vector<std::string> names;
  std::vector<LookupKey> keys;
  const int count = static_cast<int>(LookupCache::kCapacity);
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.push_back("w" + std::to_string(i));
  for (int i = 0; i < count; ++i)
    keys.push_back({"ANPV"[i % 4], i % 3 == 0, i % 5, i % 7, names[i]});
  int grown = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t room = cache.capacity(), before = cache.size();
    cache.Store(keys[i], HitsNamed(names[i]), 1);
    if (i == 0) {
      EXPECT_EQ(cache.capacity(), LookupCache::kFirstCapacity);
    }
    ASSERT_LE(cache.capacity(), LookupCache::kCapacity);
    if (i == 0 || cache.capacity() == room) continue;
    ++grown;
    ASSERT_EQ(cache.capacity(), 2 * room);
    ASSERT_EQ(cache.size(), before + 1) << "answers dropped while growing at " << i;
    int found = 0;
    for (int j = 0; j <= i; ++j) {
      const SharedHits hits = cache.Find(keys[j], 1);
      if (hits == nullptr) continue;
      ++found;
      ASSERT_EQ(NameOf(hits), names[j]);
    }
    ASSERT_EQ(static_cast<std::size_t>(found), cache.size()) << "after growing at " << i;
  }
  EXPECT_EQ(cache.capacity(), LookupCache::kCapacity);
  EXPECT_GE(grown, 5);
  // A new revision empties the table but keeps its room.
  EXPECT_EQ(cache.Find(keys[0], 2), nullptr);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.capacity(), LookupCache::kCapacity);
}

// A new dictionary revision forgets every answer; a key longer than a word is never kept;
// with caching off nothing is kept or found.
TEST(LookupCache, NothingKeptAcrossRevisionsForLongKeysOrWhenOff) {
  LookupCache cache;
  cache.Store({'A', false, 0, 0, "word"}, HitsNamed("old"), 1);
  EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "word"}, 2)), "<none>");
  EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "word"}, 1)), "<none>");
  EXPECT_EQ(cache.size(), 0u);

  const std::string longKey(LookupCache::kMaxKey + 1, 'x');
  const std::string longest(LookupCache::kMaxKey, 'x');
  cache.Store({'P', false, 0, 0, longKey}, HitsNamed("long"), 1);
  cache.Store({'P', false, 0, 0, longest}, HitsNamed("longest"), 1);
  EXPECT_EQ(NameOf(cache.Find({'P', false, 0, 0, longKey}, 1)), "<none>");
  EXPECT_EQ(NameOf(cache.Find({'P', false, 0, 0, longest}, 1)), "longest");

  k2j::SetLookupCaching(false);
  EXPECT_EQ(NameOf(cache.Find({'P', false, 0, 0, longest}, 1)), "<none>");
  cache.Store({'A', false, 0, 0, "new"}, HitsNamed("new"), 1);
  k2j::SetLookupCaching(true);
  EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "new"}, 1)), "<none>");
  EXPECT_EQ(NameOf(cache.Find({'P', false, 0, 0, longest}, 1)), "longest");
}

// A look-up that gives its key's hash finds and keeps answers where one that does not does.
TEST(LookupCache, AnswersKeptWithTheHashGivenAreTheSame) {
  LookupCache cache;
  const LookupKey given{'A', false, 0, 0, "given"};
  const LookupKey plain{'N', false, 1, 2, "plain"};
  cache.Store(given, LookupCache::HashOf(given), HitsNamed("given"), 1);
  cache.Store(plain, HitsNamed("plain"), 1);
  EXPECT_EQ(NameOf(cache.Find(given, 1)), "given");
  EXPECT_EQ(NameOf(cache.Find(plain, LookupCache::HashOf(plain), 1)), "plain");
  EXPECT_EQ(NameOf(cache.Find(given, LookupCache::HashOf(given), 1)), "given");
  EXPECT_EQ(NameOf(cache.Find(given, LookupCache::HashOf(given), 2)), "<none>");
  EXPECT_EQ(NameOf(cache.Find(plain, 2)), "<none>");
}

// An answer the cache no longer holds is let go: when another takes its place, when a new
// revision empties the cache, and when the cache goes.
TEST(LookupCache, AnswersNoLongerHeldAreLetGo) {
  std::weak_ptr<const HitChain> replaced, cleared, destroyed;
  {
    LookupCache cache;
    SharedHits first = HitsNamed("first");
    replaced = first;
    cache.Store({'A', false, 0, 0, "word"}, std::move(first), 1);
    cache.Store({'A', false, 0, 0, "word"}, HitsNamed("second"), 1);
    EXPECT_TRUE(replaced.expired());
    EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "word"}, 1)), "second");

    SharedHits old = HitsNamed("old");
    cleared = old;
    cache.Store({'B', false, 0, 0, "other"}, std::move(old), 1);
    EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "word"}, 2)), "<none>");
    EXPECT_TRUE(cleared.expired());
    EXPECT_EQ(cache.size(), 0u);

    SharedHits last = HitsNamed("last");
    destroyed = last;
    cache.Store({'A', false, 0, 0, "word"}, std::move(last), 2);
    EXPECT_EQ(NameOf(cache.Find({'A', false, 0, 0, "word"}, 2)), "last");
  }
  EXPECT_TRUE(destroyed.expired());
}

}  // namespace
