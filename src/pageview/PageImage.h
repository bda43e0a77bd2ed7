#pragma once
// The picture of a page as the browser control lays it out: the body's
// colour, the table with its one cell at the top left, and in the cell the
// photo fitted by its size attribute and centred.

#include <cstdint>
#include <span>

#include "pageview/Frame.h"
#include "pageview/PageParser.h"

namespace brisander {

// The cell that holds the picture, in page coordinates: the page's size
// where the page gives none.
PixelRect CellRect(const PageLayout& layout, int32_t pageWidth, int32_t pageHeight);

// The photo's size on the page: one side follows the cell, the other keeps
// the photo's aspect.
PixelRect ShownPictureRect(PictureFit fit, const PixelRect& cell, int32_t photoWidth,
                           int32_t photoHeight);

// The page at that size. `pictureJpeg` is the file the page's picture names,
// as read; a picture that is missing, not a JPEG or absurdly large is left
// out, the rest of the page is drawn all the same. Decodes at the smallest
// scale libjpeg offers that still covers the shown size and lets go of the
// decoded photo before it returns.
Frame ComposePageImage(const PageLayout& layout, std::span<const uint8_t> pictureJpeg,
                       int32_t pageWidth, int32_t pageHeight);

}  // namespace brisander
