/*
 * Turns bytes into base-32 text and back, both ways by shifting bits through `held`, of which only
 * the lowest `bits` are still to be used.
 */
#include "service/otp/Base32.h"

namespace zelk::service::Base32 {
namespace {

constexpr QStringView alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

}  // namespace

QString encode(const QByteArray& bytes)
{
    QString text;
    uint32_t held = 0;
    int bits = 0;
    for (const char byte : bytes) {
        held = held << 8 | uint8_t(byte);
        for (bits += 8; bits >= 5; bits -= 5)
            text.append(alphabet[held >> (bits - 5) & 31]);
    }
    // Fills the last letter up with zero bits: the byte 102 gives M, and its last three bits, 110,
    // become 11000, which is Y.
    if (bits > 0)
        text.append(alphabet[held << (5 - bits) & 31]);
    return text;
}

std::optional<QByteArray> decode(const QString& text)
{
    QByteArray bytes;
    uint32_t held = 0;
    int bits = 0;
    bool padded = false;
    for (const QChar character : text) {
        padded |= character == u'=';
        if (character.isSpace() || character == u'-' || character == u'=')
            continue;
        // Uppercasing turns some letters outside ASCII into ones of the alphabet, such as the
        // dotless i into I.
        const qsizetype value = character.unicode() < 0x80 ? alphabet.indexOf(character.toUpper()) : -1;
        if (value < 0 || padded)
            return std::nullopt;
        held = held << 5 | uint32_t(value);
        if (bits += 5; bits >= 8) {
            bits -= 8;
            bytes.append(char(held >> bits));
        }
    }
    return bytes;
}

}  // namespace zelk::service::Base32
