/*
 * Checks how the picker's six stored properties pass through a PropertyBag: which entries are
 * written, which are left out because they equal a default, how stored values of another type are
 * converted, and how far a failing read gets. Writing starts from a bare picker, while reading
 * goes into a Loaded, which sets its picker up inside a container scope and records the change
 * signals in order. Round trips use two separate pickers, so the bag is the only way a value can
 * get across.
 */
#include "picker/hvDatePicker.h"

#include "common/TestSupport.h"
#include "platform/Automation.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/Value.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Kalendo;

namespace {

// Keeps the order in which the bag lists its entries, so comparing the result with a list checks
// order as well as content. The expected keys are in lower case, while lookups in these tests also
// use mixed case.
QStringList keysOf(const PropertyBag &bag)
{
    QStringList keys;
    for (const PropertyBag::Entry &e : bag.entries())
        keys << e.first;
    return keys;
}

// A picker on a form, driven by the container as one loaded from a saved form.
struct Loaded {
    QWidget form;
    // Owned by the form as its parent, which deletes it; this pointer is only for access.
    hvDatePicker *picker = nullptr;
    QStringList changes;
    Loaded()
    {
        // The scope has to cover both construction and Initialize. It ends with this constructor,
        // so the ReadProperties calls in the tests run outside it.
        UserControl::ContainerScope scope;
        picker = new hvDatePicker(&form);
        picker->Initialize();
        // Connected after Initialize, so the list holds only changes caused by the test itself.
        // The lambda keeps this, so a Loaded must stay where it was built; its QWidget member
        // already rules out copying.
        QObject::connect(picker, &hvDatePicker::PropertyChanged, &form,
                         [this](const QString &name) { changes << name; });
    }
};

} // namespace

class TstPersistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readingEmptyBagGivesDefaults();
    void writingDefaultsStoresOnlyEntriesWithoutDefault();
    void newPickerRoundTripsEmptyTexts();
    void writesTypedValues();
    void readConvertsStoredValues_data();
    void readConvertsStoredValues();
    void unreadableFormatStopsReading();
    void refusedEntryIsSkippedOnWriting();
};

void TstPersistence::initTestCase()
{
    KalendoTest::useLocale("en_US");
}

void TstPersistence::readingEmptyBagGivesDefaults()
{
    Loaded loaded;
    PropertyBag bag;
    loaded.picker->ReadProperties(bag);
    hvDatePicker *p = loaded.picker;
    QCOMPARE(p->Caption(), QStringLiteral("Halvane DatePicker Control"));
    QVERIFY(!p->ctlItem().isValid());
    QCOMPARE(p->hvFormat(), 0);
    QCOMPARE(p->sCustom(), QString());
    QCOMPARE(p->UseTime(), false);
    // The "0" comes from the read, not from construction: a picker that was never read has an
    // empty TimeFormat.
    QCOMPARE(p->TimeFormat(), QStringLiteral("0"));
    QCOMPARE(p->ParentForm(), &loaded.form);
    // All six changes are signalled although the bag held nothing. Their order is the order of
    // reading, which decides what is already applied when a read fails midway.
    QCOMPARE(loaded.changes, QStringList({"Caption", "ctlItem", "hvFormat", "sCustom", "UseTime", "TimeFormat"}));
}

void TstPersistence::writingDefaultsStoresOnlyEntriesWithoutDefault()
{
    hvDatePicker picker;
    // Caption and time format must be set by hand here, because a new picker has both empty, which
    // differs from their defaults and would be stored.
    picker.setCaption(QStringLiteral("Halvane DatePicker Control"));
    picker.setHvFormat(0);
    picker.setUseTime(false);
    picker.setTimeFormat(QStringLiteral("0"));
    PropertyBag bag;
    picker.WriteProperties(bag);
    QCOMPARE(keysOf(bag), QStringList({"octlitem", "scust"}));
    // The fallback "x" tells a stored empty value from a missing entry: if the key were absent,
    // "x" would come back and the check would fail.
    QVERIFY(Value::isEmpty(bag.ReadProperty(QStringLiteral("oCTLItem"), Value::text(QStringLiteral("x")))));
    QCOMPARE(Value::kindOf(bag.ReadProperty(QStringLiteral("sCust"))), Value::Kind::String);
}

void TstPersistence::newPickerRoundTripsEmptyTexts()
{
    hvDatePicker saved;
    PropertyBag bag;
    saved.WriteProperties(bag);
    // The empty caption and time format are stored because they differ from their defaults, while
    // format 0 and use time False equal theirs and are left out. Without the two stored entries,
    // loading would replace the empty texts with the defaults.
    QCOMPARE(keysOf(bag), QStringList({"scaption", "octlitem", "scust", "tformat"}));
    QCOMPARE(bag.ReadProperty(QStringLiteral("scaption")), Value::text(QString()));
    QCOMPARE(bag.ReadProperty(QStringLiteral("tformat")), Value::text(QString()));

    Loaded loaded;
    loaded.picker->ReadProperties(bag);
    QCOMPARE(loaded.picker->Caption(), QString());
    QCOMPARE(loaded.picker->TimeFormat(), QString());
    QVERIFY(!loaded.picker->ctlItem().isValid());
}

void TstPersistence::writesTypedValues()
{
    hvDatePicker picker;
    picker.setCaption(QStringLiteral("Halvane Demo"));
    picker.setCtlItem(QStringLiteral("txtDate"));
    // The largest 32-bit signed integer, far outside the named styles: the number must pass
    // through setter, bag and reader without being clamped or rejected.
    picker.setHvFormat(2147483647);
    picker.setSCustom(QStringLiteral("yyyy-mm-dd"));
    picker.setUseTime(true);
    picker.setTimeFormat(QStringLiteral("1"));
    PropertyBag bag;
    picker.WriteProperties(bag);
    QCOMPARE(keysOf(bag), QStringList({"scaption", "octlitem", "iformat", "scust", "busetime", "tformat"}));
    QCOMPARE(Value::kindOf(bag.ReadProperty(QStringLiteral("iFormat"))), Value::Kind::Long);
    QCOMPARE(Value::kindOf(bag.ReadProperty(QStringLiteral("bUseTime"))), Value::Kind::Boolean);

    Loaded loaded;
    loaded.picker->ReadProperties(bag);
    hvDatePicker *p = loaded.picker;
    QCOMPARE(p->Caption(), QStringLiteral("Halvane Demo"));
    QCOMPARE(p->ctlItem(), Value::text(QStringLiteral("txtDate")));
    QCOMPARE(p->hvFormat(), 2147483647);
    QCOMPARE(p->sCustom(), QStringLiteral("yyyy-mm-dd"));
    QCOMPARE(p->UseTime(), true);
    QCOMPARE(p->TimeFormat(), QStringLiteral("1"));
}

void TstPersistence::readConvertsStoredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bUseTime True") << "bUseTime" << Value::boolean(true) << QByteArray("UseTime") << QVariant(true);
    // A nonzero number counts as True, and the lower-case key finds the same entry as bUseTime in
    // the row above.
    QTest::newRow("busetime 5") << "busetime" << Value::integer(5) << QByteArray("UseTime") << QVariant(true);
    QTest::newRow("busetime text") << "busetime" << Value::text(QStringLiteral("True")) << QByteArray("UseTime")
                                   << QVariant(true);
    QTest::newRow("iFormat 7") << "iFormat" << Value::integer(7) << QByteArray("hvFormat") << QVariant(7);
    QTest::newRow("iFormat numeric text") << "iFormat" << Value::text(QStringLiteral("2")) << QByteArray("hvFormat")
                                          << QVariant(2);
    QTest::newRow("tFormat") << "tFormat" << Value::text(QStringLiteral("1")) << QByteArray("TimeFormat")
                             << QVariant(QStringLiteral("1"));
    QTest::newRow("tformat number") << "tformat" << Value::integer(0) << QByteArray("TimeFormat")
                                    << QVariant(QStringLiteral("0"));
    // ctlItem is the exception among these rows: its value is kept with its stored type instead of
    // being converted, so the number 3 stays a number.
    QTest::newRow("oCTLItem number kept") << "octlitem" << Value::integer(3) << QByteArray("ctlItem")
                                          << Value::integer(3);
}

void TstPersistence::readConvertsStoredValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    PropertyBag bag;
    bag.WriteProperty(key, stored);
    Loaded loaded;
    loaded.picker->ReadProperties(bag);
    // As a host reads it by name: hvFormat as its number, also outside hvDateType.
    const QVariant read = Automation::getProperty(loaded.picker, QString::fromLatin1(property));
    // Compared as text, so a row does not depend on which numeric type the variant carries: 7
    // matches 7 either way.
    QCOMPARE(read.toString(), expected.toString());
    // Text alone would let the number 3 pass as the string "3", so the type is compared too where
    // no conversion may happen.
    if (property == "ctlItem")
        QCOMPARE(read.metaType(), expected.metaType());
}

void TstPersistence::unreadableFormatStopsReading()
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("sCaption"), Value::text(QStringLiteral("Stored")));
    bag.WriteProperty(QStringLiteral("oCTLItem"), Value::text(QStringLiteral("txtDate")));
    bag.WriteProperty(QStringLiteral("iFormat"), Value::text(QStringLiteral("abc")));
    bag.WriteProperty(QStringLiteral("sCust"), Value::text(QStringLiteral("yy")));
    bag.WriteProperty(QStringLiteral("bUseTime"), Value::boolean(true));
    bag.WriteProperty(QStringLiteral("tFormat"), Value::text(QStringLiteral("1")));

    Loaded loaded;
    hvDatePicker *p = loaded.picker;
    // These two values differ from both the defaults and the bag's contents, so the checks below
    // can tell an untouched property from one that was reset or loaded.
    p->setHvFormat(2);
    p->setSCustom(QStringLiteral("before"));
    // Drops whatever the two setters signalled, leaving only the changes made by the read.
    loaded.changes.clear();
    bool failed = false;
    try {
        p->ReadProperties(bag);
    } catch (const PlatformError &e) {
        failed = true;
        QCOMPARE(e.number(), int(ErrorNumber::TypeMismatch));
    }
    QVERIFY(failed);
    // Caption and ctlItem come before the format in reading order, so they are already applied and
    // stay applied: a failed read is not rolled back.
    QCOMPARE(loaded.changes, QStringList({"Caption", "ctlItem"}));
    QCOMPARE(p->Caption(), QStringLiteral("Stored"));
    QCOMPARE(p->ctlItem(), Value::text(QStringLiteral("txtDate")));
    QCOMPARE(p->hvFormat(), 2);
    QCOMPARE(p->sCustom(), QStringLiteral("before"));
    // The entries after the format are not reached. The bag holds True and "1", yet both
    // properties keep their values from construction, and TimeFormat is not even given its default
    // "0".
    QCOMPARE(p->UseTime(), false);
    QCOMPARE(p->TimeFormat(), QString());
    // A complete read leaves the form here; after a read that stopped early it is still null.
    QCOMPARE(p->ParentForm(), nullptr);
}

void TstPersistence::refusedEntryIsSkippedOnWriting()
{
    // An object in ctlItem is no value a bag keeps; the other five are still written.
    hvDatePicker picker;
    QObject object;
    picker.setCtlItem(Value::object(&object));
    picker.setCaption(QStringLiteral("Mine"));
    PropertyBag bag;
    picker.WriteProperties(bag);
    // Only octlitem is missing because of the refusal, and the entries after it are still written,
    // so the refusal neither ends the writing nor reaches the caller. iformat and busetime are
    // absent because they hold their defaults, 0 and False.
    QCOMPARE(keysOf(bag), QStringList({"scaption", "scust", "tformat"}));
}

QTEST_MAIN(TstPersistence)
#include "tst_Persistence.moc"
