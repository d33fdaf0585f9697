// The text codec on any bytes: what it decodes is valid UTF-8, and text written back in the
// encoding it was read in reads back the same (every rewrite of a teacher's file keeps it).
#include "common/text_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const common::DecodedText decoded = common::decodeText(bytes);
  FUZZ_CHECK(common::isValidUtf8(decoded.utf8));

  const std::string again = common::encodeText(decoded.utf8, decoded.encoding);
  const common::DecodedText reread = common::decodeText(again);
  FUZZ_CHECK(reread.utf8 == decoded.utf8);
  // An ASCII-only text has no way to say that it was UTF-8; it reads as the legacy code page,
  // which spells it the same. Legacy text whose legacy bytes would not read back as written is
  // written as UTF-8 with a mark.
  FUZZ_CHECK(reread.encoding == decoded.encoding ||
             (decoded.encoding == common::TextEncoding::Utf8 &&
              reread.encoding == common::TextEncoding::Legacy) ||
             (decoded.encoding == common::TextEncoding::Legacy &&
              reread.encoding == common::TextEncoding::Utf8Bom));

  // The input taken as text the program holds, written in the legacy code page (a new file):
  // it reads back as written, whatever its characters.
  if (common::isValidUtf8(bytes)) {
    FUZZ_CHECK(common::decodeText(common::encodeText(bytes, common::TextEncoding::Legacy)).utf8 ==
               bytes);
  }

  // The input taken as UTF-8 text that the program holds (a typed name, a pasted list).
  if (common::isValidUtf8(bytes)) {
    for (const auto enc : {common::TextEncoding::Utf8Bom, common::TextEncoding::Utf16Le,
                           common::TextEncoding::Utf16Be}) {
      FUZZ_CHECK(common::decodeText(common::encodeText(bytes, enc)).utf8 == bytes);
    }
    FUZZ_CHECK(common::utf8Length(bytes) <= bytes.size());
  }
  (void)common::fromLegacy(bytes);
  (void)common::toLegacy(decoded.utf8);
  return 0;
}
