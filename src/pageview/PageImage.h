#pragma once
// The picture of a page as the browser control lays it out: the body's
// colour, the table with its one cell at the top left, and in the cell the
// photo fitted by its size attribute and centred.

#include <cstdint>
#include <span>
#include <vector>

#include "pageview/Frame.h"
#include "pageview/PageParser.h"

namespace brisander {

// A page at its shown size, holding no more than it shows: the body's
// colour everywhere but in the picture's rectangle, whose pixels alone it
// keeps. A photo page at full screen thus takes the photo's share of a
// screen, and a page without a picture next to nothing.
class ComposedPage {
 public:
  ComposedPage() = default;
  // A page of one colour.
  ComposedPage(int32_t width, int32_t height, uint32_t background);
  // A page of one colour with `picture` at `pictureRect`, which lies inside
  // the page and has the picture's size.
  ComposedPage(int32_t width, int32_t height, uint32_t background, const PixelRect& pictureRect,
               Frame picture);
  // A page that is all picture: a frame of anything.
  explicit ComposedPage(Frame frame);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Empty() const { return width_ == 0; }
  uint32_t Background() const { return background_; }
  // Where the picture lies; empty without one.
  const PixelRect& PictureRect() const { return pictureRect_; }
  const Frame& Picture() const { return picture_; }

  // The pixels of row y from x on that come from one source, the picture
  // or the background: where pixel x lies, and where the run ends.
  struct Run {
    const uint32_t* pixels;
    int32_t end;
  };
  Run RunAt(int32_t x, int32_t y) const;
  uint32_t Pixel(int32_t x, int32_t y) const { return *RunAt(x, y).pixels; }
  // Writes pixels [begin, end) of row y to the same places of `row`.
  void CopyRow(int32_t y, int32_t begin, int32_t end, uint32_t* row) const;
  // Writes the whole page into target, which has its size.
  void CopyTo(const FrameView& target) const { CopyRows(FrameBand{target, 0}); }
  // Writes the band's rows of the page into it.
  void CopyRows(const FrameBand& band) const;

  bool operator==(const ComposedPage&) const = default;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t background_ = 0;
  PixelRect pictureRect_;
  Frame picture_;
  // One row of the background, for runs of it to be read like the picture's.
  std::vector<uint32_t> backgroundRow_;
};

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
// scale libjpeg offers that still covers the shown size, and scales each
// row as it comes, so that the decoded photo is never held whole.
ComposedPage ComposePageImage(const PageLayout& layout, std::span<const uint8_t> pictureJpeg,
                              int32_t pageWidth, int32_t pageHeight);

}  // namespace brisander
