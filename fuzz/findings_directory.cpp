// SPDX-License-Identifier: GPL-2.0-or-later
// Linked into every libFuzzer target: unless told otherwise, a target writes
// its findings (crash-..., leak-..., timeout-...) into the build tree's
// fuzz/findings/, never into the directory it was started from.
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#ifndef FUZZ_FINDINGS
#error "FUZZ_FINDINGS must name the findings' prefix: a directory and the target's name"
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0) return 0;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(FUZZ_FINDINGS).parent_path(), ignored);
    // libFuzzer reads its flags from argv after this call, and keeps them.
    static std::string prefix = "-artifact_prefix=" FUZZ_FINDINGS;
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(prefix.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}
