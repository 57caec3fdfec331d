#pragma once
// Whether the game's content is still arriving. In the browser the files after the cover's come in
// bundles in the background: a scene is not built and a load that finds nothing is not answered
// until they are all there, so nothing is built from files still on their way. Elsewhere the
// content is all there from the start.
#include <functional>

namespace ContentArrival {
bool StillArriving();
// The platform's question; empty: everything is there.
void Install(std::function<bool()> _stillArriving);
}  // namespace ContentArrival
