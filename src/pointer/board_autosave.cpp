/*
 * Saves a picture as a JPEG in a folder and keeps that folder from growing without end.
 * autoSaveBoard makes the folder, takes a free name from autoSavePath, writes the file and, only
 * once that has succeeded, calls pruneAutoSaves. No state is kept between calls; file-system
 * errors are held in error codes or in the outcome's result, from which autoSaveFailureText builds
 * its message.
 */
#include "pointer/board_autosave.h"

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <vector>

#include "common/path_utf8.h"
#include "common/picture_file.h"

namespace pointer {
namespace fs = std::filesystem;

// Characters below the space are control characters: never in a file name.
constexpr char16_t kFirstPrintable = u' ';

fs::path autoSavePath(const fs::path& folder, const QString& proposed) {
  // A class or subject name may hold a character no file name can.
  QString name = proposed.trimmed();
  // Replaced one for one, so "3/4" becomes "3_4"; a name of spaces only is already empty here and
  // gets the fallback below.
  for (QChar& c : name) {
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < kFirstPrintable) c = u'_';
  }
  if (name.isEmpty()) name = QStringLiteral("板书");
  const std::string base = name.toStdString();
  fs::path path = folder / common::pathFromUtf8(base + ".jpg");
  std::error_code ec;
  // With x.jpg and x (2).jpg present this ends at x (3).jpg. An error from exists counts as "not
  // there" and ends the loop too.
  for (int n = 2; fs::exists(path, ec); ++n) {
    path = folder / common::pathFromUtf8(base + " (" + std::to_string(n) + ").jpg");
  }
  return path;
}

int pruneAutoSaves(const fs::path& folder, int keep) {
  struct Picture {
    fs::file_time_type time;
    fs::path path;
  };
  std::vector<Picture> pictures;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string ext = common::pathToUtf8(it->path().extension());
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (ext != ".jpg") continue;
    std::error_code timeError;
    const fs::file_time_type t = it->last_write_time(timeError);
    // A file whose time cannot be read is neither counted nor removed.
    if (timeError) continue;
    pictures.push_back({t, it->path()});
  }
  // Signed, so that fewer pictures than `keep` give a negative number instead of wrapping: with
  // keep 200, 203 pictures give 3 and 150 give -50.
  const auto excess = static_cast<std::ptrdiff_t>(pictures.size()) - std::max(keep, 0);
  if (excess <= 0) return 0;
  // Newest first; the ones beyond `keep` go.
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
    if (a.time != b.time) return a.time > b.time;
    return a.path > b.path;
  });
  int removed = 0;
  for (auto i = pictures.begin() + (static_cast<std::ptrdiff_t>(pictures.size()) - excess);
       i != pictures.end(); ++i) {
    std::error_code removeError;
    if (fs::remove(i->path, removeError)) ++removed;
  }
  return removed;
}

AutoSaveOutcome autoSaveBoard(const QImage& picture, const fs::path& folder,
                              const QString& proposed, int keep) {
  AutoSaveOutcome out;
  if (picture.isNull()) return out;
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::error_code dirError;
  // An error does not matter when the folder is there all the same.
  if (ec && !fs::is_directory(folder, dirError)) {
    out.result = common::IoResult::failure("无法建立文件夹 " + common::pathToUtf8(folder) + "：" +
                                           ec.message());
    return out;
  }
  common::PicturePlan plan;
  plan.path = autoSavePath(folder, proposed);
  plan.format = common::PictureFormat::Jpeg;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const common::PixelsBgrx pixels{rgb.constBits(), rgb.width(), rgb.height(),
                                  static_cast<int>(rgb.bytesPerLine())};
  out.result = common::savePicture(pixels, plan);
  // Leaving before the prune means a failed save costs no older picture.
  if (!out.result) return out;
  out.path = plan.path;
  pruneAutoSaves(folder, keep);
  return out;
}

QString autoSaveFailureText(const AutoSaveOutcome& outcome) {
  return "板书没有自动保存：" + QString::fromStdString(outcome.result.error);
}

}  // namespace pointer
