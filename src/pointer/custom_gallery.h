#pragma once
// The custom gallery: the folder 素材 beside the program, one subfolder per category holding
// component pictures (.bmp and .jpg, the extension written exactly so), and the layout of the
// categories' headings and cells in the gallery's scroll box. Saving a new component into a
// category lives here too.
//
// Reading never trusts the folder: a missing or unreadable folder gives no categories, a picture
// that cannot be read, is larger than kMaxComponentPixels or kMaxComponentFileBytes, or is not
// a regular file is left out, and at most kMaxComponents pictures are read in all categories
// together. Names are kept as the file system gives them (a name that is not valid text here
// still opens).
#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/date_time.h"
#include "common/io_result.h"

namespace pointer {

inline constexpr const char* kMaterialFolder = "素材";
inline constexpr int kMaxComponents = 501;
inline constexpr std::int64_t kMaxComponentPixels = 40'000'000;
inline constexpr std::uintmax_t kMaxComponentFileBytes = 64u * 1024u * 1024u;

// A file name counts as a component picture when it ends exactly in ".bmp" or ".jpg".
bool isComponentFile(const std::filesystem::path& name);

// `GetFolders`: the subfolders of `mainPath` ("." and ".." excluded), sorted by name; a folder
// that cannot be read gives an empty list.
std::vector<std::filesystem::path> GetFolders(const std::filesystem::path& mainPath);
// A folder or file name as the teacher reads it.
QString displayName(const std::filesystem::path& name);

struct CustomComponent {
  std::filesystem::path file;
  QString hint;       // the file name, extension included
  QImage thumbnail;   // fitted into the cell, ARGB (a BMP's transparent colour left out)
};

struct CustomCategory {
  std::filesystem::path folder;
  QString name;
  std::vector<CustomComponent> components;
};

struct CustomGallery {
  std::vector<CustomCategory> categories;
  bool limitReached = false;  // more pictures lay in the folders than were read
};

// Reads the categories of `materialFolder` and their component pictures (in name order), with
// thumbnails of `cell` size. May run off the window thread.
CustomGallery scanCustomGallery(const std::filesystem::path& materialFolder, QSize cell);

// A component picture in full, for dragging and stamping; null with a message when refused.
struct LoadedComponent {
  QImage image;
  bool transparentCorner = false;  // a BMP: its bottom-left colour is left out
  QString error;
};
LoadedComponent loadComponentPicture(const std::filesystem::path& file);

// The places in the scroll box: each category's heading top, and the cell of each component read.
struct CustomLayout {
  std::vector<int> headingTops;
  std::vector<std::vector<QPoint>> cells;
  int range = 0;  // the scroll box's vertical range
};
inline constexpr int kCellSize = 40;
inline constexpr int kCellStep = 45;  // cell width + 5
inline constexpr int kHeadingGap = 10;
// `counts`: the number of pictures read per category; `boxWidth`: the scroll box's width.
CustomLayout layoutCustomGallery(const std::vector<int>& counts, int boxWidth, int headingHeight);

// --- saving a component --------------------------------------------------------------------------

// Why `name` cannot be a category folder, or nothing when it can. A category is one folder name
// valid on every system the program runs on: no path separators, no characters Windows refuses,
// not "." or "..", no blank or dot at its end, no device name.
std::optional<QString> categoryNameProblem(const QString& name);

// Creates the category folder (and 素材 when it is missing).
common::IoResult createCategory(const std::filesystem::path& materialFolder, const QString& name);

// "0" followed by year, month, day, hour, minute and second, without leading zeros.
QString componentStamp(const common::DateTime& now);

struct ComponentSaved {
  bool ok = false;
  QString message;  // what to tell the teacher
  std::filesystem::path file;
};
// Writes `picture` into the category folder as "元件" + stamp + ".bmp" (transparent background)
// or ".jpg"; a name already taken gets "_2", "_3", … so that no component is ever overwritten.
ComponentSaved saveComponent(const std::filesystem::path& categoryFolder, const QImage& picture,
                             bool transparent, const common::DateTime& now);

}  // namespace pointer
