/*
 * Decodes JPEG data into RGB32 pictures, reads size and orientation from the header, and encodes
 * pictures back to JPEG. Each operation sets up its own libjpeg object and ErrorManager, and a
 * libjpeg error jumps back to the setjmp in that same method, which cleans up and returns an empty
 * result. In decode the rows go straight into the picture, or first into a strip that turnRows
 * places when the EXIF orientation asks for a turn. The members of JpegDecoder carry only the
 * outcome of the last call.
 */
#include "system/jpegdecoder.h"

#include "system/exiforientation.h"

#include <QFile>

#include <cstring>
#include <vector>

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>
// After jpeglib.h: the message codes (JWRN_JPEG_EOF).
#include <jerror.h>

namespace platform {
namespace {

// base must stay the first member: libjpeg hands back a jpeg_error_mgr pointer, and onError and
// onMessage cast it to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// libjpeg requires that error_exit does not return. The message is formatted into the struct
// before the jump, so that decode and encode can still read it afterwards.
void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings of damaged files stay silent; only a missing end is remembered.
void onMessage(j_common_ptr info, int level) {
    // Warnings have level -1, trace messages 0 or more. When the data runs out, libjpeg's memory
    // source raises this warning and supplies an end marker, so the decode still completes and the
    // flag is the only trace.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
}

void prepare(jpeg_decompress_struct& info, ErrorManager& err) {
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    err.base.emit_message = onMessage;
}

// Call it after prepare and setjmp, since these libjpeg calls may end in onError. libjpeg keeps a
// pointer into `bytes` without copying, so the array must outlive the decompressor.
void readHeader(jpeg_decompress_struct& info, const QByteArray& bytes) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // Markers are kept only when this is asked for before the header is read; without it
    // orientationOf would find an empty list.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&info, TRUE);
}

// The first APP1 marker that is EXIF decides.
int orientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next) {
        // APP1 also carries other data such as XMP, hence the look at the content. The terminator
        // of the literal supplies the sixth byte compared.
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0", 6) != 0)
            continue;
        return exifOrientation(m->data, m->data_length);
    }
    return 1;
}

// The smallest DCT scale 1/1, 1/2, 1/4 or 1/8 whose result still covers the
// box in both directions. libjpeg-turbo scales by any M/8, but only these
// have SIMD code: 1/2 and a longer final stretch beat 3/8 and a short one.
unsigned int scaleDenominator(JDIMENSION w, JDIMENSION h, QSize box) {
    if (!box.isValid() || box.isEmpty()) return 1;
    unsigned int denom = 1;
    while (denom < 8) {
        const unsigned int next = denom * 2;
        // Rounds up, as libjpeg does for its output size. A 4000 x 3000 picture with a 1000 x 700
        // box passes at 1/2 (2000 x 1500) and at 1/4 (1000 x 750); 1/8 gives a width of 500 and
        // stops the loop, so the result is 4.
        const qint64 sw = (static_cast<qint64>(w) + next - 1) / next;
        const qint64 sh = (static_cast<qint64>(h) + next - 1) / next;
        if (sw < box.width() || sh < box.height()) break;
        denom = next;
    }
    return denom;
}

bool isInk(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Ink values to RGB32. Adobe's files (and so nearly all CMYK JPEGs) store
// every ink inverted, 255 meaning no ink.
void inkToRgb(const unsigned char* in, QRgb* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, in += 4) {
        unsigned c = in[0], m = in[1], y = in[2], k = in[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        // Here 255 means no ink, so a channel is its ink value times black over 255. Adding 127
        // rounds to the nearest: 128 and 128 give 16511 / 255 = 64.
        out[x] = qRgb(int((c * k + 127) / 255), int((m * k + 127) / 255), int((y * k + 127) / 255));
    }
}

// What a decode keeps on the heap, so that a longjmp out of libjpeg leaks nothing.
struct DecodeWork {
    QImage image;
    QImage strip; // the last rows decoded, before they are turned into `image`
    std::vector<unsigned char> inkRow;
};

// Rows turned at a time: few enough to stay in the cache beside the
// decoder's own buffers (32 rows of a 2000 pixel wide picture are 250 KB),
// enough that each turned row gets whole cache lines at once.
constexpr int kStripRows = 32;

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
    prepare(info, err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    readHeader(info, bytes);
    QSize size(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    // A 4000 x 3000 file with orientation 6 is reported as 3000 x 4000, matching what decode
    // returns at full size.
    if (orientationSwapsSides(orientationOf(info))) size.transpose();
    jpeg_destroy_decompress(&info);
    return size;
}

int JpegDecoder::readOrientation(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    prepare(info, err);
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return 1;
    }
    readHeader(info, bytes);
    const int orientation = orientationOf(info);
    jpeg_destroy_decompress(&info);
    return orientation;
}

QImage JpegDecoder::decode(const QByteArray& bytes, QSize coverBox) {
    m_lastError.clear();
    // Reset first, so that a decode that fails does not leave the orientation or truncation of the
    // picture before it.
    m_lastOrientation = 1;
    m_lastTruncated = false;
    if (bytes.isEmpty()) {
        m_lastError = QStringLiteral("empty file");
        return {};
    }
    jpeg_decompress_struct info{};
    ErrorManager err{};
    prepare(info, err);
    // Declared before setjmp so that a longjmp leaves it in a defined state.
    DecodeWork* volatile work = new DecodeWork;
    if (setjmp(err.jump)) {
        m_lastError = QString::fromLocal8Bit(err.message);
        jpeg_destroy_decompress(&info);
        delete work;
        return {};
    }
    readHeader(info, bytes);
    // Tested before pixel memory is requested. The product is 64 bits wide because 65000 x 65000
    // does not fit in an int.
    if (static_cast<qint64>(info.image_width) * info.image_height > kMaxPixels) {
        m_lastError = QStringLiteral("picture too large");
        jpeg_destroy_decompress(&info);
        delete work;
        return {};
    }
    const int orientation = orientationOf(info);
    const bool ink = isInk(info.jpeg_color_space);
    // Straight into QImage::Format_RGB32 (0xffRRGGBB words): no conversion pass afterwards.
    if (ink)
        info.out_color_space = JCS_CMYK;
    else
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        info.out_color_space = JCS_EXT_BGRX;
#else
        info.out_color_space = JCS_EXT_XRGB;
#endif
    info.scale_num = 1;
    // The box describes the turned picture, but scaling happens before the turn: for orientation 6
    // a 1000 x 700 box is compared as 700 x 1000.
    info.scale_denom =
        scaleDenominator(info.image_width, info.image_height,
                         orientationSwapsSides(orientation) ? coverBox.transposed() : coverBox);
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    // Computes output_width and output_height from the settings above, so those must be complete
    // before this call and the sizes read after it.
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    const bool turn = orientation != 1;
    QImage& image = work->image;
    image = QImage(turn && orientationSwapsSides(orientation) ? QSize(height, width) : QSize(width, height),
                   QImage::Format_RGB32);
    if (turn) work->strip = QImage(width, kStripRows, QImage::Format_RGB32);
    if (image.isNull() || (turn && work->strip.isNull())) {
        m_lastError = QStringLiteral("out of memory");
        jpeg_destroy_decompress(&info);
        delete work;
        return {};
    }
    if (ink) work->inkRow.resize(size_t(width) * 4);
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        uchar* target = turn ? work->strip.scanLine(y % kStripRows) : image.scanLine(y);
        JSAMPROW row = ink ? work->inkRow.data() : target;
        jpeg_read_scanlines(&info, &row, 1);
        if (ink) inkToRgb(row, reinterpret_cast<QRgb*>(target), width, info.saw_Adobe_marker);
        // The strip is handed on when full or at the last row. A height of 100 gives turns after
        // rows 31, 63, 95 and 99, the last with first = 96 and 4 rows.
        if (turn && (y % kStripRows == kStripRows - 1 || y == height - 1)) {
            const int first = y - y % kStripRows;
            turnRows(reinterpret_cast<const std::uint32_t*>(work->strip.constBits()), width, height, first,
                     y - first + 1, work->strip.bytesPerLine() / 4,
                     reinterpret_cast<std::uint32_t*>(image.bits()), image.bytesPerLine() / 4, orientation);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Created after the last libjpeg call, so no longjmp can skip its destructor, and before
    // `work` is deleted, because `image` refers into it.
    QImage result = std::move(image);
    delete work;
    m_lastOrientation = orientation;
    m_lastTruncated = err.truncated;
    return result;
}

QByteArray JpegDecoder::encode(const QImage& picture, int quality) {
    m_lastError.clear();
    if (picture.isNull()) {
        m_lastError = QStringLiteral("no picture");
        return {};
    }
    // Gives three bytes a pixel in R, G, B order, as input_components and in_color_space declare
    // to libjpeg below.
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
    // Finishing the compression writes the final address and length to `out` and `size`; the
    // buffer may have moved while it grew, so neither is used earlier.
    buffer = out;
    QByteArray result(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    // The buffer from jpeg_mem_dest belongs to the caller and is not released by
    // jpeg_destroy_compress. QByteArray has made its own copy by now.
    std::free(buffer);
    return result;
}

// Encodes before the file is opened, so a failed encode leaves an existing file as it was.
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
