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
// black wallpaper2.bmp (written first if it is missing). The picture comes from the copy kept
// in the data folder when its own file is gone or no longer holds it (Windows may name its own
// transcoded copy, which then holds the countdown).
common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const CountdownSettings& s);
common::IoResult restoreWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir,
                                  const platform::Wallpaper& own);

// --- keeping the teacher's own wallpaper while the countdown replaces it --------------------

// The wallpaper remembered in countdown.ini (path, style, tiling); empty path when none.
platform::Wallpaper rememberedWallpaper(const std::filesystem::path& dataDir);
// The copy of the remembered picture in the data folder, if there is one.
std::optional<std::filesystem::path> ownWallpaperCopy(const std::filesystem::path& dataDir);

// Before the program replaces the desktop's wallpaper: when the desktop shows the teacher's own
// (not one of the program's pictures), it is remembered in countdown.ini with its style and
// tiling, and its picture file is copied into the data folder; both are written before the
// wallpaper changes, so a kill or a power cut right after never loses it. A failure means the
// teacher's wallpaper could not be kept, and the caller leaves the desktop as it is.
common::IoResult rememberOwnWallpaper(platform::Desktop& desk,
                                      const std::filesystem::path& dataDir);

// The desktop shows the program's composed countdown picture (wallpaper1.bmp).
bool showsComposedWallpaper(platform::Desktop& desk, const std::filesystem::path& dataDir);

}  // namespace examcountdown
