#include "system/jpegdecoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr, int) {
} // warnings of damaged files stay silent

// The smallest DCT scale 1/1, 1/2, 1/4 or 1/8 whose result still covers the
// box in both directions. libjpeg-turbo scales by any M/8, but only these
// have SIMD code: 1/2 and a longer final stretch beat 3/8 and a short one.
unsigned int scaleDenominator(JDIMENSION w, JDIMENSION h, QSize box) {
    if (!box.isValid() || box.isEmpty()) return 1;
    unsigned int denom = 1;
    while (denom < 8) {
        const unsigned int next = denom * 2;
        const qint64 sw = (static_cast<qint64>(w) + next - 1) / next;
        const qint64 sh = (static_cast<qint64>(h) + next - 1) / next;
        if (sw < box.width() || sh < box.height()) break;
        denom = next;
    }
    return denom;
}

} // namespace

QImage JpegDecoder::decodeFile(const QString& path, QSize coverBox) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot open file");
        return {};
    }
    return decode(f.readAll(), coverBox);
}

QSize JpegDecoder::readSize(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const QSize size(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return size;
}

QImage JpegDecoder::decode(const QByteArray& bytes, QSize coverBox) {
    m_lastError.clear();
    if (bytes.isEmpty()) {
        m_lastError = QStringLiteral("empty file");
        return {};
    }
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    // Declared before setjmp so that a longjmp leaves it in a defined state.
    QImage* volatile image = new QImage;
    if (setjmp(err.jump)) {
        m_lastError = QString::fromLocal8Bit(err.message);
        jpeg_destroy_decompress(&info);
        delete image;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (static_cast<qint64>(info.image_width) * info.image_height > kMaxPixels) {
        m_lastError = QStringLiteral("picture too large");
        jpeg_destroy_decompress(&info);
        delete image;
        return {};
    }
    // Straight into QImage::Format_RGB32 (0xffRRGGBB words): no conversion pass afterwards.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = JCS_EXT_BGRX;
#else
    info.out_color_space = JCS_EXT_XRGB;
#endif
    info.scale_num = 1;
    info.scale_denom = scaleDenominator(info.image_width, info.image_height, coverBox);
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&info);
    *image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                    QImage::Format_RGB32);
    if (image->isNull()) {
        m_lastError = QStringLiteral("out of memory");
        jpeg_destroy_decompress(&info);
        delete image;
        return {};
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = std::move(*image);
    delete image;
    return result;
}

QByteArray JpegDecoder::encode(const QImage& picture, int quality) {
    m_lastError.clear();
    if (picture.isNull()) {
        m_lastError = QStringLiteral("no picture");
        return {};
    }
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
    unsigned char* volatile buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        m_lastError = QString::fromLocal8Bit(err.message);
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, qBound(0, quality, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    buffer = out;
    QByteArray result(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return result;
}

bool JpegDecoder::encodeFile(const QImage& picture, const QString& path, int quality) {
    const QByteArray bytes = encode(picture, quality);
    if (bytes.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_lastError = QStringLiteral("cannot write file");
        return false;
    }
    return f.write(bytes) == bytes.size();
}

} // namespace platform
