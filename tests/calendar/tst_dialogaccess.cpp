// The calendar dialog as a screen reader meets it: the names of the time lists, the hidden children it is
// not offered, the grid's language, the grid's focus. (What it hears needs a live bridge: tests/atspi.)
#include "CalendarTestSupport.h"

#include "common/TestSupport.h"
#include "platform/Clock.h"
#include "platform/Translations.h"

#include <QAccessible>
#include <QtTest>

using namespace Kalendo;
using namespace CalendarTest;

namespace {

// Lists the children in the order in which the accessibility interface offers them. It needs
// children backed by a QObject, as the name comes from there.
QStringList namesOfChildren(QAccessibleInterface *parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->object()->objectName();
    return names;
}

} // namespace

// The tests share one dialog, which init() shows on a fixed date and cleanup() hides again.
class TstDialogAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void timeListsKeepTheirNames_data();
    void timeListsKeepTheirNames();
    void hiddenChildrenAreNotOffered();
    void gridFollowsTheLanguage();
    void gridShowsItsFocus();

private:
    frmHVCalendar *dlg = nullptr;
};

// The locale and the clock are set before the first call of instance(), so the dialog is built
// with both in place.
void TstDialogAccess::initTestCase()
{
    KalendoTest::useLocale("en_US");
    Clock::pin(QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
    dlg = frmHVCalendar::instance();
}

void TstDialogAccess::init()
{
    dlg->showDate(QDate(2026, 12, 16));
    dlg->show();
    QApplication::setActiveWindow(dlg);
    QVERIFY(QTest::qWaitForWindowActive(dlg));
}

void TstDialogAccess::cleanup()
{
    dlg->hide();
}

void TstDialogAccess::timeListsKeepTheirNames_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("hour") << "List1" << "Hour";
    QTest::newRow("minute") << "List2" << "Minute";
    QTest::newRow("period") << "List3" << "AM or PM";
}

// The twelve-hour form is chosen because it uses the period list as well. The value must follow
// the selected entry and must not replace the name.
void TstDialogAccess::timeListsKeepTheirNames()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    dlg->showTimeLists(frmHVCalendar::TimeForm::TwelveHour, QTime(17, 5));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child<QComboBox>(dlg, list));
    QCOMPARE(iface->role(), QAccessible::ComboBox);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(!iface->text(QAccessible::Value).isEmpty());
    QCOMPARE(iface->text(QAccessible::Value), child<QComboBox>(dlg, list)->currentText());
}

void TstDialogAccess::hiddenChildrenAreNotOffered()
{
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(dlg);
    dlg->hideTimeLists();
    QStringList offered = namesOfChildren(dialog);
    QVERIFY(!offered.contains(QStringLiteral("chkCancel")));
    QVERIFY(!offered.contains(QStringLiteral("List1")));
    QVERIFY(offered.contains(QStringLiteral("cmdAction_0")));
    // Leaving out hidden children must not upset the numbering: the index found for a child has to
    // be the one it was fetched with.
    for (int i = 0; i < dialog->childCount(); ++i)
        QCOMPARE(dialog->indexOfChild(dialog->child(i)), i);

    // The 24-hour form needs an hour but no AM or PM, so List1 comes back and List3 stays out.
    dlg->showTimeLists(frmHVCalendar::TimeForm::TwentyFourHour, QTime(9, 0));
    offered = namesOfChildren(dialog);
    QVERIFY(offered.contains(QStringLiteral("List1")));
    QVERIFY(!offered.contains(QStringLiteral("List3")));
    dlg->hideTimeLists();
}

void TstDialogAccess::gridFollowsTheLanguage()
{
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    loadTranslations(QLocale(QStringLiteral("fr_FR")));
    // A failed comparison returns early, so the English locale and texts are restored by a guard.
    // Otherwise later tests would run in French.
    const auto restore = qScopeGuard([] {
        KalendoTest::useLocale("en_US");
        loadTranslations(QLocale(QStringLiteral("en_US")));
    });
    // The language change reaches the windows as a posted event.
    QTRY_COMPARE(msCal(dlg)->firstDayOfWeek(), Qt::Monday);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(msCal(dlg));
    QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("lundi"));
    // With Monday first, the rows begin on 30 November, 7 December and 14 December. Counting from
    // 0, row 2 and column 2 is Wednesday the 16th.
    QCOMPARE(table->tableInterface()->cellAt(2, 2)->text(QAccessible::Name),
             QStringLiteral("mercredi 16 décembre 2026"));
}

// Compares two pictures of the selected day's cell, without and with the focus. The focus change
// is awaited before each picture, or both could show the same state.
void TstDialogAccess::gridShowsItsFocus()
{
    const QRect cell = msCal(dlg)->dayRect(QDate(2026, 12, 16));
    cmdAction(dlg, 0)->setFocus();
    QTRY_VERIFY(!msCal(dlg)->hasFocus());
    const QImage without = msCal(dlg)->grab(cell).toImage();
    msCal(dlg)->setFocus();
    QTRY_VERIFY(msCal(dlg)->hasFocus());
    const QImage with = msCal(dlg)->grab(cell).toImage();
    QVERIFY(with != without);
}

QTEST_MAIN(TstDialogAccess)
#include "tst_dialogaccess.moc"
