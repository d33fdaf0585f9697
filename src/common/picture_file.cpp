/*
 * Turns a chosen file name and a block of 32-bit pixels into a picture file. planPictureSave
 * settles path, format and whether the target exists before anything is written, so that a caller
 * can ask first; savePicture then encodes by that plan. Both encoders build the whole file in
 * memory and the only write is the final writeFileAtomic, so a failed encode leaves the target
 * untouched.
 */
#include "common/picture_file.h"

#if JT_WITH_TURBOJPEG
#include <turbojpeg.h>
#endif

#include <cstring>
#include <memory>
#include <system_error>

#include "common/atomic_file.h"
#include "common/path_utf8.h"

namespace common {

std::string proposedPictureName(const std::string& classname, const std::string& classnow,
                                const DateTime& t) {
  return classname + "班 " + classnow + " " + std::to_string(t.year) + "年" +
         std::to_string(t.month) + "月" + std::to_string(t.day) + "日" + std::to_string(t.hour) +
         "时" + std::to_string(t.minute) + "分" + std::to_string(t.second) + "秒";
}

PicturePlan planPictureSave(const std::filesystem::path& chosen) {
  PicturePlan plan;
  plan.path = chosen;
  std::string ext = pathToUtf8(chosen.extension());
  // A bare ".bmp" counts as a name without extension and becomes ".bmp.jpg"; "a." has the
  // extension "." and ends up Unsupported.
  if (ext.empty()) {
    plan.path += ".jpg";
    ext = ".jpg";
  }
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == ".bmp") {
    plan.format = PictureFormat::Bmp;
  } else if (ext == ".jpg" || ext == ".jpeg") {
    plan.format = PictureFormat::Jpeg;
  } else {
    plan.format = PictureFormat::Unsupported;
  }
  std::error_code ec;
  // Tests plan.path, not chosen, so that an added ".jpg" counts. The error_code overload gives
  // false on a failed lookup instead of throwing.
  plan.exists = std::filesystem::exists(plan.path, ec);
  return plan;
}

namespace {

void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first gives the little-endian order BMP needs on any host: 54 becomes 36 00 00 00.
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

}  // namespace

std::string encodeBmp(const PixelsBgrx& px) {
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, and (15 + 3) & ~3 gives
  // 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(px.width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(px.height);
  std::string out;
  out.reserve(54 + imageBytes);
  out += "BM";
  put32(out, 54 + imageBytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(px.width));
  put32(out, static_cast<std::uint32_t>(px.height));  // bottom-up
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, imageBytes);
  put32(out, 3780);  // 96 dpi
  put32(out, 3780);
  put32(out, 0);
  put32(out, 0);
  std::string row(rowBytes, '\0');
  // The positive height in the header means that the last row is stored first. Only width * 3
  // bytes of row are overwritten, so its padding stays zero.
  for (int y = px.height - 1; y >= 0; --y) {
    const std::uint8_t* src = px.data + static_cast<std::ptrdiff_t>(y) * px.stride;
    for (int x = 0; x < px.width; ++x) {
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<char>(src[x * 4 + 0]);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(src[x * 4 + 1]);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(src[x * 4 + 2]);
    }
    out += row;
  }
  return out;
}

IoResult encodeJpeg(const PixelsBgrx& px, int quality, std::string& out) {
  out.clear();
  if (px.width <= 0 || px.height <= 0 || !px.data) return IoResult::failure("图片是空的，无法保存");
#if !JT_WITH_TURBOJPEG
  (void)quality;
  return IoResult::failure("此版本不能保存 JPEG 图片，请保存为 .bmp");
#else
  std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitCompress(), tjDestroy);
  if (!tj) return IoResult::failure("无法启动 JPEG 编码");
  // Starting from a null buffer, the library allocates the output itself, so both exits below
  // release it with tjFree.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(tj.get(), px.data, px.width, px.stride, px.height, TJPF_BGRX, &jpeg,
                             &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  if (rc != 0) {
    const std::string why = tjGetErrorStr2(tj.get());
    tjFree(jpeg);
    return IoResult::failure("JPEG 编码失败：" + why);
  }
  out.assign(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  return IoResult::success();
#endif
}

IoResult savePicture(const PixelsBgrx& pixels, const PicturePlan& plan, int jpegQuality) {
  std::string bytes;
  switch (plan.format) {
    case PictureFormat::Bmp:
      // encodeBmp has no such check and no way to report failure; encodeJpeg makes the same test
      // itself.
      if (pixels.width <= 0 || pixels.height <= 0 || !pixels.data) {
        return IoResult::failure("图片是空的，无法保存");
      }
      bytes = encodeBmp(pixels);
      break;
    case PictureFormat::Jpeg:
      if (IoResult r = encodeJpeg(pixels, jpegQuality, bytes); !r) return r;
      break;
    case PictureFormat::Unsupported:
      return IoResult::failure("不支持这种文件类型，请用 .jpg 或 .bmp 保存：" +
                               pathToUtf8(plan.path.filename()));
  }
  return writeFileAtomic(plan.path, bytes);
}

}  // namespace common
