// Error messages of the word model and the rule runtime. They go through the platform's
// message-box hook, which never blocks a worker thread.
#pragma once

#include <string_view>

namespace k2j {

inline constexpr std::string_view kOpCodeError = "OpCode Error...";
inline constexpr std::string_view kOperandError = "Operand Error...";

// Shows `text` alone (no caption, OK button).
void ShowEngineMessage(std::string_view text);

}  // namespace k2j
