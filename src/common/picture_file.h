#pragma once
// Saving a drawing or a capture: the proposed name, the rules that turn the name chosen in the
// save dialog into a format, and the BMP and JPEG writers (JPEG through libjpeg-turbo).
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/date_time.h"
#include "common/io_result.h"

namespace common {

// classname + "班 " + classnow + " " + 2026年12月5日8时3分7秒 (no leading zeros).
std::string proposedPictureName(const std::string& classname, const std::string& classnow,
                                const DateTime& when);

enum class PictureFormat { Bmp, Jpeg, Unsupported };

struct PicturePlan {
  std::filesystem::path path;  // with ".jpg" added when the name had no extension
  PictureFormat format = PictureFormat::Unsupported;
  bool exists = false;         // ask before overwriting
};

// No extension gives ".jpg"; ".bmp"/".BMP" a BMP file; ".jpg" (any case) and ".jpeg" JPEG;
// anything else is unsupported and must be reported to the teacher.
PicturePlan planPictureSave(const std::filesystem::path& chosen);

// 32-bit pixels in memory order B, G, R, x (the layout of a 32-bit DIB and of QImage::Format_RGB32).
struct PixelsBgrx {
  const std::uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
};

std::string encodeBmp(const PixelsBgrx& pixels);
IoResult encodeJpeg(const PixelsBgrx& pixels, int quality, std::string& out);

// Writes the picture atomically; only a write that was checked to succeed returns ok.
IoResult savePicture(const PixelsBgrx& pixels, const PicturePlan& plan, int jpegQuality = 90);

}  // namespace common
