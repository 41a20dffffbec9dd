#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class BaseController;
namespace iwpipe {
class IServerConnection;
}

// The tool modes that the plug-in starts the application in ("--mode="), in the order the
// application tests them.
const QStringList &toolModeNames();
bool isToolModeName(const QString &name);

// One row of the tool-mode table: the controller that a tool mode runs. The factory receives the
// application's shared connection; the controller keeps its own copy and sends its first request.
struct ToolMode
{
    QString name;
    std::function<std::shared_ptr<BaseController>(
        const std::shared_ptr<iwpipe::IServerConnection> &)>
        create;
};
using ToolModeTable = std::vector<ToolMode>;

// The table of the tools built into the program (defined beside main).
ToolModeTable quillsetToolModes();
