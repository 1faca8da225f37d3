#include "platform/PropertyBag.h"

#include "platform/PlatformError.h"
#include "platform/Value.h"

namespace Kalendo {

qsizetype PropertyBag::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Case folding keeps the length, so the length rules out most keys cheaply.
        const QString &entryKey = m_entries.at(i).first;
        if (entryKey.size() == key.size() && entryKey.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool PropertyBag::contains(const QString &key) const
{
    return indexOf(key) >= 0;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? defaultValue : m_entries.at(i).second;
}

bool PropertyBag::canStore(const QVariant &value)
{
    switch (Value::kindOf(value)) {
    case Value::Kind::Object:
    case Value::Kind::Other:
        return false;
    default:
        return true;
    }
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value)
{
    if (key.isEmpty())
        throw PlatformError(ErrorNumber::InvalidProcedureCall);
    if (!canStore(value))
        throw PlatformError(ErrorNumber::TypeMismatch);
    const qsizetype i = indexOf(key);
    if (i < 0) {
        // A control writes about eight entries: one allocation, not a growth step for each.
        if (m_entries.isEmpty())
            m_entries.reserve(8);
        m_entries.emplaceBack(key.toLower(), value);
    } else {
        m_entries[i].second = value;
    }
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    if (key.isEmpty())
        throw PlatformError(ErrorNumber::InvalidProcedureCall);
    if (Value::equals(value, defaultValue)) {
        // A stale entry would read back as something other than the value just written.
        if (const qsizetype i = indexOf(key); i >= 0)
            m_entries.removeAt(i);
        return;
    }
    WriteProperty(key, value);
}

} // namespace Kalendo
