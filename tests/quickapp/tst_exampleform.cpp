// The order form of examples/quick as its calendar shows it on a given day: the holidays it names are
// marked wherever its pages can show them, in December and in January alike.
#include <QQmlApplicationEngine>
#include <QTest>

// Loads the example form with a chosen today, finds its delivery field and asks the field's input
// rules about one holiday. Each row supplies the today, the holiday and the note expected for it.
// The answer comes back as a map, in which the day must be marked, carry the note and not be
// selectable.
class tst_ExampleForm : public QObject
{
    Q_OBJECT
private slots:
    void holidaysAreMarked_data();
    void holidaysAreMarked();
};

void tst_ExampleForm::holidaysAreMarked_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("holiday");
    QTest::addColumn<QString>("note");
    QTest::newRow("December, Christmas ahead") << QDate(2026, 12, 10) << QDate(2026, 12, 25) << "Christmas Day: no deliveries";
    QTest::newRow("December, New Year ahead") << QDate(2026, 12, 10) << QDate(2027, 1, 1) << "New Year's Day: no deliveries";
    // Here the holiday lies three days before today, so the mark must also reach days already
    // past.
    QTest::newRow("January, this New Year on the page") << QDate(2027, 1, 4) << QDate(2027, 1, 1) << "New Year's Day: no deliveries";
    QTest::newRow("November, Christmas ahead") << QDate(2027, 11, 20) << QDate(2027, 12, 25) << "Christmas Day: no deliveries";
}

void tst_ExampleForm::holidaysAreMarked()
{
    QFETCH(QDate, today);
    QFETCH(QDate, holiday);
    QFETCH(QString, note);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    // These must be set before load(), which creates the root object with them. For today
    // 2026-12-10 the last delivery day becomes 2027-02-08, so the holidays ahead lie well inside
    // the period.
    engine.setInitialProperties({{QStringLiteral("today"), today}, {QStringLiteral("lastDeliveryDay"), today.addDays(60)}});
    engine.load(QUrl::fromLocalFile(QStringLiteral(KALENDO_EXAMPLE_FORM)));
    QCOMPARE(engine.rootObjects().size(), 1);
    QObject *delivery = engine.rootObjects().constFirst()->findChild<QObject *>(QStringLiteral("delivery"));
    QVERIFY(delivery);
    QObject *rules = delivery->property("input").value<QObject *>();
    QVERIFY(rules);
    QVariantMap info;
    // invokeMethod finds dayInfo by name and argument types at run time and returns false when
    // nothing matches, so a changed signature fails here and not at compile time.
    QVERIFY(QMetaObject::invokeMethod(rules, "dayInfo", Q_RETURN_ARG(QVariantMap, info),
                                      Q_ARG(QDateTime, holiday.startOfDay())));
    QCOMPARE(info.value(QStringLiteral("marked")).toBool(), true);
    const QString said = info.value(QStringLiteral("note")).toString();
    QVERIFY2(said.contains(note), qPrintable(said));
    QCOMPARE(info.value(QStringLiteral("selectable")).toBool(), false);
}

QTEST_MAIN(tst_ExampleForm)
#include "tst_exampleform.moc"
