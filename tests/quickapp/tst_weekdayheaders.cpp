// The calendar's weekday headers as drawn, in locales whose short day names are whole words: each
// name stays inside its own column (between two columns only the cells' colour shows).
#include "platform/Clock.h"
#include "quick/DayTable.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

class tst_WeekdayHeaders : public QObject
{
    Q_OBJECT
private slots:
    void namesStayInTheirColumns_data();
    void namesStayInTheirColumns();
};

void tst_WeekdayHeaders::namesStayInTheirColumns_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("fa_IR") << "fa_IR";
    QTest::newRow("ar_SA") << "ar_SA";
}

void tst_WeekdayHeaders::namesStayInTheirColumns()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    Kalendo::Clock::pin(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALENDO_QML_BUILD_DIR));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kalendo\n"
                      "Window { width: 400; height: 420; property alias popup: popup\n"
                      "    CalendarPopup { id: popup; showWeekNumbers: true } }\n",
                      QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QObject *popup = window->property("popup").value<QObject *>();
    QMetaObject::invokeMethod(popup, "openOn", Q_ARG(QVariant, QVariant(QDate(2026, 12, 10).startOfDay())));
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *table = popup->property("contentItem").value<QQuickItem *>()->findChild<Kalendo::DayTable *>(
        QStringLiteral("dayTable"));
    QVERIFY(table);
    QTRY_VERIFY(table->isVisible() && table->width() > 0);
    QTest::qWait(50);

    const QImage shot = window->grabWindow();
    const qreal dpr = shot.devicePixelRatio();
    const QColor cell = table->property("cellColor").value<QColor>();
    // A name that only reaches its column's edge leaves a pixel or two there; names that run into their
    // neighbours leave ink on every edge.
    int inked = 0;
    for (int column = 0; column + 1 < 7; ++column) {
        const QRectF header = table->headerRect(column);
        const QRectF next = table->headerRect(column + 1);
        // Where two headers meet (either way round right to left).
        const qreal edge = header.right() <= next.left() + 0.5 ? header.right() : header.left();
        const QPointF at = table->mapToScene(QPointF(edge, header.top()));
        const int x = qRound(at.x() * dpr);
        for (int y = qRound(at.y() * dpr); y < qRound((at.y() + header.height()) * dpr); ++y) {
            if (qAbs(shot.pixelColor(qBound(0, x, shot.width() - 1), y).lightness() - cell.lightness()) > 40)
                ++inked;
        }
    }
    QVERIFY2(inked <= 6, qPrintable(QStringLiteral("the weekday headers run into each other: %1 pixels of ink on their edges").arg(inked)));
}

QTEST_MAIN(tst_WeekdayHeaders)
#include "tst_weekdayheaders.moc"
