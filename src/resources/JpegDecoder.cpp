/*
 * Wraps libjpeg decompression in a helper that turns libjpeg's fatal errors into C++ exceptions,
 * and builds header reading and RGB decoding on it. WithJpegDecompressor installs an error manager
 * whose exit handler longjmps back to a setjmp point, where the decompressor is destroyed and
 * JpegError is thrown. ReadJpegHeader and DecodeJpegRows pass their work in as lambda steps.
 * DecodeJpeg collects the rows of DecodeJpegRows into one buffer.
 */
#include "resources/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "resources/Pictures.h"

namespace brisander {

namespace {

// The jpeg_error_mgr is the first member, so the err pointer libjpeg holds can be cast back to the
// whole struct in JumpOut.
struct JumpingErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg calls this as error_exit and expects it not to return, so it jumps to the setjmp in
// WithJpegDecompressor with the value 1.
[[noreturn]] void JumpOut(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1);
}

// Warnings (a truncated body, for one) are not errors; libjpeg copes and
// nothing is printed.
void Silent(j_common_ptr) {}

// The smallest n/8 scale whose output covers the target size.
void ScaleToCover(jpeg_decompress_struct& info, int32_t targetWidth, int32_t targetHeight) {
  // Tries 1/8 up to 7/8 and stops at the first scale that covers the target; if none does,
  // scale_num ends at 8, which is full size. Example: 4000 x 3000 with a target of 800 x 600 gives
  // 500 x 375 at 1/8 (too small) and 1000 x 750 at 2/8, where the loop stops.
  info.scale_denom = 8;
  for (info.scale_num = 1; info.scale_num < 8; ++info.scale_num) {
    jpeg_calc_output_dimensions(&info);
    if (static_cast<int64_t>(info.output_width) >= targetWidth &&
        static_cast<int64_t>(info.output_height) >= targetHeight)
      return;
  }
}

}  // namespace

void WithJpegDecompressor(std::span<const uint8_t> jpeg,
                          const std::function<void(jpeg_decompress_struct&)>& steps) {
  jpeg_decompress_struct info{};
  JumpingErrorManager errors{};
  // The error manager is installed before jpeg_create_decompress, because libjpeg reports errors
  // during creation through it as well.
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOut;
  errors.manager.output_message = Silent;
  // The first call returns 0. After a jump, the message code is read, the decompressor is freed
  // and the error is thrown.
  if (setjmp(errors.jump)) {
    const int code = errors.manager.msg_code;
    jpeg_destroy_decompress(&info);
    throw JpegError(code);
  }
  jpeg_create_decompress(&info);
  // The source reads the span in place, so the bytes must stay alive while the steps run.
  jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  try {
    steps(info);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  jpeg_destroy_decompress(&info);
}

JpegHeader ReadJpegHeader(std::span<const uint8_t> jpeg) {
  JpegHeader header;
  WithJpegDecompressor(jpeg, [&](jpeg_decompress_struct& info) {
    jpeg_read_header(&info, TRUE);
    header.width = static_cast<int32_t>(info.image_width);
    header.height = static_cast<int32_t>(info.image_height);
    header.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    header.progressive = info.progressive_mode != 0;
  });
  return header;
}

void DecodeJpegRows(std::span<const uint8_t> jpeg, int32_t targetWidth, int32_t targetHeight,
                    const std::function<void(const DecodedRow&)>& row) {
  WithJpegDecompressor(jpeg, [&](jpeg_decompress_struct& info) {
    jpeg_read_header(&info, TRUE);
    // With RGB output, grayscale data also comes out as three bytes per pixel.
    info.out_color_space = JCS_RGB;
    if (targetWidth > 0 || targetHeight > 0) ScaleToCover(info, targetWidth, targetHeight);
    // output_width and output_height, with the chosen scale applied, are known only after this
    // call.
    jpeg_start_decompress(&info);
    // From libjpeg's own pool, which an error leaving by longjmp frees too.
    JSAMPARRAY buffer = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info),
                                                  JPOOL_IMAGE, info.output_width * 3, 1);
    DecodedRow decoded;
    decoded.width = static_cast<int32_t>(info.output_width);
    decoded.height = static_cast<int32_t>(info.output_height);
    // Every scanline is read into this one buffer, which is why a row stays valid only until the
    // next one.
    decoded.rgb = buffer[0];
    while (info.output_scanline < info.output_height) {
      // y is taken before the read, because jpeg_read_scanlines advances output_scanline.
      decoded.y = static_cast<int32_t>(info.output_scanline);
      jpeg_read_scanlines(&info, buffer, 1);
      row(decoded);
    }
    jpeg_finish_decompress(&info);
  });
}

RgbImage DecodeJpeg(std::span<const uint8_t> jpeg, int32_t targetWidth, int32_t targetHeight) {
  RgbImage image;
  DecodeJpegRows(jpeg, targetWidth, targetHeight, [&](const DecodedRow& row) {
    const auto rowBytes = static_cast<size_t>(row.width) * 3;
    // Rows arrive from the top, so row 0 sizes the buffer. Example: at 1000 x 750, rowBytes is
    // 3000, the buffer holds 2,250,000 bytes, and row 5 is copied to offset 15000.
    if (row.y == 0) {
      image.width = row.width;
      image.height = row.height;
      image.pixels.resize(rowBytes * row.height);
    }
    std::memcpy(image.pixels.data() + rowBytes * row.y, row.rgb, rowBytes);
  });
  return image;
}

}  // namespace brisander
