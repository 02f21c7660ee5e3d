// SPDX-License-Identifier: GPL-2.0-or-later
// espeak-ng in synchronous mode: each call makes its samples before it returns.
// It is started once and kept to the end of the process: espeak-ng does not
// start again cleanly after espeak_Terminate (a third start hangs). The
// library is loaded then, not with the program: a run that does not read
// aloud loads neither it nor the sound libraries it pulls in.
#include "platform/speech/voice.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <clocale>

namespace {

// The calls made, taken from the library by their names in its API.
struct espeak_calls {
    decltype(&espeak_Initialize) initialize = nullptr;
    decltype(&espeak_SetVoiceByName) set_voice_by_name = nullptr;
    decltype(&espeak_SetVoiceByProperties) set_voice_by_properties = nullptr;
    decltype(&espeak_SetParameter) set_parameter = nullptr;
    decltype(&espeak_SetSynthCallback) set_synth_callback = nullptr;
    decltype(&espeak_Synth) synth = nullptr;
};
espeak_calls calls;

// By the library's soname, from the system's library path only.
constexpr const char* espeak_library = "libespeak-ng.so.1";

template <typename F>
bool take(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(dlsym(library, name));
    return call != nullptr;
}

bool load_espeak() {
    void* library = dlopen(espeak_library, RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    if (take(library, "espeak_Initialize", calls.initialize) &&
        take(library, "espeak_SetVoiceByName", calls.set_voice_by_name) &&
        take(library, "espeak_SetVoiceByProperties", calls.set_voice_by_properties) &&
        take(library, "espeak_SetParameter", calls.set_parameter) &&
        take(library, "espeak_SetSynthCallback", calls.set_synth_callback) &&
        take(library, "espeak_Synth", calls.synth))
        return true;
    dlclose(library);
    calls = {};
    return false;
}

struct say_call {
    void (*take)(const int16_t*, int, void*);
    void* context;
    const std::atomic<int>* cancel;
    int cancel_at;
};

say_call current{};
int sample_rate = 0;  // 0: not started yet; -1: it could not be
std::string failure;
std::string voice_in_use;  // the voice last set

int synth_callback(short* samples, int count, espeak_EVENT*) {
    if (current.cancel && current.cancel->load(std::memory_order_acquire) != current.cancel_at) return 1;
    if (samples && count > 0) current.take(samples, count, current.context);
    return 0;
}

// By a voice's name ("fr", "en-GB-x-rp"), else by the language it speaks
// ("en-gb", whose voice file is named "en"), as espeak-ng's own -v does.
bool set_voice(const std::string& voice, std::string& error) {
    if (voice == voice_in_use) return true;
    espeak_VOICE wanted{};
    wanted.languages = voice.c_str();
    if (calls.set_voice_by_name(voice.c_str()) != EE_OK && calls.set_voice_by_properties(&wanted) != EE_OK) {
        error = "espeak-ng has no voice \"" + voice + "\" (is espeak-ng-data installed?)";
        return false;
    }
    voice_in_use = voice;
    return true;
}

}  // namespace

bool voice_open(int rate, const std::string& voice, std::string& error) {
    if (sample_rate > 0) return set_voice(voice, error) && calls.set_parameter(espeakRATE, rate, 0) == EE_OK;
    if (sample_rate < 0) {
        error = failure;
        return false;
    }
    if (!load_espeak()) {
        failure = std::string("espeak-ng could not be loaded (is ") + espeak_library + " installed?)";
        error = failure;
        sample_rate = -1;
        return false;
    }
    // espeak-ng sets the C library's locale from the environment; the
    // program keeps its own, which the window's title is written in (an X
    // title in another encoding is one tools cannot read), and the voice
    // says the same in every locale.
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    const int got = calls.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
    std::setlocale(LC_ALL, locale.c_str());
    if (got <= 0) {
        failure = "espeak-ng could not start (is espeak-ng-data installed?)";
        error = failure;
        sample_rate = -1;
        return false;
    }
    // A voice it lacks leaves the library started: another may be asked for.
    sample_rate = got;
    calls.set_synth_callback(synth_callback);
    if (!set_voice(voice, error)) return false;
    calls.set_parameter(espeakRATE, rate, 0);
    return true;
}

int voice_rate() { return sample_rate; }

void voice_say(const std::string& text, void (*take)(const int16_t*, int, void*), void* context,
               const std::atomic<int>* cancel) {
    if (sample_rate <= 0 || text.empty()) return;
    current = {take, context, cancel, cancel ? cancel->load(std::memory_order_acquire) : 0};
    // Synchronous: every sample has gone to the callback when it returns.
    calls.synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    current = {};
}
