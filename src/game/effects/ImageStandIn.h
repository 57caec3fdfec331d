#pragma once
// Temporary: the interface image is on its way; until it lands this keeps the effects building.
#if __has_include("platform/ui/Image.h")
#include "platform/ui/Image.h"
#else
#include "platform/ui/Graphic.h"
class Image : public Graphic {};
#endif
