// Every control a user can reach in the calendar dialog, the page Custom and
// the About box has a name a screen reader can speak.
#include "common/TestSupport.h"

#include "about/frmAbout.h"
#include "calendar/CalendarTestSupport.h"
#include "proppage/Custom.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using Kalendo::frmHVCalendar;
using namespace CalendarTest;

namespace {

// Qt's own inner widgets (a calendar's navigation bar, a combo box's view) name themselves.
bool isQtInternal(const QWidget *w, const QWidget *root)
{
    // The walk starts at w itself, so a control with such a name counts too, and stops short of
    // root, whose own name is not tested.
    for (const QWidget *p = w; p && p != root; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_")))
            return true;
    }
    return false;
}

// What a screen reader says for a control: its accessible name, else the text it shows, else its label's.
QString spokenName(const QWidget *w)
{
    // Trimming serves the test only: a name of blanks counts as none and falls through to the
    // text.
    if (!w->accessibleName().trimmed().isEmpty())
        return w->accessibleName();
    // A button's answer is final even when empty, so one that shows only an icon needs an
    // accessible name. "&Today" is spoken as "Today".
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text().remove(QLatin1Char('&')).trimmed();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text().remove(QLatin1Char('&')).trimmed();
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title().remove(QLatin1Char('&')).trimmed();
    // Controls with no text of their own, such as edits and combo boxes, are named by the label
    // whose buddy they are. The search covers the whole window, as that label need not share the
    // control's parent.
    const QWidget *top = w->window();
    for (const QLabel *label : top->findChildren<QLabel *>()) {
        if (label->buddy() == w)
            return label->text().remove(QLatin1Char('&')).trimmed();
    }
    return {};
}

// The controls a user reaches: everything that takes focus, and the labels and frames on view.
QStringList unnamedControls(QWidget *root)
{
    QStringList missing;
    // The search is recursive, so controls nested in frames are checked as well; root itself is
    // not in the list.
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (isQtInternal(w, root) || w->isWindow())
            continue;
        // Focus policy ignores visibility, so a hidden control that could take focus must have a
        // name too.
        const bool reachable = w->focusPolicy() != Qt::NoFocus;
        // The tests don't show root, so isVisible() would be false here; isVisibleTo() tells
        // whether the widget would appear along with root.
        const bool shown = w->isVisibleTo(root) && (qobject_cast<QLabel *>(w) || qobject_cast<QGroupBox *>(w));
        if (!reachable && !shown)
            continue;
        // A composite's inner focus proxy speaks for it (a masked edit's line edit, say).
        if (w->parentWidget() && w->parentWidget() != root && w->parentWidget()->focusProxy() == w
            && !spokenName(w->parentWidget()).isEmpty())
            continue;
        if (spokenName(w).isEmpty())
            missing << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return missing;
}

} // namespace

// The first test asks for some name on each reachable control, the second for exact names in the
// calendar dialog.
class TstAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void calendarDialogNames_data();
    void calendarDialogNames();
};

void TstAccessibility::initTestCase()
{
    // The names expected below are English, so the locale is set before any row builds a window.
    KalendoTest::useLocale("en_US");
}

void TstAccessibility::everyControlIsNamed_data()
{
    QTest::addColumn<std::function<QWidget *(std::unique_ptr<QWidget> &)>>("make");
    // The shared dialog comes from instance(), so this row leaves the owner empty; the other two
    // build a window and hand it over. The explicit std::function matches the column's type, which
    // a bare lambda would not.
    QTest::newRow("frmHVCalendar") << std::function<QWidget *(std::unique_ptr<QWidget> &)>(
        [](std::unique_ptr<QWidget> &) -> QWidget * { return frmHVCalendar::instance(); });
    QTest::newRow("Custom") << std::function<QWidget *(std::unique_ptr<QWidget> &)>(
        [](std::unique_ptr<QWidget> &keep) -> QWidget * {
            keep = std::make_unique<Kalendo::Custom>();
            return keep.get();
        });
    QTest::newRow("frmAbout") << std::function<QWidget *(std::unique_ptr<QWidget> &)>(
        [](std::unique_ptr<QWidget> &keep) -> QWidget * {
            keep = std::make_unique<Kalendo::frmAbout>();
            return keep.get();
        });
}

void TstAccessibility::everyControlIsNamed()
{
    QFETCH(std::function<QWidget *(std::unique_ptr<QWidget> &)>, make);
    // Declared outside the call so that a window built by make lives until the checks are done.
    std::unique_ptr<QWidget> owner;
    QWidget *root = make(owner);
    QVERIFY(root);
    const QStringList missing = unnamedControls(root);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no spoken name: ") + missing.join(QStringLiteral(", "))));
}

void TstAccessibility::calendarDialogNames_data()
{
    QTest::addColumn<std::function<QWidget *(frmHVCalendar *)>>("control");
    QTest::addColumn<QString>("name");
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    // Months count from 1 and the array from 0: m = 12 reads months[11], "December". The lambda
    // copies m because it runs after the loop has ended.
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("cmdMonth(%d)", m) << std::function<QWidget *(frmHVCalendar *)>(
            [m](frmHVCalendar *d) -> QWidget * { return cmdMonth(d, m); }) << QString::fromLatin1(months[m - 1]);
    QTest::newRow("txtYear") << std::function<QWidget *(frmHVCalendar *)>(
        [](frmHVCalendar *d) -> QWidget * { return txtYear(d); }) << QStringLiteral("Year");
    QTest::newRow("List1") << std::function<QWidget *(frmHVCalendar *)>(
        [](frmHVCalendar *d) -> QWidget * { return List1(d); }) << QStringLiteral("Hour");
    QTest::newRow("List2") << std::function<QWidget *(frmHVCalendar *)>(
        [](frmHVCalendar *d) -> QWidget * { return List2(d); }) << QStringLiteral("Minute");
    QTest::newRow("List3") << std::function<QWidget *(frmHVCalendar *)>(
        [](frmHVCalendar *d) -> QWidget * { return List3(d); }) << QStringLiteral("AM or PM");
}

void TstAccessibility::calendarDialogNames()
{
    QFETCH(std::function<QWidget *(frmHVCalendar *)>, control);
    QFETCH(QString, name);
    QWidget *w = control(frmHVCalendar::instance());
    QVERIFY(w);
    // Compares the accessible name itself, not spokenName(), so a button's caption or a buddy
    // label is not enough here.
    QCOMPARE(w->accessibleName(), name);
}

// Supplies main() with the application object that widgets need before they can be built.
QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
