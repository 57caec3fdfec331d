#pragma once
// Press feedback of a toggle: shrinks while held.
#include "game/effects/ShrinkOnPress.h"

class ToggleShrinkOnClick : public ShrinkOnPress<ToggleShrinkOnClick> {};
