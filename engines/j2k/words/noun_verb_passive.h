// The passive of a verb Korean says with a noun and 하다 (取り消す 취소하다, 並べ替える 정렬하다).
#pragma once

#include <string>
#include <string_view>

#include "engines/common/literal.h"

namespace j2k {

// The marker of the verb that says the passive of a verb whose Korean, without its marker "&AV@"
// (하), is `noun`: 되다 "&C6@" (취소되었습니다, 포함되어 있습니다), or 받다 "&H2@" for what a person
// receives (사랑받다, 칭찬받다); nullptr for anything but a noun of at least two syllables, such as
// a verb's infinitive before 하다 (기뻐하다) or a phrase (바꿔 말하다).
inline const char* NounVerbPassiveMarker(std::string_view noun) {
  static const std::string kInfinitives[] = {tav::Ks("어"), tav::Ks("워"), tav::Ks("퍼"), tav::Ks("뻐"), tav::Ks("해"),
                                             tav::Ks("아"), tav::Ks("려"), tav::Ks("라"), tav::Ks("와")};
  static const std::string kReceived[] = {tav::Ks("사랑"), tav::Ks("칭찬"), tav::Ks("축하"), tav::Ks("부탁"),
                                          tav::Ks("위로"), tav::Ks("격려"), tav::Ks("존경")};
  if (noun.size() < 4 || noun.size() % 2 != 0) return nullptr;
  for (const char c : noun)
    if (static_cast<unsigned char>(c) < 0xA1) return nullptr;
  const std::string_view last = noun.substr(noun.size() - 2);
  for (const std::string& inf : kInfinitives)
    if (last == inf) return nullptr;
  for (const std::string& received : kReceived)
    if (noun == received) return "&H2@";
  return "&C6@";
}

}  // namespace j2k
