#include "base/image_crc.h"

#include <gtest/gtest.h>

TEST(ImageCrc, IsTheStandardCrc32) {
  const std::uint8_t abc[] = {'a', 'b', 'c'};
  EXPECT_EQ(ComputeImageCrc(abc, 3), 0x352441C2u);
  EXPECT_EQ(ComputeImageCrc(nullptr, 0), 0u);
}
