// Korean sentences for the editor's window tests and benchmark: the distinct Korean sentences
// of the engine's two sentence lists, and as many more distinct ones as asked for, made by
// putting a time or linking word before them. KS X 1001 bytes.
#pragma once

#include <string>
#include <vector>

namespace tav::app {

std::vector<std::string> KoreanSentences(const std::string& sourceFolder, std::size_t count);

}  // namespace tav::app
