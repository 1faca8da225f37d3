/*
 * Checks a property page and the dialog that hosts it, from selecting controls through editing to
 * applying or cancelling. The page holds the selection and a changed mark; the host follows that
 * mark to enable its Apply button and to decide whether OK has anything to apply. A page that
 * counts its calls shows what the host asked of it. The modal tests queue their clicks before
 * calling exec, because exec does not return until the dialog is closed.
 */
#include "common/TestSupport.h"

#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/PropertyPage.h"
#include "platform/PropertyPageHost.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <functional>

using Kalendo::PlatformError;
using Kalendo::PropertyPage;
using Kalendo::PropertyPageHost;

namespace {

//! A page with one text box; typing marks it changed, applying counts (or fails on request).
class CountingPage : public PropertyPage
{
public:
    CountingPage()
    {
        setCaption(QStringLiteral("General"));
        edit = new QLineEdit(this);
        edit->setGeometry(8, 8, 120, 22);
        // textEdited comes from typing and not from setText, so the tests type a key to mark the
        // page as changed.
        connect(edit, &QLineEdit::textEdited, this, [this] { setChanged(true); });
        setFixedWidth(200);
        // The extent is in twips, as dialogFollowsPageExtent converts it to pixels.
        setPageExtent(1500);
    }
    void SelectionChanged() override
    {
        ++loads;
        // Read during the call, so the count shows that the selection is already in place when the
        // page is told.
        loadedCount = SelectedControls().size();
    }
    void ApplyChanges() override
    {
        // Throws before counting, so applies holds successful applies and not attempts. Zero means
        // no failure.
        if (failWith)
            throw PlatformError(failWith, QStringLiteral("Cannot write"));
        ++applies;
    }
    QLineEdit *edit = nullptr;
    int loads = 0;
    // -1 tells a page that was never loaded from one loaded with an empty selection.
    int loadedCount = -1;
    int applies = 0;
    int failWith = 0;
};

} // namespace

//! Closes the host dialog without applying.
using Dismiss = std::function<void(QWidget *modal)>;
// QTest stores column values in variants, and this makes the function type known to them.
Q_DECLARE_METATYPE(Dismiss)

class TstPropertyPageHost : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void selection();
    void changedMark();
    void applyFollowsChanged();
    void okAppliesOnlyWhenChanged_data();
    void okAppliesOnlyWhenChanged();
    void cancelDoesNotApply_data();
    void cancelDoesNotApply();
    void failedApplyKeepsDialogOpen();
    void dialogFollowsPageExtent();
    void pageIsHandedBack();
};

void TstPropertyPageHost::selection()
{
    CountingPage page;
    // With nothing selected, index 0 is already out of range. The call is repeated below to look
    // at the error's number and text.
    QVERIFY_THROWS_EXCEPTION(PlatformError, page.selectedControl(0));
    try {
        page.selectedControl(0);
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), Kalendo::ErrorNumber::SubscriptOutOfRange);
        QCOMPARE(e.description(), PlatformError::standardDescription(Kalendo::ErrorNumber::SubscriptOutOfRange));
    }

    QObject a, b;
    // On the heap so that it can be destroyed while it is still selected.
    auto *gone = new QObject;
    page.setSelectedControls({&a, gone, &b});
    QCOMPARE(page.loads, 1);
    QCOMPARE(page.loadedCount, 3);
    QCOMPARE(page.selectedControl(0), &a);
    QCOMPARE(page.selectedControl(2), &b);
    QVERIFY_THROWS_EXCEPTION(PlatformError, page.selectedControl(3));
    QVERIFY_THROWS_EXCEPTION(PlatformError, page.selectedControl(-1));

    // A control destroyed while selected is no longer handed out.
    delete gone;
    QCOMPARE(page.SelectedControls(), (QList<QObject *>{&a, &b}));
    // The list closes up but the indexes do not: index 1 still means the destroyed object, and b
    // does not move into its place.
    QVERIFY_THROWS_EXCEPTION(PlatformError, page.selectedControl(1));
}

void TstPropertyPageHost::changedMark()
{
    CountingPage page;
    QSignalSpy spy(&page, &PropertyPage::changedChanged);
    QVERIFY(!page.Changed());
    page.setChanged(true);
    page.setChanged(true);
    QVERIFY(page.property("Changed").toBool());
    page.setChanged(false);
    // Setting true twice signals once, so the three calls give two signals.
    QCOMPARE(spy.size(), 2);
}

void TstPropertyPageHost::applyFollowsChanged()
{
    CountingPage page;
    QObject control;
    PropertyPageHost host(&page);
    // The host hands the selection on to the page, which loads once.
    host.setSelection({&control});
    QCOMPARE(page.loads, 1);
    QCOMPARE(page.selectedControl(0), &control);
    QVERIFY(!host.applyButton()->isEnabled());

    QTest::keyClick(page.edit, Qt::Key_X);
    QVERIFY(host.applyButton()->isEnabled());

    QTest::mouseClick(host.applyButton(), Qt::LeftButton);
    QCOMPARE(page.applies, 1);
    // ApplyChanges in CountingPage does not touch the mark, so it is cleared around that call and
    // the button follows.
    QVERIFY(!page.Changed());
    QVERIFY(!host.applyButton()->isEnabled());
}

void TstPropertyPageHost::okAppliesOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("applies");
    QTest::newRow("edited") << true << 1;
    QTest::newRow("untouched") << false << 0;
}

void TstPropertyPageHost::okAppliesOnlyWhenChanged()
{
    QFETCH(bool, edit);
    QFETCH(int, applies);
    CountingPage page;
    QObject control;
    // Queued now and run by the event loop inside exec, once the dialog is there to click on.
    KalendoTest::later([&] {
        QWidget *modal = KalendoTest::waitForModal();
        QVERIFY(modal);
        if (edit)
            QTest::keyClick(page.edit, Qt::Key_X);
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    const int result = PropertyPageHost::exec(&page, {&control});
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(page.loads, 1);
    QCOMPARE(page.applies, applies);
    QVERIFY(!page.Changed());
    // The page is on the stack, so it must leave exec without a parent that would delete it.
    QVERIFY(!page.parent());
}

void TstPropertyPageHost::cancelDoesNotApply_data()
{
    QTest::addColumn<Dismiss>("dismiss");
    QTest::newRow("Cancel button") << Dismiss([](QWidget *modal) {
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    // The key goes to the dialog and not to the text box.
    QTest::newRow("Esc") << Dismiss([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

void TstPropertyPageHost::cancelDoesNotApply()
{
    QFETCH(Dismiss, dismiss);
    CountingPage page;
    QObject control;
    KalendoTest::later([&] {
        QWidget *modal = KalendoTest::waitForModal();
        QVERIFY(modal);
        QTest::keyClick(page.edit, Qt::Key_X);
        dismiss(modal);
    });
    QCOMPARE(PropertyPageHost::exec(&page, {&control}), int(QDialog::Rejected));
    QCOMPARE(page.applies, 0);
    // Cancelling neither applies the edit nor clears the mark, so the page still reports a pending
    // change.
    QVERIFY(page.Changed());
}

void TstPropertyPageHost::failedApplyKeepsDialogOpen()
{
    CountingPage page;
    page.failWith = Kalendo::ErrorNumber::TypeMismatch;
    QObject control;
    // Records the message boxes raised by failed applies, for the checks after exec.
    KalendoTest::MessageBoxRecorder boxes;
    bool openAfterApply = false;
    bool openAfterOk = false;
    KalendoTest::later([&] {
        QWidget *modal = KalendoTest::waitForModal();
        QVERIFY(modal);
        QTest::keyClick(page.edit, Qt::Key_X);
        auto *apply = modal->findChild<QPushButton *>(QStringLiteral("cmdApply"));
        QTest::mouseClick(apply, Qt::LeftButton);
        // A failed apply leaves the change pending, so Apply has to stay enabled for another try.
        openAfterApply = modal->isVisible() && apply->isEnabled();
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        openAfterOk = modal->isVisible();
        // With the failure lifted, the next OK succeeds and closes the dialog; without it exec
        // would not return.
        page.failWith = 0;
        QTest::mouseClick(modal->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QCOMPARE(PropertyPageHost::exec(&page, {&control}), int(QDialog::Accepted));
    QVERIFY(openAfterApply);
    QVERIFY(openAfterOk);
    // One box for the failed Apply and one for the first OK.
    QCOMPARE(boxes.calls.size(), 2);
    QVERIFY(boxes.calls.first().text.contains(QStringLiteral("13")));
    QVERIFY(boxes.calls.first().text.contains(QStringLiteral("Cannot write")));
    QCOMPARE(boxes.calls.first().icon, int(Kalendo::Desktop::Critical));
    // Only the last of the three attempts got past the throw.
    QCOMPARE(page.applies, 1);
    QVERIFY(!page.Changed());
}

void TstPropertyPageHost::dialogFollowsPageExtent()
{
    CountingPage page;
    PropertyPageHost host(&page);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(host.findChild<QTabWidget *>()->tabText(0), QStringLiteral("General"));
    const int before = host.height();
    QCOMPARE(page.height(), Kalendo::Desktop::twipsToPixelsY(1500));
    page.setPageExtent(1500 + 975);
    QCOMPARE(page.pageExtent(), 2475);
    // The extent grows by 2475 - 1500 = 975 twips, 65 pixels at 96 dpi, and the dialog by the same
    // amount. The comparison is retried because the new size may come with a later event.
    QTRY_COMPARE(host.height(), before + Kalendo::Desktop::twipsToPixelsY(975));
    page.setPageExtent(1500);
    QTRY_COMPARE(host.height(), before);
}

void TstPropertyPageHost::pageIsHandedBack()
{
    CountingPage page;
    {
        // Destroyed at the end of this block, while the page lives on. A page left as its child
        // would be deleted with it, although it is on the stack.
        PropertyPageHost host(&page);
        QVERIFY(host.isAncestorOf(&page));
    }
    QVERIFY(!page.parent());
    QVERIFY(page.isHidden());
    page.setChanged(true); // no host listening any more: nothing to crash on

    // A page destroyed before its host leaves the host empty, not dangling.
    auto *early = new CountingPage;
    PropertyPageHost host(early);
    delete early;
    QVERIFY(!host.page());
    // With no page there is nothing to apply, and that counts as success.
    QVERIFY(host.apply());
}

QTEST_MAIN(TstPropertyPageHost)
#include "tst_propertypagehost.moc"
