// The least an SDL program does, as a yardstick for the game's window benchmarks:
//   sdl_floor start [--headless]  start SDL, draw and show one cleared frame, end (a cold start)
//   sdl_floor wait                a window that waits for events (what a still screen could cost)
//   sdl_floor clear               a window cleared and shown every frame (the least a moving screen costs)
// The window and renderer are made as the game makes them (540 x 960, accelerated with vsync).
#include <SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "start";
    const bool headless = argc > 2 && std::strcmp(argv[2], "--headless") == 0;
    if (SDL_Init(headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window
                       ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                       : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const bool everyFrame = std::strcmp(mode, "clear") == 0;
    bool quit = std::strcmp(mode, "start") == 0;
    do {
        SDL_SetRenderDrawColor(renderer, 244, 238, 248, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_Event e;
        if (!everyFrame && !quit && SDL_WaitEvent(&e) && e.type == SDL_QUIT) quit = true;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
    } while (!quit);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
