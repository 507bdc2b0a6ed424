// The floor the game is measured against: a bare SDL window of the game's size that clears
// and presents 60 frames a second and does nothing else, as the smallest SDL program would.
//   bare_window [--seconds S]      (runs until closed, or for S seconds)
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    double seconds = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        SDL_Log("bare_window: %s", SDL_GetError());
        return 1;
    }
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const Uint64 period = freq / 60;
    Uint64 next = start;
    for (bool quit = false; !quit;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit |= e.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 11, 79, 108, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // Vsync does not hold back a virtual display, so the frames are paced here too.
        next += period;
        Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
        if (seconds > 0 && static_cast<double>(now - start) / static_cast<double>(freq) > seconds) {
            quit = true;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
