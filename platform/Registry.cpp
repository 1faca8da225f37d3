/*
 * Offers registry-style calls on top of an exchangeable store. openKeyEx() resolves a root or open
 * handle plus a subkey to a root and a list of segments, asks the store whether that key exists,
 * and files the result in a table under a new number. queryValueEx() finds that record again,
 * checks its rights and copies out the bytes the store returns; closeKey() drops the record. The
 * handle table and the current store are shared by all these calls. The two stores here match keys
 * by the single lower-case spelling that canonical() makes.
 */
#include "platform/Registry.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cstring>

namespace Kalendo::Registry {

namespace {

// An empty result doubles as the test for "not a root key", on which lookup() and closeKey() rely.
QString rootName(Hkey root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    default: return QString();
    }
}

// Lenient about doubled, leading and trailing separators.
QStringList splitPath(const QString &keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// Root and segments in lower case, "/" between: one spelling for every way of writing a key.
QString canonical(Hkey root, const QStringList &path)
{
    // HKEY_LOCAL_MACHINE with the segments Software and App gives
    // "hkey_local_machine/software/app".
    QString s = rootName(root);
    for (const QString &segment : path)
        s += QLatin1Char('/') + segment;
    return s.toLower();
}

QByteArray textData(const QString &text)
{
    QByteArray data = text.toUtf8();
    // The zero counts towards the size, so "Hi" is stored as 3 bytes.
    data.append('\0');
    return data;
}

QByteArray dwordData(quint32 n)
{
    QByteArray data(4, '\0');
    // Lowest byte first, whatever the machine's own byte order: 300 (0x12c) becomes 2c 01 00 00.
    for (int i = 0; i < 4; ++i)
        data[i] = char((n >> (8 * i)) & 0xff);
    return data;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// One INI entry ("sz:text", "dword:0x1f", ...) to a value; false when it is not in a form we know.
bool parseEntry(const QVariant &entry, RegistryValue *out)
{
    // An unquoted comma makes QSettings hand back a list; "@..." forms give other types.
    if (entry.typeId() != QMetaType::QString)
        return false;
    const QString text = entry.toString();
    // Only the first colon splits, so "sz:a:b" gives the text "a:b". The prefix is trimmed but the
    // text is not.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QString prefix = text.left(colon).trimmed().toLower();
    const QString body = text.mid(colon + 1);
    if (prefix == QLatin1String("sz") || prefix == QLatin1String("expand_sz")) {
        out->type = prefix == QLatin1String("sz") ? REG_SZ : REG_EXPAND_SZ;
        out->data = textData(body);
        return true;
    }
    if (prefix == QLatin1String("dword")) {
        const QString digits = body.trimmed();
        const bool hex = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        const QString number = hex ? digits.mid(2) : digits;
        // QChar::isDigit() also accepts digits of other scripts, hence the ASCII limit. Checking
        // each character first also refuses forms such as "+5" that toUInt() would take.
        const auto isDigit = [hex](QChar c) { return hex ? isHexDigit(c) : c.isDigit() && c.unicode() < 128; };
        if (number.isEmpty() || !std::all_of(number.cbegin(), number.cend(), isDigit))
            return false;
        bool ok = false;
        const quint32 n = number.toUInt(&ok, hex ? 16 : 10); // false beyond 32 bits
        if (!ok)
            return false;
        out->type = REG_DWORD;
        out->data = dwordData(n);
        return true;
    }
    if (prefix == QLatin1String("binary")) {
        QString hex = body;
        hex.remove(QLatin1Char(' '));
        // Two digits make a byte, so "0a 1b 2c" gives 3 bytes. fromHex() would silently skip
        // characters that are not hex, so they are refused here. An empty body passes as a value
        // of no bytes.
        if (hex.size() % 2 != 0 || !std::all_of(hex.cbegin(), hex.cend(), isHexDigit))
            return false;
        out->type = REG_BINARY;
        out->data = QByteArray::fromHex(hex.toLatin1());
        return true;
    }
    return false;
}

struct OpenKey {
    Hkey root = 0;
    QStringList path;
    quint32 access = 0;
};

QHash<Hkey, OpenKey> &openKeys()
{
    static QHash<Hkey, OpenKey> keys;
    return keys;
}

Hkey nextHandle()
{
    static Hkey next = 0x100;
    // Handles go up by 4 from 0x104 and stay below the root keys' values, so a handle is never
    // taken for a root. After the wrap, numbers still open are skipped.
    do {
        next += 4;
        if (next >= HKEY_CLASSES_ROOT)
            next = 0x104;
    } while (openKeys().contains(next));
    return next;
}

std::shared_ptr<RegistryStore> &currentStore()
{
    static std::shared_ptr<RegistryStore> store;
    return store;
}

RegistryStore &store()
{
    // Also runs after setStore() was given null, which is how the default store comes back.
    if (!currentStore())
        currentStore() = std::make_shared<IniRegistryStore>(defaultIniPath());
    return *currentStore();
}

// The root and path a handle stands for; a root key is its own open handle.
const OpenKey *lookup(Hkey key, OpenKey *rootKey)
{
    // The root's record is written into the caller's rootKey, which must outlive the returned
    // pointer. Roots carry KEY_READ, so their values can be queried without opening them.
    if (!rootName(key).isEmpty()) {
        *rootKey = OpenKey{key, {}, KEY_READ};
        return rootKey;
    }
    const auto it = openKeys().constFind(key);
    return it == openKeys().constEnd() ? nullptr : &*it;
}

} // namespace

RegistryStore::~RegistryStore() = default;

// MemoryRegistryStore

void MemoryRegistryStore::setValue(Hkey root, const QString &keyPath, const QString &name, quint32 type,
                                   const QByteArray &data)
{
    // Creates nothing for an empty path; the access by [] below then makes the root's own record.
    addKey(root, keyPath);
    m_keys[canonical(root, splitPath(keyPath))].insert(name.toLower(), RegistryValue{type, data});
}

void MemoryRegistryStore::setText(Hkey root, const QString &keyPath, const QString &name, const QString &text,
                                  quint32 type)
{
    setValue(root, keyPath, name, type, textData(text));
}

void MemoryRegistryStore::setDword(Hkey root, const QString &keyPath, const QString &name, quint32 number)
{
    setValue(root, keyPath, name, REG_DWORD, dwordData(number));
}

void MemoryRegistryStore::addKey(Hkey root, const QString &keyPath)
{
    QStringList path = splitPath(keyPath);
    // The keys above a key exist too.
    while (!path.isEmpty()) {
        // Access by [] creates a missing key and leaves the values of an existing one alone. For
        // "A\B" it makes "a/b" and then "a" below the root.
        m_keys[canonical(root, path)];
        path.removeLast();
    }
}

bool MemoryRegistryStore::hasKey(Hkey root, const QStringList &path) const
{
    return path.isEmpty() || m_keys.contains(canonical(root, path));
}

long MemoryRegistryStore::readValue(Hkey root, const QStringList &path, const QString &name, RegistryValue *out) const
{
    const auto key = m_keys.constFind(canonical(root, path));
    if (key == m_keys.constEnd())
        return ERROR_FILE_NOT_FOUND;
    const auto value = key->constFind(name.toLower());
    if (value == key->constEnd())
        return ERROR_FILE_NOT_FOUND;
    *out = *value;
    return ERROR_SUCCESS;
}

// IniRegistryStore

IniRegistryStore::IniRegistryStore(const QString &path)
    : m_path(path)
{
}

bool IniRegistryStore::hasKey(Hkey root, const QStringList &path) const
{
    if (root != HKEY_LOCAL_MACHINE)
        return false;
    if (path.isEmpty())
        return true;
    const QString group = canonical(root, path);
    const QSettings settings(m_path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    // An INI file lists entries, not keys, so a key exists when some entry lies below it. The
    // added "/" keeps "app" from matching "apple".
    return std::any_of(keys.cbegin(), keys.cend(), [&](const QString &k) {
        const QString entryKey = k.toLower();
        return entryKey.startsWith(group + QLatin1Char('/'));
    });
}

long IniRegistryStore::readValue(Hkey root, const QStringList &path, const QString &name, RegistryValue *out) const
{
    if (root != HKEY_LOCAL_MACHINE)
        return ERROR_FILE_NOT_FOUND;
    const QString wanted = canonical(root, path) + QLatin1Char('/') + name.toLower();
    const QSettings settings(m_path, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    for (const QString &k : keys) {
        if (k.toLower() != wanted)
            continue;
        RegistryValue value;
        // Read under k, the spelling QSettings reported, not the lower-case one. A malformed entry
        // ends the search and leaves out unchanged.
        if (!parseEntry(settings.value(k), &value))
            return ERROR_INVALID_DATA;
        *out = value;
        return ERROR_SUCCESS;
    }
    return ERROR_FILE_NOT_FOUND;
}

bool IniRegistryStore::isWritable() const
{
    return QFileInfo(m_path).isWritable();
}

QString defaultIniPath()
{
    return QStringLiteral("/etc/kalendo/registry.ini");
}

std::shared_ptr<RegistryStore> setStore(std::shared_ptr<RegistryStore> store)
{
    // Open handles survive the exchange and read from the new store, since they hold only a root,
    // a path and rights. The returned pointer is null when no store was in use yet.
    return std::exchange(currentStore(), std::move(store));
}

long openKeyEx(Hkey root, const QString &subKey, quint32 options, quint32 samDesired, Hkey *result)
{
    if (!result || options != 0)
        return ERROR_INVALID_PARAMETER;
    *result = 0;
    OpenKey rootKey;
    const OpenKey *parent = lookup(root, &rootKey);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    // Copies what it needs from the parent's record before the insert below, which may move the
    // table's entries and leave parent dangling.
    OpenKey key{parent->root, parent->path + splitPath(subKey), samDesired};
    if (!store().hasKey(key.root, key.path))
        return ERROR_FILE_NOT_FOUND;
    if ((samDesired & WriteRights) && !store().isWritable())
        return ERROR_ACCESS_DENIED;
    const Hkey handle = nextHandle();
    openKeys().insert(handle, std::move(key));
    *result = handle;
    return ERROR_SUCCESS;
}

long queryValueEx(Hkey key, const QString &valueName, quint32 *type, char *data, quint32 *size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    OpenKey rootKey;
    const OpenKey *open = lookup(key, &rootKey);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (!(open->access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    RegistryValue value;
    // A failed read returns before type and size are touched.
    if (const long rc = store().readValue(open->root, open->path, valueName, &value); rc != ERROR_SUCCESS)
        return rc;
    const auto needed = quint32(value.data.size());
    if (type)
        *type = value.type;
    if (data) {
        // The text "Hi" needs 3 bytes: with *size at 2 nothing is copied and *size becomes 3,
        // while the type has already been set.
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (needed)
            std::memcpy(data, value.data.constData(), needed);
    }
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

long closeKey(Hkey key)
{
    if (!rootName(key).isEmpty())
        return ERROR_SUCCESS;
    // Removing the record makes a second close of the same handle fail, as long as the number has
    // not been given out again.
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace Kalendo::Registry
