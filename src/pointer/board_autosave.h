#pragma once
// The annotated screen kept when the pointer stops: a JPEG in the "板书" folder of the data
// folder, named as the save command proposes, of which the newest 200 are kept. Ending the
// pointer by mistake then costs no drawing. The writing runs off the window thread; everything
// here is plain file work with the folder passed in.
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>

#include "common/io_result.h"

namespace pointer {

inline constexpr const char* kAutoSaveFolder = "板书";
inline constexpr int kAutoSaveKeep = 200;

// The file for `proposed` (the save command's name, without extension) in `folder`:
// proposed + ".jpg" (a character no file name can hold becomes "_"); when that exists (two stops within one second), " (2)", " (3)", … before
// the extension.
std::filesystem::path autoSavePath(const std::filesystem::path& folder, const QString& proposed);

// Removes the oldest pictures (*.jpg, by modification time, then by name) of `folder` until
// `keep` are left; other files stay. Returns how many were removed.
int pruneAutoSaves(const std::filesystem::path& folder, int keep);

struct AutoSaveOutcome {
  common::IoResult result;
  std::filesystem::path path;  // the file written (empty when nothing was)
};

// Makes `folder`, writes `picture` there as a JPEG (atomically) under the proposed name and
// prunes the folder to `keep` pictures. A null picture writes nothing.
AutoSaveOutcome autoSaveBoard(const QImage& picture, const std::filesystem::path& folder,
                              const QString& proposed, int keep = kAutoSaveKeep);

// The message for the teacher when the picture could not be kept.
QString autoSaveFailureText(const AutoSaveOutcome& outcome);

}  // namespace pointer
