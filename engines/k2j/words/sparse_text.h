// SparseText: a text field that is empty in nearly every object holding it, stored out of line.
//
// A sentence without an end keeps every one of its segments and words until it ends, and a
// std::string costs 32 bytes in each of them even when empty; this costs one pointer, and
// allocates only when it holds something. It reads as a const std::string& and takes strings,
// so code written against a std::string field keeps working; copies are deep.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace k2j {

class SparseText {
 public:
  SparseText() = default;
  explicit SparseText(std::string text) { assign(std::move(text)); }
  SparseText(const SparseText& other)
      : text_(other.text_ != nullptr ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  SparseText(SparseText&&) noexcept = default;
  SparseText& operator=(const SparseText& other) {
    if (other.text_ == nullptr) {
      text_.reset();
    } else if (text_ == nullptr) {
      text_ = std::make_unique<std::string>(*other.text_);
    } else if (this != &other) {
      *text_ = *other.text_;
    }
    return *this;
  }
  SparseText& operator=(SparseText&&) noexcept = default;
  SparseText& operator=(std::string text) {
    assign(std::move(text));
    return *this;
  }

  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return text_ != nullptr ? text_->size() : 0; }
  void clear() { text_.reset(); }
  // The text; an empty one is a shared empty string.
  const std::string& str() const { return text_ != nullptr ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }

  friend std::string operator+(const SparseText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const std::string& a, const SparseText& b) { return a + b.str(); }
  friend bool operator==(const SparseText& a, std::string_view b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const SparseText& t) { return out << t.str(); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  // An empty text holds no storage, so that empty() is a null test.
  void assign(std::string text) {
    if (text.empty()) {
      text_.reset();
    } else if (text_ != nullptr) {
      *text_ = std::move(text);
    } else {
      text_ = std::make_unique<std::string>(std::move(text));
    }
  }

  std::unique_ptr<std::string> text_;
};

}  // namespace k2j
