#pragma once
// Press feedback of a button: shrinks while held.
#include "game/effects/ShrinkOnPress.h"

class ButtonShrinkOnClick : public ShrinkOnPress<ButtonShrinkOnClick> {};
