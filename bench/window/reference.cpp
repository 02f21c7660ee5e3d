// SPDX-License-Identifier: GPL-2.0-or-later
// The reference for the window's figures: a bare SDL2 window as the game opens it, doing nothing else.
//
//   zambrelo_reference_window SECONDS PRESENTS_PER_SECOND [--no-audio]
//
// The same size (3 x 320x240 unless the desktop is smaller), the same
// software renderer drawing straight to the window, a 320x200 picture
// presented as often as asked, and the same sound device (48 kHz mono,
// 1024-sample buffer, silence), asleep between presents and taking its
// events after each sleep: the least a window that shows something can do. Prints "reference:
// first-present-ns T" (CLOCK_MONOTONIC) after its first present.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void SDLCALL silence(void*, Uint8* stream, int bytes) { std::memset(stream, 0, static_cast<size_t>(bytes)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zambrelo_reference_window SECONDS PRESENTS_PER_SECOND [--no-audio]\n");
        return 2;
    }
    double seconds = std::atof(argv[1]);
    double rate = std::atof(argv[2]);
    bool audio = !(argc > 3 && std::strcmp(argv[3], "--no-audio") == 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int scale = 3;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        while (scale > 1 && (320 * scale > usable.w * 9 / 10 || 240 * scale > usable.h * 9 / 10)) --scale;
    SDL_Window* window =
        SDL_CreateWindow("Reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                         240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_Texture* screen =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 320, 200)
                 : nullptr;
    if (!screen) return 1;
    SDL_AudioDeviceID device = 0;
    if (audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 48000;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = silence;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device) SDL_PauseAudioDevice(device, 0);
    }
    static uint32_t pixels[320 * 200];
    int64_t start = now_ns(), end = start + static_cast<int64_t>(seconds * 1e9);
    int64_t period = rate > 0 ? static_cast<int64_t>(1e9 / rate) : end - start;
    int64_t next = start;
    uint64_t frame = 0;
    for (;;) {
        int64_t now = now_ns();
        if (now >= end) break;
        if (now >= next) {
            pixels[(frame * 7) % (320 * 200)] ^= 0x00ff00;  // one pixel, as the idle blink
            SDL_UpdateTexture(screen, nullptr, pixels, 320 * 4);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, screen, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            if (frame++ == 0) {
                std::printf("reference: first-present-ns %lld\n", static_cast<long long>(now_ns()));
                std::fflush(stdout);
            }
            next += period;
            continue;
        }
        // Asleep until the next present, then the events that came meanwhile.
        SDL_Delay(static_cast<Uint32>((next - now + 999999) / 1000000));
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
        if (quit) break;
    }
    if (device) SDL_CloseAudioDevice(device);
    SDL_DestroyTexture(screen);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
