// The platform's command-line options: one table gives parsing and --help.
#pragma once
#include <string>
#include <vector>

struct platform_options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string language = "fr";   // --language: the edition, fr or en
    std::string data_dir;      // --data: start as if in this directory
    std::string script;        // --script: the headless run's script
    std::string out_dir = "."; // --out: where snapshots, trace and sound go
    double until = -1;         // --until: seconds of reference time; < 0 none
    // The window's.
    bool fullscreen = false;
    int scale = 0;             // 0: fit the screen
    int volume = 100;          // percent
    bool mute = false;
    std::string record;        // --record: keys of the session as a script
    bool stats = false;        // --stats: latency, pacing and sound figures at exit
    // Every word that is not an option: the game's.
    std::vector<std::string> words;
};

// Takes the options out of the command line; false with a message naming
// the option when one is unknown or lacks its value.
bool parse_options(int argc, const char* const* argv, platform_options& options, std::string& error);

// The text of --help, made from the same table; the version --version gives.
std::string options_help();
const char* platform_version();

// Where the program starts: --data, else the current directory when it holds
// the data (data.bin, or roziz/data.bin), else the data installed beside the
// executable (<exe dir>/../share/zambrelo), else the build tree's data, else
// the configured installed data, else the current directory.
// With --language en, the English island's directory roziz-en/ of each of
// these (and of --data's DIR, when it has one) stands in for it.
std::string start_directory_for(const platform_options& options);

// The DOS country code the edition's language stands for (33 French, 44 English).
int country_for(const platform_options& options);
