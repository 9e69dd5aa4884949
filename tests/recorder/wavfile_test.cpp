// The recording file as written, and the conversion of what the sound input delivers.

#include "recorder/sampleconverter.h"
#include "recorder/wavfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

using namespace recorder;

namespace {

// Works from the highest byte down, so hex 22 56 00 00 gives 0x5622 = 22050. The cast is needed
// because char may be signed, and a byte from 0x80 up would then set the upper bits of v. Nothing
// checks the range: at + 3 has to lie inside b.
std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}
std::uint16_t le16(const QByteArray& b, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                             << 8);
}

// Swings by 100 around the midpoint 128, so the values stay between 28 and 228 and fit a byte
// without clipping. The product is a double before it is divided, so no integer division cuts the
// time short.
std::vector<std::uint8_t> sine(int count, double hz) {
    std::vector<std::uint8_t> s;
    for (int i = 0; i < count; ++i)
        s.push_back(static_cast<std::uint8_t>(
            std::lround(128 + 100 * std::sin(2 * std::numbers::pi * hz * i / kRecordingRate))));
    return s;
}

TEST(WavFile, HeaderLengthAndSamplesOfAWrittenRecording) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sound.wav");
    ASSERT_TRUE(writeWavFile(path, {9, 9}));                                 // replaced below
    const std::vector<std::uint8_t> samples = sine(kRecordingRate + 1, 440); // odd: needs a pad byte
    ASSERT_TRUE(writeWavFile(path, samples));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // 44 header bytes, kRecordingRate + 1 samples and one pad byte; samples left over from the
    // first write would show here. It is an ASSERT because the reads below index into b.
    ASSERT_EQ(b.size(), 44 + kRecordingRate + 2);
    EXPECT_EQ(b.left(4), "RIFF");
    // The RIFF length leaves out its own first eight bytes but counts the pad byte; the data
    // length at offset 40 counts the samples alone.
    EXPECT_EQ(le32(b, 4), static_cast<std::uint32_t>(b.size() - 8));
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(b, 16), 16u);
    EXPECT_EQ(le16(b, 20), 1);      // PCM
    EXPECT_EQ(le16(b, 22), 1);      // mono
    EXPECT_EQ(le32(b, 24), 22050u); // samples per second
    EXPECT_EQ(le32(b, 28), 22050u); // bytes per second
    EXPECT_EQ(le16(b, 32), 1);      // block align
    EXPECT_EQ(le16(b, 34), 8);      // bits per sample
    EXPECT_EQ(b.mid(36, 4), "data");
    EXPECT_EQ(le32(b, 40), static_cast<std::uint32_t>(samples.size()));
    EXPECT_EQ(std::memcmp(b.constData() + 44, samples.data(), samples.size()), 0);
    EXPECT_EQ(b.back(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sound.wav"}) << "no temporary file left";
}

TEST(WavFile, AFailedWriteReportsFailure) {
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the file cannot be created.
    EXPECT_FALSE(writeWavFile(dir.path() + QStringLiteral("/missing/sound.wav"), {1, 2}));
}

// Feeds the bytes in pieces of `chunk`, the last one possibly shorter, and collects the output.
// The converter is taken by value, so a caller can use the same one again from its initial state.
// A chunk of 0 would loop forever on non-empty input.
std::vector<std::uint8_t> convert(SampleConverter c, const std::vector<char>& bytes, std::size_t chunk) {
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        c.push(bytes.data() + at, std::min(chunk, bytes.size() - at), out);
    return out;
}

template <typename T> void append(std::vector<char>& bytes, T v) {
    const char* p = reinterpret_cast<const char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
}

TEST(SampleConverter, TheRecordingFormatPassesThrough) {
    const std::vector<std::uint8_t> in = sine(1000, 300);
    const std::vector<char> bytes(in.begin(), in.end());
    const auto out = convert(SampleConverter(kRecordingRate, 1, SampleType::UInt8), bytes, bytes.size());
    // Each sample is given out once the next one is known.
    EXPECT_EQ(out, std::vector<std::uint8_t>(in.begin(), in.end() - 1));
}

TEST(SampleConverter, StereoSixteenBitAtAnotherRateBecomesTheSameSignal) {
    // 1 s of 48000 Hz stereo 16 bit, 480 Hz: left the signal, right its double
    // (averaged to 1.5 times the signal).
    std::vector<char> bytes;
    const auto at = [](int i) { return 0.4 * std::sin(2 * std::numbers::pi * 480 * i / 48000.0); };
    // The left peak is 0.4 * 32767 = 13107 and the right one 26214, so doubling still fits 16
    // bits. Their average is 0.6 of full scale, hence an expected swing of 128 * 0.6 = 76.8 around
    // 128.
    for (int i = 0; i < 48000; ++i) {
        append(bytes, static_cast<std::int16_t>(std::lround(at(i) * 32767)));
        append(bytes, static_cast<std::int16_t>(std::lround(2 * at(i) * 32767)));
    }
    // A stereo frame is 4 bytes. The second conversion below reads 3 at a time, which cuts through
    // frames and even single samples, so the converter has to keep the incomplete rest between
    // pushes.
    const SampleConverter c(48000, 2, SampleType::Int16);
    const auto whole = convert(c, bytes, bytes.size());
    EXPECT_NEAR(static_cast<double>(whole.size()), kRecordingRate, 2);
    for (std::size_t k = 0; k < whole.size(); ++k) {
        const double expected =
            128 + 128 * 1.5 * 0.4 * std::sin(2 * std::numbers::pi * 480 * k / kRecordingRate);
        ASSERT_NEAR(whole[k], expected, 1.6) << "sample " << k;
    }
    // Frames split across the reads come out the same.
    EXPECT_EQ(convert(c, bytes, 3), whole);
}

TEST(SampleConverter, FloatsOutOfRangeAreClippedAndBadValuesAreSilence) {
    std::vector<char> bytes;
    for (float v : {2.0f, -3.0f, std::nanf(""), 0.5f, 0.0f})
        append(bytes, v);
    const auto out = convert(SampleConverter(kRecordingRate, 1, SampleType::Float), bytes, bytes.size());
    // Five values go in and four come out, as the final 0.0 only releases the 0.5 before it. 2.0
    // would be 128 + 256 and stops at 255, -3.0 stops at 0, NaN becomes the midpoint 128, and 0.5
    // gives 128 + 64 = 192.
    EXPECT_EQ(out, std::vector<std::uint8_t>({255, 0, 128, 192}));
    EXPECT_FALSE(SampleConverter(0, 1, SampleType::Int16).valid());
    EXPECT_FALSE(SampleConverter(48000, 0, SampleType::Int16).valid());
}

} // namespace
