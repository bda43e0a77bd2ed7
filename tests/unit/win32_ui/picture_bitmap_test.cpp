// The dialog's pictures as bitmaps: JPEG data decoded by libjpeg in the
// right colours, the logo's bitmap file as it is, damaged files refused.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "base/AppError.h"
#include "fixtures/TinyJpegs.h"
#include "resources/JpegDecoder.h"
#include "resources/Pictures.h"
#include "win32/config/PictureBitmap.h"

namespace brisander {
namespace {

// Asking for a whole DIBSECTION succeeds only for a DIB section, so this check also confirms what
// kind of bitmap was made.
DIBSECTION Describe(const UniqueBitmap& bitmap) {
  DIBSECTION section = {};
  EXPECT_EQ(GetObjectA(bitmap.get(), sizeof section, &section), int(sizeof section));
  return section;
}

TEST(CreatePictureBitmap, DecodesJpegDataInItsColours) {
  const auto jpeg = FindPictureResource(kInfoPicture);
  const UniqueBitmap bitmap = CreatePictureBitmap(jpeg);
  ASSERT_TRUE(bitmap);
  const DIBSECTION section = Describe(bitmap);
  EXPECT_EQ(section.dsBm.bmWidth, 445);
  EXPECT_EQ(section.dsBm.bmHeight, 241);
  // Every pixel as libjpeg decodes it, blue first as a DIB holds it.
  const RgbImage expected = DecodeJpeg(jpeg);
  const auto* pixels = static_cast<const uint8_t*>(section.dsBm.bmBits);
  // Every 40th pixel is compared in both directions, which is enough to catch swapped channels or
  // shifted rows.
  for (int y = 0; y < expected.height; y += 40) {
    for (int x = 0; x < expected.width; x += 40) {
      const uint8_t* rgb = &expected.pixels[(size_t(y) * expected.width + x) * 3];
      // Rows are stepped by bmWidthBytes, which includes each row's padding, and are taken in the
      // decoded image's order at 3 bytes per pixel.
      const uint8_t* bgr = pixels + size_t(y) * section.dsBm.bmWidthBytes + x * 3;
      EXPECT_EQ(bgr[0], rgb[2]) << x << "," << y;
      EXPECT_EQ(bgr[1], rgb[1]) << x << "," << y;
      EXPECT_EQ(bgr[2], rgb[0]) << x << "," << y;
    }
  }
}

TEST(CreatePictureBitmap, TakesTheLogoBitmapFileAsItIs) {
  const UniqueBitmap bitmap = CreatePictureBitmap(FindPictureResource(kLogoPicture));
  ASSERT_TRUE(bitmap);
  const DIBSECTION section = Describe(bitmap);
  EXPECT_EQ(section.dsBm.bmWidth, 100);
  EXPECT_EQ(section.dsBm.bmHeight, 100);
  // At 4 bits per pixel, the logo keeps the file's own depth.
  EXPECT_EQ(section.dsBmih.biBitCount, 4);
}

TEST(CreatePictureBitmap, RefusesDamagedBitmapFiles) {
  const auto logo = FindPictureResource(kLogoPicture);
  // Each case changes a fresh copy of the logo file.
  const auto damaged = [&](auto change) {
    std::vector<uint8_t> file(logo.begin(), logo.end());
    change(file);
    return file;
  };
  // BMP header fields are little-endian 32-bit values. Offset 10 holds where the rows start, and
  // offset 22 holds the image height.
  const auto setLittle32 = [](std::vector<uint8_t>& file, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = uint8_t(value >> (8 * i));
  };
  // 14 + 40 is the file header plus the info header, so with this offset the rows would begin
  // where the colour table lies.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"cut in its rows", damaged([](auto& file) { file.resize(file.size() / 2); })},
      {"cut in its header", damaged([](auto& file) { file.resize(30); })},
      {"rows past the end",
       damaged([&](auto& file) { setLittle32(file, 10, uint32_t(file.size()) + 1); })},
      {"colour table over the rows", damaged([&](auto& file) { setLittle32(file, 10, 14 + 40); })},
      {"taller than its rows", damaged([&](auto& file) { setLittle32(file, 22, 100000); })},
  };
  // Each damaged file must yield an empty bitmap.
  for (const auto& [name, file] : cases) EXPECT_FALSE(CreatePictureBitmap(file)) << name;
}

TEST(CreatePictureBitmap, BadJpegDataRaisesAJpegError) {
  const uint8_t text[] = {'n', 'o', ' ', 'J', 'P', 'E', 'G'};
  try {
    CreatePictureBitmap(text);
    FAIL() << "decoded";
  } catch (const AppError& error) {
    // rfind starting at 0 can only match at the beginning, so this checks the error text's prefix.
    EXPECT_EQ(std::string(error.what()).rfind("JPEG-Fehler #", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace brisander
