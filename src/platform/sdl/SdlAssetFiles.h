#pragma once
// Asset files through SDL's file reader: on Android a relative path is a file packed into the app's
// assets (the package is no folder the C++ library can open); elsewhere it is a plain file. Safe on
// the resource store's worker thread.
#include "platform/assets/ResourceStore.h"

namespace SdlAssetFiles {
ResourceStore::AssetFiles Make();
}  // namespace SdlAssetFiles
