/*
 * Checks the table that describes the control to automation clients: its library, classes,
 * interfaces, members and enumeration. Some tests compare entries with fixed values, others with
 * the Qt meta-object of hvDatePicker, so that neither side can change alone. The last two go
 * through getProperty(), putProperty() and invoke(), which turn a member identifier into a call on
 * a live picker. The tests do not depend on each other; all they share is the locale set once at
 * the start.
 */
#include "picker/TypeLibrary.h"

#include "common/TestSupport.h"
#include "picker/hvDatePicker.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QMetaEnum>
#include <QSet>
#include <QtTest>

using namespace Kalendo;
using namespace Kalendo::TypeLibrary;

// Lets InvokeKind be stored in a test data column and fetched back. The macro has to stand at
// global scope, before the type is first used that way.
Q_DECLARE_METATYPE(Kalendo::TypeLibrary::InvokeKind)

class TstTypeLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void libraryAndClasses();
    void defaultInterfaceSlots_data();
    void defaultInterfaceSlots();
    void eventsPassArgumentsByReference();
    void enumerationMatchesControl();
    void everyMemberExistsOnControl();
    void typedPropertiesStayOut_data();
    void typedPropertiesStayOut();
    void lookupByNameOrIdentifier();
    void lateBindingReachesPicker();
    void lateBindingFailures();
};

void TstTypeLibrary::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstTypeLibrary::libraryAndClasses()
{
    const Library &lib = library();
    QCOMPARE(lib.name, QStringLiteral("Kalendo"));
    QCOMPARE(lib.majorVersion, 1);
    QCOMPARE(lib.minorVersion, 0);
    QCOMPARE(lib.locale, 1033);

    // Collects every identifier in one set. A duplicate makes the set smaller than the sum below;
    // a single null one would not, so that is checked separately.
    QSet<QUuid> guids{lib.guid};
    for (const Interface &i : lib.interfaces)
        guids.insert(i.guid);
    for (const CoClass &c : lib.classes)
        guids.insert(c.guid);
    for (const Enumeration &e : lib.enumerations)
        guids.insert(e.guid);
    QVERIFY(!guids.contains(QUuid()));
    QCOMPARE(guids.size(), 1 + lib.interfaces.size() + lib.classes.size() + lib.enumerations.size());

    const CoClass *picker = findClass(QStringLiteral("hvDatePicker"));
    QVERIFY(picker && picker->isControl && picker->creatable);
    // The name may carry the library prefix and any letter case. Comparing pointers shows that
    // both lookups give the very same entry, not an equal copy.
    QCOMPARE(findClass(QStringLiteral("KALENDO.HVDATEPICKER")), picker);
    QCOMPARE(picker->interfaces.size(), 2);
    QCOMPARE(picker->interfaces[0].name, QStringLiteral("_hvDatePicker"));
    // The class has two default interfaces, one for calls and one for events; only the EventSource
    // flag tells them apart. The flags are compared whole, so an extra flag fails as well.
    QCOMPARE(picker->interfaces[0].flags, int(Default));
    QCOMPARE(picker->interfaces[1].name, QStringLiteral("__hvDatePicker"));
    QCOMPARE(picker->interfaces[1].flags, int(Default | EventSource));
    QVERIFY(findInterface(QStringLiteral("_hvDatePicker"))->flags & Dual);

    const CoClass *page = findClass(QStringLiteral("Custom"));
    QVERIFY(page && !page->isControl);
    QVERIFY(findInterface(page->interfaces[0].name)->members.isEmpty());
}

// Spells out the interface in slot order, counted from 1. The accessors of a property share one
// identifier and differ only in kind. Their order is not uniform: UseTime has its put first,
// hvFormat its get, so neither can be worked out from the other.
void TstTypeLibrary::defaultInterfaceSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("name");
    QTest::addColumn<InvokeKind>("kind");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("attribute");

    using K = InvokeKind;
    const QString useTime = "Determines whether time is displayed";
    const QString timeFormat = "Determines whether to use Normal or military time formats";
    const QString custom = "Holds a custom format for displaying the date";
    const QString caption = "Holds the Caption displayed on the Control form";
    const QString item = "Identifies the control that the ActiveX Control is bound to";
    const QString format = "Determines how the Date is displayed";
    // Puts the slot into the row's name because member names repeat: "4 UseTime" is the put and "5
    // UseTime" the get.
    auto row = [](int slot, const char *name, K kind, qint32 id, int flags, const QString &help,
                  const QString &attribute) {
        QTest::addRow("%d %s", slot, name) << slot << QString::fromLatin1(name) << kind << id << flags << help
                                           << attribute;
    };
    row(1, "ParentForm", K::PropertyGet, 0x40030000, Hidden, {}, {});
    row(2, "ParentForm", K::PropertyPutRef, 0x40030000, Hidden, {}, {});
    row(3, "ShowAboutbox", K::Method, -552, 0, {}, {});
    row(4, "UseTime", K::PropertyPut, 0x68030006, 0, useTime, {});
    row(5, "UseTime", K::PropertyGet, 0x68030006, 0, useTime, {});
    row(6, "TimeFormat", K::PropertyPut, 0x68030005, 0, timeFormat, {});
    row(7, "TimeFormat", K::PropertyGet, 0x68030005, 0, timeFormat, {});
    row(8, "sCustom", K::PropertyPut, 0x68030003, Hidden | NonBrowsable, custom, {});
    row(9, "sCustom", K::PropertyGet, 0x68030003, Hidden | NonBrowsable, custom, {});
    row(10, "Caption", K::PropertyPut, -518, UiDefault, caption, "Custom;Appearance");
    row(11, "Caption", K::PropertyGet, -518, UiDefault, caption, "Custom;Appearance");
    row(12, "ctlItem", K::PropertyGet, 0x68030001, 0, item, "Custom;Misc");
    row(13, "ctlItem", K::PropertyPut, 0x68030001, 0, item, "Custom;Misc");
    row(14, "hvFormat", K::PropertyGet, 0x68030000, 0, format, "Custom;Data");
    row(15, "hvFormat", K::PropertyPut, 0x68030000, 0, format, "Custom;Data");
    row(16, "Show", K::Method, 0x60030011, Hidden, {}, {});
}

void TstTypeLibrary::defaultInterfaceSlots()
{
    QFETCH(int, slot);
    QFETCH(QString, name);
    QFETCH(InvokeKind, kind);
    QFETCH(qint32, id);
    QFETCH(int, flags);
    QFETCH(QString, help);
    QFETCH(QString, attribute);
    const Interface *iface = findInterface(QStringLiteral("_hvDatePicker"));
    QVERIFY(iface);
    // Comes before the access by position, which needs the slot to be in range. With one row for
    // each of the 16 slots, it also rules out an undescribed member.
    QCOMPARE(iface->members.size(), 16);
    const Member &m = iface->members.at(slot - 1);
    QCOMPARE(m.slot, slot);
    QCOMPARE(m.name, name);
    QVERIFY(m.kind == kind);
    QCOMPARE(m.memberId, id);
    QCOMPARE(m.flags, flags);
    QCOMPARE(m.helpString, help);
    QCOMPARE(m.helpContext, 0);
    QCOMPARE(m.attribute, attribute);
}

// Event identifiers follow the order of the names, from 1 for Click to 5 for MouseMove. The first
// two events carry no arguments, the other three carry four each.
void TstTypeLibrary::eventsPassArgumentsByReference()
{
    const Interface *events = findInterface(QStringLiteral("__hvDatePicker"));
    QVERIFY(events && events->isEventInterface);
    const QStringList names{"Click", "DblClick", "MouseDown", "MouseUp", "MouseMove"};
    QCOMPARE(events->members.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const Member &m = events->members[i];
        QCOMPARE(m.name, names[i]);
        QCOMPARE(m.memberId, i + 1);
        QCOMPARE(m.parameters.size(), i < 2 ? 0 : 4);
        for (const Parameter &p : m.parameters)
            QVERIFY(p.byReference);
        // The control's signal takes the same arguments, by reference.
        const QMetaObject &meta = hvDatePicker::staticMetaObject;
        // indexOfSignal() compares whole signatures and gives -1 for a mismatch. A signal that
        // took its arguments by value would have no "&" in its signature and would not be found.
        const int index = meta.indexOfSignal(i < 2 ? (names[i] + "()").toLatin1().constData()
                                                   : (names[i] + "(short&,short&,float&,float&)").toLatin1().constData());
        QVERIFY2(index >= 0, qPrintable(names[i]));
    }
    const Member &down = events->members[2];
    QCOMPARE(down.parameters[0].name, QStringLiteral("Button"));
    QCOMPARE(down.parameters[0].type, QStringLiteral("Integer"));
    QCOMPARE(down.parameters[3].name, QStringLiteral("y"));
    QCOMPARE(down.parameters[3].type, QStringLiteral("Single"));
}

// Compares keys and values pairwise in declaration order, so moving an entry on one side only is a
// failure too.
void TstTypeLibrary::enumerationMatchesControl()
{
    const Enumeration *e = findEnumeration(QStringLiteral("hvdatetype"));
    QVERIFY(e);
    const QMetaEnum meta = QMetaEnum::fromType<hvDatePicker::hvDateType>();
    QCOMPARE(e->values.size(), meta.keyCount());
    for (int i = 0; i < meta.keyCount(); ++i) {
        QCOMPARE(e->values[i].first, QString::fromLatin1(meta.key(i)));
        QCOMPARE(e->values[i].second, meta.value(i));
    }
    // The loop shows only that both sides agree; this pins down one actual entry. The extra
    // parentheses keep the macro from splitting its arguments at the comma inside the template.
    QCOMPARE(e->values.last(), (QPair<QString, qint32>(QStringLiteral("Custom"), 3)));
}

void TstTypeLibrary::everyMemberExistsOnControl()
{
    const QMetaObject &meta = hvDatePicker::staticMetaObject;
    for (const Member &m : findInterface(QStringLiteral("_hvDatePicker"))->members) {
        const QByteArray name = m.name.toLatin1();
        if (m.kind == InvokeKind::Method) {
            QVERIFY2(meta.indexOfMethod(name + "()") >= 0, name);
            continue;
        }
        // Meta-object lookups are case-sensitive, so the described name must be spelled exactly
        // like the control's property, although findMember() ignores case.
        const int index = meta.indexOfProperty(name);
        QVERIFY2(index >= 0, name);
        // Both directions are required for each accessor entry, even though a single entry stands
        // for a get or a put alone.
        QVERIFY(meta.property(index).isReadable() && meta.property(index).isWritable());
    }
}

void TstTypeLibrary::typedPropertiesStayOut_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"minimumDate", "maximumDate", "closedWeekdays", "showWeekNumbers", "calendarSystem", "localeDigits"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstTypeLibrary::typedPropertiesStayOut()
{
    // The control has them; the automation interface, fixed by the stored type library, does not.
    QFETCH(QString, name);
    // Proves that the name is a real property. Without this, a misspelled row would pass the
    // absence check for the wrong reason.
    QVERIFY(hvDatePicker::staticMetaObject.indexOfProperty(name.toLatin1()) >= 0);
    for (InvokeKind kind : {InvokeKind::PropertyGet, InvokeKind::PropertyPut})
        QVERIFY(!findMember(QStringLiteral("_hvDatePicker"), name, kind));
}

// Lookups take a name in any letter case or a numeric identifier, always together with a kind. The
// kind picks the accessor: identifier 0x68030000 gives slot 14 for a get and slot 15 for a put.
void TstTypeLibrary::lookupByNameOrIdentifier()
{
    const QString iface = QStringLiteral("_hvDatePicker");
    const Member *put = findMember(iface, QStringLiteral("HVFORMAT"), InvokeKind::PropertyPut);
    QVERIFY(put);
    QCOMPARE(put->slot, 15);
    QCOMPARE(findMember(iface, 0x68030000, InvokeKind::PropertyGet)->slot, 14);
    QCOMPARE(findMember(iface, -518, InvokeKind::PropertyPut)->name, QStringLiteral("Caption"));
    // The object property has a put by reference only; a put request finds it.
    QCOMPARE(findMember(iface, 0x40030000, InvokeKind::PropertyPut)->kind, InvokeKind::PropertyPutRef);
    QCOMPARE(findMember(iface, QStringLiteral("show"), InvokeKind::Method)->memberId, 0x60030011);
    // The name exists, but only as a method, so asking for it as a property finds nothing.
    QCOMPARE(findMember(iface, QStringLiteral("Show"), InvokeKind::PropertyGet), nullptr);
    QCOMPARE(findMember(iface, QStringLiteral("StartDate"), InvokeKind::PropertyGet), nullptr);
    QCOMPARE(memberIdOf(QStringLiteral("__hvdatepicker"), QStringLiteral("mousemove")), 5);
    // Unlike findMember(), which returns null, memberIdOf() throws for an unknown name.
    QVERIFY_THROWS_EXCEPTION(PlatformError, memberIdOf(iface, QStringLiteral("IsCancelled")));
}

void TstTypeLibrary::lateBindingReachesPicker()
{
    KalendoTest::MessageBoxRecorder boxes;
    QWidget form;
    // Declared after its parent, so it is destroyed first and leaves the form's child list. The
    // other way round, the form would delete an object that lives on the stack.
    hvDatePicker picker(&form);
    QStringList changes;
    connect(&picker, &hvDatePicker::PropertyChanged, this, [&](const QString &n) { changes << n; });

    putProperty(&picker, 0x68030000, Value::longValue(7));
    QCOMPARE(picker.hvFormat(), 7);
    putProperty(&picker, -518, Value::text(QStringLiteral("Pick")));
    QCOMPARE(Value::toText(getProperty(&picker, -518)), QStringLiteral("Pick"));
    // TimeFormat is a text property, so the integer 1 has to arrive as "1".
    putProperty(&picker, 0x68030005, Value::integer(1));
    QCOMPARE(picker.TimeFormat(), QStringLiteral("1"));
    putProperty(&picker, 0x68030001, Value::text(QStringLiteral("txtNone")));
    QCOMPARE(getProperty(&picker, 0x68030001), Value::text(QStringLiteral("txtNone")));
    putProperty(&picker, 0x40030000, Value::object(&form));
    QCOMPARE(picker.ParentForm(), &form);
    // Five puts but four notifications: setting ParentForm reports no change.
    QCOMPARE(changes, QStringList({"hvFormat", "Caption", "TimeFormat", "ctlItem"}));

    // Show through its identifier: no control of that name, so the user is told.
    invoke(&picker, 0x60030011);
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY(boxes.calls[0].text.startsWith(QStringLiteral("Error:  -2147220990")));
}

// An unknown identifier, a method used as a property and a null object must all end in a
// PlatformError. Where the error number is checked, QFAIL leaves the test if nothing was thrown,
// so a silent success cannot pass.
void TstTypeLibrary::lateBindingFailures()
{
    hvDatePicker picker;
    try {
        getProperty(&picker, 0x12345);
        QFAIL("an unknown identifier was accepted");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), int(ErrorNumber::MemberNotFound));
    }
    // A method is no property.
    QVERIFY_THROWS_EXCEPTION(PlatformError, getProperty(&picker, 0x60030011));
    try {
        // Uses the identifier of Caption, which does exist, so only the null object can be the
        // cause of the error.
        putProperty(nullptr, -518, Value::text(QString()));
        QFAIL("a null object was accepted");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), int(ErrorNumber::ObjectNotSet));
    }
}

// The tests create widgets, which need an application object first; with Qt Widgets in the build,
// the main() from this macro sets up a QApplication.
QTEST_MAIN(TstTypeLibrary)
#include "tst_TypeLibrary.moc"
