// Play scripts as anyone might write them: parsed or refused with a line and a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    const PlayScript script =
        PlayScript::Parse(std::string_view(reinterpret_cast<const char*>(_data), _size));
    if (!script.Ok() && (script.errorLine <= 0 || script.error.empty())) std::abort();
    for (const ScriptCommand& command : script.commands)
        if (command.line <= 0) std::abort();
    return 0;
}
