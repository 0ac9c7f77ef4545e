#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace strelvano {

// Catalogue texts are stored one byte per character in the Windows ANSI code page.
QString AusWindows1252(const QByteArray& bytes);
// Empty when the text holds a character that Windows-1252 cannot hold.
std::optional<QByteArray> NachWindows1252(const QString& text);
// The byte of one UTF-16 unit, or -1 when Windows-1252 has none for it.
int Windows1252Byte(char16_t zeichen);

} // namespace strelvano
