// SPDX-License-Identifier: GPL-2.0-or-later
// Test support for the headless harness: a scratch directory per test, runs
// of the built program and headless runs in this process.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_run.h"
#include "platform/machine/machine.h"
#include "platform/program/options.h"
#include "support/scratch_dir.h"

namespace harness_test {

// A scratch directory per test, removed afterwards.
class platform_harness : public ::testing::Test {
protected:
    scratch_dir scratch{"harness"};
    std::string dir = scratch.path.string();
    void TearDown() override {
        machine::set_backend(nullptr);
        machine::set_trace_sink(nullptr);
    }
    // Runs the built program; gives its exit status, stderr into *err.
    int run_program(const std::string& args, std::string* err = nullptr) {
        std::string cmd = std::string(ZAMBRELO_BUILD_DIR) + "/zambrelo " + args + " 2>'" + dir + "/stderr'";
        int status = std::system(cmd.c_str());
        if (err) *err = read_file(dir + "/stderr");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string fake_data() {
        std::system(("mkdir -p '" + dir + "/data'").c_str());
        write_file(dir + "/data/data.bin", "");
        return dir + "/data";
    }
    int run_headless(const std::vector<std::string>& args, void (*game)(int)) {
        std::vector<const char*> argv{"zambrelo", "--headless"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        platform_options options;
        std::string error;
        EXPECT_TRUE(parse_options(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
        return headless_run(options, game);
    }
};

}  // namespace harness_test
