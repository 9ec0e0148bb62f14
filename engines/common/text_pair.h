// A pair of engine texts: what is looked for and what replaces it.
#pragma once

struct TextPair {
  const char* found;
  const char* replacement;
};
