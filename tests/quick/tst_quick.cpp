// Runs the Qt Quick Test cases in this folder (tst_*.qml) with `import Kalendo` from the build tree,
// on a pinned today (10 December 2026) and an en_US locale.
#include "platform/Clock.h"

#include <QLocale>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Kalendo::Clock::pin(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR)); }
};

QUICK_TEST_MAIN_WITH_SETUP(quick, Setup)
#include "tst_quick.moc"
