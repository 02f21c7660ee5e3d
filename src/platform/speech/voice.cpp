// SPDX-License-Identifier: GPL-2.0-or-later
// espeak-ng in synchronous mode: each call makes its samples before it returns.
// It is started once and kept to the end of the process: espeak-ng does not
// start again cleanly after espeak_Terminate (a third start hangs).
#include "platform/speech/voice.h"

#include <espeak-ng/speak_lib.h>

namespace {

struct say_call {
    void (*take)(const int16_t*, int, void*);
    void* context;
    const std::atomic<int>* cancel;
    int cancel_at;
};

say_call current{};
int sample_rate = 0;  // 0: not started yet; -1: it could not be
std::string failure;

int synth_callback(short* samples, int count, espeak_EVENT*) {
    if (current.cancel && current.cancel->load(std::memory_order_acquire) != current.cancel_at) return 1;
    if (samples && count > 0) current.take(samples, count, current.context);
    return 0;
}

}  // namespace

bool voice_open(int rate, std::string& error) {
    if (sample_rate > 0) return espeak_SetParameter(espeakRATE, rate, 0) == EE_OK;
    if (sample_rate < 0) {
        error = failure;
        return false;
    }
    const int got = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (got <= 0 || espeak_SetVoiceByName("fr") != EE_OK) {
        failure = got <= 0 ? "espeak-ng could not start (is espeak-ng-data installed?)"
                           : "espeak-ng has no French voice (is espeak-ng-data installed?)";
        error = failure;
        sample_rate = -1;
        return false;
    }
    sample_rate = got;
    espeak_SetSynthCallback(synth_callback);
    espeak_SetParameter(espeakRATE, rate, 0);
    return true;
}

int voice_rate() { return sample_rate; }

void voice_say(const std::string& text, void (*take)(const int16_t*, int, void*), void* context,
               const std::atomic<int>* cancel) {
    if (sample_rate <= 0 || text.empty()) return;
    current = {take, context, cancel, cancel ? cancel->load(std::memory_order_acquire) : 0};
    // Synchronous: every sample has gone to the callback when it returns.
    espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    current = {};
}
