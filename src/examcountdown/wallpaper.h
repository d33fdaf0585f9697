#pragma once
// The desktop wallpaper of the exam countdown: which wallpaper is the teacher's own, writing
// the composed picture (wallpaper1.bmp) and setting it stretched, and giving the teacher's own
// wallpaper back with the style and tiling it had.
#include <QImage>
#include <filesystem>
#include <optional>
#include <string>

#include "common/io_result.h"
#include "platform/platform.h"

namespace examcountdown {

struct CountdownSettings;

std::filesystem::path composedWallpaperPath(const std::filesystem::path& dataDir);
std::filesystem::path fallbackWallpaperPath(const std::filesystem::path& dataDir);

// The 25 × 21 pixel, 16-colour, all black bitmap that stands in when the teacher's own
// wallpaper is not known.
std::string blackFallbackBitmap();
// Writes wallpaper2.bmp when it is missing.
common::IoResult ensureFallbackWallpaper(const std::filesystem::path& dataDir);

// The desktop's current wallpaper when it is the teacher's own: a picture outside the data
// folder (the program's own pictures there, such as wallpaper1.bmp, never count). Only reads.
std::optional<platform::Wallpaper> findOldWallpaper(platform::Desktop& desk,
                                                    const std::filesystem::path& dataDir);

// The widget's show step: the own wallpaper found now goes into `s` and countdown.ini;
// otherwise `s` keeps the stored one, cleared when its file no longer exists.
void takeOverOldWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                          CountdownSettings& s);

// Writes the picture as wallpaper1.bmp (24-bit BMP, atomically). Only a checked write is ok.
common::IoResult saveComposedWallpaper(const QImage& picture, const std::filesystem::path& dataDir);
// Sets wallpaper1.bmp as the desktop wallpaper, stretched and not tiled.
common::IoResult applyComposedWallpaper(platform::Desktop& desk,
                                        const std::filesystem::path& dataDir);
// Sets the teacher's own wallpaper again, with its own style and tiling; without one, the
// black wallpaper2.bmp (written first if it is missing).
common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const CountdownSettings& s);

}  // namespace examcountdown
