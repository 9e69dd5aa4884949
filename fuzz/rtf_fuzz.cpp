// The RTF reader on any bytes (text pages, infotext.rtf, asktext.rtf).
#include "fuzzapp.h"
#include "richtext/rtfreader.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::ensureApplication();
    QTextDocument document;
    // Without the "{\rtf" head the reader takes plain text; fuzz the RTF path.
    QByteArray rtf = "{\\rtf1";
    rtf.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    richtext::readRtf(rtf, document);
    (void)document.toPlainText();
    return 0;
}
