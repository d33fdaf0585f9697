#pragma once
// The subject gallery (各科图库): the built-in pictures of the seven subject tabs, the picture of
// a component as it is dragged and stamped, the size choice and the rule that turns the place
// where a component was dropped into the rectangle it takes in the canvas picture.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

namespace pointer {

// --- built-in pictures -----------------------------------------------------------------------

struct GalleryPicture {
  const char* resource;  // the vector picture, a path under ":/pointer/art/"
  const char* name;      // the cell's hint
};

struct GalleryTab {
  const char* objectName;  // TabSheet3 …
  const char* caption;
  std::vector<GalleryPicture> pictures;
};

// The seven subject tabs in their order (tab indexes 0 to 6); the custom tab follows as 7.
const std::vector<GalleryTab>& builtInGallery();
inline constexpr int kCustomTabIndex = 7;
inline constexpr const char* kCustomTabObject = "TabSheet10";
inline constexpr const char* kCustomTabCaption = "自定义";
// The full resource path of a built-in picture.
QString galleryResource(const char* resource);

// --- the size choice ---------------------------------------------------------------------------

enum class StampSize { VerySmall, Small, Medium, Large, VeryLarge };
inline constexpr const char* kStampSizeCaptions[] = {"很小", "小", "中", "大", "很大"};
inline constexpr StampSize kDefaultStampSize = StampSize::Medium;
double stampFactor(StampSize size);
// The picture's width and height times the factor, rounded.
QSize dragSize(QSize own, StampSize size);

// Where a component dropped with its drag image at `drag` (window coordinates) lands in a
// picture of `pictureSize` shown in the view `view` (window coordinates): the drag image's
// offset from the view and its size, each divided by the view pixels per picture pixel.
QRect stampTarget(const QRect& drag, const QRect& view, QSize pictureSize);

// --- a component's picture -----------------------------------------------------------------------

// The picture as ARGB with the colour of its bottom-left pixel left out (how a BMP component is
// drawn transparently).
QImage leaveOutCornerColour(const QImage& image);

// What a gallery cell holds: a built-in vector picture, or a picture file of the custom gallery.
// A BMP file leaves out its transparent colour (the colour of its bottom-left pixel); a JPEG is
// opaque; a vector picture has its own transparency.
class ComponentPicture {
 public:
  ComponentPicture() = default;
  // A built-in picture; its own size is its nominal size times `scale` (the screen's size
  // against a 1080-line screen, so a component keeps its place on the screen at any resolution).
  static ComponentPicture vector(const QString& resource, double scale = 1.0);
  static ComponentPicture bitmap(const QImage& image, bool transparentCorner);

  bool isNull() const { return !vector_ && image_.isNull(); }
  QSize ownSize() const { return own_; }
  // Paints the picture stretched into `target` (vector pictures drawn at that size, so they
  // stay sharp at any size).
  void paint(QPainter& painter, const QRectF& target) const;
  // The picture at a size, with its transparency (for cells and the drag image).
  QImage render(QSize size) const;

 private:
  std::shared_ptr<const QByteArray> vector_;  // the picture's text
  QImage image_;  // ARGB: the transparent colour already left out
  QSize own_;
};

}  // namespace pointer
