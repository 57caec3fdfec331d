/* The smallest SDL program in the page, for comparison with the game: a window, the WebGL renderer,
   a clear and a present on each of the browser's animation frames. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;
static int frame;

static void Frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, (Uint8)(frame++ & 255), 0xee, 0xf8, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    EM_ASM({ Module.minimalReady = performance.now(); });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
