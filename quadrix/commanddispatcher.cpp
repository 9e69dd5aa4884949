/*
 * Fills a hash from the command table once and runs every call through it. The step-mode gate
 * comes first, so a refused name never reaches a routine. The routines share one argument list and
 * one data list, whose contents outlive a call.
 */
#include "quadrix/commanddispatcher.h"

#include "quadrix/commandnames.h"
#include "quadrix/commands/registry.h"

namespace quadrix {

CommandDispatcher::CommandDispatcher() {
    for (const commands::CommandEntry& entry : commands::commandTable())
        m_handlers.insert(QString::fromLatin1(entry.name), entry.handler);
}

bool CommandDispatcher::isStepModeName(const QString& name) const {
    return isInCommandNameList(name);
}

void CommandDispatcher::dispatch(const CommandCall& call, Session& session) {
    if (!isInCommandNameList(call.name) && session.stepMode()) {
        ErrorReport(session);
        return;
    }
    const auto handler = m_handlers.constFind(call.name);
    if (handler == m_handlers.constEnd()) return; // no command of that name: nothing happens
    CommandContext context{call, session, m_arguments, m_dataList};
    (*handler)(context);
}

} // namespace quadrix
