// A window laid out by FixedLayout under style sheets: whichever way a sheet arrives
// (before the window is shown, on a shown window, in place of another, on the window or on
// one control) every text fits the room its control gives it.

#include "common/TestSupport.h"
#include "platform/FixedLayout.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Kalendo;

namespace {

// A window as the library's windows use the layout: placed once, laid out again on a change of style.
class Window : public QDialog
{
public:
    // The places have to be registered before relayout() at the end, because that call turns them
    // into the window's first fixed size. The children belong to the window and are freed with it.
    Window()
    {
        auto *label = new QLabel(QStringLiteral("Year"), this);
        label->setObjectName(QStringLiteral("label"));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("box"));
        box->setText(QStringLiteral("2026"));
        auto *ok = new QPushButton(QStringLiteral("&OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancel"));
        m_layout.setWindow(this);
        m_layout.setClientSize(QSize(200, 60));
        m_layout.setPlace(label, QRect(8, 8, 40, 17));
        m_layout.setPlace(box, QRect(52, 8, 40, 19));
        m_layout.setPlace(ok, QRect(8, 32, 60, 23));
        m_layout.setPlace(cancel, QRect(72, 32, 60, 23));
        relayout();
    }

    FixedLayout m_layout;

protected:
    // The base class handles the event first, so the new style or font is in force before the
    // controls are measured again. Other kinds of change leave the layout alone.
    void changeEvent(QEvent *e) override
    {
        QDialog::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            relayout();
    }

private:
    // The window takes whatever size apply() returns, which may exceed the client size set in the
    // constructor. Being fixed, it changes only through another call here.
    void relayout()
    {
        setFixedSize(m_layout.apply());
    }
};

// Lists each control whose text needs more than its room, and returns an empty list when
// everything fits. Text is measured with the control's current font and with mnemonics, so the
// ampersand in "&OK" takes no width.
QStringList clipped(QWidget *window)
{
    QStringList problems;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString text = FixedLayout::text(w);
        if (text.isEmpty())
            continue;
        const QRect room = FixedLayout::textRect(w);
        const QSizeF size = QFontMetricsF(w->font()).size(Qt::TextShowMnemonic, text);
        // Text sizes are fractional while rooms are whole pixels, hence the half pixel of
        // tolerance: in a room 40 wide, 40.4 passes and 40.6 is reported.
        if (size.width() > room.width() + 0.5 || size.height() > room.height() + 0.5)
            problems << QStringLiteral("%1 needs %2x%3, has %4x%5")
                            .arg(w->objectName())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(room.width())
                            .arg(room.height());
    }
    return problems;
}

using SheetStep = std::function<void(Window &)>;

} // namespace

// Allows a step to be stored in a test data column and fetched again.
Q_DECLARE_METATYPE(SheetStep)

class TstFixedLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }
    // The application's sheet outlives each window, so it is cleared after every row to keep 20pt
    // text out of the next one.
    void cleanup() { qApp->setStyleSheet(QString()); }

    void keepsTheDesignedPlaces()
    {
        Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window.size(), QSize(200, 60));
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("cancel"))->geometry(), QRect(72, 32, 60, 23));
        QVERIFY(clipped(&window).isEmpty());
    }

    void styleSheetFontsFit_data()
    {
        QTest::addColumn<SheetStep>("before"); // with the window made, not yet shown
        QTest::addColumn<SheetStep>("after");  // once shown

        // Captured by value below, because the steps run after this function has returned.
        const QString big = QStringLiteral("* { font-size: 20pt; }");
        const SheetStep none = [](Window &) {};
        const SheetStep application = [big](Window &) { qApp->setStyleSheet(big); };
        QTest::newRow("application, before the first show") << application << none;
        QTest::newRow("application, once shown") << none << application;
        QTest::newRow("application, replacing another") << SheetStep([](Window &) {
            qApp->setStyleSheet(QStringLiteral("QWidget { }"));
        }) << application;
        QTest::newRow("the window's own") << none << SheetStep([big](Window &w) { w.setStyleSheet(big); });
        // The sheet goes on a child, so the window's own font stays as it was and the layout has
        // to follow a change below it.
        QTest::newRow("one control's own") << none << SheetStep([](Window &w) {
            w.findChild<QWidget *>(QStringLiteral("cancel"))->setStyleSheet(QStringLiteral("font-size: 20pt;"));
        });
    }

    void styleSheetFontsFit()
    {
        QFETCH(SheetStep, before);
        QFETCH(SheetStep, after);
        Window window;
        before(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        after(window);
        QCoreApplication::sendPostedEvents();
        const QStringList problems = clipped(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
        // Shows that the sheet took effect: had it been ignored, the texts would still fit and the
        // check above would pass at the designed width of 200.
        QVERIFY(window.width() > 200);
    }
};

QTEST_MAIN(TstFixedLayout)
#include "tst_fixedlayout.moc"
