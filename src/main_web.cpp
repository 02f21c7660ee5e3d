// SPDX-License-Identifier: GPL-2.0-or-later
// The page's entry: the address's ?lang and ?demo, the script of ?script, then the game in the web backend.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/program/options.h"
#include "platform/web/web.h"

// The page calls are JavaScript, which the C++ formatter would break.
// clang-format off
// A parameter of the page's address: its value ("" when given bare), or
// nothing at all (a null pointer) when it is absent. The caller frees it.
EM_JS(char*, page_parameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// The test script the page fetched for ?script=FILE, its bytes as they
// are (a NUL or a byte that is no UTF-8 is the parser's to refuse), or
// nothing (a null pointer). Its length in *length.
EM_JS(char*, page_script, (int* length), {
    const bytes = zambreloPage.script;
    if (bytes === null) return 0;
    const text = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, text);
    HEAP32[length >> 2] = bytes.length;
    return text;
});

EM_JS(void, page_refused, (int code), { zambreloPage.ended(code); });
// clang-format on

namespace {

bool taken(char* text, std::string& value) {
    if (!text) return false;
    value = text;
    std::free(text);
    return true;
}

bool parameter(const char* name, std::string& value) { return taken(page_parameter(name), value); }

}  // namespace

int main() {
    // The page's choices go through the program's own option table, so an
    // edition the program does not have is refused in the program's words.
    std::vector<std::string> words = {"zambrelo", "--data", "/data"};
    std::string value;
    if (parameter("lang", value)) {
        words.push_back("--language");
        words.push_back(value);
    }
    if (parameter("demo", value)) words.push_back("demo");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());

    platform_options options;
    std::string error;
    if (!parse_options(static_cast<int>(argv.size()), argv.data(), options, error)) {
        std::fprintf(stderr, "zambrelo: %s\n", error.c_str());
        page_refused(2);
        return 2;
    }
    web_options web;
    web.start_directory = start_directory_for(options);
    web.country = country_for(options);
    web.word_count = static_cast<int>(options.words.size());
    int length = 0;
    if (char* script = page_script(&length)) {
        web.script.assign(script, static_cast<size_t>(length));
        web.has_script = true;
        std::free(script);
    }
    return web_run(web, game_main);
}
