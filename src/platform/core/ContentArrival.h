#pragma once
// Whether the game's content is still arriving. In the browser the files after the cover's come in
// bundles in the background: a load is answered once its own files are there, and a scene is built
// once the files its builder reads are. Elsewhere the content is all there from the start.
#include <functional>
#include <string>

namespace ContentArrival {
// Whether a file whose full path begins with _pathStart is still on its way, or a sprite library
// there whose atlas is ("" asks about any file at all).
bool StillComing(const std::string& _pathStart);
bool StillArriving();
// The platform's question; empty: everything is there.
void Install(std::function<bool(const std::string& _pathStart)> _stillComing);
}  // namespace ContentArrival
