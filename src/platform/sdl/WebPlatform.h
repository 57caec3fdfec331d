#pragma once
// The browser's seams (WebAssembly build only): the frame loop on the page's animation callback,
// the back button, the page's visibility, the safe area, the on-screen keyboard, links in a new tab,
// and photos handed to the player. The page's own script (cmake/web/page.js) is the other side.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace WebPlatform {
// Calls _frame from the browser's animation callback until it returns false, then _end once; the
// page hears _end's exit status (a play script's result).
void RunFrameLoop(std::function<bool()> _frame, std::function<int()> _end);
// Shows or hides the phone's keyboard (a hidden text field on the page takes or gives up focus).
void SetKeyboardShown(bool _shown);
// Where a tap opens the browser's file picker (none: nowhere); see FilePicker.
void ArmFilePicker(const Rect* _bounds, size_t _limit);
// True while a file whose path begins with _pathStart is in a bundle the page is still fetching in
// the background, or a sprite library there whose atlas is ("": any file).
bool ContentStillComing(const std::string& _pathStart);
// Opens the link in a new tab; the caller has checked its scheme.
bool OpenLink(const std::string& _url);
}  // namespace WebPlatform
