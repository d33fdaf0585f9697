#include "examcountdown/wallpaper.h"

#include <system_error>

#include "common/atomic_file.h"
#include "common/data_files.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "examcountdown/countdown_settings.h"

namespace examcountdown {
namespace {

void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const auto ca = std::filesystem::weakly_canonical(a, ec);
  const auto cb = std::filesystem::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

bool fileExists(const std::string& utf8) {
  std::error_code ec;
  return !utf8.empty() && std::filesystem::is_regular_file(common::pathFromUtf8(utf8), ec);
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
  constexpr unsigned kRowBytes = ((kWidth * 4 + 31) / 32) * 4;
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
    out += static_cast<char>(rgb[2]);
    out += static_cast<char>(rgb[1]);
    out += static_cast<char>(rgb[0]);
    out += '\0';
  }
  out.append(kRowBytes * kHeight, '\0');
  return out;
}

common::IoResult ensureFallbackWallpaper(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = fallbackWallpaperPath(dataDir);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return common::IoResult::success();
  return common::writeFileAtomic(path, blackFallbackBitmap());
}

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
    const bool changed = own->path != s.oldwallpaper || own->style != s.oldwallpaperstyle ||
                         own->tile != s.oldwallpapertile;
    s.oldwallpaper = own->path;
    s.oldwallpaperstyle = own->style;
    s.oldwallpapertile = own->tile;
    if (changed) (void)saveOldWallpaper(dataDir, s);
    return;
  }
  if (!fileExists(s.oldwallpaper)) {
    s.oldwallpaper.clear();
    s.oldwallpaperstyle.clear();
    s.oldwallpapertile.clear();
  }
}

common::IoResult saveComposedWallpaper(const QImage& picture,
                                       const std::filesystem::path& dataDir) {
  if (picture.isNull()) return common::IoResult::failure("壁纸图片是空的，没有保存。");
  const QImage rgb = picture.format() == QImage::Format_RGB32
                         ? picture
                         : picture.convertToFormat(QImage::Format_RGB32);
  const common::PixelsBgrx pixels{rgb.constBits(), rgb.width(), rgb.height(),
                                  static_cast<int>(rgb.bytesPerLine())};
  common::PicturePlan plan;
  plan.path = composedWallpaperPath(dataDir);
  plan.format = common::PictureFormat::Bmp;
  return common::savePicture(pixels, plan);
}

common::IoResult applyComposedWallpaper(platform::Desktop& desk,
                                        const std::filesystem::path& dataDir) {
  return desk.setWallpaper({common::pathToUtf8(composedWallpaperPath(dataDir)), "2", "0"});
}

common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const CountdownSettings& s) {
  if (fileExists(s.oldwallpaper)) {
    return desk.setWallpaper({s.oldwallpaper,
                              s.oldwallpaperstyle.empty() ? "2" : s.oldwallpaperstyle,
                              s.oldwallpapertile.empty() ? "0" : s.oldwallpapertile});
  }
  if (common::IoResult r = ensureFallbackWallpaper(dataDir); !r) return r;
  return desk.setWallpaper({common::pathToUtf8(fallbackWallpaperPath(dataDir)), "2", "0"});
}

}  // namespace examcountdown
