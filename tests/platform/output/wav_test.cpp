// SPDX-License-Identifier: GPL-2.0-or-later
// The WAV writer and the headless sound output's errors.
#include <cstdio>
#include <vector>

#include "platform/output/wav.h"
#include "support/sound_support.h"

using namespace sound_test;

namespace {

// Checks the WAV writer byte for byte and on its failure paths. One test writes six samples in two
// appends, reads the file back through file_bytes and compares it whole with a header and samples
// written out by hand. The others use paths that cannot be opened and a device that takes no data.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> b;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int, so that EOF stays distinct from the byte 0xFF, which the sample -1 puts in the
        // file.
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    return b;
}

TEST(sound_wav, header_and_samples_are_little_endian_pcm) {
    std::string path = temp_path("w.wav");
    wav_writer w;
    ASSERT_TRUE(wav_open(w, path, 48000));
    const int16_t first[] = {0, 1, -1, 32767};
    const int16_t second[] = {-32768, 0x1234};
    wav_append(w, first, 4);
    wav_append(w, second, 2);
    ASSERT_TRUE(wav_close(w));
    std::vector<uint8_t> b = file_bytes(path);
    std::remove(path.c_str());
    // Six samples of 2 bytes make 12 data bytes, and 36 + 12 gives the RIFF size 48. The rate
    // 48000 is 80 BB 00 00; 96000 bytes per second is 00 77 01 00.
    const uint8_t expected[] = {
        'R', 'I', 'F', 'F', 48, 0,    0,    0, 'W', 'A',  'V',  'E',  'f',  'm',  't',  ' ',  16,   0,    0,
        0,   1,   0,   1,   0,  0x80, 0xBB, 0, 0,   0x00, 0x77, 0x01, 0,    2,    0,    16,   0,    'd',  'a',
        't', 'a', 12,  0,   0,  0,    0,    0, 1,   0,    0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12,
    };
    EXPECT_EQ(b, std::vector<uint8_t>(expected, expected + sizeof expected));
}

TEST(sound_wav, failures_are_reported) {
    wav_writer w;
    EXPECT_FALSE(wav_open(w, "/nonexistent-dir/a.wav", 48000));
    EXPECT_FALSE(wav_close(w));
    // /dev/full takes the open but no byte.
    ASSERT_TRUE(wav_open(w, "/dev/full", 48000));
    std::vector<int16_t> samples(48000, 100);
    // The append returns nothing that is checked here: the lost bytes have to be reported by
    // wav_close at the latest.
    wav_append(w, samples.data(), static_cast<int>(samples.size()));
    EXPECT_FALSE(wav_close(w));
}

TEST(sound_audio_wav, unwritable_file_leaves_the_run_without_sound) {
    power_on();
    std::string error;
    EXPECT_FALSE(audio_wav_open("/nonexistent-dir/audio.wav", 100, error));
    EXPECT_EQ(error, "/nonexistent-dir/audio.wav: cannot be written (No such file or directory)");
    tone_on(2712);  // the machine's speaker sink is untouched
    EXPECT_EQ(test_backend::speaker_writes().size(), 4u);
    EXPECT_FALSE(audio_wav_close(machine::now_ns(), error));
}

}  // namespace
