/*
 * Holds a table that describes the picker's interfaces, events, enumeration and classes, and lets
 * callers reach an object's members by numeric id. The table is built once on first use and does
 * not change afterwards, so the pointers returned by the lookups stay valid while the program
 * runs. Lookups by interface, name, id and kind all read this table. Getting, putting and invoking
 * turn an id into a member name on the default interface and hand the name to Automation, which
 * does the actual work.
 */
#include "picker/TypeLibrary.h"

#include "platform/Automation.h"
#include "platform/PlatformError.h"

#include <functional>

namespace Kalendo::TypeLibrary {

namespace {

const QString DefaultInterface = QStringLiteral("_hvDatePicker");

// A null help or attribute becomes an empty string, so readers of the table need no null checks.
// The texts are read as Latin-1, so keep the literals within that range.
Member member(int slot, const char *name, InvokeKind kind, const char *valueType, qint32 id, int flags = 0,
              const char *help = nullptr, const char *attribute = nullptr)
{
    Member m;
    m.slot = slot;
    m.name = QString::fromLatin1(name);
    m.kind = kind;
    m.valueType = QString::fromLatin1(valueType);
    m.memberId = id;
    m.flags = flags;
    m.helpString = help ? QString::fromLatin1(help) : QString();
    m.attribute = attribute ? QString::fromLatin1(attribute) : QString();
    return m;
}

// An event uses one number both as its slot and as its member id. The mouse events add four
// parameters, each marked as passed by reference.
Member event(int id, const char *name, bool mouse)
{
    Member m = member(id, name, InvokeKind::Method, "", id);
    if (mouse) {
        m.parameters = {{QStringLiteral("Button"), QStringLiteral("Integer"), true},
                        {QStringLiteral("Shift"), QStringLiteral("Integer"), true},
                        {QStringLiteral("x"), QStringLiteral("Single"), true},
                        {QStringLiteral("y"), QStringLiteral("Single"), true}};
    }
    return m;
}

// The getter and setter of a property are separate entries with the same member id, which is why
// lookups take the kind as well. Keep a pair's ids equal when changing one: memberIdOf returns the
// first entry that fits the name, whatever its kind.
Library build()
{
    using K = InvokeKind;
    Library lib;
    lib.name = QStringLiteral("Kalendo");
    lib.guid = QUuid(QStringLiteral("{EDBBC16A-8B9B-4194-8F77-5D0396226C22}"));

    const char *useTimeHelp = "Determines whether time is displayed";
    const char *timeFormatHelp = "Determines whether to use Normal or military time formats";
    const char *customHelp = "Holds a custom format for displaying the date";
    const char *captionHelp = "Holds the Caption displayed on the Control form";
    const char *ctlItemHelp = "Identifies the control that the ActiveX Control is bound to";
    const char *formatHelp = "Determines how the Date is displayed";

    Interface picker;
    picker.name = DefaultInterface;
    picker.guid = QUuid(QStringLiteral("{9296EB03-AE86-4502-9D4C-5F491DD061AF}"));
    picker.flags = Dual | Dispatchable;
    const qint32 parentFormId = 0x40030000;
    // ParentForm has a put-by-reference and no plain put; find allows for that when a put is asked
    // for.
    picker.members = {
        member(1, "ParentForm", K::PropertyGet, "Object", parentFormId, Hidden),
        member(2, "ParentForm", K::PropertyPutRef, "Object", parentFormId, Hidden),
        member(3, "ShowAboutbox", K::Method, "", -552),
        member(4, "UseTime", K::PropertyPut, "Boolean", 0x68030006, 0, useTimeHelp),
        member(5, "UseTime", K::PropertyGet, "Boolean", 0x68030006, 0, useTimeHelp),
        member(6, "TimeFormat", K::PropertyPut, "String", 0x68030005, 0, timeFormatHelp),
        member(7, "TimeFormat", K::PropertyGet, "String", 0x68030005, 0, timeFormatHelp),
        member(8, "sCustom", K::PropertyPut, "String", 0x68030003, Hidden | NonBrowsable, customHelp),
        member(9, "sCustom", K::PropertyGet, "String", 0x68030003, Hidden | NonBrowsable, customHelp),
        member(10, "Caption", K::PropertyPut, "String", -518, UiDefault, captionHelp, "Custom;Appearance"),
        member(11, "Caption", K::PropertyGet, "String", -518, UiDefault, captionHelp, "Custom;Appearance"),
        member(12, "ctlItem", K::PropertyGet, "Variant", 0x68030001, 0, ctlItemHelp, "Custom;Misc"),
        member(13, "ctlItem", K::PropertyPut, "Variant", 0x68030001, 0, ctlItemHelp, "Custom;Misc"),
        member(14, "hvFormat", K::PropertyGet, "hvDateType", 0x68030000, 0, formatHelp, "Custom;Data"),
        member(15, "hvFormat", K::PropertyPut, "hvDateType", 0x68030000, 0, formatHelp, "Custom;Data"),
        member(16, "Show", K::Method, "", 0x60030011, Hidden),
    };
    // The put of ctlItem takes its value by reference.
    picker.members[12].parameters = {{QStringLiteral("ctlItem"), QStringLiteral("Variant"), true}};

    Interface events;
    events.name = QStringLiteral("__hvDatePicker");
    events.guid = QUuid(QStringLiteral("{8E06E96F-2871-47F0-87F9-5936E08CFDC6}"));
    events.flags = Dispatchable;
    events.isEventInterface = true;
    events.members = {event(1, "Click", false), event(2, "DblClick", false), event(3, "MouseDown", true),
                      event(4, "MouseUp", true), event(5, "MouseMove", true)};

    // This interface has no members, so a member lookup on it finds nothing and memberIdOf throws.
    Interface page;
    page.name = QStringLiteral("_Custom");
    page.guid = QUuid(QStringLiteral("{675B8E13-5470-4EB2-BB9C-A9940C436321}"));
    page.flags = Dispatchable;

    lib.interfaces = {picker, events, page};

    Enumeration dateType;
    // The hvFormat members give this name as their value type in plain text, so both spellings
    // must stay the same for findEnumeration to resolve it.
    dateType.name = QStringLiteral("hvDateType");
    dateType.guid = QUuid(QStringLiteral("{45C26C11-5898-4512-B6CF-42AE424E0C4F}"));
    dateType.values = {{QStringLiteral("SmallDate"), 0},
                       {QStringLiteral("MedDate"), 1},
                       {QStringLiteral("LongDate"), 2},
                       {QStringLiteral("Custom"), 3}};
    lib.enumerations = {dateType};

    CoClass control;
    control.name = QStringLiteral("hvDatePicker");
    control.guid = QUuid(QStringLiteral("{9C762DBE-6FF4-4C4A-8F4B-87B17E1F5C7E}"));
    control.isControl = true;
    control.progId = QStringLiteral("Kalendo.hvDatePicker");
    // Interfaces are tied to their classes by name, not by pointer. Taking the names from the
    // objects above keeps the links right when one is renamed.
    control.interfaces = {{DefaultInterface, Default}, {events.name, Default | EventSource}};

    CoClass pageClass;
    pageClass.name = QStringLiteral("Custom");
    pageClass.guid = QUuid(QStringLiteral("{8876625E-314C-4614-AD70-6D619227A4EC}"));
    pageClass.progId = QStringLiteral("Kalendo.Custom");
    pageClass.interfaces = {{page.name, Default}};

    lib.classes = {control, pageClass};
    return lib;
}

// Returns the first member, in table order, that fits both the kind and the test. An unknown
// interface and a missing member both give nullptr, so callers cannot tell them apart.
const Member *find(const QString &interfaceName, InvokeKind kind, const std::function<bool(const Member &)> &match)
{
    const Interface *iface = findInterface(interfaceName);
    if (!iface)
        return nullptr;
    for (const Member &m : iface->members) {
        // A put request also finds a put-by-reference, the only put an object property has.
        const bool kindFits = m.kind == kind
            || (kind == InvokeKind::PropertyPut && m.kind == InvokeKind::PropertyPutRef);
        if (kindFits && match(m))
            return &m;
    }
    return nullptr;
}

// Turns a failed lookup into an exception, so the callers below can use the name without a check.
// Only the default interface is searched: an event's id such as 1 is not found here, and neither
// is a method's id when a property is asked for.
const Member &require(qint32 memberId, InvokeKind kind)
{
    const Member *m = findMember(DefaultInterface, memberId, kind);
    if (!m)
        throw PlatformError(ErrorNumber::MemberNotFound);
    return *m;
}

} // namespace

const Library &library()
{
    // Built at the first call; C++ makes other threads wait until it is finished. The build
    // function must not use the lookups in this file, since they come back here while the table is
    // still being initialised.
    static const Library lib = build();
    return lib;
}

const Interface *findInterface(const QString &name)
{
    for (const Interface &i : library().interfaces) {
        if (i.name.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

// Accepts the short class name or the full progId, in any case, and both lead to the same entry.
// Returns nullptr when neither matches.
const CoClass *findClass(const QString &name)
{
    for (const CoClass &c : library().classes) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0 || c.progId.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const Enumeration *findEnumeration(const QString &name)
{
    for (const Enumeration &e : library().enumerations) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// Names are compared without regard to case, while the kind still has to fit: asking for a method
// by a property's name gives nullptr.
const Member *findMember(const QString &interfaceName, const QString &name, InvokeKind kind)
{
    return find(interfaceName, kind,
                [&name](const Member &m) { return m.name.compare(name, Qt::CaseInsensitive) == 0; });
}

const Member *findMember(const QString &interfaceName, qint32 memberId, InvokeKind kind)
{
    return find(interfaceName, kind, [memberId](const Member &m) { return m.memberId == memberId; });
}

// Unlike findMember, this ignores the kind and throws when there is no match; an unknown interface
// gives the same error as an unknown name.
qint32 memberIdOf(const QString &interfaceName, const QString &name)
{
    const Interface *iface = findInterface(interfaceName);
    if (iface) {
        for (const Member &m : iface->members) {
            if (m.name.compare(name, Qt::CaseInsensitive) == 0)
                return m.memberId;
        }
    }
    throw PlatformError(ErrorNumber::MemberNotFound);
}

// The object is checked before the id, so a null object gives ObjectNotSet even when the id is
// unknown too. A known object with an id that has no getter gives MemberNotFound.
QVariant getProperty(QObject *object, qint32 memberId)
{
    if (!object)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    return Automation::getProperty(object, require(memberId, InvokeKind::PropertyGet).name);
}

// Asks for a plain put, which through find also accepts the put-by-reference of ParentForm. The id
// -518, for example, ends up as a write to Caption.
void putProperty(QObject *object, qint32 memberId, const QVariant &value)
{
    if (!object)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    Automation::setProperty(object, require(memberId, InvokeKind::PropertyPut).name, value);
}

// Passes no arguments and returns no result, which suits the methods in the table, as none of them
// declares a parameter or a value type.
void invoke(QObject *object, qint32 memberId)
{
    if (!object)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    Automation::invoke(object, require(memberId, InvokeKind::Method).name);
}

} // namespace Kalendo::TypeLibrary
