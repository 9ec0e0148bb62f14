// What the printing and mail tests share: a fixed-cell measurer, file reading and a
// temporary folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/print_mail/address_book.h"
#include "editor/print_mail/page_layout.h"

namespace tav::print {

// Every byte is 10 units wide (a double-byte character 20), lines are 20 high and the header
// font 10 high.
class CellMeasurer : public PrintMeasurer {
 public:
  int TextWidth(std::string_view bytes, int) override { return 10 * static_cast<int>(bytes.size()); }
  int HeaderTextWidth(std::string_view text) override { return 10 * static_cast<int>(text.size()); }
  int CharHeight() override { return 18; }
  int ExternalLeading() override { return 2; }
  int AverageWidth() override { return 10; }
  int HeaderHeight() override { return 10; }
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An address book that lists the contacts it was given.
class ListedAddressBook : public AddressBook {
 public:
  explicit ListedAddressBook(std::vector<Contact> contacts) : contacts_(std::move(contacts)) {}
  bool IsOpen() const override { return true; }
  bool LoadContacts(std::vector<Contact>* out) override {
    out->insert(out->end(), contacts_.begin(), contacts_.end());
    return true;
  }

 private:
  std::vector<Contact> contacts_;
};

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "print-mail-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path root_;
};

}  // namespace tav::print
