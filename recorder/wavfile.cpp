/*
 * Lays out a recording in memory as header, samples and padding, each header field written where
 * the last one ended, and saves that block in one go.
 */
#include "recorder/wavfile.h"

#include <QSaveFile>

#include <algorithm>

namespace recorder {
namespace {
// Writes little-endian fields one after another into a buffer of known size.
class HeaderWriter {
public:
    explicit HeaderWriter(std::uint8_t* at) : m_at(at) {}
    // Four letters and the closing zero, which is not written; a tag of another length does not
    // compile.
    void tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i)
            *m_at++ = static_cast<std::uint8_t>(t[i]);
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            *m_at++ = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void u16(std::uint16_t v) {
        *m_at++ = static_cast<std::uint8_t>(v);
        *m_at++ = static_cast<std::uint8_t>(v >> 8);
    }

private:
    std::uint8_t* m_at;
};
constexpr std::size_t kHeaderSize = 44;
} // namespace

std::vector<std::uint8_t> wavBytes(const std::vector<std::uint8_t>& samples) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    const std::uint32_t pad = dataSize % 2;
    std::vector<std::uint8_t> out(kHeaderSize + samples.size() + pad, 0);
    // The fields below must add up to kHeaderSize: nine of four bytes and four of two make 44.
    HeaderWriter w(out.data());
    w.tag("RIFF");
    // Counts what follows this field, pad included: 3 samples give 36 + 3 + 1 = 40 in a file of 48
    // bytes, while the data chunk's size stays 3.
    w.u32(36 + dataSize + pad);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1); // PCM
    w.u16(1); // mono
    w.u32(kRecordingRate);
    w.u32(kRecordingRate); // bytes per second: one byte per sample
    w.u16(1);              // block align
    w.u16(8);              // bits per sample
    w.tag("data");
    w.u32(dataSize);
    std::copy(samples.begin(), samples.end(), out.begin() + kHeaderSize);
    return out;
}

bool writeWavFile(const QString& path, const std::vector<std::uint8_t>& samples) {
    const std::vector<std::uint8_t> bytes = wavBytes(samples);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace recorder
