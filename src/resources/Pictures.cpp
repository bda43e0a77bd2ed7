/*
 * Builds the loading errors and loads a numbered picture. The header is read before anything is
 * stored, so bad data throws and leaves the image unchanged.
 */
#include "resources/Pictures.h"

namespace brisander {

AppError ResourceNotFoundError(int number) {
  return AppError(FormatPattern("Ressource %s wurde nicht gefunden", std::to_string(number)));
}

AppError JpegError(int code) { return AppError("JPEG-Fehler #" + std::to_string(code)); }

void TJPEGImage::LoadFromResource(int number) {
  auto bytes = FindPictureResource(number);
  header_ = ReadJpegHeader(bytes);
  bytes_ = bytes;
}

}  // namespace brisander
