#pragma once
// What the show logic asks of a chess show: set it up, and the chess
// meaning of a navigator label or a key. Does nothing until the chess glue
// lands.

#include <QString>

namespace runner {

class ChessPort {
public:
    virtual ~ChessPort() = default;
    virtual void setupChess() {} // labels take their chess meanings
    // A navigator label clicked in a chess show ("Label4", ...): its chess meaning.
    virtual void chessLabel(const QString& /*label*/) {}
    virtual void chessKey(int /*key*/) {}
};

} // namespace runner
