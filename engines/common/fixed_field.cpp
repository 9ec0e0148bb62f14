// Complemented key fields of the dictionaries' records.
#include "engines/common/fixed_field.h"

namespace tav {

void ComplementField(char* field, std::size_t size) {
  for (std::size_t i = 0; i < size && field[i] != '\0'; ++i) field[i] = static_cast<char>(~field[i]);
}

}  // namespace tav
