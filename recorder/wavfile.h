#pragma once
// The recording on disk: 8-bit unsigned mono PCM at 22050 samples per
// second in a RIFF WAVE file.

#include <QString>

#include <cstdint>
#include <vector>

namespace recorder {

constexpr int kRecordingRate = 22050;

// The complete file: a 44-byte header, the samples, and a pad byte when
// their count is odd (RIFF chunks end on an even offset).
std::vector<std::uint8_t> wavBytes(const std::vector<std::uint8_t>& samples);

// Writes the file through a temporary file that replaces `path` only when it
// is complete, so a failed write never leaves a half file under that name.
bool writeWavFile(const QString& path, const std::vector<std::uint8_t>& samples);

} // namespace recorder
