#pragma once

#include <kalendo_export.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class QObject;

/*!
 * The library's type library, published at run time: the library "Kalendo"
 * 1.0 (locale 1033), the control class hvDatePicker with its default dual
 * interface _hvDatePicker and its event interface __hvDatePicker, the
 * enumeration hvDateType and the property page class Custom.
 *
 * A host looks a member up by name (any letter case) or by member
 * identifier and gets, puts or calls it on a picker through automation.
 */
namespace Kalendo::TypeLibrary {

enum class InvokeKind { PropertyGet, PropertyPut, PropertyPutRef, Method };

//! Member flags, with the values design environments know them by.
enum MemberFlag {
    Restricted = 0x1,
    Source = 0x2,
    Bindable = 0x4,
    Hidden = 0x40,
    UiDefault = 0x200,
    NonBrowsable = 0x400,
};

//! Interface flags.
enum InterfaceFlag {
    Dual = 0x40,
    Dispatchable = 0x1000,
};

//! Flags of an interface within a class.
enum ImplementationFlag {
    Default = 0x1,
    EventSource = 0x2,
};

struct Parameter {
    QString name;
    QString type;      //!< "Integer" (16-bit), "Single", "Variant", ...
    bool byReference = false;
};

struct Member {
    int slot = 0;             //!< 1-based position in the interface; events are numbered in order as well
    QString name;
    InvokeKind kind = InvokeKind::Method;
    QString valueType;        //!< "Object", "Boolean", "String", "Variant", "hvDateType"; empty for none
    qint32 memberId = 0;
    int flags = 0;            //!< MemberFlag values
    QString helpString;       //!< empty when there is none
    int helpContext = 0;
    QString attribute;        //!< "page;category" for properties that open a property page
    QList<Parameter> parameters;
};

struct Interface {
    QString name;
    QUuid guid;
    int flags = 0;            //!< InterfaceFlag values
    bool isEventInterface = false;
    QList<Member> members;
};

struct Enumeration {
    QString name;
    QUuid guid;
    QList<QPair<QString, qint32>> values;
};

struct ImplementedInterface {
    QString name;
    int flags = 0;            //!< ImplementationFlag values
};

struct CoClass {
    QString name;
    QUuid guid;
    bool creatable = true;
    bool isControl = false;
    QString progId;           //!< the class-table name, e.g. "Kalendo.hvDatePicker"
    QList<ImplementedInterface> interfaces;
};

struct Library {
    QString name;
    QUuid guid;
    int majorVersion = 1;
    int minorVersion = 0;
    int locale = 1033;
    QList<CoClass> classes;
    QList<Interface> interfaces;
    QList<Enumeration> enumerations;
};

//! The published library, built once.
KALENDO_EXPORT const Library &library();

KALENDO_EXPORT const Interface *findInterface(const QString &name);
KALENDO_EXPORT const CoClass *findClass(const QString &name);
KALENDO_EXPORT const Enumeration *findEnumeration(const QString &name);

/*!
 * The first member of \a interfaceName named \a name (any letter case) of
 * \a kind; nullptr when there is none. Property names and method names share
 * one name space, so a get and its put have the same name and identifier.
 */
KALENDO_EXPORT const Member *findMember(const QString &interfaceName, const QString &name, InvokeKind kind);
KALENDO_EXPORT const Member *findMember(const QString &interfaceName, qint32 memberId, InvokeKind kind);
//! The member identifier of \a name in \a interfaceName; PlatformError 438 when there is none.
KALENDO_EXPORT qint32 memberIdOf(const QString &interfaceName, const QString &name);

/*!
 * Late binding through the default interface _hvDatePicker, by member
 * identifier. Properties go through Automation::getProperty/setProperty, the
 * methods through Automation::invoke; an unknown identifier or the wrong kind
 * fails with PlatformError 438, a null object with 91.
 */
KALENDO_EXPORT QVariant getProperty(QObject *object, qint32 memberId);
KALENDO_EXPORT void putProperty(QObject *object, qint32 memberId, const QVariant &value);
KALENDO_EXPORT void invoke(QObject *object, qint32 memberId);

} // namespace Kalendo::TypeLibrary
