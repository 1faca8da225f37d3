/*
 * Checks a store of named values: keys that ignore letter case, values left out when they equal
 * their default, and entries it refuses. A value equal to its default is not kept, so the reader
 * has to pass the same default to get it back. Each test uses its own bag, and nothing is shared
 * between them.
 */
#include "common/TestSupport.h"

#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/Value.h"

#include <QTest>

using namespace Kalendo;

class TstPropertyBag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void keysMatchInAnyCaseAndAreStoredLower()
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("bUseTime"), Value::boolean(true));
        bag.WriteProperty(QStringLiteral("tFormat"), Value::text(QStringLiteral("1")));
        bag.WriteProperty(QStringLiteral("sCaption"), Value::text(QStringLiteral("Halvane Demo")));

        // The stored value wins over the default, with its own type: True comes back as a bool,
        // although the default is an integer.
        QCOMPARE(bag.ReadProperty(QStringLiteral("busetime"), Value::integer(0)), QVariant(true));
        QCOMPARE(bag.ReadProperty(QStringLiteral("TFORMAT"), QStringLiteral("0")), QVariant(QStringLiteral("1")));
        QCOMPARE(bag.ReadProperty(QStringLiteral("sCaption")), QVariant(QStringLiteral("Halvane Demo")));
        QVERIFY(bag.contains(QStringLiteral("SCAPTION")));

        // A second write of the same key, in another case, replaces the entry in place.
        bag.WriteProperty(QStringLiteral("BUSETIME"), Value::integer(5));
        const QList<PropertyBag::Entry> entries = bag.entries();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).first, QStringLiteral("busetime"));
        // The new value's type replaces the old one too. Value::integer gives a 16-bit Short,
        // where the entry held a bool before; its place at the front is kept.
        QCOMPARE(entries.at(0).second.metaType().id(), int(QMetaType::Short));
        QCOMPARE(entries.at(1).first, QStringLiteral("tformat"));
        QCOMPARE(entries.at(2).first, QStringLiteral("scaption"));
    }

    void writeWithDefault_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<bool>("stored");
        // Defaults are compared by value and not by type, so a long 0 counts as equal to an
        // integer 0 and is left out.
        QTest::newRow("long 0 equals integer 0") << Value::longValue(0) << Value::integer(0) << false;
        QTest::newRow("False equals integer 0") << Value::boolean(false) << Value::integer(0) << false;
        QTest::newRow("True differs from integer 0") << Value::boolean(true) << Value::integer(0) << true;
        QTest::newRow("long 1 differs") << Value::longValue(1) << Value::integer(0) << true;
        QTest::newRow("same text") << Value::text(QStringLiteral("0")) << Value::text(QStringLiteral("0")) << false;
        // Empty text and the text 0 are different values; leaving the empty one out would bring
        // back 0 on reading.
        QTest::newRow("empty text differs from \"0\"") << Value::text(QString()) << Value::text(QStringLiteral("0"))
                                                      << true;
        QTest::newRow("text case matters") << Value::text(QStringLiteral("halvane"))
                                           << Value::text(QStringLiteral("Halvane")) << true;
    }
    void writeWithDefault()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, defaultValue);
        QFETCH(bool, stored);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("iFormat"), value, defaultValue);
        QCOMPARE(bag.contains(QStringLiteral("iformat")), stored);
        const QVariant read = bag.ReadProperty(QStringLiteral("iformat"), defaultValue);
        // The type shows where the value came from. With long 0 against integer 0 nothing is
        // stored, so the default's Short comes back and not the long that was written.
        QCOMPARE(read.metaType(), (stored ? value : defaultValue).metaType());
        QVERIFY(Value::equals(read, stored ? value : defaultValue));
    }

    void writeWithDefaultRemovesAStaleEntry()
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("iFormat"), Value::longValue(2), Value::integer(0));
        // The first write stored 2. Merely skipping this one, since 0 equals the default, would
        // leave the 2 to be read later.
        bag.WriteProperty(QStringLiteral("iFormat"), Value::longValue(0), Value::integer(0));
        QVERIFY(!bag.contains(QStringLiteral("iformat")));
        QCOMPARE(bag.ReadProperty(QStringLiteral("iformat"), Value::integer(0)), Value::integer(0));
    }

    void emptyWithoutDefaultIsStored()
    {
        PropertyBag bag;
        // No default is given, so there is nothing to compare with and even an invalid variant
        // makes an entry.
        bag.WriteProperty(QStringLiteral("oCTLItem"), QVariant());
        bag.WriteProperty(QStringLiteral("sCust"), Value::text(QString()));
        QVERIFY(bag.contains(QStringLiteral("octlitem")));
        QVERIFY(bag.contains(QStringLiteral("scust")));
        // Read back as the empty value, not the default asked for.
        QVERIFY(!bag.ReadProperty(QStringLiteral("oCTLItem"), QStringLiteral("fallback")).isValid());
        // The key decides, not the content: a present but empty text is returned as it is and the
        // fallback is not used.
        QCOMPARE(bag.ReadProperty(QStringLiteral("sCust"), QStringLiteral("fallback")), QVariant(QString()));
    }

    void missingKeyGivesDefault()
    {
        PropertyBag bag;
        QCOMPARE(bag.ReadProperty(QStringLiteral("sCaption"), QStringLiteral("Halvane DatePicker Control")),
                 QVariant(QStringLiteral("Halvane DatePicker Control")));
        // A default comes back with its type unchanged, here the Short of Value::integer.
        QCOMPARE(bag.ReadProperty(QStringLiteral("iFormat"), Value::integer(0)).metaType().id(), int(QMetaType::Short));
        // With neither an entry nor a default the result is an invalid variant, the same as for a
        // stored empty value; contains tells the two cases apart.
        QVERIFY(!bag.ReadProperty(QStringLiteral("oCTLItem")).isValid());
        bag.WriteProperty(QStringLiteral("a"), 1);
        // The entry written just before makes the check meaningful, as a new bag would be empty
        // anyway.
        bag.clear();
        QVERIFY(bag.isEmpty());
    }

    void refusedEntries()
    {
        PropertyBag bag;
        QObject object;
        // An object reference cannot be stored, and neither can an entry with an empty key; each
        // has its own error number.
        QCOMPARE(KalendoTest::errorOf([&] { bag.WriteProperty(QStringLiteral("oCTLItem"), Value::object(&object)); }),
                 ErrorNumber::TypeMismatch);
        QCOMPARE(KalendoTest::errorOf([&] { bag.WriteProperty(QString(), 1); }), ErrorNumber::InvalidProcedureCall);
        // A refused write must leave no entry behind.
        QVERIFY(bag.isEmpty());
    }
};

QTEST_MAIN(TstPropertyBag)
#include "tst_propertybag.moc"
