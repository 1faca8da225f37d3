/*
 * Keeps named values in a list that is searched in order, inside a data block that copies of a bag
 * share. Access through d in a non-const method first gives the bag a block of its own, so a write
 * does not show in the other copies. Writing checks the key and the kind of value, then replaces
 * or appends; reading falls back to the caller's default.
 */
#include "platform/PropertyBag.h"

#include "platform/PlatformError.h"
#include "platform/Value.h"

namespace Kalendo {

class PropertyBag::Private : public QSharedData
{
public:
    qsizetype indexOf(const QString &key) const
    {
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // Case folding keeps the length, so the length rules out most keys cheaply.
            const QString &entryKey = entries.at(i).first;
            if (entryKey.size() == key.size() && entryKey.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    QList<Entry> entries;
};

PropertyBag::PropertyBag()
    : d(new Private)
{
}

// Defaulted here because QSharedDataPointer needs the complete Private to copy or delete it.
PropertyBag::PropertyBag(const PropertyBag &other) = default;
PropertyBag &PropertyBag::operator=(const PropertyBag &other) = default;
PropertyBag::~PropertyBag() = default;

QList<PropertyBag::Entry> PropertyBag::entries() const
{
    return d->entries;
}

int PropertyBag::count() const
{
    return int(d->entries.size());
}

bool PropertyBag::isEmpty() const
{
    return d->entries.isEmpty();
}

void PropertyBag::clear()
{
    d->entries.clear();
}

bool PropertyBag::contains(const QString &key) const
{
    return d->indexOf(key) >= 0;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const qsizetype i = d->indexOf(key);
    return i < 0 ? defaultValue : d->entries.at(i).second;
}

bool PropertyBag::canStore(const QVariant &value)
{
    switch (Value::kindOf(value)) {
    case Value::Kind::Object:
    case Value::Kind::Other:
        return false;
    // A kind added to Value later is accepted unless it is listed above.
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
    const qsizetype i = d->indexOf(key);
    if (i < 0) {
        // A control writes about eight entries: one allocation, not a growth step for each.
        if (d->entries.isEmpty())
            d->entries.reserve(8);
        d->entries.emplaceBack(key.toLower(), value);
    } else {
        d->entries[i].second = value;
    }
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue)
{
    // Checked before the comparison, so an empty key fails even when nothing would be stored.
    if (key.isEmpty())
        throw PlatformError(ErrorNumber::InvalidProcedureCall);
    // With value 5 and default 5 the entry goes, and a later read must pass 5 as its default to
    // get it back. If 7 is written afterwards, the key is appended at the end, not at its old
    // place.
    if (Value::equals(value, defaultValue)) {
        // A stale entry would read back as something other than the value just written.
        if (const qsizetype i = d->indexOf(key); i >= 0)
            d->entries.removeAt(i);
        return;
    }
    WriteProperty(key, value);
}

} // namespace Kalendo
