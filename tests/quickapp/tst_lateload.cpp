// The core library loaded into an application that is already running (a plugin's dependency, as
// Designer or a QML engine loads it) still installs the catalog of the application's locale.
#include <QLibrary>
#include <QTest>

class tst_LateLoad : public QObject
{
    Q_OBJECT
private slots:
    void catalogArrivesWithTheLibrary();
};

void tst_LateLoad::catalogArrivesWithTheLibrary()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QLibrary core(QStringLiteral(KALENDO_CORE_FILE));
    QVERIFY2(core.load(), qPrintable(core.errorString()));
    QTRY_COMPARE(QCoreApplication::translate("Kalendo::frmHVCalendar", "&Today"), QStringLiteral("&Heute"));
}

QTEST_GUILESS_MAIN(tst_LateLoad)
#include "tst_lateload.moc"
