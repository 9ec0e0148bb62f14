// The readings of the bound noun 것 (거) before the copula that the modality merge chooses
// from the sentence around it: the guess or the plan of -ㄹ 것이다 (거예요) and the guess in the
// style of its ending, and the thing, the explanation or the fact of -ㄴ/-는 것이다.
#pragma once

#include <string>

struct TSegment;

namespace k2j {

// Whether -ㄹ 거예요 (것이다) after the verb of `m` is a guess (でしょう) rather than a plan
// (つもり). A plan is the speaker's own: a subject other than the speaker (비가 올 거예요, 그는
// 곧 올 것이다) or the adverb 아마 before the verb in its clause make it a guess; no subject, or
// the speaker as subject, keeps the plan (주말에 영화를 볼 거예요, 저는 갈 거예요). A time said
// as a topic (내일은) is no subject.
bool IsGuessOfTheFuture(TSegment* m);

// The Japanese of -ㄴ/-는 것이다 (거예요) after the predicate `m`, from `d`, the modality
// expression that ends in the explanation のだ: ものだ of a thing the sentence points at, ことだ
// of what another topic amounts to, else `d` itself. `afterVerb`: the predicate is a verb. A
// `d` of another expression, or after another `second` part than 것이 / 거이, is kept.
std::string ThingOrExplanation(const std::string& d, const std::string& second, TSegment* m,
                               bool afterVerb);

// The guess でしょう of `d` (a modality expression) said plainly, だろう, when the ending of the
// follower `f` is plain (올 것이다, 올 것인가; not 올 것입니다, 올 거예요). Any other `d` is kept.
std::string GuessInTheStyleOf(const std::string& d, const TSegment* f);

// 것 (거, and 게 of 것이) after -(으)ㄹ of a verb of eating, drinking, reading, wearing or
// riding names the thing to be used, もの, wherever the sense rules read the act, こと (먹을
// 것이 없다 食べるものがない, 읽을 것이 많다 読むものが多い); after any other verb it stays the
// thing to do (할 것이 많다 することが多い). `s` is a segment of the sentence, `before` the one
// before it past the blanks (or null).
void ReadThingToUse(TSegment* s, TSegment* before);

// 하다 after a quotation is what is said: after the particle (이)라고 or 고 of a name or a word
// 言う (이것은 책이라고 해요 これは本と言います, 뭐라고 했어요? 何と言いましたか), after a quoted clause
// (-다고, -ㄴ다고) what someone is reported to say, 言っている where it ends the sentence in the
// present (친구가 온다고 해요 友達が来ると言っています), else 言う (간다고 했다 行くと言った).
// -(으)려고 하다 keeps する (가려고 해요 行こうとします). `s` and `before` as above.
void ReadSayingAfterQuotation(TSegment* s, TSegment* before);

}  // namespace k2j
