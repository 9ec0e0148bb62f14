// The readings of the bound noun 것 (거) before the copula that the modality merge chooses
// from the sentence around it: the thing, the explanation or the fact of -ㄴ/-는 것이다, and the
// guess of -ㄹ 것이다 in the style of its ending.
#pragma once

#include <string>

struct TSegment;

namespace k2j {

// The Japanese of -ㄴ/-는 것이다 (거예요) after the predicate `m`, from `d`, the modality
// expression that ends in the explanation のだ: ものだ of a thing the sentence points at, ことだ
// of what another topic amounts to, else `d` itself. `afterVerb`: the predicate is a verb. A
// `d` of another expression, or after another `second` part than 것이 / 거이, is kept.
std::string ThingOrExplanation(const std::string& d, const std::string& second, TSegment* m,
                               bool afterVerb);

// The guess でしょう of `d` (a modality expression) said plainly, だろう, when the ending of the
// follower `f` is plain (올 것이다, 올 것인가; not 올 것입니다, 올 거예요). Any other `d` is kept.
std::string GuessInTheStyleOf(const std::string& d, const TSegment* f);

}  // namespace k2j
