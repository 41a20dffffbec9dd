#include "EndToEndTools.h"

#include <protocol/ToolModes.h>

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

std::vector<EndToEndTool> &registered()
{
    static std::vector<EndToEndTool> tools;
    return tools;
}

std::ptrdiff_t rank(const QString &mode)
{
    const auto *found =
        std::find_if(std::begin(protocol::modes::all), std::end(protocol::modes::all),
                     [&](const char *name) { return mode == QLatin1String(name); });
    return std::distance(std::begin(protocol::modes::all), found);
}

} // namespace

bool registerEndToEndTool(const char *mode, EndToEndRow row, DemoStep step)
{
    registered().push_back({QString::fromLatin1(mode), std::move(row), std::move(step)});
    return true;
}

std::vector<EndToEndTool> endToEndTools()
{
    std::vector<EndToEndTool> tools = registered();
    std::stable_sort(tools.begin(), tools.end(), [](const EndToEndTool &a, const EndToEndTool &b) {
        return rank(a.mode) < rank(b.mode);
    });
    return tools;
}

QStringList textFrameLines(const QString &textOutput)
{
    static const QRegularExpression frame(QStringLiteral("^\"(.*)\": "));
    static const QRegularExpression line(QStringLiteral("^line \\d+ \\[\\d+, \\d+\\) \"(.*)\""));
    QStringList shown;
    QString name;
    QStringList lines;
    auto flush = [&] {
        if (!name.isEmpty())
            shown << QStringLiteral("%1: %2").arg(name, lines.join(QStringLiteral(" / ")));
        lines.clear();
    };
    for (const QString &row : textOutput.split(QLatin1Char('\n'))) {
        if (const auto match = frame.match(row); match.hasMatch()) {
            flush();
            name = match.captured(1);
        } else if (const auto match = line.match(row); match.hasMatch()) {
            lines << match.captured(1).remove(QStringLiteral("\\n"));
        }
    }
    flush();
    return shown;
}
