/*
 * Resamples a stream of input bytes to 8-bit mono. push cuts the bytes into frames, frameValue
 * averages the channels of one frame, and take interpolates between that frame and the previous
 * one. Position, last frame and incomplete bytes are kept between calls, so one object serves one
 * continuous stream.
 */
#include "recorder/sampleconverter.h"

#include "recorder/wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace recorder {
namespace {
int sampleBytes(SampleType type) {
    switch (type) {
    case SampleType::UInt8:
        return 1;
    case SampleType::Int16:
        return 2;
    case SampleType::Int32:
    case SampleType::Float:
        return 4;
    }
    return 0;
}

std::uint8_t toUnsigned8(double v) {
    // -1 gives 0 and 0 gives 128; 1 would give 256, which the clamp lowers to 255.
    const long q = std::lround(v * 128.0) + 128;
    return static_cast<std::uint8_t>(std::clamp(q, 0L, 255L));
}
} // namespace

SampleConverter::SampleConverter(int inputRate, int channels, SampleType type)
    : m_channels(channels), m_type(type) {
    // For other values frame size and step stay 0, so valid() is false and push does nothing.
    if (inputRate > 0 && channels > 0) {
        m_frameBytes = sampleBytes(type) * channels;
        m_step = static_cast<double>(inputRate) / kRecordingRate;
    }
}

double SampleConverter::frameValue(const unsigned char* frame) const {
    double sum = 0;
    const int size = sampleBytes(m_type);
    for (int c = 0; c < m_channels; ++c) {
        const unsigned char* s = frame + c * size;
        switch (m_type) {
        case SampleType::UInt8:
            sum += (s[0] - 128) / 128.0;
            break;
        case SampleType::Int16: {
            std::int16_t v;
            // Copied because a frame may start at an address not aligned for the type.
            std::memcpy(&v, s, 2);
            sum += v / 32768.0;
            break;
        }
        case SampleType::Int32: {
            std::int32_t v;
            std::memcpy(&v, s, 4);
            sum += v / 2147483648.0;
            break;
        }
        case SampleType::Float: {
            float v;
            std::memcpy(&v, s, 4);
            // NaN or infinity counts as silence; it would otherwise spoil the neighbouring samples
            // too.
            sum += std::isfinite(v) ? std::clamp(static_cast<double>(v), -1.0, 1.0) : 0.0;
            break;
        }
        }
    }
    return sum / m_channels;
}

void SampleConverter::push(const char* data, std::size_t size, std::vector<std::uint8_t>& out) {
    if (!valid()) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const auto frameBytes = static_cast<std::size_t>(m_frameBytes);
    auto take = [&](const unsigned char* frame) {
        const double v = frameValue(frame);
        // Interpolation needs two frames, so the first one only sets the starting point.
        if (!m_haveLast) {
            m_last = v;
            m_haveLast = true;
            m_position = 0;
            return;
        }
        // At an input rate of 44100 the step is 2: position 0 gives a sample and leaves 1, the
        // next frame gives none and leaves 0. At 11025 the step is 0.5 and each frame gives two.
        for (; m_position < 1.0; m_position += m_step)
            out.push_back(toUnsigned8(m_last + (v - m_last) * m_position));
        m_position -= 1.0;
        m_last = v;
    };
    if (!m_partial.empty()) {
        // A call may bring too few bytes to complete the frame; they are then stored and wait.
        const std::size_t missing = std::min(frameBytes - m_partial.size(), size);
        m_partial.insert(m_partial.end(), bytes, bytes + missing);
        bytes += missing;
        size -= missing;
        if (m_partial.size() < frameBytes) return;
        take(m_partial.data());
        m_partial.clear();
    }
    for (; size >= frameBytes; bytes += frameBytes, size -= frameBytes)
        take(bytes);
    m_partial.assign(bytes, bytes + size);
}

} // namespace recorder
