/*
 * Reads numbers out of text, and trims and upper-cases text. isNumeric() and toNumber() share
 * readNumber(), so both accept the same texts as long as the default locale stays the same.
 * readNumber() strips blanks, sends '&' texts to readPrefixed(), and rewrites the rest into an
 * ASCII buffer for std::from_chars. Unreadable text travels as an empty optional, which toNumber()
 * turns into an exception.
 */
#include "platform/TextServices.h"

#include "platform/PlatformError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <optional>

namespace Kalendo::Text {

namespace {

// Tabs count as blanks around a number, while trim() strips spaces only.
inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// "&H1F" / "&O17": up to four hex digits (six octal digits within 16 bits) are a
// 16-bit integer, so "&HFFFF" is -1; longer ones are 32-bit.
std::optional<double> readPrefixed(QStringView s)
{
    const char16_t kind = s[1].toLower().unicode();
    const int base = kind == u'h' ? 16 : kind == u'o' ? 8 : 0;
    if (!base)
        return std::nullopt;
    const QStringView digits = s.mid(2);
    // Eight hex digits always fit 32 bits, but eleven octal digits can reach 33, hence the range
    // check after the loop.
    if (digits.isEmpty() || digits.size() > (base == 16 ? 8 : 11))
        return std::nullopt;
    quint64 v = 0;
    for (QChar c : digits) {
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - u'0'
                      : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - u'a' + 10
                                                                     : 99;
        if (d >= base)
            return std::nullopt;
        v = v * base + quint64(d);
    }
    if (v > 0xFFFFFFFFu)
        return std::nullopt;
    // Hex width goes by the digits written, leading zeros included: "&HFFFF" is -1 but "&H0FFFF"
    // is 65535. Octal width goes by value, so "&O177777" is -1.
    const bool small = base == 16 ? digits.size() <= 4 : v <= 0xFFFF;
    if (small)
        return double(qint16(quint16(v)));
    return double(qint32(quint32(v)));
}

std::optional<double> readNumber(const QString &text)
{
    QStringView s(text);
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    // The length limit protects buf: no character of the text adds more than one byte to it, so
    // 408 bytes are enough.
    if (s.isEmpty() || s.size() > 400)
        return std::nullopt;
    if (s.size() >= 3 && s[0] == u'&')
        return readPrefixed(s);

    const QString decimalPoint = QLocale().decimalPoint();
    // Copy into plain ASCII with '.' as the point; from_chars ignores the C locale.
    char buf[408];
    int n = 0;
    qsizetype i = 0;
    bool negative = false;
    // The sign is kept out of buf because from_chars refuses a leading '+'.
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            buf[n++] = char(c.unicode());
            digits = true;
        } else if (!point && s.mid(i).startsWith(decimalPoint)) {
            // Only the first point is taken; a second one, or a group separator, ends the loop and
            // fails the end-of-text check below.
            buf[n++] = '.';
            point = true;
            i += decimalPoint.size() - 1;
        } else {
            break;
        }
    }
    // ".5" and "5." pass, a lone point does not.
    if (!digits)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        buf[n++] = 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            buf[n++] = char(s[i++].unicode());
        bool expDigits = false;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            buf[n++] = char(s[i++].unicode());
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    double v = 0;
    const auto result = std::from_chars(buf, buf + n, v);
    // "1e999" comes back as out of range and is refused rather than read as infinity.
    if (result.ec != std::errc() || result.ptr != buf + n || !std::isfinite(v))
        return std::nullopt;
    return negative ? -v : v;
}

} // namespace

QString trim(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return (begin == 0 && end == s.size()) ? s : s.mid(begin, end - begin);
}

QString upper(const QString &s)
{
    return s.toUpper();
}

bool isNumeric(const QString &s)
{
    return readNumber(s).has_value();
}

double toNumber(const QString &s)
{
    if (const auto v = readNumber(s))
        return *v;
    throw PlatformError(ErrorNumber::TypeMismatch);
}

} // namespace Kalendo::Text
