// The reason of an engine library's last failed entry on the calling thread, for the host to
// read after an entry returned its failure value (as errno or mecab_strerror tell it).
//
// Every guarded entry starts with no reason; what fails on its way records one: the engine's
// own reasons (ASCII), the dictionaries' messages (Korean) and what the entry's guard caught.
// A reason recorded over another keeps the first as its cause ("context: cause"). The text is
// kept in code page 949. Each engine library holds its own copy.
#pragma once

#include <string_view>

namespace tav {

// Forgets the reason of this thread's last failure.
void ClearFailure();
// Records why something failed on this thread (UTF-8). A reason already recorded since the
// last ClearFailure becomes the cause of this one.
void RecordFailure(std::string_view utf8Reason);
// This thread's last reason, "" when there is none. Valid until this thread's next entry.
const char* LastFailure();

}  // namespace tav
