#pragma once
// What the line evaluator hands to the command dispatcher, and the interface
// through which it does. The dispatcher and its command families live beside
// this file; the line evaluator knows only this interface.

#include <QString>

namespace quadrix {

struct Session;

struct CommandCall {
    QString name;         // three characters, upper case
    QString args;         // between "(" and the final ")", upper case, no blanks
    QString argsOriginal; // the same stretch as typed (case and blanks kept)
    int line = 0;         // index of the command line; result lines go below it
};

class Dispatcher {
public:
    virtual ~Dispatcher() = default;

    // Runs one command line. Step mode is !session.state.scriptRunning. A
    // routine may throw: the line evaluator catches everything that escapes
    // and sets scriptErrorFlag.
    virtual void dispatch(const CommandCall& call, Session& session) = 0;

    // Whether a three-character name is accepted in step mode; clearing old
    // results stops after a line that starts with one.
    virtual bool isStepModeName(const QString& name) const = 0;
};

} // namespace quadrix
