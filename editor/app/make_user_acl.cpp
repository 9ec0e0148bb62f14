// Builds "User.acl" from its readable source: make_user_acl SOURCE TARGET.
#include <cstdio>
#include <string>

#include "editor/app/user_accel.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_user_acl SOURCE TARGET\n");
    // Status 2 means wrong arguments; 1 means a file that could not be read, parsed or written.
    return 2;
  }
  std::string source, error;
  if (!plat::ReadWholeFile(argv[1], &source)) {
    std::fprintf(stderr, "make_user_acl: cannot read %s\n", argv[1]);
    return 1;
  }
  const auto records = tav::app::ParseAcceleratorSource(source, &error);
  // Checked before anything is written, so a source with an error leaves an existing target as it
  // was.
  if (!records) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!plat::WriteFileAtomic(argv[2], tav::app::SerializeAccelerators(*records))) {
    std::fprintf(stderr, "make_user_acl: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
