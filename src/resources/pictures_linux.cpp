/*
 * Scans the embedded table in list order and returns the first entry with the number. An unknown
 * number raises the not-found error.
 */
#include "resources/EmbeddedPictures.h"
#include "resources/Pictures.h"

namespace brisander {

std::span<const uint8_t> FindPictureResource(int number) {
  for (const auto& picture : EmbeddedPictures())
    if (picture.number == number) return {picture.begin, picture.end};
  throw ResourceNotFoundError(number);
}

}  // namespace brisander
