// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "ArgumentText.h"

#include <QStringDecoder>

namespace vortane {

namespace {

// Turns command-line bytes into text and back without loss, and renders text for terminal
// messages. DecodeArgument keeps valid UTF-8 as it is; otherwise each byte from 0x80 up becomes a
// lone surrogate. EncodeArgument turns each such surrogate back into its byte and encodes the runs
// between them as UTF-8. EscapeForMessage shows those surrogates as \xHH.
constexpr char16_t kFirstEscapedByte = 0xDC00;  // byte b becomes U+DC00 + b (b >= 0x80)

bool IsEscapedByte(QChar c)
{
    return c.unicode() >= kFirstEscapedByte + 0x80 && c.unicode() <= kFirstEscapedByte + 0xFF;
}

QString HexByte(unsigned value)
{
    // Uppercase hex padded to two digits: value 7 gives "\x07".
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString DecodeArgument(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A failed decode redoes the whole argument byte by byte, so ASCII bytes map to themselves.
    // For example, bytes 0x41 0xFF become "A" followed by U+DCFF.
    if (!utf8.hasError()) {
        return text;
    }
    text.clear();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += value < 0x80 ? QChar(value) : QChar(static_cast<char16_t>(kFirstEscapedByte + value));
    }
    return text;
}

QByteArray EncodeArgument(const QString& text)
{
    QByteArray bytes;
    qsizetype runStart = 0;  // the text since the last escaped byte, as UTF-8
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsEscapedByte(text[i])) {
            // The pending run is written as UTF-8 before the raw byte, which keeps the order;
            // U+DCFF minus U+DC00 gives back 0xFF.
            bytes += QStringView(text).sliced(runStart, i - runStart).toUtf8();
            bytes += static_cast<char>(text[i].unicode() - kFirstEscapedByte);
            runStart = i + 1;
        }
    }
    bytes += QStringView(text).sliced(runStart).toUtf8();
    return bytes;
}

QString EscapeForMessage(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) {
            shown += QLatin1String("\\\\");
        } else if (c == QLatin1Char('\n')) {
            shown += QLatin1String("\\n");
        } else if (c == QLatin1Char('\t')) {
            shown += QLatin1String("\\t");
        } else if (c == QLatin1Char('\r')) {
            shown += QLatin1String("\\r");
        } else if (c == QChar(0x1B)) {
            shown += QLatin1String("\\e");
        } else if (IsEscapedByte(c)) {
            // The surrogate's offset from U+DC00 is the original byte, so U+DC9B shows as \x9B.
            shown += HexByte(c.unicode() - kFirstEscapedByte);
        } else if (c.category() == QChar::Other_Control) {
            shown += HexByte(c.unicode());
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace vortane
