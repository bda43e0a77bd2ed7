#include "win32/config/PictureBitmap.h"

#include <cstring>

#include "resources/JpegDecoder.h"

namespace brisander {
namespace {

// DIB rows are padded to whole DWORDs.
size_t RowBytes(LONG width, WORD bitsPerPixel) {
  return (size_t(width) * bitsPerPixel + 31) / 32 * 4;
}

UniqueBitmap CreateFromJpeg(std::span<const uint8_t> jpeg) {
  const RgbImage image = DecodeJpeg(jpeg);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down, as libjpeg delivers rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (!bitmap) return bitmap;
  const size_t stride = RowBytes(image.width, 24);
  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* from = &image.pixels[size_t(y) * image.width * 3];
    auto* to = static_cast<uint8_t*>(pixels) + size_t(y) * stride;
    for (int32_t x = 0; x < image.width; ++x, from += 3, to += 3) {
      to[0] = from[2];  // a DIB holds blue, green, red
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return bitmap;
}

// A bitmap file: file header, info header with its colour table, then the
// pixel rows at the offset the file header names. Sizes are checked before
// anything is copied.
UniqueBitmap CreateFromBitmapFile(std::span<const uint8_t> file) {
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER infoHeader;
  if (file.size() < sizeof fileHeader + sizeof infoHeader) return {};
  std::memcpy(&fileHeader, file.data(), sizeof fileHeader);
  std::memcpy(&infoHeader, file.data() + sizeof fileHeader, sizeof infoHeader);
  if (infoHeader.biSize < sizeof infoHeader || infoHeader.biCompression != BI_RGB ||
      infoHeader.biWidth <= 0 || infoHeader.biHeight == 0 || fileHeader.bfOffBits > file.size())
    return {};
  // The colour table lies between the info header and the pixel rows.
  const size_t colours = infoHeader.biClrUsed         ? infoHeader.biClrUsed
                         : infoHeader.biBitCount <= 8 ? size_t{1} << infoHeader.biBitCount
                                                      : 0;
  if (sizeof fileHeader + infoHeader.biSize + colours * sizeof(RGBQUAD) > fileHeader.bfOffBits)
    return {};
  const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + sizeof fileHeader);
  const size_t rows =
      infoHeader.biHeight < 0 ? -size_t(infoHeader.biHeight) : size_t(infoHeader.biHeight);
  const size_t size = RowBytes(infoHeader.biWidth, infoHeader.biBitCount) * rows;
  if (size > file.size() - fileHeader.bfOffBits) return {};
  void* pixels = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (bitmap) std::memcpy(pixels, file.data() + fileHeader.bfOffBits, size);
  return bitmap;
}

}  // namespace

UniqueBitmap CreatePictureBitmap(std::span<const uint8_t> bytes) {
  const bool isBitmapFile = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  return isBitmapFile ? CreateFromBitmapFile(bytes) : CreateFromJpeg(bytes);
}

}  // namespace brisander
