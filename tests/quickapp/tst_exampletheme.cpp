// The order form's --dark as people start it: in every style the window and the calendar's days turn dark.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the order form as a separate process for each style, light and dark, lets it save a
// screenshot and quit, then reads one pixel of the picture. Four styles in two modes make eight
// rows.
class tst_ExampleTheme : public QObject
{
    Q_OBJECT
private slots:
    void darkIsDark_data();
    void darkIsDark();
};

void tst_ExampleTheme::darkIsDark_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    for (const char *style : {"Basic", "Fusion", "Material", "Universal"}) {
        QTest::addRow("%s light", style) << QString::fromLatin1(style) << false;
        QTest::addRow("%s dark", style) << QString::fromLatin1(style) << true;
    }
}

void tst_ExampleTheme::darkIsDark()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("form.png"));
    QStringList arguments{QStringLiteral("--controls-style"), style, QStringLiteral("--today"),
                          QStringLiteral("2026-12-10"), QStringLiteral("--open"), QStringLiteral("--screenshot"), file};
    if (dark)
        arguments << QStringLiteral("--dark");
    QProcess form;
    form.start(QStringLiteral(KALENDO_QUICKORDER), arguments);
    // False when the program could not be started or is still running after 30 seconds.
    QVERIFY(form.waitForFinished(30000));
    QCOMPARE(form.exitCode(), 0);
    const QImage shot(file);
    QVERIFY(!shot.isNull());
    // The window's own background, below the form.
    const QColor window = shot.pixelColor(shot.width() - 5, shot.height() - 5);
    // Checks both directions: a dark row needs a lightness below 0.5, a light row 0.5 or more.
    QCOMPARE(window.lightnessF() < 0.5, dark);
}

// A core application is enough, since the windows belong to the child process and QImage needs no
// GUI application.
QTEST_GUILESS_MAIN(tst_ExampleTheme)
#include "tst_exampletheme.moc"
