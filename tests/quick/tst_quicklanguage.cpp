// The QML calendar speaks the language of the library's catalogs, in a program without Qt Widgets.
#include "platform/Translations.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

#include <memory>

// Creates the QML calendar popup once per locale row and compares two button texts and two
// accessible names with the expected words. Each run loads the catalogs before it builds an engine
// and popup of its own, so the texts are first evaluated with that language in place. Loaded
// translations outlive a run, which is why the cleanup step loads the en_US ones again at the end.
class tst_QuickLanguage : public QObject
{
    Q_OBJECT

private slots:
    void popupTexts_data();
    void popupTexts();
    void cleanupTestCase();
};

void tst_QuickLanguage::popupTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("year");
    QTest::newRow("de") << "de_DE" << "Heute" << "Abbrechen" << "Vorheriger Monat" << "Jahr";
    QTest::newRow("en") << "en_US" << "Today" << "Cancel" << "Previous month" << "Year";
}

void tst_QuickLanguage::popupTexts()
{
    QFETCH(QString, locale);
    QVERIFY(Kalendo::loadTranslations(QLocale(locale)));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    QQmlComponent component(&engine);
    component.setData("import Kalendo\nCalendarPopup {}\n", QUrl());
    // Declared after the engine, so the popup is destroyed before the engine it runs in.
    std::unique_ptr<QObject> popup(component.create());
    QVERIFY2(popup, qPrintable(component.errorString()));

    const auto text = [&](const char *name) {
        QObject *item = popup->findChild<QObject *>(QLatin1String(name));
        // A missing item gives a text such as "(no today)", so the comparison fails and names the
        // object instead of following a null pointer.
        return item ? item->property("text").toString() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    // What a screen reader hears of a control, read in the control's own scope.
    const auto spoken = [&](const char *name) {
        QObject *item = popup->findChild<QObject *>(QLatin1String(name));
        if (!item)
            return QStringLiteral("(no %1)").arg(QLatin1String(name));
        // Accessible is an attached property, which property() cannot reach by name, so it is
        // evaluated as a QML expression.
        QQmlExpression expression(qmlContext(item), item, QStringLiteral("Accessible.name"));
        return expression.evaluate().toString();
    };
    QFETCH(QString, today);
    QFETCH(QString, cancel);
    QFETCH(QString, previous);
    QFETCH(QString, year);
    QCOMPARE(text("today"), today);
    QCOMPARE(text("cancel"), cancel);
    QCOMPARE(spoken("previousMonth"), previous);
    QCOMPARE(spoken("year"), year);
}

void tst_QuickLanguage::cleanupTestCase()
{
    Kalendo::loadTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
}

QTEST_MAIN(tst_QuickLanguage)
#include "tst_quicklanguage.moc"
