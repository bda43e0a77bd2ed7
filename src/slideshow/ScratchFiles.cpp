/*
 * Writes a picture's bytes to a file through WriteScratchFile, which raises an AppError on
 * failure.
 */
#include "slideshow/ScratchFiles.h"

namespace brisander {

void SaveToFile(const TJPEGImage& picture, const std::string& path) {
  WriteScratchFile(path, picture.Bytes().data(), picture.Bytes().size());
}

}  // namespace brisander
