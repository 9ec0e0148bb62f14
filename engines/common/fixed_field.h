// Fixed-width text fields of the dictionaries' file records: NUL-terminated and NUL-padded,
// read back bounded by the field's width (a field from a file may lack its terminator).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tav {

// Copies `text` into a fixed field with its terminator. False (field left empty) when the
// text does not fit.
template <std::size_t N>
bool PutField(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  if (text.size() >= N) return false;
  std::memcpy(field, text.data(), text.size());
  return true;
}

// Copies as much of `text` as fits before the terminator, never splitting a two-byte
// character (a byte of 0x80 or more leads one).
template <std::size_t N>
void PutFieldCut(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  std::size_t n = 0;
  while (n < text.size()) {
    const std::size_t step = static_cast<unsigned char>(text[n]) >= 0x80 ? 2 : 1;
    if (n + step > N - 1 || n + step > text.size()) break;
    n += step;
  }
  std::memcpy(field, text.data(), n);
}

// The text of a fixed field, up to its first NUL or the end of the field.
template <std::size_t N>
std::string GetField(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// True when the field holds its terminator.
template <std::size_t N>
bool FieldTerminated(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}

// Complements every byte before the terminator (or the whole field when it has none).
// Stored keys are kept in this form; a complemented key byte is never NUL, so the stored
// terminator still ends the text, and complementing again gives the text back.
void ComplementField(char* field, std::size_t size);

}  // namespace tav
