#pragma once

// Lets log lines take Qt strings and variants in "{}" placeholders: a QString is written as
// UTF-8 (width, fill and alignment apply), a QVariant as its toString() text.

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <fmt/format.h>

template<>
struct fmt::formatter<QString> : fmt::formatter<fmt::string_view>
{
    template<typename FormatContext>
    auto format(const QString &text, FormatContext &ctx) const
    {
        const QByteArray utf8 = text.toUtf8();
        return fmt::formatter<fmt::string_view>::format(
            fmt::string_view(utf8.constData(), size_t(utf8.size())), ctx);
    }
};

template<>
struct fmt::formatter<QVariant> : fmt::formatter<QString>
{
    template<typename FormatContext>
    auto format(const QVariant &value, FormatContext &ctx) const
    {
        return fmt::formatter<QString>::format(value.toString(), ctx);
    }
};
