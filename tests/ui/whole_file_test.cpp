#include "ui/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ines_image.h"

namespace {

TEST(WholeFile, WritesAndReadsBackAndRefusesWhatIsNoFile) {
  TempDir dir;
  const std::string path = (dir.path() / "Game.LST").string();
  const Bytes bytes = {0, 1, 2, 0xFF};
  ASSERT_TRUE(WriteWholeFile(path, bytes));
  EXPECT_EQ(ReadWholeFile(path), bytes);

  EXPECT_EQ(ReadWholeFile((dir.path() / "missing").string()), std::nullopt);
  // A device that never ends is cut off at the limit, not read into memory.
  if (std::filesystem::exists("/dev/zero")) EXPECT_EQ(ReadWholeFile("/dev/zero"), std::nullopt);
}

}  // namespace
