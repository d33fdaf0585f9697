#pragma once
// Saving the frozen screen, or a part of it, under the name chosen in the save dialog. The
// pixels come from the clean capture (never from the marks drawn over it) and are encoded in
// place, without a copy of the region.
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

namespace tools {

struct CaptureSaveOutcome {
  enum class Result {
    Written,      // checked to be on the disk
    Declined,     // the teacher would not overwrite the file
    Unsupported,  // a name the program cannot write: ask for another one
    Failed,       // the write failed (folder, disk): ask for another place
  };
  Result result = Result::Failed;
  QString path;     // the chosen name with ".jpg" added when it had no extension
  QString message;  // what to tell the teacher; empty when declined
};

// `region` is cut from `capture` (clipped to it). `confirmOverwrite` is asked before an existing
// file is replaced. No extension gives ".jpg"; ".bmp" writes a BMP file, ".jpg" a JPEG file.
CaptureSaveOutcome saveCapture(const QImage& capture, QRect region, const QString& chosen,
                               const std::function<bool(const QString& path)>& confirmOverwrite);

}  // namespace tools
