#pragma once
// Between the chess rules (standard strings) and the chess show in Qt's
// texts, and the caption of the chess show's questions.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace runner {

inline const QString kQuestionCaption = QStringLiteral("Frage");

inline QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

inline QStringList linesFromStd(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        list << fromStd(line);
    return list;
}

inline std::vector<std::string> linesToStd(const QStringList& lines) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        list.push_back(line.toStdString());
    return list;
}

} // namespace runner
