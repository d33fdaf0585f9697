/*
 * Turns a folder of component pictures into a gallery with thumbnails, works out where its
 * headings and cells go, and writes new pictures into a category. A scan lists the category
 * folders, then each folder's pictures, and sends every picture through the same size checks as a
 * full load before decoding it. The layout needs only the picture counts, not the files. Nothing
 * is remembered between calls, so a saved component turns up at the next scan. Saving expects its
 * category folder to exist already.
 */
#include "pointer/custom_gallery.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <system_error>

#include "common/atomic_file.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "pointer/gallery.h"

namespace pointer {
namespace {

namespace fs = std::filesystem;

bool isBmp(const fs::path& name) { return name.extension() == ".bmp"; }

// Names in the order a teacher expects them: without regard to letter case, then as stored.
void sortByName(std::vector<fs::path>& names) {
  std::sort(names.begin(), names.end(), [](const fs::path& a, const fs::path& b) {
    const int c = displayName(a).compare(displayName(b), Qt::CaseInsensitive);
    // Names that differ only in letter case compare equal above, so the stored path decides and
    // the order stays the same from scan to scan.
    return c != 0 ? c < 0 : a < b;
  });
}

// A listing that breaks off keeps the names found so far, unlike GetFolders, which then returns
// nothing.
std::vector<fs::path> componentFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path name = it->path().filename();
    std::error_code typeError;
    if (isComponentFile(name) && it->is_regular_file(typeError)) files.push_back(name);
  }
  sortByName(files);
  return files;
}

// Reads the file's bytes (bounded) and checks the picture's size before decoding it.
struct Opened {
  QByteArray bytes;
  QSize size;
  QString error;
};

// An empty `error` means success. The bytes are handed back so that callers decode exactly the
// data that was checked.
Opened openPicture(const fs::path& file) {
  Opened o;
  std::error_code ec;
  const auto bytes = fs::file_size(file, ec);
  // Must come before the size test: on failure file_size returns the largest possible value, which
  // would read as "too large".
  if (ec) {
    o.error = "无法读取元件图片：" + displayName(file.filename());
    return o;
  }
  if (bytes > kMaxComponentFileBytes) {
    o.error = "元件图片太大，无法使用：" + displayName(file.filename());
    return o;
  }
  std::string data;
  // The limit is passed again because the file can grow after its size was asked.
  if (const common::IoResult r = common::readWholeFile(file, data, kMaxComponentFileBytes); !r) {
    o.error = QString::fromStdString(r.error);
    return o;
  }
  o.bytes = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&o.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Taken from the picture's header without decoding the pixels. A format that cannot tell its
  // size gives an invalid one and is refused.
  o.size = reader.size();
  if (!o.size.isValid() || o.size.isEmpty()) {
    o.error = "元件图片已损坏或不是图片：" + displayName(file.filename());
  } else if (qint64(o.size.width()) * o.size.height() > kMaxComponentPixels) {
    // The product is 64-bit because 50000 × 50000 would overflow int. 8000 × 5000 is exactly the
    // limit and still passes.
    o.error = "元件图片太大，无法使用：" + displayName(file.filename());
  }
  return o;
}

// Never enlarges. In a 40 × 40 box, 200 × 100 becomes 40 × 20; 400 × 2 would round to 40 × 0, so
// each side is kept at 1 or more.
QSize fitted(QSize picture, QSize box) {
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace

bool isComponentFile(const fs::path& name) {
  // Written exactly so: ".BMP" and ".JPG" are not components.
  const fs::path ext = name.extension();
  // A file named just ".bmp" has no extension by the library's rules and does not count.
  return ext == ".bmp" || ext == ".jpg";
}

QString displayName(const fs::path& name) {
  return QString::fromStdString(common::pathToUtf8(name));
}

std::vector<fs::path> GetFolders(const fs::path& mainPath) {
  std::vector<fs::path> names;
  std::error_code ec;
  fs::directory_iterator it(mainPath, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    // Links to folders count as folders; an entry whose type cannot be read is passed over.
    if (it->is_directory(typeError)) names.push_back(it->path().filename());
  }
  if (ec) names.clear();  // the listing broke off: as if the folder could not be read
  sortByName(names);
  return names;
}

CustomGallery scanCustomGallery(const fs::path& materialFolder, QSize cell) {
  CustomGallery g;
  // Counts kept pictures over all categories; skipped ones do not use up the limit.
  int read = 0;
  for (const fs::path& name : GetFolders(materialFolder)) {
    CustomCategory c;
    c.folder = materialFolder / name;
    c.name = displayName(name);
    for (const fs::path& file : componentFiles(c.folder)) {
      if (read >= kMaxComponents) {
        // Set only when a further file turns up after the limit. The break leaves this category
        // only, so later ones are still listed, without pictures.
        g.limitReached = true;
        break;
      }
      Opened o = openPicture(c.folder / file);
      if (!o.error.isEmpty()) continue;
      QBuffer buffer(&o.bytes);
      buffer.open(QIODevice::ReadOnly);
      QImageReader reader(&buffer);
      QImage thumb;
      if (isBmp(file)) {
        thumb = reader.read();
        if (thumb.isNull()) continue;
        // The corner colour goes before scaling, since smoothing would first blend it into the
        // neighbouring pixels.
        thumb = leaveOutCornerColour(thumb).scaled(fitted(thumb.size(), cell), Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
      } else {
        // A JPEG is decoded straight at the cell's size.
        reader.setScaledSize(fitted(o.size, cell));
        thumb = reader.read();
        if (thumb.isNull()) continue;
        thumb = thumb.convertToFormat(QImage::Format_ARGB32);
      }
      c.components.push_back({c.folder / file, displayName(file), thumb});
      ++read;
    }
    // A category without usable pictures is kept too, with an empty list.
    g.categories.push_back(std::move(c));
  }
  return g;
}

LoadedComponent loadComponentPicture(const fs::path& file) {
  LoadedComponent l;
  Opened o = openPicture(file);
  if (!o.error.isEmpty()) {
    l.error = o.error;
    return l;
  }
  QBuffer buffer(&o.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  l.image = reader.read();
  // A sound header does not prove the pixel data, so decoding can still fail here.
  if (l.image.isNull()) {
    l.error = "元件图片已损坏或不是图片：" + displayName(file.filename());
    return l;
  }
  // The image still contains the corner colour; the flag leaves its removal to the caller.
  l.transparentCorner = isBmp(file.filename());
  return l;
}

// With width 200 and heading height 20, five pictures give a heading at 0, four cells at y 30 (x
// 0, 45, 90, 135) and one at (0, 70). The next heading starts at 110.
CustomLayout layoutCustomGallery(const std::vector<int>& counts, int boxWidth, int headingHeight) {
  CustomLayout l;
  int cellx = 0, celly = 0;
  for (const int count : counts) {
    // A heading starts below a partly filled last row of the previous category.
    if (cellx != 0) celly += kCellSize;
    l.headingTops.push_back(celly);
    celly += headingHeight + kHeadingGap;
    cellx = 0;
    std::vector<QPoint> cells;
    for (int i = 0; i < count; ++i) {
      cells.emplace_back(cellx, celly);
      cellx += kCellStep;
      // Tested after placing, so even a very narrow box gets one cell per row.
      if (cellx > boxWidth - kCellSize - 20) {
        cellx = 0;
        celly += kCellSize;
      }
    }
    l.cells.push_back(std::move(cells));
  }
  // Adds a row below `celly` even when the last row was just filled, and gives 40 for no
  // categories.
  l.range = celly + kCellSize;
  return l;
}

// --- saving a component --------------------------------------------------------------------------

std::optional<QString> categoryNameProblem(const QString& name) {
  if (name.trimmed().isEmpty()) return QString("类别名称不能为空。");
  static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
  constexpr char16_t kFirstPrintable = u' ';  // below it: control characters, line breaks
  for (const QChar c : name) {
    if (c.unicode() < kFirstPrintable || kRefused.contains(c)) {
      return QString("类别名称不能包含下列字符：\\ / : * ? \" < > |，也不能换行。");
    }
  }
  if (name == "." || name == "..") return QString("类别名称不能是“.”或“..”。");
  if (name.endsWith(' ') || name.endsWith('.') || name.startsWith(' ')) {
    return QString("类别名称的开头和末尾不能是空格，末尾也不能是句点。");
  }
  if (name.size() > 100) return QString("类别名称太长，最多 100 个字。");
  // Windows keeps these names for devices, with or without an extension.
  const QString stem = name.section('.', 0, 0).trimmed().toUpper();
  static const QStringList kDevices = {"CON", "PRN", "AUX", "NUL"};
  // "com1.x" is refused, while "COM0" and "COM10" pass. The length test also guards at(3).
  const bool numbered = (stem.startsWith("COM") || stem.startsWith("LPT")) && stem.size() == 4 &&
                        stem.at(3) >= '1' && stem.at(3) <= '9';
  if (kDevices.contains(stem) || numbered) {
    return QString("“%1”是系统保留的名称，不能用作类别名称。").arg(name);
  }
  return std::nullopt;
}

common::IoResult createCategory(const fs::path& materialFolder, const QString& name) {
  if (const auto problem = categoryNameProblem(name)) {
    return common::IoResult::failure(problem->toStdString());
  }
  const fs::path folder = materialFolder / common::pathFromUtf8(name.toStdString());
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A category that already exists counts as success.
  if (ec || !fs::is_directory(folder, ec)) {
    return common::IoResult::failure("无法创建类别文件夹“" + name.toStdString() +
                                     "”，请检查磁盘是否可写。");
  }
  return common::IoResult::success();
}

// Different moments can share a stamp: month 1, day 11 and month 11, day 1 both read "111".
// saveComponent's numbering keeps such files apart.
QString componentStamp(const common::DateTime& t) {
  return QStringLiteral("0%1%2%3%4%5%6")
      .arg(t.year)
      .arg(t.month)
      .arg(t.day)
      .arg(t.hour)
      .arg(t.minute)
      .arg(t.second);
}

ComponentSaved saveComponent(const fs::path& categoryFolder, const QImage& picture,
                             bool transparent, const common::DateTime& now) {
  // Every early return leaves `ok` false and `file` empty, with the reason in `message`.
  ComponentSaved s;
  std::error_code ec;
  if (!fs::is_directory(categoryFolder, ec)) {
    s.message = "类别文件夹不存在：" + displayName(categoryFolder.filename()) +
                "，请从列表中选择类别或创建新的类别。";
    return s;
  }
  if (picture.isNull()) {
    s.message = "选区是空的，没有可保存的内容。";
    return s;
  }
  // The extension is the only record of transparency: scanning and loading treat the corner colour
  // specially for ".bmp" alone.
  const QString ext = transparent ? ".bmp" : ".jpg";
  const QString stamp = componentStamp(now);
  QString name;
  fs::path file;
  // Two saves in one second have the same stamp: the later one gets a number.
  for (int n = 1; n < 10'000; ++n) {
    name = n == 1 ? stamp : stamp + "_" + QString::number(n);
    file = categoryFolder / common::pathFromUtf8(("元件" + name + ext).toStdString());
    // symlink_status does not follow links, so a link to a vanished file also counts as taken.
    if (!fs::exists(fs::symlink_status(file, ec))) break;
    // An empty path after the loop means that all 9,999 names were taken.
    file.clear();
  }
  if (file.empty()) {
    s.message = "这个类别中同名的元件太多，无法保存。";
    return s;
  }
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  // Borrows the memory of `rgb`, which must therefore live until savePicture returns.
  const common::PixelsBgrx pixels{rgb.constBits(), rgb.width(), rgb.height(),
                                  static_cast<int>(rgb.bytesPerLine())};
  common::PicturePlan plan;
  plan.path = file;
  plan.format = transparent ? common::PictureFormat::Bmp : common::PictureFormat::Jpeg;
  if (const common::IoResult r = common::savePicture(pixels, plan); !r) {
    s.message = "元件没有保存：" + QString::fromStdString(r.error);
    return s;
  }
  s.ok = true;
  s.file = file;
  s.message = transparent ? name + ".bmp 保存成功！" : name + ".jpg 保存成功!  ";
  return s;
}

}  // namespace pointer
