#include "platform/PlatformError.h"

namespace Kalendo {

PlatformError::PlatformError(int number)
    : PlatformError(number, standardDescription(number))
{
}

PlatformError::PlatformError(int number, const QString &description)
    : m_number(number)
    , m_description(description)
    , m_what(QStringLiteral("%1: %2").arg(number).arg(description).toUtf8())
{
}

QString PlatformError::standardDescription(int number)
{
    switch (number) {
    case ErrorNumber::Overflow:
        return QStringLiteral("Overflow");
    case ErrorNumber::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case ErrorNumber::ObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case ErrorNumber::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case ErrorNumber::MemberNotFound:
        return QStringLiteral("Object doesn't support this property or method");
    default:
        return QString();
    }
}

} // namespace Kalendo
