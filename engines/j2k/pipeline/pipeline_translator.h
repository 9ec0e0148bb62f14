// The translator the engine's jobs use: the Japanese analysis and the Korean generation of
// the library over the engine's dictionary.
#pragma once

#include <memory>

#include "engines/j2k/pipeline/sentence_translator.h"

namespace j2k {

std::unique_ptr<SentenceTranslator> MakePipelineTranslator(const TranslatorResources& resources);

}  // namespace j2k
