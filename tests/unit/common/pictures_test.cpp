/*
 * Tests the pictures embedded in the program and the JPEG reading over them. FindPictureResource
 * returns a span over the embedded bytes or throws AppError; TJPEGImage loads by number and
 * exposes those same bytes; ReadJpegHeader reports size, colour and scan type; DecodeJpeg draws a
 * picture. A link-time wrap counts libjpeg's decompress starts, which proves that loading reads
 * only the header.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fixtures/TinyJpegs.h"
#include "resources/JpegDecoder.h"
#include "resources/Pictures.h"
#include "slideshow/ScratchFiles.h"

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

// The test executable is linked with --wrap=jpeg_start_decompress, so every
// call of the library's decompress step passes here and is counted.
namespace {
// Counts calls through the wrap; a test resets it before relying on it.
int g_decompressStarts = 0;
}
// Under --wrap, __real_ resolves to the library's own function, so forwarding to it keeps decoding
// unchanged.
extern "C" boolean __real_jpeg_start_decompress(j_decompress_ptr info);
extern "C" boolean __wrap_jpeg_start_decompress(j_decompress_ptr info) {
  ++g_decompressStarts;
  return __real_jpeg_start_decompress(info);
}

namespace brisander {
namespace {

struct PictureSize {
  int number;
  int32_t width;
  int32_t height;
};

// Each picture number with the width and height its JPEG header must give.
const PictureSize kPictureSizes[] = {
    {105, 445, 241},  {110, 1024, 768}, {111, 1024, 284}, {112, 1024, 768}, {113, 576, 768},
    {114, 1024, 768}, {115, 1024, 768}, {116, 576, 768},  {117, 1024, 768}, {118, 1024, 768},
    {119, 1024, 768}, {120, 1024, 449}, {121, 1024, 768},
};

class NumberedPicture : public ::testing::TestWithParam<PictureSize> {};

TEST_P(NumberedPicture, LoadsWithTheDimensionsOfItsHeaderAsAWholeColourJpeg) {
  const auto& expected = GetParam();
  TJPEGImage image;
  image.LoadFromResource(expected.number);
  EXPECT_EQ(image.Width(), expected.width);
  EXPECT_EQ(image.Height(), expected.height);

  auto bytes = image.Bytes();
  ASSERT_GT(bytes.size(), 4u);
  // The same data pointer shows the image reads the resource in place instead of copying it.
  EXPECT_EQ(bytes.data(), FindPictureResource(expected.number).data()) << "read in place";
  // The bytes must begin with the JPEG start marker FF D8 and end with the end marker FF D9.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
  EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
  auto header = ReadJpegHeader(bytes);
  // The embedded photos are colour baseline JPEGs, not grayscale or progressive ones.
  EXPECT_FALSE(header.grayscale);
  EXPECT_FALSE(header.progressive);
}

TEST(TJPEGImage, LoadingReadsTheHeaderWithoutStartingToDecompress) {
  g_decompressStarts = 0;
  TJPEGImage photo;
  photo.LoadFromResource(kFirstPhoto + 1);
  EXPECT_EQ(photo.Width(), 1024);
  EXPECT_EQ(photo.Height(), 284);
  // Loading set the size without any decompress start.
  EXPECT_EQ(g_decompressStarts, 0);
  // Drawing a picture does decompress, and is counted.
  DecodeJpeg(FindPictureResource(kInfoPicture), 56, 31);
  EXPECT_EQ(g_decompressStarts, 1);
}

INSTANTIATE_TEST_SUITE_P(All, NumberedPicture, ::testing::ValuesIn(kPictureSizes),
                         [](const auto& test) { return std::to_string(test.param.number); });

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as bytes through stream iterators.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TJPEGImage, SavesTheEmbeddedBytesUnchanged) {
  const auto folder = std::filesystem::temp_directory_path() / "brisander-pictures-test";
  std::filesystem::create_directories(folder);
  const auto path = folder / "photo.jpg";
  // A byte-for-byte comparison of each saved file with its embedded resource.
  for (int number : {kFirstPhoto + 1, kFirstPhoto + 3}) {
    TJPEGImage image;
    image.LoadFromResource(number);
    SaveToFile(image, path.string());
    auto embedded = FindPictureResource(number);
    EXPECT_EQ(ReadFile(path), std::vector<uint8_t>(embedded.begin(), embedded.end())) << number;
  }
  std::filesystem::remove_all(folder);
}

TEST(FindPictureResource, FindsTheDialogsLayoutPictures) {
  for (int number : {kLinksPicture, kTipsPicture}) {
    // Both layout pictures are 486 x 313.
    auto header = ReadJpegHeader(FindPictureResource(number));
    EXPECT_EQ(header.width, 486) << number;
    EXPECT_EQ(header.height, 313) << number;
  }
  // A 100 x 100 bitmap with 4 bits per pixel.
  auto logo = FindPictureResource(kLogoPicture);
  ASSERT_GT(logo.size(), 30u);
  // Reads a little-endian 16-bit number. BMP keeps its width at offset 18, height at 22 and bits
  // per pixel at 28; the low two bytes are enough for values this small.
  auto little16 = [&](size_t at) { return logo[at] | logo[at + 1] << 8; };
  EXPECT_EQ(logo[0], 'B');
  EXPECT_EQ(logo[1], 'M');
  EXPECT_EQ(little16(18), 100);
  EXPECT_EQ(little16(22), 100);
  EXPECT_EQ(little16(28), 4);
}

TEST(FindPictureResource, FailsForANumberWithoutPicture) {
  // Each number without a picture throws, and its message names that number.
  for (int number : {122, 109, 0}) {
    try {
      FindPictureResource(number);
      ADD_FAILURE() << number << " was found";
    } catch (const AppError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Ressource " + std::to_string(number) + " wurde nicht gefunden");
    }
  }
}

TEST(TJPEGImage, LoadingAMissingPictureNamesItsNumber) {
  TJPEGImage image;
  try {
    image.LoadFromResource(122);
    FAIL() << "122 was loaded";
  } catch (const AppError& error) {
    EXPECT_STREQ(error.what(), "Ressource 122 wurde nicht gefunden");
  }
}

struct HeaderCase {
  const char* name;
  std::span<const uint8_t> jpeg;
  int32_t width;
  int32_t height;
  bool grayscale;
  bool progressive;
};

TEST(ReadJpegHeader, ReportsSizeColourAndScans) {
  const HeaderCase cases[] = {
      {"gray", fixtures::kGrayJpeg, 16, 8, true, false},
      {"progressive", fixtures::kProgressiveRedJpeg, 9, 5, false, true},
  };
  for (const auto& c : cases) {
    auto header = ReadJpegHeader(c.jpeg);
    EXPECT_EQ(header.width, c.width) << c.name;
    EXPECT_EQ(header.height, c.height) << c.name;
    EXPECT_EQ(header.grayscale, c.grayscale) << c.name;
    EXPECT_EQ(header.progressive, c.progressive) << c.name;
  }
}

// The message libjpeg failures become: a fixed text followed by the library's numeric message
// code.
std::string JpegErrorMessage(J_MESSAGE_CODE code) { return "JPEG-Fehler #" + std::to_string(code); }

TEST(ReadJpegHeader, BadDataRaisesAJpegErrorWithLibjpegsMessageCode) {
  const auto photo = FindPictureResource(kFirstPhoto);
  const std::string text = "no JPEG at all";
  const uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  const struct {
    const char* name;
    std::span<const uint8_t> bytes;
    J_MESSAGE_CODE code;
  } cases[] = {
      {"text", {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, JERR_NO_SOI},
      {"png", png, JERR_NO_SOI},
      {"start of a header", photo.first(40), JERR_NO_IMAGE},
      {"empty", {}, JERR_INPUT_EMPTY},
  };
  for (const auto& c : cases) {
    try {
      ReadJpegHeader(c.bytes);
      ADD_FAILURE() << c.name << " was read";
    } catch (const AppError& error) {
      EXPECT_EQ(error.what(), JpegErrorMessage(c.code)) << c.name;
    }
  }
}

TEST(TJPEGImage, LoadingAPictureThatIsNoJpegRaisesLibjpegsMessageCode) {
  TJPEGImage image;
  try {
    // A bitmap resource has no JPEG start marker, so loading it raises that code.
    image.LoadFromResource(kLogoPicture);  // a bitmap file
    FAIL() << "the logo was loaded as a JPEG";
  } catch (const AppError& error) {
    EXPECT_EQ(error.what(), JpegErrorMessage(JERR_NO_SOI));
  }
}

}  // namespace
}  // namespace brisander
