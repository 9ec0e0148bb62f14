// The order in which the dictionary's readings found at one place of a segment are tried: verbs
// by the inflection that follows them, particles after a noun, verbs before their inflection,
// nouns after の, counters after a number.
#pragma once

#include <cstddef>
#include <string_view>

#include "engines/j2k/dict/rec_data.h"

namespace j2k {

// The verb readings of one spelling are tried by the inflected form that follows them in
// `text` (the segment from this position), the longest first: 出して is 出す + して, never the
// bare stem of 出る before して. The other records keep their places.
void PreferVerbWithTheLongerInflection(CRecList& hits, std::string_view text);

// Particle preference after a noun: when the hits at the next position list a predicate
// reading before a particle reading (other than な), the particle and the hits after it come
// first, followed by the hits that were before it; not when `text` (the segment from this
// position) holds a predicate of two characters or more followed by one of its inflections.
void PreferParticle(CRecList& hits, std::string_view text = {});

// A noun that is also a verb's stem (考え, 届け) yields to the verb where an inflected form of
// that verb follows it (考えます, 考えさせて), and a noun that is a verb's continuative (続き)
// yields to the verb before ます: the verb records that fit come first.
// The verb's own analysis still refuses a stem before a particle (考えが), so the noun is then
// read. after: the text after the noun.
void PreferVerbBeforeItsInflection(CRecList& hits, std::string_view after);

// After the particle の a noun is expected: the noun readings go before the adverbs of the
// place (ドアの前に: 前 + に 문 앞에, not the adverb 前に 전에; 駅の先に 역 앞에, not 先に 먼저).
// The other records keep their order.
void PreferNounAfterNo(CRecList& hits);

// After a number its counter goes first, the longest of them (二番目 번째 before the noun 番,
// 八時間 시간 before the noun 時間, 二年前 년 전 before 年 해).
void PreferCounter(CRecList& hits);

// After a counter a suffix written in hiragana goes first (十分おきに 10분마다, not the verb
// 起きる); one written in kanji stays behind a verb of its spelling (三度行きました 세 번 갔습니다,
// not the 행 of 大阪行き).
void PreferKanaSuffix(CRecList& hits);

// Whether an inflected form of a verb of the conjugation class begins the text: a form of its
// row, or for a one-row verb (whose continuative and negative stems are empty) the ます and ない
// forms.
bool InflectionFollows(int conjClass, std::string_view after);

// The bytes of the longest inflected form of a verb of the conjugation class that begins the
// text (0 where none does or only an empty form fits).
std::size_t LongestInflection(int conjClass, std::string_view after);

}  // namespace j2k
