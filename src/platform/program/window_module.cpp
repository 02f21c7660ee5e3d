// SPDX-License-Identifier: GPL-2.0-or-later
// Loading the window backend's shared object from beside the program or from its install directory.
#include "platform/program/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdio>

#include "platform/program/options.h"

#ifndef ZAMBRELO_WINDOW_MODULE_DIR
#define ZAMBRELO_WINDOW_MODULE_DIR "../lib/games/zambrelo"
#endif

namespace {

constexpr const char* module_name = "zambrelo-window.so";

// The program's own directory, from the kernel: never from the environment
// or the command line, so that nobody else chooses the code it loads.
std::string exe_directory() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash);
}

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> window_module_paths(const std::string& exe_dir) {
    return {exe_dir + "/" + module_name, exe_dir + "/" ZAMBRELO_WINDOW_MODULE_DIR "/" + module_name};
}

int run_window_module(const platform_options& options, void (*game)(int word_count)) {
    std::string dir = exe_directory();
    std::string tried, error = "not found";
    void* module = nullptr;
    if (!dir.empty()) {
        for (const std::string& path : window_module_paths(dir)) {
            if (!is_file(path)) continue;
            tried = path;
            module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (module) break;
            const char* why = dlerror();
            error = why ? why : "cannot be loaded";
            break;  // the one there is broken: a later one would be another build's
        }
    }
    window_entry entry =
        module ? reinterpret_cast<window_entry>(dlsym(module, ZAMBRELO_WINDOW_ENTRY)) : nullptr;
    if (module && !entry) error = "it has no entry " ZAMBRELO_WINDOW_ENTRY;
    if (!entry) {
        std::fprintf(stderr,
                     "zambrelo: the window backend %s cannot be loaded (%s); use --headless to run without a "
                     "window\n",
                     tried.empty() ? module_name : tried.c_str(), error.c_str());
        if (module) dlclose(module);
        return 1;
    }
    int status = entry(static_cast<int>(sizeof options), &options, game);
    // Left loaded: SDL may still have threads or handlers of its own to end with the process.
    return status;
}
