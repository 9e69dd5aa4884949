#pragma once
// The reference of the page-change benchmarks: a full-size decode to memory
// with the libjpeg API alone, as a plain program would decode the photo.

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <vector>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

inline void plainFullDecode(const QByteArray& bytes, std::vector<unsigned char>& pixels) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * info.output_components;
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
}
