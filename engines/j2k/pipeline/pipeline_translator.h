// The translator the engine's jobs use: the Japanese analysis and the Korean generation of
// the library over the engine's dictionary.
#pragma once

#include <functional>
#include <memory>

#include "engines/j2k/pipeline/sentence_translator.h"

namespace j2k {

class TSentence;

// Called with each sentence once its Korean is written into the tokens, before its words are
// dropped (the words keep their chosen candidates and generated texts); for tests.
using FinishedSentenceHook = std::function<void(TSentence& sentence)>;

std::unique_ptr<SentenceTranslator> MakePipelineTranslator(const TranslatorResources& resources);
std::unique_ptr<SentenceTranslator> MakeWatchedPipelineTranslator(
    const TranslatorResources& resources, FinishedSentenceHook hook);

}  // namespace j2k
