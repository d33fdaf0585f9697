#pragma once
// Every operating-system service the program uses: the composite of the role interfaces in
// roles.h. The Windows backend is plain Win32, the Linux backend uses the desktop's services,
// and the fake records what was asked of it for tests. A window that needs only some services
// takes the roles it uses (platform::Sound&, platform::Input&, …), to which a Platform converts.
#include <memory>

#include "platform/roles.h"

namespace platform {

class Platform : public Sound,
                 public HotKeys,
                 public Autorun,
                 public Power,
                 public Drives,
                 public Desktop,
                 public Programs,
                 public Input,
                 public Stacking,
                 public ScreenUse,
                 public SessionEnd {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;
};

// The backend for this system (Windows or Linux). JT_PLATFORM=fake selects the recording fake,
// whose sounds and shutdowns end through Qt's event loop. Call it once the QApplication exists.
std::unique_ptr<Platform> createPlatform();

// With JT_FAKE_LOG=FILE, the recording fake writes what it was asked to FILE, one call a line
// (the end-to-end tests read it once the program has ended); a real backend writes nothing.
void saveCallLog(const Platform& platform);

}  // namespace platform
