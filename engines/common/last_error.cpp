// The per-thread reason of an engine library's last failed entry.
#include "engines/common/last_error.h"

#include <string>

#include "platform/codepage.h"

namespace tav {

namespace {
thread_local std::string t_reason;  // code page 949
}  // namespace

void ClearFailure() { t_reason.clear(); }

void RecordFailure(std::string_view utf8Reason) {
  std::string reason = plat::Utf8ToKs(utf8Reason);
  if (!t_reason.empty()) reason += ": " + t_reason;
  t_reason = std::move(reason);
}

const char* LastFailure() { return t_reason.c_str(); }

}  // namespace tav
