// A program written in QML only, as an application meets the module: it links Qt Quick and nothing of
// Kalendo, and `import Kalendo` loads the plugin while the engine reads a file from disk (on the engine's
// loading thread).
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class tst_QmlProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void calendarSpeaksTheLocalesLanguage();
    void loadsNoWidgets();

private:
    QTemporaryDir m_dir;
    QQmlApplicationEngine *m_engine = nullptr;
    QObject *m_field = nullptr;
};

void tst_QmlProgram::initTestCase()
{
    // The catalogs' language is the application's locale when the module arrives.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(m_dir.isValid());
    QFile form(m_dir.filePath(QStringLiteral("Form.qml")));
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write("import QtQuick\nimport QtQuick.Controls\nimport Kalendo\n"
               "ApplicationWindow { width: 400; height: 400; visible: true\n"
               "    DateField { objectName: \"field\"; width: 300 } }\n");
    form.close();
    // A thread touching the application object where it should not is a fault here, not noise.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("different thread")));
    m_engine = new QQmlApplicationEngine(this);
    m_engine->addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    m_engine->load(QUrl::fromLocalFile(form.fileName()));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_field = m_engine->rootObjects().constFirst()->findChild<QObject *>(QStringLiteral("field"));
    QVERIFY(m_field);
}

// Opened before the application's event loop first turns (a form opening its calendar as it starts).
void tst_QmlProgram::calendarSpeaksTheLocalesLanguage()
{
    QVERIFY(QMetaObject::invokeMethod(m_field, "openCalendar"));
    const auto *popup = m_field->property("calendar").value<QObject *>();
    QVERIFY(popup);
    const auto text = [popup](const char *name) {
        const QObject *button = popup->findChild<QObject *>(QLatin1String(name));
        return button ? button->property("text").toString() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    QCOMPARE(text("today"), QStringLiteral("Heute"));
    QCOMPARE(text("cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(popup->findChild<QObject *>(QStringLiteral("monthName"))->property("text").toString(),
             QLocale().standaloneMonthName(QDate::currentDate().month()));
}

void tst_QmlProgram::loadsNoWidgets()
{
    // By now the field, its button and its calendar are made: none of them brought Qt Widgets in.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps here");
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libKalendoQuick"));
    QVERIFY2(!mapped.contains("libQt6Widgets"), "Qt Widgets is loaded");
    QVERIFY2(!mapped.contains("libKalendo.so"), "the Widgets library is loaded");
}

QTEST_MAIN(tst_QmlProgram)
#include "tst_qmlprogram.moc"
