/*
 * Carries a script command from its command line to its output files: the arguments become
 * ScriptOptions, and a ScriptSession built from them holds the headless QUADRIX session the script
 * runs in. The order is parseScriptOptions, ensureGuiApplication, construction, load, the run
 * itself, then finish, which prints the text left in the editor and saves the state and picture if
 * asked for. Failures are reported on stderr where they occur, so callers just turn them into an
 * exit code.
 */
#include "scriptsession.h"

#include "quadrix/statereport.h"
#include "support/headlessapp.h"
#include "system/textfile.h"

#include <QFile>

#include <cstdio>

namespace quadrixtool {
namespace {

// The size is passed along because a string_view need not end in a null byte.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Replaces an existing file and ends every line with a newline, the last one too. False means the
// file could not be opened.
bool writeUtf8Lines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (const QString& line : lines)
        file.write(line.toUtf8() + '\n');
    return true;
}

// stderr carries the "message:" and "ask:" lines; Qt's own notes (such as a
// missing XDG_RUNTIME_DIR) would mix into them. Only fatal errors stay.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void ensureGuiApplication() {
    // Installed before the application is created, so that notes Qt writes during its startup are
    // already filtered.
    qInstallMessageHandler(quietQtMessages);
    headless::guiApplication();
}

std::optional<ScriptOptions> parseScriptOptions(Arguments args, bool isStep) {
    ScriptOptions o;
    std::vector<QString> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // For step, --answers and --screen are no options: they fall through to the positional
        // arguments and make their count wrong, which rejects the call.
        const bool takesValue =
            a == "--png" || a == "--state" || (!isStep && (a == "--answers" || a == "--screen"));
        if (takesValue) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "Wert fehlt nach %.*s\n", int(a.size()), a.data());
                return std::nullopt;
            }
            // The next argument is taken as the value whatever it looks like, so "--png --state"
            // names a picture file "--state".
            const QString value = text(args[++i]);
            if (a == "--png") o.pngPath = value;
            if (a == "--state") o.statePath = value;
            if (a == "--answers") o.answers = value;
            if (a == "--screen") {
                const QStringList wh = value.split(u'x');
                bool okW = false, okH = false;
                // "1024x768" gives two parts; "1024" or "1x2x3" does not, so both flags stay false
                // and the size is refused below.
                if (wh.size() == 2) {
                    o.screenWidth = wh[0].toInt(&okW);
                    o.screenHeight = wh[1].toInt(&okH);
                }
                if (!okW || !okH || o.screenWidth < 1 || o.screenHeight < 1 || o.screenWidth > 20000 ||
                    o.screenHeight > 20000) {
                    std::fprintf(stderr, "Falsche Bildschirmgröße: %s (erwartet BREITExHÖHE)\n",
                                 value.toUtf8().constData());
                    return std::nullopt;
                }
            }
        } else {
            positional.push_back(text(a));
        }
    }
    // Unknown options land here as well: "--foo a.txt" counts as two positionals where run expects
    // one. No message is printed, as the caller answers with its usage line.
    if (positional.size() != (isStep ? 2u : 1u)) return std::nullopt;
    o.script = positional[0];
    if (isStep) {
        bool ok = false;
        o.line = positional[1].toInt(&ok);
        // Lines count from 0, so 0 is valid and -1 is not.
        if (!ok || *o.line < 0) {
            std::fprintf(stderr, "Falsche Zeilennummer: %s\n", positional[1].toUtf8().constData());
            return std::nullopt;
        }
    }
    return o;
}

ScriptSession::ScriptSession(const ScriptOptions& options)
    : m_options(options), m_err(stderr),
      m_quadrix(headless::QuadrixSessionOptions{
          .screenWidth = options.screenWidth, .screenHeight = options.screenHeight, .programState = true}) {
    m_quadrix.dialogs.echoTo(&m_err);
    m_quadrix.surface();
}

// False comes after the message has been printed; runCommand then exits with 1 without running
// anything or calling finish.
bool ScriptSession::load() {
    bool ok = false;
    const QString script = platform::readTextFileAnyEncoding(m_options.script, &ok);
    if (!ok) {
        std::fprintf(stderr, "Datei nicht lesbar: %s\n", m_options.script.toUtf8().constData());
        return false;
    }
    m_quadrix.area.richEdit1.setText(script);
    if (!m_options.answers.isEmpty()) {
        const QString answers = platform::readTextFileAnyEncoding(m_options.answers, &ok);
        if (!ok) {
            std::fprintf(stderr, "Datei nicht lesbar: %s\n", m_options.answers.toUtf8().constData());
            return false;
        }
        m_quadrix.dialogs.setAnswers(platform::splitLines(answers));
    }
    return true;
}

int ScriptSession::finish() {
    // The stream buffers, so pending messages are pushed out before the script text is written.
    m_err.flush();
    // An editor without lines prints nothing at all instead of a lone newline; otherwise one
    // newline closes the text.
    const QByteArray out = m_quadrix.area.richEdit1.lines().isEmpty()
                               ? QByteArray()
                               : (m_quadrix.area.richEdit1.text() + u'\n').toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    int code = 0;
    // State and picture are handled independently: if the first cannot be written, the second is
    // still tried. In runCommand the resulting 1 takes precedence over the 3 for a set error flag.
    if (!m_options.statePath.isEmpty() &&
        !writeUtf8Lines(m_options.statePath, quadrix::StateLines(m_quadrix.session))) {
        std::fprintf(stderr, "Datei nicht schreibbar: %s\n", m_options.statePath.toUtf8().constData());
        code = 1;
    }
    if (!m_options.pngPath.isEmpty() && !m_quadrix.area.image1.save(m_options.pngPath, "PNG")) {
        std::fprintf(stderr, "Datei nicht schreibbar: %s\n", m_options.pngPath.toUtf8().constData());
        code = 1;
    }
    return code;
}

} // namespace quadrixtool
