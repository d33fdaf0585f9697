/*
 * Keeps a record and a copy of the teacher's wallpaper, puts the composed picture on the desktop
 * and later restores what was there. The expected order is rememberOwnWallpaper,
 * saveComposedWallpaper, applyComposedWallpaper and in the end restoreWallpaper. The state lives
 * in the data folder: the path, style and tiling in the settings, and the picture as a file with a
 * fixed stem and a varying extension. A wallpaper whose file lies in that folder counts as the
 * program's own, which keeps the countdown from being remembered as the teacher's picture.
 */
#include "examcountdown/wallpaper.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/atomic_file.h"
#include "common/data_files.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "examcountdown/countdown_settings.h"

namespace examcountdown {
namespace {

// Low byte first, as BMP headers need it: 0x1234 is written as 34 12.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// equivalent compares the files themselves, so two spellings of one folder or a link to it match.
// Without such a match the normalised paths are compared, which also works when a path does not
// exist.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const auto ca = std::filesystem::weakly_canonical(a, ec);
  const auto cb = std::filesystem::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// False for an empty path, a folder and a path that cannot be queried; the error code keeps the
// query from throwing.
bool fileExists(const std::string& utf8) {
  std::error_code ec;
  return !utf8.empty() && std::filesystem::is_regular_file(common::pathFromUtf8(utf8), ec);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const auto ca = std::filesystem::weakly_canonical(a, ec);
  // Checked before the second call, because that call resets ec when it succeeds.
  if (ec) return false;
  const auto cb = std::filesystem::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

// Compares the sizes first, so that files of different length are never read. A file that cannot
// be read counts as different, which makes restoreWallpaper choose the copy.
bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  const auto sa = std::filesystem::file_size(a, ec);
  if (ec) return false;
  const auto sb = std::filesystem::file_size(b, ec);
  if (ec || sa != sb) return false;
  std::string ba, bb;
  return common::readWholeFile(a, ba).ok && common::readWholeFile(b, bb).ok && ba == bb;
}

// The copy's extension: the picture's own when it names a picture type, otherwise the type its
// first bytes show (Windows' transcoded copy has no extension).
std::string copyExtension(const std::filesystem::path& original, const std::string& bytes) {
  // Lower case lets "A.JPG" match ".jpg" below, and the copy then gets the lower-case extension.
  std::string ext = common::pathToUtf8(original.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* known : {".jpg", ".jpeg", ".png", ".bmp", ".gif", ".tif", ".tiff", ".webp",
                            ".jxr", ".svg"}) {
    if (ext == known) return ext;
  }
  // rfind with position 0 tests only the start of the data. Bytes that match none of the three
  // signatures are named .jpg.
  if (bytes.rfind("\x89PNG", 0) == 0) return ".png";
  if (bytes.rfind("BM", 0) == 0) return ".bmp";
  if (bytes.rfind("GIF8", 0) == 0) return ".gif";
  return ".jpg";
}

// Every copy of a former own wallpaper but `keep`.
void removeCopies(const std::filesystem::path& dataDir, const std::filesystem::path& keep) {
  // Matches by stem, so copies with any extension are found. An empty `keep` equals no file name,
  // and then every copy goes.
  std::error_code ec;
  const std::string stem(common::files::kOwnWallpaperCopy);
  for (auto it = std::filesystem::directory_iterator(dataDir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::path p = it->path();
    if (common::pathToUtf8(p.stem()) != stem || p.filename() == keep.filename()) continue;
    // A separate error code, so that a file that cannot be removed does not end the loop through
    // ec.
    std::error_code ignored;
    std::filesystem::remove(p, ignored);
  }
}

}  // namespace

std::filesystem::path composedWallpaperPath(const std::filesystem::path& dataDir) {
  return dataDir / common::pathFromUtf8(common::files::kComposedWallpaper);
}

std::filesystem::path fallbackWallpaperPath(const std::filesystem::path& dataDir) {
  return dataDir / common::pathFromUtf8(common::files::kFallbackWallpaper);
}

std::string blackFallbackBitmap() {
  constexpr unsigned kWidth = 25, kHeight = 21, kColours = 16;
  // BMP rows are padded to whole 4-byte units: 25 pixels of 4 bits are 100 bits, which gives 16
  // bytes.
  constexpr unsigned kRowBytes = ((kWidth * 4 + 31) / 32) * 4;
  // File header, info header and palette: 14 + 40 + 64 = 118 bytes before the pixels. With 21 rows
  // of 16 bytes the file has 454 bytes.
  constexpr unsigned kOffset = 14 + 40 + kColours * 4;
  std::string out = "BM";
  put32(out, kOffset + kRowBytes * kHeight);
  put32(out, 0);
  put32(out, kOffset);
  put32(out, 40);
  put32(out, kWidth);
  put32(out, kHeight);
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);
  put32(out, kRowBytes * kHeight);
  put32(out, 3780);
  put32(out, 3780);
  put32(out, kColours);
  put32(out, 0);
  // The standard 16-colour palette; every pixel uses entry 0, black.
  static constexpr unsigned char kPalette[16][3] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (const auto& rgb : kPalette) {
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of the table's
    // order.
    out += static_cast<char>(rgb[2]);
    out += static_cast<char>(rgb[1]);
    out += static_cast<char>(rgb[0]);
    out += '\0';
  }
  out.append(kRowBytes * kHeight, '\0');
  return out;
}

// An existing file is left as it is, whatever it holds.
common::IoResult ensureFallbackWallpaper(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = fallbackWallpaperPath(dataDir);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return common::IoResult::success();
  return common::writeFileAtomic(path, blackFallbackBitmap());
}

// Both callers take an empty result as "nothing new to remember" and fall back on what is stored.
std::optional<platform::Wallpaper> findOldWallpaper(platform::Desktop& desk,
                                                    const std::filesystem::path& dataDir) {
  platform::Wallpaper current = desk.currentWallpaper();
  if (current.path.empty()) return std::nullopt;
  const std::filesystem::path folder = common::pathFromUtf8(current.path).parent_path();
  if (sameFolder(folder, dataDir)) return std::nullopt;
  return current;
}

void takeOverOldWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                          CountdownSettings& s) {
  if (auto own = findOldWallpaper(desk, dataDir)) {
    // The settings file is written only when one of the three values differs, so repeated show
    // steps with the same wallpaper cause no writes.
    const bool changed = own->path != s.oldwallpaper || own->style != s.oldwallpaperstyle ||
                         own->tile != s.oldwallpapertile;
    s.oldwallpaper = own->path;
    s.oldwallpaperstyle = own->style;
    s.oldwallpapertile = own->tile;
    if (changed) (void)saveOldWallpaper(dataDir, s);
    return;
  }
  // Clears the three values in `s` only; nothing is saved here.
  if (!fileExists(s.oldwallpaper)) {
    s.oldwallpaper.clear();
    s.oldwallpaperstyle.clear();
    s.oldwallpapertile.clear();
  }
}

common::IoResult saveComposedWallpaper(const QImage& picture,
                                       const std::filesystem::path& dataDir) {
  // Refused before savePicture runs, so an earlier composed picture stays in place.
  if (picture.isNull()) return common::IoResult::failure("壁纸图片是空的，没有保存。");
  const QImage rgb = picture.format() == QImage::Format_RGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB32);
  // `pixels` only points into `rgb`, which therefore has to live until savePicture returns. The
  // row length is passed along because it comes from the image and not from the width.
  const common::PixelsBgrx pixels{rgb.constBits(), rgb.width(), rgb.height(),
                                  static_cast<int>(rgb.bytesPerLine())};
  common::PicturePlan plan;
  plan.path = composedWallpaperPath(dataDir);
  plan.format = common::PictureFormat::Bmp;
  return common::savePicture(pixels, plan);
}

// Passes on only the path, so the picture has to be saved first.
common::IoResult applyComposedWallpaper(platform::Desktop& desk,
                                        const std::filesystem::path& dataDir) {
  return desk.setWallpaper({common::pathToUtf8(composedWallpaperPath(dataDir)), "2", "0"});
}

common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const CountdownSettings& s) {
  return restoreWallpaper(desk, dataDir,
                          {s.oldwallpaper, s.oldwallpaperstyle, s.oldwallpapertile});
}

// Chooses the source in this order: the original file if there is no copy or both hold the same
// bytes, then the copy, then the black bitmap. An empty style or tiling becomes "2" and "0", the
// values used for the composed picture.
common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const platform::Wallpaper& own) {
  const std::string style = own.style.empty() ? "2" : own.style;
  const std::string tile = own.tile.empty() ? "0" : own.tile;
  const std::optional<std::filesystem::path> copy = ownWallpaperCopy(dataDir);
  if (fileExists(own.path)) {
    if (!copy || sameBytes(common::pathFromUtf8(own.path), *copy)) {
      return desk.setWallpaper({own.path, style, tile});
    }
    // The file no longer holds the teacher's picture (the system's transcoded copy now holds
    // the countdown): the copy does.
    return desk.setWallpaper({common::pathToUtf8(*copy), style, tile});
  }
  if (copy) return desk.setWallpaper({common::pathToUtf8(*copy), style, tile});
  if (common::IoResult r = ensureFallbackWallpaper(dataDir); !r) return r;
  // The black bitmap gets fixed values, as the remembered style belongs to another picture.
  return desk.setWallpaper({common::pathToUtf8(fallbackWallpaperPath(dataDir)), "2", "0"});
}

platform::Wallpaper rememberedWallpaper(const std::filesystem::path& dataDir) {
  const CountdownSettings s = loadCountdownSettings(dataDir, 0, 0);
  return {s.oldwallpaper, s.oldwallpaperstyle, s.oldwallpapertile};
}

// Returns the first regular file with the stem, whatever its extension. This relies on
// removeCopies leaving one copy at most; with an old .jpg beside a new .png the result would
// depend on the folder's order.
std::optional<std::filesystem::path> ownWallpaperCopy(const std::filesystem::path& dataDir) {
  std::error_code ec;
  const std::string stem(common::files::kOwnWallpaperCopy);
  for (auto it = std::filesystem::directory_iterator(dataDir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (common::pathToUtf8(it->path().stem()) == stem && it->is_regular_file(typeError)) {
      return it->path();
    }
  }
  return std::nullopt;
}

// Works in two steps, first the picture and then the record in the settings. A picture that cannot
// be read is no failure: its path, style and tiling are still recorded.
common::IoResult rememberOwnWallpaper(platform::Desktop& desk,
                                      const std::filesystem::path& dataDir) {
  const std::optional<platform::Wallpaper> own = findOldWallpaper(desk, dataDir);
  if (!own) return common::IoResult::success();  // one of ours, or none: kept already
  const platform::Wallpaper stored = rememberedWallpaper(dataDir);
  const std::filesystem::path original = common::pathFromUtf8(own->path);
  std::string bytes;
  if (common::readWholeFile(original, bytes).ok) {
    const std::filesystem::path target =
        dataDir / common::pathFromUtf8(std::string(common::files::kOwnWallpaperCopy) +
                                       copyExtension(original, bytes));
    std::string kept;
    // Rewrites the copy only when it is missing, unreadable or different. This also catches a file
    // that got new content under the same path.
    if (!common::readWholeFile(target, kept).ok || kept != bytes) {
      if (common::IoResult r = common::writeFileAtomic(target, bytes); !r) {
        return common::IoResult::failure("无法保存原来的桌面壁纸的副本，没有更换壁纸：" + r.error);
      }
    }
    // Comes after the write, so a failed write leaves the earlier copies in place.
    removeCopies(dataDir, target);
  } else if (own->path != stored.path) {
    // A picture that cannot be read now: at least no copy of an earlier one stands for it.
    removeCopies(dataDir, {});
  }
  // Compares with the stored record, not with the copy, so a refreshed copy alone does not rewrite
  // the settings.
  if (own->path == stored.path && own->style == stored.style && own->tile == stored.tile) {
    return common::IoResult::success();
  }
  CountdownSettings s;
  s.oldwallpaper = own->path;
  s.oldwallpaperstyle = own->style;
  s.oldwallpapertile = own->tile;
  if (common::IoResult r = saveOldWallpaper(dataDir, s); !r) {
    return common::IoResult::failure("无法记下原来的桌面壁纸，没有更换壁纸：" + r.error);
  }
  return common::IoResult::success();
}

// Goes by the file the desktop names, not by its content.
bool showsComposedWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir) {
  const platform::Wallpaper current = desk.currentWallpaper();
  return !current.path.empty() &&
         sameFile(common::pathFromUtf8(current.path), composedWallpaperPath(dataDir));
}

}  // namespace examcountdown
