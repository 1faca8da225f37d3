#pragma once

#include <Kalendo/kalendo_export.h>

#include <QList>
#include <QPair>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

namespace Kalendo {

/*!
 * The container's property bag: typed entries (platform values, see Value.h)
 * under keys that match without regard to case and are stored in lower case.
 * Entries keep the order in which they were first written.
 */
class KALENDO_EXPORT PropertyBag
{
public:
    using Entry = QPair<QString, QVariant>;

    PropertyBag();
    PropertyBag(const PropertyBag &other);
    PropertyBag &operator=(const PropertyBag &other);
    ~PropertyBag();

    //! The stored value with the type it was stored with, or \a defaultValue when there is no such entry.
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = QVariant()) const;
    /*!
     * Stores \a value under \a key whatever it is (the empty value included),
     * replacing an entry of the same key in place. An empty key fails with
     * PlatformError 5; a value the bag cannot keep (an object) with 13.
     */
    void WriteProperty(const QString &key, const QVariant &value);
    /*!
     * As above, except that a \a value equal by value to \a defaultValue
     * (Value::equals: a 32-bit 0 or False equals a 16-bit 0) stores nothing
     * and removes an entry of that key, so that reading gives the default.
     */
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &key) const;
    //! The entries in order, keys in lower case.
    QList<Entry> entries() const;
    int count() const;
    bool isEmpty() const;
    void clear();

    //! True when \a value is of a kind the bag stores (empty, numbers, Boolean, text, date).
    static bool canStore(const QVariant &value);

private:
    class Private;
    // Implicitly shared: copying a bag copies no entries until one of the copies changes.
    QSharedDataPointer<Private> d;
};

} // namespace Kalendo
