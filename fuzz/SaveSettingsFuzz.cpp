// settings.xml as anyone might have left it: refused with a SaveFileError, or read into settings that
// write back and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/state/SaveFileError.h"
#include "game/state/SaveSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    const std::string_view text(reinterpret_cast<const char*>(_data), _size);
    std::shared_ptr<SaveSettings> settings;
    try {
        settings = SaveSettings::FromXml(text, "fuzz.xml");
    } catch (const SaveFileError&) {
        return 0;
    }
    const std::string written = settings->ToXml();
    std::shared_ptr<SaveSettings> again = SaveSettings::FromXml(written, "written.xml");
    if (again->AdConsent != settings->AdConsent || again->Tutorial != settings->Tutorial ||
        again->RateReminders != settings->RateReminders || again->ToXml() != written)
        std::abort();
    return 0;
}
