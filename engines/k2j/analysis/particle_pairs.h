// Particle pairs of message catalogues: a message whose noun is filled in at run time writes
// both forms of a particle, 을(를), 이(가), (으)로, since the one that fits depends on the
// noun's last sound.
#pragma once

#include <vector>

#include "engines/k2j/analysis/tokenizer.h"

namespace k2j {

// Makes the particle pairs of message catalogues one particle, the one that fits the noun
// before it: 파일을(를) 파일을, 사용자이(가) 사용자가, 파일(으)로 파일로, 폴더(으)로 폴더로; after a
// placeholder or a Latin word the particle written outside the parentheses stays
// (%s을(를), %s(으)로 %s로). The source lengths of the parentheses go to the word they join.
void FoldParticlePairs(std::vector<TChunk>& chunks);

}  // namespace k2j
