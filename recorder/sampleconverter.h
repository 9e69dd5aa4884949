#pragma once
// Turns what the sound input delivers (any rate, any channel count, 8/16/32
// bit integers or floats) into the recording's 8-bit unsigned mono samples
// at 22050 per second: channels are averaged, the rate is changed by linear
// interpolation.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recorder {

enum class SampleType { UInt8, Int16, Int32, Float };

class SampleConverter {
public:
    SampleConverter(int inputRate, int channels, SampleType type);

    // Whether the input format can be converted at all.
    bool valid() const { return m_frameBytes > 0 && m_step > 0; }

    // Appends the samples for `size` bytes of input to `out`. A frame split
    // across two calls is completed by the next call.
    void push(const char* data, std::size_t size, std::vector<std::uint8_t>& out);

private:
    double frameValue(const unsigned char* frame) const;

    int m_channels;
    SampleType m_type;
    int m_frameBytes = 0;
    double m_step = 0;     // input frames per output sample
    double m_position = 0; // next output sample, in input frames after m_last
    double m_last = 0;     // the previous input frame, -1 .. 1
    bool m_haveLast = false;
    std::vector<unsigned char> m_partial; // bytes of an incomplete frame
};

} // namespace recorder
