// Checks of a damaged installation that both engines share, run through an engine's exported
// entries: a main dictionary that is missing, empty or inconsistent is reported through the
// message hook and initialisation fails. `Files` names the engine's files and its record:
//
//   static constexpr const char* kIndex, *kRecords;   the ".da" and ".inf" names
//   static constexpr std::size_t kRecordSize, kLinkOffset;
//   static constexpr std::size_t kTextOffset, kTextSize;   a text field of the record
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engines/common/dict_test_support.h"
#include "platform/files.h"

namespace tav::test {

template <class Files, class Calls>
void BrokenMainDictionaryFailsInitialisation(const Calls& t) {
  namespace fs = std::filesystem;
  const fs::path index = t.dataDir / Files::kIndex, records = t.dataDir / Files::kRecords;
  std::string goodIndex, goodRecords;
  ASSERT_TRUE(plat::ReadWholeFile(index.string(), &goodIndex));
  ASSERT_TRUE(plat::ReadWholeFile(records.string(), &goodRecords));
  const std::size_t count = goodRecords.size() / Files::kRecordSize;
  ASSERT_GE(count, 3u);
  auto setLink = [&](std::string& bytes, std::size_t record, std::int32_t link) {
    std::memcpy(bytes.data() + (record - 1) * Files::kRecordSize + Files::kLinkOffset, &link, 4);
  };
  struct Case {
    const char* name;
    std::function<void(std::string& index, std::string& records)> damage;
    bool removeIndex;
  };
  const Case cases[] = {
      {"index missing", [](std::string&, std::string&) {}, true},
      {"empty index", [](std::string& i, std::string&) { i.clear(); }, false},
      {"empty records", [](std::string&, std::string& r) { r.clear(); }, false},
      {"noise for an index", [](std::string& i, std::string&) {
         for (std::size_t k = 0; k < i.size(); ++k) i[k] = static_cast<char>(k * 37 + 11);
       }, false},
      {"a chain that loops through every record", [&](std::string&, std::string& r) {
         for (std::size_t k = 1; k <= count; ++k) setLink(r, k, static_cast<std::int32_t>(k % count + 1));
       }, false},
      {"a link out of range", [&](std::string&, std::string& r) {
         setLink(r, 2, static_cast<std::int32_t>(count + 7));
       }, false},
      {"a negative link", [&](std::string&, std::string& r) { setLink(r, 1, -3); }, false},
      {"a text without its terminator", [&](std::string&, std::string& r) {
         std::memset(r.data() + Files::kRecordSize + Files::kTextOffset, 'x', Files::kTextSize);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.api->Terminate();
    std::string i = goodIndex, r = goodRecords;
    c.damage(i, r);
    std::error_code ec;
    if (c.removeIndex) {
      fs::remove(index, ec);
    } else {
      std::ofstream(index, std::ios::binary | std::ios::trunc) << i;
    }
    std::ofstream(records, std::ios::binary | std::ios::trunc) << r;
    MessageRecorder messages;
    EXPECT_FALSE(t.Init());
    EXPECT_GE(messages.texts.size(), 1u);
  }
  t.api->Terminate();
  std::ofstream(index, std::ios::binary | std::ios::trunc) << goodIndex;
  std::ofstream(records, std::ios::binary | std::ios::trunc) << goodRecords;
  MessageRecorder messages;
  EXPECT_TRUE(t.Init());
  EXPECT_EQ(messages.texts.size(), 0u);
}

// A data folder without its dictionary files, or without one of them, is refused with a
// message that names the file missing, so that the user knows what to put back.
template <class Files, class Calls>
void MissingDictionaryFileIsNamed(const Calls& t) {
  namespace fs = std::filesystem;
  const fs::path index = t.dataDir / Files::kIndex, records = t.dataDir / Files::kRecords;
  std::string goodIndex, goodRecords;
  ASSERT_TRUE(plat::ReadWholeFile(index.string(), &goodIndex));
  ASSERT_TRUE(plat::ReadWholeFile(records.string(), &goodRecords));
  const struct {
    const char* name;
    bool removeIndex, removeRecords;
    fs::path named;
  } cases[] = {
      {"no dictionary files", true, true, index},
      {"no index", true, false, index},
      {"no record file", false, true, records},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    t.api->Terminate();
    std::ofstream(index, std::ios::binary | std::ios::trunc) << goodIndex;
    std::ofstream(records, std::ios::binary | std::ios::trunc) << goodRecords;
    std::error_code ec;
    if (c.removeIndex) fs::remove(index, ec);
    if (c.removeRecords) fs::remove(records, ec);
    MessageRecorder messages;
    EXPECT_FALSE(t.Init());
    ASSERT_GE(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(c.named.string()), std::string::npos) << messages.texts[0];
  }
  t.api->Terminate();
  std::ofstream(index, std::ios::binary | std::ios::trunc) << goodIndex;
  std::ofstream(records, std::ios::binary | std::ios::trunc) << goodRecords;
}

}  // namespace tav::test
