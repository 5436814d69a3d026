// The core's UTF-8 strings as Qt strings and back, for the program and the command-line tool.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace velor {

inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string us(const QString& text)
{
    return text.toStdString();
}

} // namespace velor
