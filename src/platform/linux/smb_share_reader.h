#pragma once
// smb:// folders read through libsmbclient: the session's Kerberos ticket when it has one,
// otherwise a guest login. Each visit has its own client context, so visits on several threads
// do not share state; every network operation gives up after the limits' operation timeout.
#include "platform/share/share_reader.h"

namespace platform {

class SmbShareReader final : public ShareReader {
 public:
  ShareVisit visit(const std::string& folder, const std::vector<std::string>& names,
                   const ShareLimits& limits) override;
};

}  // namespace platform
