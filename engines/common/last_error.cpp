// The per-thread reason of an engine library's last failed entry.
#include "engines/common/last_error.h"

#include <string>

#include "engines/common/per_thread.h"
#include "platform/codepage.h"

namespace tav {

namespace {
// The reason, in code page 949.
std::string& Reason() { return PerThread<std::string, struct ReasonTag>(); }
}  // namespace

void ClearFailure() { Reason().clear(); }

void RecordFailure(std::string_view utf8Reason) {
  std::string reason = plat::Utf8ToKs(utf8Reason);
  std::string& kept = Reason();
  if (!kept.empty()) reason += ": " + kept;
  kept = std::move(reason);
}

const char* LastFailure() { return Reason().c_str(); }

}  // namespace tav
