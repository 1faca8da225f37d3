#pragma once

#include <Kalendo/kalendo_export.h>

#include <QString>

#include <exception>

namespace Kalendo {

// The well-known error numbers of the platform, in one place; their
// standard descriptions are PlatformError::standardDescription().
namespace ErrorNumber {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAccess = 75;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int ControlArrayElementMissing = 340;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidArrayIndex = 381;
inline constexpr int ReadOnlyProperty = 383;
inline constexpr int WriteOnlyProperty = 394;
inline constexpr int MemberNotFound = 438;
inline constexpr int WrongArguments = 450;
inline constexpr int ObjectErrorBase = -2147221504; // 0x80040000
}

/*!
 * The one exception type of the platform: a number and a description.
 * Every failure of a platform service, and every failure the system raises
 * itself, travels as a PlatformError.
 */
class KALENDO_EXPORT PlatformError : public std::exception
{
public:
    //! An error with \a number and its standard description (empty when none is known).
    explicit PlatformError(int number);
    PlatformError(int number, const QString &description);

    int number() const noexcept { return m_number; }
    QString description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

    /*!
     * The standard description of a well-known number, or an empty text.
     * The description of ControlArrayElementMissing holds a %1 for the
     * missing index.
     */
    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace Kalendo
