#pragma once

#include <kalendo_export.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

/*!
 * The registry: root keys, open / query / close and value types, with the
 * result codes and calling shape of the desktop platform's registry calls.
 * Data is narrow text (UTF-8 here); a text value counts its terminating zero.
 *
 * What stands behind the keys is a RegistryStore. The default store serves
 * HKEY_LOCAL_MACHINE from the INI file at defaultIniPath() (format in
 * README.md, "System information tool"); other roots are empty. Tests swap
 * the store with setStore().
 *
 * Everything runs on the user-interface thread; handles are not shared
 * between threads.
 */
namespace Kalendo::Registry {

using Hkey = quint32;

inline constexpr Hkey HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Hkey HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Hkey HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr Hkey HKEY_USERS = 0x80000003u;

// Result codes.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_DATA = 13; //!< the store holds the value in a form it cannot read
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MORE_DATA = 234;

// Value types.
inline constexpr quint32 REG_NONE = 0;
inline constexpr quint32 REG_SZ = 1;
inline constexpr quint32 REG_EXPAND_SZ = 2;
inline constexpr quint32 REG_BINARY = 3;
inline constexpr quint32 REG_DWORD = 4;

// Access rights.
inline constexpr quint32 KEY_QUERY_VALUE = 0x0001;
inline constexpr quint32 KEY_SET_VALUE = 0x0002;
inline constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr quint32 KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr quint32 KEY_NOTIFY = 0x0010;
inline constexpr quint32 KEY_CREATE_LINK = 0x0020;
inline constexpr quint32 DELETE_ACCESS = 0x00010000;
inline constexpr quint32 READ_CONTROL = 0x00020000;
inline constexpr quint32 WRITE_DAC = 0x00040000;
inline constexpr quint32 WRITE_OWNER = 0x00080000;
inline constexpr quint32 KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY; // 0x20019
//! Every right that changes the store; asking for any of them needs a writable store.
inline constexpr quint32 WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE_ACCESS
                                       | WRITE_DAC | WRITE_OWNER;

//! One stored value: its type and its bytes as a query returns them.
struct RegistryValue {
    quint32 type = REG_NONE;
    QByteArray data;
};

//! What stands behind the keys. Key paths are segments below a root; names ignore letter case.
class KALENDO_EXPORT RegistryStore
{
public:
    virtual ~RegistryStore();
    //! Whether the key \a path below \a root exists (an empty path is the root itself).
    virtual bool hasKey(Hkey root, const QStringList &path) const = 0;
    //! ERROR_SUCCESS and the value in \a out, or ERROR_FILE_NOT_FOUND / ERROR_INVALID_DATA.
    virtual long readValue(Hkey root, const QStringList &path, const QString &name, RegistryValue *out) const = 0;
    //! Whether a caller may be granted write rights.
    virtual bool isWritable() const = 0;
};

//! A store held in memory, for tests and for programs that want a private registry.
class KALENDO_EXPORT MemoryRegistryStore : public RegistryStore
{
public:
    //! Sets a value, creating its key and the keys above it. \a keyPath uses backslashes.
    void setValue(Hkey root, const QString &keyPath, const QString &name, quint32 type, const QByteArray &data);
    //! A text value (REG_SZ or REG_EXPAND_SZ): UTF-8 with its terminating zero.
    void setText(Hkey root, const QString &keyPath, const QString &name, const QString &text, quint32 type = REG_SZ);
    void setDword(Hkey root, const QString &keyPath, const QString &name, quint32 number);
    //! Creates an empty key.
    void addKey(Hkey root, const QString &keyPath);
    void setWritable(bool writable) { m_writable = writable; }

    bool hasKey(Hkey root, const QStringList &path) const override;
    long readValue(Hkey root, const QStringList &path, const QString &name, RegistryValue *out) const override;
    bool isWritable() const override { return m_writable; }

private:
    QHash<QString, QHash<QString, RegistryValue>> m_keys; // "root/seg/seg" lower case -> name lower case -> value
    bool m_writable = true;
};

/*!
 * HKEY_LOCAL_MACHINE read from an INI file through QSettings, re-read on each
 * read so an edit shows at once. Groups are key paths below
 * "HKEY_LOCAL_MACHINE" with "/" (or "\") between segments; entries are
 * "Name=sz:text", "expand_sz:text", "dword:31" or "dword:0x1f",
 * "binary:0a1b2c". A line QSettings cannot parse is skipped; an entry
 * without a known prefix reads as ERROR_INVALID_DATA. Other roots are empty.
 */
class KALENDO_EXPORT IniRegistryStore : public RegistryStore
{
public:
    explicit IniRegistryStore(const QString &path);
    QString path() const { return m_path; }

    bool hasKey(Hkey root, const QStringList &path) const override;
    long readValue(Hkey root, const QStringList &path, const QString &name, RegistryValue *out) const override;
    //! Whether this process may write the file (ordinary users may not write the system one).
    bool isWritable() const override;

private:
    QString m_path;
};

//! "/etc/kalendo/registry.ini": a system configuration file that only the administrator writes.
KALENDO_EXPORT QString defaultIniPath();

//! Replaces the store; a null store restores the default one. Returns the previous store.
KALENDO_EXPORT std::shared_ptr<RegistryStore> setStore(std::shared_ptr<RegistryStore> store);

/*!
 * Opens \a subKey (segments separated by backslashes) below \a root with the
 * rights \a samDesired. ERROR_SUCCESS and a handle in \a result;
 * ERROR_FILE_NOT_FOUND when the key does not exist; ERROR_ACCESS_DENIED when
 * write rights are asked of a store that cannot be written;
 * ERROR_INVALID_HANDLE for an unknown root. \a options must be 0.
 */
KALENDO_EXPORT long openKeyEx(Hkey root, const QString &subKey, quint32 options, quint32 samDesired, Hkey *result);

/*!
 * Copies the value \a valueName of \a key into \a data, \a *size bytes at most.
 * On entry \a *size is the buffer's size; on return the value's size. A value
 * larger than the buffer gives ERROR_MORE_DATA and copies nothing. \a type and
 * \a data may be null (a null \a data asks only for the size). Needs
 * KEY_QUERY_VALUE on the handle (ERROR_ACCESS_DENIED otherwise).
 */
KALENDO_EXPORT long queryValueEx(Hkey key, const QString &valueName, quint32 *type, char *data, quint32 *size);

//! Closes a handle from openKeyEx(); closing a root key does nothing. ERROR_INVALID_HANDLE for an unknown one.
KALENDO_EXPORT long closeKey(Hkey key);

} // namespace Kalendo::Registry
