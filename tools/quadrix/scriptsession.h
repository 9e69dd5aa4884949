#pragma once
// What `quadrix run` and `quadrix step` share: a headless QUADRIX session
// with the real dispatcher and drawing surface, boxes answered from a list
// and echoed to stderr, and the outputs (text, --state, --png).

#include "subcommands.h"

#include "support/quadrixsession.h"

#include <QString>
#include <QTextStream>

#include <memory>
#include <optional>

namespace quadrixtool {

struct ScriptOptions {
    QString script;
    QString answers;
    QString statePath;
    QString pngPath;
    int screenWidth = 1024;
    int screenHeight = 768;
    std::optional<int> line; // step: the line to evaluate
};

// Reads [--png F] [--answers F] [--state F] [--screen WxH] SCRIPT [LINE];
// step takes neither --answers nor --screen but the LINE after SCRIPT. Prints
// the reason and returns nothing on a usage error.
std::optional<ScriptOptions> parseScriptOptions(Arguments args, bool isStep);

class ScriptSession {
public:
    explicit ScriptSession(const ScriptOptions& options);
    // False (with a message on stderr) when a file cannot be read.
    bool load();
    quadrix::Session& session() { return m_quadrix.session; }
    // Writes the text to stdout and the --state / --png files. Returns the exit code.
    int finish();

private:
    ScriptOptions m_options;
    QTextStream m_err;
    headless::QuadrixSession m_quadrix;
};

// The offscreen GUI platform the picture needs (fonts, painting); made once.
void ensureGuiApplication();

} // namespace quadrixtool
