#pragma once
// The command dispatcher: checks a command line's name (step mode accepts only
// CommandNameList), finds its routine among the 139 commands and runs it with
// the shared ArgumentList and data list. Routines may throw; the line
// evaluator catches what escapes.

#include "quadrix/arguments.h"
#include "quadrix/commands/commandcontext.h"
#include "quadrix/dispatcher.h"

#include <QHash>

namespace quadrix {

class CommandDispatcher : public Dispatcher {
public:
    CommandDispatcher();

    void dispatch(const CommandCall& call, Session& session) override;
    bool isStepModeName(const QString& name) const override;

    // Whether `name` is one of the 139 commands.
    bool isCommand(const QString& name) const { return m_handlers.contains(name); }
    int commandCount() const { return int(m_handlers.size()); }

    ArgumentList& arguments() { return m_arguments; }
    DataList& dataList() { return m_dataList; }

private:
    QHash<QString, void (*)(CommandContext&)> m_handlers;
    ArgumentList m_arguments;
    DataList m_dataList;
};

} // namespace quadrix
