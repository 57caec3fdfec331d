#pragma once
// Where the game's main() is reached from. On Android, SDL's Java activity loads libmain.so and calls
// SDL_main: SDL_main.h renames the main() of the file that includes this to that. Elsewhere main stays
// the program's own entry point.
#if defined(__ANDROID__)
#include <SDL_main.h>
#endif
