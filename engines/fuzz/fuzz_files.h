// For the fuzz targets of the dictionary readers: a folder of this process for the files a run
// reads, and the input cut into the contents of several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tav::fuzz {

// The folder (with a final '/'), made once per process in the temporary folder and removed
// with what it holds when the process exits (libFuzzer ends a run with exit()); a run that
// crashes leaves it, with the input that made it crash.
inline const std::string& Folder() {
  struct Made {
    std::string path;
    bool ours = false;
    Made() {
      char name[] = "/tmp/tav_fuzz_XXXXXX";
      ours = ::mkdtemp(name) != nullptr;
      path = std::string(ours ? name : "/tmp") + "/";
    }
    ~Made() {
      std::error_code ignored;
      if (ours) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Made folder;
  return folder.path;
}

inline void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut into `n` parts: each part but the last is preceded by its length in two bytes
// (little-endian, cut to what is left).
inline std::vector<std::string_view> Split(const std::uint8_t* data, std::size_t size, int n) {
  std::vector<std::string_view> parts;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i + 1 < n; ++i) {
    std::size_t length = 0;
    if (rest.size() >= 2) {
      length = static_cast<unsigned char>(rest[0]) | static_cast<std::size_t>(static_cast<unsigned char>(rest[1])) << 8;
      rest.remove_prefix(2);
    }
    if (length > rest.size()) length = rest.size();
    parts.push_back(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  parts.push_back(rest);
  return parts;
}

}  // namespace tav::fuzz
