// Text in the character sets mail is labelled with.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace plat {

// UTF-8 text in a character set named as iconv and MIME name it ("ISO-2022-JP", "EUC-KR"),
// ending in the set's initial shift state. False, with *out untouched, when a character of
// the text is not in the set or the set is unknown: nothing is substituted.
PLAT_API bool Utf8ToCharset(std::string_view utf8, const char* charset, std::string* out);

}  // namespace plat
