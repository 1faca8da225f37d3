/*
 * Turns an error number into an exception whose texts are all built at construction. The
 * one-argument constructor looks the number up in a static table and hands the result to the
 * two-argument one, which stores both and prepares the bytes that what() returns.
 */
#include "platform/PlatformError.h"

namespace Kalendo {

namespace {

struct StandardError
{
    int number;
    const char16_t *description;
};

constexpr StandardError StandardErrors[] = {
    {ErrorNumber::InvalidProcedureCall, u"Invalid procedure call or argument"},
    {ErrorNumber::Overflow, u"Overflow"},
    {ErrorNumber::SubscriptOutOfRange, u"Subscript out of range"},
    {ErrorNumber::TypeMismatch, u"Type mismatch"},
    {ErrorNumber::FileNotFound, u"File not found"},
    {ErrorNumber::FileAccess, u"Path/File access error"},
    {ErrorNumber::ObjectNotSet, u"Object variable or With block variable not set"},
    {ErrorNumber::InvalidFileFormat, u"Invalid file format"},
    {ErrorNumber::ControlArrayElementMissing, u"Control array element '%1' doesn't exist"},
    {ErrorNumber::InvalidPropertyValue, u"Invalid property value"},
    {ErrorNumber::InvalidArrayIndex, u"Invalid property array index"},
    {ErrorNumber::ReadOnlyProperty, u"Property is read-only"},
    {ErrorNumber::WriteOnlyProperty, u"Property is write-only"},
    {ErrorNumber::MemberNotFound, u"Object doesn't support this property or method"},
    {ErrorNumber::WrongArguments, u"Wrong number of arguments or invalid property assignment"},
};

} // namespace

PlatformError::PlatformError(int number)
    : PlatformError(number, standardDescription(number))
{
}

// The UTF-8 text is a member because what() is noexcept and returns a pointer that must live as
// long as the exception. With no description, number 1000 gives "1000: ".
PlatformError::PlatformError(int number, const QString &description)
    : m_number(number)
    , m_description(description)
    , m_what(QStringLiteral("%1: %2").arg(number).arg(description).toUtf8())
{
}

QString PlatformError::standardDescription(int number)
{
    for (const StandardError &e : StandardErrors) {
        if (e.number == number)
            return QString::fromUtf16(e.description);
    }
    // ObjectErrorBase has no row in the table, so it ends here.
    return QString();
}

} // namespace Kalendo
