/*
 * Turns RTF bytes into a QTextDocument in a single pass. step() takes the next byte and hands it
 * to the group, control word or character handling; a stack of GroupState entries says what the
 * bytes of the current group mean and how its text looks. Tables of fonts and colours are
 * collected as they pass, so they have to come before the text that refers to them. Text gathers
 * in m_pending and reaches the document through flush(), which has to run before a paragraph or
 * picture is inserted. Input that is not RTF is shown as plain text.
 */
#include "richtext/rtfreader.h"

#include "system/textfile.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>

#include <cctype>
#include <memory>
#include <vector>

namespace richtext {
namespace {

// Files larger than this are no texts of a show.
constexpr qint64 kMaxRtfBytes = 64LL * 1024 * 1024;
// Deeper nesting than this is damage; the reader stops opening groups.
constexpr int kMaxDepth = 512;
constexpr int kMaxFormatRuns = 50000;

enum class Destination { Text, Skip, FontTable, FontEntry, ColourTable, Picture };

// The settings that RTF scopes by braces. openGroup() copies the entry and closeGroup() drops the
// copy, so in {\b x}y the y has its old weight again.
struct GroupState {
    Destination destination = Destination::Text;
    // -1 means no \f is in force; the font of \deff is then used.
    int font = -1;
    // 24 half-points are 12 points, the size RTF assumes when no \fs is given.
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    int vertical = 0;   // 1 superscript, -1 subscript
    int colour = 0;     // 0: automatic
    int background = 0; // 0: none
    int skipCount = 1;  // \ucN
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndentTwips = 0, rightIndentTwips = 0, firstIndentTwips = 0;
    int spaceBeforeTwips = 0, spaceAfterTwips = 0;
    bool ignorableNext = false; // "\*" seen at the start of this group
};

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// The data arrives as hex digits or, after \bin, as raw bytes. Other stands for formats that are
// recognised but not drawn.
struct Picture {
    enum Kind { None, Png, Jpeg, Other } kind = None;
    QByteArray hex;
    QByteArray binary;
    int widthGoal = 0, heightGoal = 0; // twips
    int width = 0, height = 0;         // \picw/\pich
    int scaleX = 100, scaleY = 100;
};

// Maps the Windows charset number of \fcharset to a code page. A charset that is not listed gives
// 0, which makes the text fall back to the code page of the document.
int codePageOfCharset(int charset) {
    switch (charset) {
    case 238:
        return 1250;
    case 204:
        return 1251;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 163:
        return 1258;
    case 222:
        return 874;
    default:
        return 0;
    }
}

// One object reads one text: the position, the tables and the group stack start fresh with the
// object and run() does not reset them.
class RtfParser {
public:
    RtfParser(const QByteArray& data, QTextDocument& doc) : m_data(data), m_doc(doc), m_cursor(&doc) {}

    void run() {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_stack.push_back(GroupState());
        m_stack.back().destination = Destination::Skip; // outside the root group
        // One edit block for the whole text: without it every insertion
        // relays out the paragraph, quadratic in its format runs.
        m_cursor.beginEditBlock();
        // m_done is set when the root group closes; bytes after it are ignored.
        while (m_pos < m_data.size() && !m_done)
            step();
        // Needed for a text cut off before its closing brace, where no closeGroup() has put out
        // the last characters.
        flush();
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.endEditBlock();
    }

private:
    GroupState& state() { return m_stack.back(); }

    void step() {
        const char c = m_data[m_pos++];
        switch (c) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            controlWord();
            break;
        // Raw line breaks only wrap the source; paragraphs come from \par. They leave m_groupStart
        // as it is, so a destination word may follow its brace on the next line.
        case '\r':
        case '\n':
            break;
        default:
            m_groupStart = false;
            character(static_cast<unsigned char>(c));
            break;
        }
    }

    void openGroup() {
        if (static_cast<int>(m_stack.size()) >= kMaxDepth) {
            // Braces beyond the limit are only counted, so that closeGroup() can pair them off and
            // the groups below still end at the right brace. Their content is read with the
            // settings of the deepest group.
            ++m_overflow;
            return;
        }
        GroupState next = state();
        next.ignorableNext = false;
        if (m_stack.size() == 1) next.destination = Destination::Text; // the root group
        if (next.destination == Destination::FontTable) next.destination = Destination::FontEntry;
        m_stack.push_back(next);
        m_groupStart = true;
    }

    void closeGroup() {
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.size() <= 1) return;
        m_skip = 0;
        const Destination ending = state().destination;
        // These calls need the ending group still on the stack: insertPicture() looks for its text
        // group from the entry below the top.
        if (ending == Destination::Text) flush();
        if (ending == Destination::Picture) insertPicture();
        if (ending == Destination::FontEntry) finishFontEntry();
        m_stack.pop_back();
        if (m_stack.size() == 1) m_done = true; // the root group is closed
    }

    // Reads one control word: letters, an optional signed number, and one space that ends it. In
    // "\b0 text" the word is b, the parameter 0, and the space is not part of the text.
    void controlWord() {
        if (m_pos >= m_data.size()) return;
        const char c = m_data[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            m_groupStart = false;
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && isLetter(m_data[m_pos]) && m_pos - start < 32)
            ++m_pos;
        const QByteArray word = m_data.mid(start, m_pos - start);
        bool hasParam = false;
        int param = 0;
        bool negative = false;
        if (m_pos < m_data.size() && m_data[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_data.size() && m_data[m_pos] >= '0' && m_data[m_pos] <= '9') {
            // Digits after the tenth are consumed but not counted, so the sum fits 64 bits; the
            // limit below then brings it into int range. \li99999999999 becomes 9999999999 and
            // then 2147483647.
            if (digits < 10) value = value * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        if (digits > 0) {
            hasParam = true;
            value = std::min<qint64>(value, 0x7fffffff);
            param = static_cast<int>(negative ? -value : value);
        }
        if (m_pos < m_data.size() && m_data[m_pos] == ' ') ++m_pos;
        // Kept before it is cleared: only the first word after a brace can name a destination
        // without \*.
        const bool first = m_groupStart;
        m_groupStart = false;
        apply(word, hasParam, param, first);
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void controlSymbol(char c) {
        switch (c) {
        case '\'': {
            if (m_pos + 2 > m_data.size()) return;
            bool ok = false;
            const int byte = m_data.mid(m_pos, 2).toInt(&ok, 16);
            m_pos += 2;
            // Marked as hex so that it is not taken for a digit of picture data.
            if (ok) character(static_cast<unsigned char>(byte), true);
            break;
        }
        case '*':
            state().ignorableNext = true;
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        case '-':
            break; // optional hyphen
        // A backslash before a line break means the same as \par.
        case '\r':
        case '\n':
            paragraph();
            break;
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c));
            break;
        default:
            break;
        }
    }

    // A destination word opens a group that is skipped, read as a table or read as a picture.
    bool destination(const QByteArray& w) {
        // Groups without text to show. The result of a field is kept because fldrslt is not
        // listed, while its instruction is; nonshppict repeats a picture in another format for
        // older readers and could show it twice.
        static const char* const skipped[] = {"stylesheet",
                                              "info",
                                              "header",
                                              "headerl",
                                              "headerr",
                                              "headerf",
                                              "footer",
                                              "footerl",
                                              "footerr",
                                              "footerf",
                                              "footnote",
                                              "annotation",
                                              "object",
                                              "fldinst",
                                              "listtable",
                                              "listoverridetable",
                                              "rsidtbl",
                                              "generator",
                                              "xmlnstbl",
                                              "themedata",
                                              "colorschememapping",
                                              "latentstyles",
                                              "datastore",
                                              "pgdsctbl",
                                              "revtbl",
                                              "filetbl",
                                              "nonshppict",
                                              "private",
                                              "pntxta",
                                              "pntxtb",
                                              "mmathPr",
                                              "bkmkstart",
                                              "bkmkend",
                                              "atnid",
                                              "atnauthor",
                                              "xe",
                                              "tc",
                                              "txe",
                                              "userprops",
                                              "docvar",
                                              "template",
                                              "operator",
                                              "title",
                                              "subject",
                                              "author",
                                              "keywords",
                                              "comment",
                                              "doccomm",
                                              "company",
                                              "category",
                                              "manager",
                                              "hlinkbase",
                                              "wgrffmtfilter",
                                              "pgdsc",
                                              "shpinst",
                                              "sp",
                                              "sn",
                                              "sv",
                                              "fonttbl_ignored"};
        if (w == "fonttbl") {
            state().destination = Destination::FontTable;
            return true;
        }
        if (w == "colortbl") {
            state().destination = Destination::ColourTable;
            m_colours.clear();
            m_colourPending = QColor(0, 0, 0);
            m_colourSet = false;
            return true;
        }
        if (w == "pict") {
            state().destination = Destination::Picture;
            m_picture = Picture();
            return true;
        }
        for (const char* s : skipped) {
            if (w == s) {
                state().destination = Destination::Skip;
                return true;
            }
        }
        return false;
    }

    // Sends a control word to the reader for the current destination. The order of the tests
    // matters: a skipped group ignores its words, then destination words may change what the group
    // is, and only then is the word read as picture, colour, font or text.
    void apply(const QByteArray& w, bool hasParam, int p, bool firstInGroup) {
        GroupState& s = state();
        if (s.destination == Destination::Skip) {
            // The raw bytes after \bin may contain braces or backslashes, so they are jumped over
            // even in a skipped group.
            if (w == "bin" && hasParam) skipBinary(p);
            return;
        }
        if (firstInGroup || s.ignorableNext) {
            if (destination(w)) {
                s.ignorableNext = false;
                return;
            }
            if (s.ignorableNext) {
                // "\*" before a word we do not know: the whole group is skipped.
                // A picture wrapper is read, though: its \pict is the picture.
                s.ignorableNext = false;
                // Within \pict this also keeps groups such as {\*\blipuid ...} out of the
                // picture's hex digits.
                if (w != "shppict") s.destination = Destination::Skip;
                return;
            }
        }
        if (s.destination == Destination::Picture) {
            pictureWord(w, hasParam, p);
            return;
        }
        if (s.destination == Destination::ColourTable) {
            const int v = qBound(0, p, 255);
            if (w == "red") m_colourPending.setRgb(v, m_colourPending.green(), m_colourPending.blue());
            if (w == "green") m_colourPending.setRgb(m_colourPending.red(), v, m_colourPending.blue());
            if (w == "blue") m_colourPending.setRgb(m_colourPending.red(), m_colourPending.green(), v);
            m_colourSet = true;
            return;
        }
        if (s.destination == Destination::FontTable || s.destination == Destination::FontEntry) {
            // Here \f numbers the font being described; in text it selects one.
            if (w == "f" && hasParam) m_fontEntryIndex = p;
            if (w == "fcharset" && hasParam) m_fontEntry.codePage = codePageOfCharset(p);
            if (w == "cpg" && hasParam) m_fontEntry.codePage = p;
            return;
        }
        textWord(w, hasParam, p);
    }

    // Applies a word met in text: it changes the settings of the group, adds a character or ends a
    // paragraph. Unknown words do nothing, and their group is still read. Sizes are held between 2
    // and 3000 half-points, which is 1 to 1500 points.
    void textWord(const QByteArray& w, bool hasParam, int p) {
        GroupState& s = state();
        // Switch words are on without a number: \b and \b1 turn bold on, \b0 turns it off.
        const bool on = !hasParam || p != 0;
        if (w == "ansicpg" && hasParam)
            m_codePage = p;
        else if (w == "deff" && hasParam)
            m_defaultFont = p;
        else if (w == "uc" && hasParam)
            s.skipCount = qBound(0, p, 16);
        else if (w == "u" && hasParam)
            unicode(p);
        else if (w == "bin" && hasParam)
            skipBinary(p);
        else if (w == "par" || w == "sect" || w == "page" || w == "row")
            paragraph();
        else if (w == "cell" || w == "nestcell")
            text(QLatin1Char('\t')); // table cells side by side
        else if (w == "line")
            text(QChar(QChar::LineSeparator));
        else if (w == "tab")
            text(QLatin1Char('\t'));
        else if (w == "emdash")
            text(QChar(0x2014));
        else if (w == "endash")
            text(QChar(0x2013));
        else if (w == "bullet")
            text(QChar(0x2022));
        else if (w == "lquote")
            text(QChar(0x2018));
        else if (w == "rquote")
            text(QChar(0x2019));
        else if (w == "ldblquote")
            text(QChar(0x201C));
        else if (w == "rdblquote")
            text(QChar(0x201D));
        else if (w == "plain") {
            s.font = -1;
            s.halfPoints = 24;
            s.bold = s.italic = s.underline = s.strike = false;
            s.colour = s.background = s.vertical = 0;
        } else if (w == "f" && hasParam)
            s.font = p;
        else if (w == "fs" && hasParam)
            s.halfPoints = qBound(2, p, 3000);
        else if (w == "b")
            s.bold = on;
        else if (w == "i")
            s.italic = on;
        else if (w == "strike")
            s.strike = on;
        else if (w == "super")
            s.vertical = on ? 1 : 0;
        else if (w == "sub")
            s.vertical = on ? -1 : 0;
        else if (w == "nosupersub")
            s.vertical = 0;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulwave" ||
                 w == "ulth")
            s.underline = on;
        else if (w == "ulnone")
            s.underline = false;
        else if (w == "cf" && hasParam)
            s.colour = p;
        else if ((w == "highlight" || w == "cb" || w == "chcbpat") && hasParam)
            s.background = p;
        else if (w == "pard") {
            // \pard is the counterpart for paragraphs and leaves the character settings alone. RTF
            // carries paragraph settings on from one \par to the next until this word.
            s.alignment = Qt::AlignLeft;
            s.leftIndentTwips = s.rightIndentTwips = s.firstIndentTwips = 0;
            s.spaceBeforeTwips = s.spaceAfterTwips = 0;
        } else if (w == "ql")
            s.alignment = Qt::AlignLeft;
        else if (w == "qc")
            s.alignment = Qt::AlignHCenter;
        else if (w == "qr")
            s.alignment = Qt::AlignRight;
        else if (w == "qj")
            s.alignment = Qt::AlignJustify;
        else if (w == "li" && hasParam)
            s.leftIndentTwips = p;
        else if (w == "ri" && hasParam)
            s.rightIndentTwips = p;
        else if (w == "fi" && hasParam)
            s.firstIndentTwips = p;
        else if (w == "sb" && hasParam)
            s.spaceBeforeTwips = p;
        else if (w == "sa" && hasParam)
            s.spaceAfterTwips = p;
    }

    void pictureWord(const QByteArray& w, bool hasParam, int p) {
        if (w == "pngblip")
            m_picture.kind = Picture::Png;
        else if (w == "jpegblip")
            m_picture.kind = Picture::Jpeg;
        else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "dibitmap" || w == "wbitmap")
            m_picture.kind = Picture::Other;
        else if (w == "picwgoal" && hasParam)
            m_picture.widthGoal = p;
        else if (w == "pichgoal" && hasParam)
            m_picture.heightGoal = p;
        else if (w == "picw" && hasParam)
            m_picture.width = p;
        else if (w == "pich" && hasParam)
            m_picture.height = p;
        else if (w == "picscalex" && hasParam)
            m_picture.scaleX = p;
        else if (w == "picscaley" && hasParam)
            m_picture.scaleY = p;
        else if (w == "bin" && hasParam && p > 0) {
            // Cut to what is left of the data, so that a length too large ends the reading instead
            // of running past it.
            const qsizetype n = std::min<qsizetype>(p, m_data.size() - m_pos);
            m_picture.binary = m_data.mid(m_pos, n);
            m_pos += n;
        }
    }

    void skipBinary(int count) {
        if (count > 0) m_pos = std::min<qsizetype>(m_data.size(), m_pos + count);
    }

    // A character of the text (a byte of the code page); `fromHex` for \'hh.
    void character(unsigned char byte, bool fromHex = false) {
        GroupState& s = state();
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        switch (s.destination) {
        case Destination::Text:
            text(decode(byte));
            break;
        case Destination::Picture:
            if (!fromHex && std::isxdigit(byte)) m_picture.hex += static_cast<char>(byte);
            break;
        case Destination::ColourTable:
            // The semicolon closes an entry, also an empty one, so the indexes stay in step with
            // \cf. In {\colortbl;\red255;} entry 0 is automatic and entry 1 is red.
            if (byte == ';') {
                // An entry without components is the automatic colour.
                m_colours.push_back(m_colourSet ? m_colourPending : QColor());
                m_colourPending = QColor(0, 0, 0);
                m_colourSet = false;
            }
            break;
        case Destination::FontTable:
        case Destination::FontEntry:
            if (byte == ';')
                finishFontEntry();
            else
                m_fontName += decode(byte);
            break;
        case Destination::Skip:
            break;
        }
    }

    // Turns one byte into one character. Bytes below 0x80 are taken as ASCII whatever the code
    // page; higher ones go through the code page of the font, or Windows-1252 when Qt has no
    // decoder for it.
    QChar decode(unsigned char byte) {
        if (byte < 0x80) return QChar(byte);
        const int cp = codePageForText();
        if (cp == 1252 || cp == 0)
            return platform::fromCp1252(QByteArrayView(reinterpret_cast<char*>(&byte), 1))[0];
        auto it = m_decoders.find(cp);
        // Decoders are made once per code page and kept, the invalid ones too, so a missing code
        // page is looked up once.
        if (it == m_decoders.end()) {
            auto decoder =
                std::make_shared<QStringDecoder>(QByteArray("windows-" + QByteArray::number(cp)).constData());
            it = m_decoders.insert(cp, decoder);
        }
        if (!(*it)->isValid())
            return platform::fromCp1252(QByteArrayView(reinterpret_cast<char*>(&byte), 1))[0];
        const QString s = (*it)->decode(QByteArrayView(reinterpret_cast<char*>(&byte), 1));
        return s.isEmpty() ? QChar(0xFFFD) : s[0];
    }

    // The font of the group decides, then the document: a Greek font with \fcharset161 gives 1253
    // even in a 1252 document.
    int codePageForText() {
        const int font = state().font >= 0 ? state().font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        if (it != m_fonts.constEnd() && it->codePage > 0) return it->codePage;
        return m_codePage;
    }

    void unicode(int value) {
        // RTF writes the number as a signed 16-bit value: -10179 + 65536 = 55357, which is 0xD83D,
        // the first half of a surrogate pair. What still lies outside 16 bits becomes U+FFFD.
        if (value < 0) value += 65536;
        if (value < 0 || value > 0xFFFF) value = 0xFFFD;
        if (state().destination == Destination::Text)
            text(QChar(static_cast<char16_t>(value)));
        else if (state().destination == Destination::FontTable ||
                 state().destination == Destination::FontEntry)
            m_fontName += QChar(static_cast<char16_t>(value));
        // Set after the character is added, since text() would count it as part of the fallback
        // and drop it.
        m_skip = state().skipCount;
    }

    void finishFontEntry() {
        // Runs at the semicolon and again when the group closes; by then the index is -1, so the
        // second call stores nothing.
        if (m_fontEntryIndex >= 0) {
            m_fontEntry.name = m_fontName.trimmed();
            m_fonts.insert(m_fontEntryIndex, m_fontEntry);
        }
        m_fontEntryIndex = -1;
        m_fontEntry = FontEntry();
        m_fontName.clear();
    }

    void text(QChar c) {
        if (state().destination != Destination::Text) return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // Past kMaxFormatRuns the text goes on in the last format: each run
        // costs the document a split, and no page needs that many.
        if (m_formatRuns < kMaxFormatRuns) {
            // Built anew for each character, so words that change a setting and back without text
            // between them start no run. In a{\b b}c there are three runs.
            const QTextCharFormat f = charFormat();
            if (f != m_pendingFormat) {
                flush();
                ++m_formatRuns;
            }
            m_pendingFormat = f;
        }
        m_pending += c;
    }

    void flush() {
        if (m_pending.isEmpty()) return;
        m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    void paragraph() {
        if (state().destination != Destination::Text) return;
        m_skip = 0;
        flush();
        // The settings in force at \par belong to the paragraph that ends there, so they are put
        // on it before the next one starts with the same ones. In "\qc Title\par" the title is
        // centred though its block was begun earlier.
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.insertBlock(blockFormat(), charFormat());
    }

    QTextCharFormat charFormat() {
        const GroupState& s = state();
        QTextCharFormat f;
        // A number missing from the font table sets no family; the document's default font then
        // applies.
        const auto font = m_fonts.constFind(s.font >= 0 ? s.font : m_defaultFont);
        if (font != m_fonts.constEnd() && !font->name.isEmpty()) f.setFontFamilies({font->name});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        if (s.vertical != 0)
            f.setVerticalAlignment(s.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
        // Index 0, an index beyond the table and an automatic entry leave the colour unset.
        if (s.colour > 0 && s.colour < static_cast<int>(m_colours.size()) && m_colours[s.colour].isValid())
            f.setForeground(m_colours[s.colour]);
        if (s.background > 0 && s.background < static_cast<int>(m_colours.size()) &&
            m_colours[s.background].isValid())
            f.setBackground(m_colours[s.background]);
        return f;
    }

    // Twips become pixels by dividing by 15, as 1440 / 96 = 15: \li720 gives a margin of 48.
    QTextBlockFormat blockFormat() {
        const GroupState& s = state();
        QTextBlockFormat b;
        b.setAlignment(s.alignment);
        // 1440 twips per inch, 96 pixels per inch.
        b.setLeftMargin(s.leftIndentTwips / 15.0);
        b.setRightMargin(s.rightIndentTwips / 15.0);
        b.setTextIndent(s.firstIndentTwips / 15.0);
        b.setTopMargin(s.spaceBeforeTwips / 15.0);
        b.setBottomMargin(s.spaceAfterTwips / 15.0);
        return b;
    }

    void insertPicture() {
        // Formats other than PNG and JPEG leave no trace in the text, as does data that cannot be
        // decoded.
        if (m_picture.kind != Picture::Png && m_picture.kind != Picture::Jpeg) return;
        const QByteArray bytes =
            m_picture.binary.isEmpty() ? QByteArray::fromHex(m_picture.hex) : m_picture.binary;
        QImage image;
        if (!image.loadFromData(bytes, m_picture.kind == Picture::Png ? "PNG" : "JPEG")) return;
        // Back in the text group that holds the picture.
        GroupState* holder = nullptr;
        for (auto it = m_stack.rbegin() + 1; it != m_stack.rend(); ++it) {
            if (it->destination == Destination::Text) {
                holder = &*it;
                break;
            }
            if (it->destination == Destination::Skip) return; // an alternative picture of a skipped group
        }
        if (!holder) return;
        // The number makes the name unique, because the image in the text finds its data by this
        // name.
        const QUrl name(QStringLiteral("rtfpicture:%1").arg(++m_pictureCount));
        m_doc.addResource(QTextDocument::ImageResource, name, image);
        // A goal size is in twips, otherwise the image's pixels count. A \picwgoal of 2880 gives
        // 192 pixels, and \picscalex50 brings that to 96.
        double w = m_picture.widthGoal > 0 ? m_picture.widthGoal / 15.0 : image.width();
        double h = m_picture.heightGoal > 0 ? m_picture.heightGoal / 15.0 : image.height();
        w = w * m_picture.scaleX / 100.0;
        h = h * m_picture.scaleY / 100.0;
        flush();
        QTextImageFormat f;
        f.setName(name.toString());
        f.setWidth(w);
        f.setHeight(h);
        m_cursor.insertImage(f);
    }

    const QByteArray& m_data;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_stack;
    int m_overflow = 0;
    bool m_done = false;
    bool m_groupStart = false;
    int m_skip = 0; // characters still to skip after \uN
    int m_codePage = 1252;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontEntryIndex = -1;
    FontEntry m_fontEntry;
    QString m_fontName;
    std::vector<QColor> m_colours;
    QColor m_colourPending{0, 0, 0};
    bool m_colourSet = false;
    Picture m_picture;
    int m_pictureCount = 0;
    QString m_pending;
    QTextCharFormat m_pendingFormat;
    int m_formatRuns = 0;
    // Held by shared pointer because QStringDecoder cannot be copied and QHash copies its values.
    QHash<int, std::shared_ptr<QStringDecoder>> m_decoders;
};

} // namespace

// False means the bytes did not start as RTF, yet the document is filled: they are shown as
// Windows-1252 text. Leading blanks within the first 64 bytes are allowed, and the parser passes
// over them because it skips what stands outside the root group.
bool readRtf(const QByteArray& rtf, QTextDocument& document) {
    const QByteArray head = rtf.left(64).trimmed();
    if (!head.startsWith("{\\rtf")) {
        document.clear();
        document.setPlainText(platform::fromCp1252(rtf));
        return false;
    }
    RtfParser(rtf, document).run();
    return true;
}

bool readRtfFile(const QString& path, QTextDocument& document) {
    QFile f(path);
    // The size is checked before reading, so a file above 64 MiB is not loaded. On refusal the
    // document is emptied, and no earlier text stays in it.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > kMaxRtfBytes) {
        document.clear();
        return false;
    }
    return readRtf(f.readAll(), document);
}

} // namespace richtext
