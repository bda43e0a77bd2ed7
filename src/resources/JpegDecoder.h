#pragma once
// JPEG data read with libjpeg(-turbo) on both platforms: the header of every
// loaded picture (ReadJpegHeader in Pictures.h), and the pixels of the
// pictures that are drawn (the page view's photos and the dialog's
// pictures).

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include <jconfig.h>  // the version of libjpeg-turbo that the build links

struct jpeg_decompress_struct;

namespace brisander {

#define BRISANDER_STRINGIFY(token) #token
#define BRISANDER_TEXT_OF(macro) BRISANDER_STRINGIFY(macro)

// The JPEG library the build links, with its version, as the "About" text
// names it.
inline constexpr std::string_view kJpegLibraryName =
    "libjpeg-turbo " BRISANDER_TEXT_OF(LIBJPEG_TURBO_VERSION);

struct RgbImage {
  int32_t width = 0;
  int32_t height = 0;
  // Rows from top to bottom, three bytes (red, green, blue) per pixel, no
  // padding.
  std::vector<uint8_t> pixels;
};

// Decodes to 24-bit RGB, also grayscale data. With a target size libjpeg
// scales while decoding (by n/8) to the smallest size that still covers the
// target, which is much cheaper than decoding a photo at full size and
// shrinking it; the caller scales the rest of the way. Without a target
// (0 x 0) the picture comes at full size. Bad data raises "JPEG-Fehler #%d".
RgbImage DecodeJpeg(std::span<const uint8_t> jpeg, int32_t targetWidth = 0,
                    int32_t targetHeight = 0);

// One decoded row, valid until the next one comes.
struct DecodedRow {
  int32_t y = 0;
  int32_t width = 0;  // of the picture as decoded
  int32_t height = 0;
  const uint8_t* rgb = nullptr;  // width * 3 bytes
};

// Decodes as DecodeJpeg does, but hands the rows over one at a time, from
// top to bottom: a caller that draws the picture as it comes never holds it
// whole.
void DecodeJpegRows(std::span<const uint8_t> jpeg, int32_t targetWidth, int32_t targetHeight,
                    const std::function<void(const DecodedRow&)>& row);

// Runs `steps` on a decompressor that reads `jpeg` and releases it
// afterwards. A libjpeg error inside the steps raises "JPEG-Fehler #%d"
// with libjpeg's message code. The error leaves the steps by longjmp, so
// they must not keep objects with destructors alive across libjpeg calls.
void WithJpegDecompressor(std::span<const uint8_t> jpeg,
                          const std::function<void(jpeg_decompress_struct&)>& steps);

}  // namespace brisander
