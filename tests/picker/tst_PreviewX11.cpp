// Typing help's preview on a real X server, driven by real X input (xdotool): it takes neither the focus
// nor a click, so a click on what it covers reaches that widget and ends the box's editing, and it follows
// its box when the window moves. Run by run-under-xvfb.sh on an Xvfb of its own.
#include "picker/TypingHelp.h"
#include "picker/hvDatePicker.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Kalendo;

namespace {

// X input travels through the server: on a loaded machine it may take a while to arrive.
constexpr int XTimeout = 20000;

// One xdotool command, as a user's hand on the X server.
void xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY2(process.waitForFinished(10000), "xdotool did not finish");
    QVERIFY2(process.exitCode() == 0, qPrintable(process.readAllStandardError()));
}

// Round trips to the X server, as a person's pause before a click: what the program asked for is done.
QWidget *widgetAtOnServer(QPoint global)
{
    QApplication::sync();
    return QApplication::widgetAt(global);
}

void clickAt(QPoint global)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
             QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void typeText(const QString &text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

struct Form {
    QWidget window;
    QLineEdit *txtDate = new QLineEdit(&window);
    QPushButton *below = new QPushButton(QStringLiteral("Below"), &window);
    hvDatePicker *picker = new hvDatePicker(&window);
    Form()
    {
        window.setWindowTitle(QStringLiteral("Typing preview"));
        window.resize(320, 200);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        txtDate->setGeometry(10, 10, 160, 24);
        // Right under the box, where the preview shows.
        below->setGeometry(10, 36, 240, 40);
        picker->move(180, 10);
        picker->setCtlItem(QStringLiteral("txtDate"));
        picker->setParentForm(&window);
        picker->setTypingHelp(true);
        window.move(100, 100);
        window.show();
        window.activateWindow();
    }
};

QLabel *previewOf(hvDatePicker *picker)
{
    auto *typing = picker->findChild<TypingHelp *>();
    return typing ? typing->preview() : nullptr;
}

} // namespace

class TstPreviewX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clickThroughEndsTheEdit();
    void followsTheWindow();
};

void TstPreviewX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run-under-xvfb.sh)");
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Clock::pin(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
}

void TstPreviewX11::clickThroughEndsTheEdit()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    clickAt(form.txtDate->mapToGlobal(form.txtDate->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(form.txtDate->hasFocus(), XTimeout);
    typeText(QStringLiteral("fri"));
    QTRY_COMPARE_WITH_TIMEOUT(form.txtDate->text(), QStringLiteral("fri"), XTimeout);
    QLabel *preview = previewOf(form.picker);
    QVERIFY(preview);
    QTRY_VERIFY_WITH_TIMEOUT(preview->isVisible(), XTimeout);
    QCOMPARE(preview->text(), QStringLiteral("Friday, December 18, 2026"));
    // As a person's click would, the X input comes after the server has what the program asked for.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Shown, it took nothing: the box keeps the focus and its window stays active.
    QVERIFY(form.txtDate->hasFocus());
    QCOMPARE(QApplication::activeWindow(), &form.window);

    // A click where the preview covers the button reaches the button, and the box's editing ends.
    const QRect covered = preview->geometry().intersected(QRect(form.below->mapToGlobal(QPoint(0, 0)), form.below->size()));
    QVERIFY2(!covered.isEmpty(), "the preview should cover the button below the box");
    QSignalSpy clicked(form.below, &QPushButton::clicked);
    QCOMPARE(widgetAtOnServer(covered.center()), form.below);
    clickAt(covered.center());
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, XTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isVisible(), XTimeout);
    QCOMPARE(form.txtDate->text(), QStringLiteral("12/18/2026"));
    QCOMPARE(form.picker->date(), QDate(2026, 12, 18));
    QVERIFY(form.below->hasFocus());
}

void TstPreviewX11::followsTheWindow()
{
    Form form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    clickAt(form.txtDate->mapToGlobal(form.txtDate->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(form.txtDate->hasFocus(), XTimeout);
    typeText(QStringLiteral("tomorrow"));
    QLabel *preview = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((preview = previewOf(form.picker)) && preview->isVisible(), XTimeout);
    const QPoint before = preview->pos();
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(form.window.winId()),
             QStringLiteral("300"), QStringLiteral("260")});
    QTRY_VERIFY_WITH_TIMEOUT(form.window.pos() != QPoint(100, 100), XTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(preview->pos(), form.txtDate->mapToGlobal(QPoint(0, form.txtDate->height())), XTimeout);
    QVERIFY(preview->pos() != before);
    QVERIFY(preview->isVisible());
    QVERIFY(form.txtDate->hasFocus());
}

QTEST_MAIN(TstPreviewX11)
#include "tst_PreviewX11.moc"
