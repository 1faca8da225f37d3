// The picker in Qt Designer's own form editor, with the plugin loaded from the
// build tree: the task menu opens the page Custom for the form, applying goes
// through the form window (modified mark, undo, the saved .ui), and a click on
// the picker in the form selects it instead of picking.
#include "common/TestSupport.h"

#include "calendar/CalendarTestSupport.h"
#include "picker/hvDatePicker.h"
#include "platform/Clock.h"
#include "platform/PropertyPageHost.h"
#include "proppage/Custom.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <functional>

using Kalendo::Custom;
using Kalendo::hvDatePicker;
using Kalendo::PropertyPageHost;

// Drives the editor's own components as a running Designer would, then checks the result in three
// places: the picker's getters, the form's undo stack and the XML text it would save. One editor
// core and one main window serve the whole run, while each test gets a newly loaded form window
// and looks its picker up by name. Tests that need the page go through runPage, which returns once
// the page is closed, so the comparisons after it see the final state. The rest use the form's
// cursor, the property sheet, the task menu or a mouse click directly.
class TstDesignerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void taskMenuOffersThePage();
    void pageListsTheFormAndLoadsThePicker();
    void propertyEditorShowsTheSettingsNotParentForm();
    void okStoresTheSettingsInTheForm();
    void applyTwiceIsOneUndoStep();
    void cancelLeavesTheFormAlone();
    void ctlItemRoundTripsAsText();
    void calendarIsSavedWhenNotGregorian();
    void clickInTheFormSelectsInsteadOfPicking();

private:
    //! Opens the page from the task menu and runs \a user inside its modal loop.
    void runPage(const std::function<void(PropertyPageHost *, Custom *)> &user);
    // The XML is asked for anew on each call, so a string taken before an edit or an undo does not
    // follow it.
    QString savedForm() const { return m_form->contents(); }

    // The test object is the parent of the core and deletes it; the window has no parent and is
    // deleted in cleanupTestCase.
    QDesignerFormEditorInterface *m_core = nullptr;
    QMainWindow *m_window = nullptr;
    // Valid from init to cleanup only. The picker is a child of the form and goes with it, so both
    // pointers are renewed for each test.
    QDesignerFormWindowInterface *m_form = nullptr;
    hvDatePicker *m_picker = nullptr;
};

void TstDesignerForm::calendarIsSavedWhenNotGregorian()
{
    // As the property editor sets it: through the form's cursor, one undo step.
    m_form->cursor()->setWidgetProperty(m_picker, QStringLiteral("calendarSystem"), QVariant::fromValue(hvDatePicker::Jalali));
    QCOMPARE(m_picker->calendarSystem(), hvDatePicker::Jalali);
    const QString saved = savedForm();
    QVERIFY2(saved.contains(QStringLiteral("<property name=\"calendarSystem\">")), qPrintable(saved));
    // The search leaves out whatever scope stands before the class name, so it matches the key
    // with or without the namespace.
    QVERIFY2(saved.contains(QStringLiteral("hvDatePicker::Jalali")), qPrintable(saved));
    m_form->commandHistory()->undo();
    QCOMPARE(m_picker->calendarSystem(), hvDatePicker::Gregorian);
}

void TstDesignerForm::initTestCase()
{
    KalendoTest::useLocale("en_US");
    // The clock stands at this moment for every test in the class, until cleanupTestCase lets it
    // go.
    Kalendo::Clock::pin(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    m_core = QDesignerComponents::createFormEditor(this);
    QDesignerComponents::initializeResources();
    m_window = new QMainWindow;
    m_core->setTopLevel(m_window);
    m_core->setWidgetBox(QDesignerComponents::createWidgetBox(m_core, m_window));
    m_core->setPropertyEditor(QDesignerComponents::createPropertyEditor(m_core, m_window));
    m_core->setObjectInspector(QDesignerComponents::createObjectInspector(m_core, m_window));
    // No pointer is kept: the integration works through the core it is given, and its parent
    // deletes it.
    new QDesignerIntegration(m_core, this);
    QDesignerComponents::createTaskMenu(m_core, this);
    // Comes last, so that custom widget plugins are initialized with a core that already has its
    // window, widget box, property editor and object inspector.
    QDesignerComponents::initializePlugins(m_core);
}

void TstDesignerForm::init()
{
    m_form = m_core->formWindowManager()->createFormWindow(m_window);
    QFile file(QStringLiteral(KALENDO_FORM_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    // Passing the error text on makes a form that cannot be parsed fail here with the reason,
    // instead of later as a missing picker.
    QVERIFY2(m_form->setContents(&file, &error), qPrintable(error));
    // Gives each test a known start: the tests for listing and cancelling rely on the form being
    // unmodified until something is really applied.
    m_form->setDirty(false);
    m_window->setCentralWidget(m_form);
    m_core->formWindowManager()->setActiveFormWindow(m_form);
    m_window->show();
    // The click test sends a mouse event to a widget in this window, so the window has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_picker = m_form->mainContainer()->findChild<hvDatePicker *>(QStringLiteral("hvDatePicker1"));
    QVERIFY2(m_picker, "the form editor made no picker: is the plugin on QT_PLUGIN_PATH?");
}

void TstDesignerForm::cleanup()
{
    if (m_form) {
        // The manager has to let go of the form before it is deleted, or it would keep a pointer
        // to a dead window. Deleting the form also takes it out of the main window, leaving room
        // for the next one.
        m_core->formWindowManager()->removeFormWindow(m_form);
        delete m_form;
        m_form = nullptr;
    }
    m_picker = nullptr;
}

void TstDesignerForm::cleanupTestCase()
{
    delete m_window;
    Kalendo::Clock::unpin();
}

// Triggering the action blocks until the page closes, so the work on the page is queued beforehand
// and runs from inside that loop. The callback may capture locals of the calling test by
// reference, because they are still alive while the page is open.
void TstDesignerForm::runPage(const std::function<void(PropertyPageHost *, Custom *)> &user)
{
    auto *menu = qt_extension<QDesignerTaskMenuExtension *>(m_core->extensionManager(), m_picker);
    QVERIFY(menu);
    // Stays false when no PropertyPageHost turned up, so a menu entry that opens nothing fails the
    // test instead of passing with no page work done.
    bool ran = false;
    KalendoTest::later([&] {
        auto *host = qobject_cast<PropertyPageHost *>(KalendoTest::waitForModal());
        if (!host)
            return;
        ran = true;
        user(host, qobject_cast<Custom *>(host->page()));
        // A callback that only reads the page leaves it open. Rejecting it here ends the modal
        // loop; without this the trigger below would not return.
        if (host->isVisible())
            host->reject();
    });
    menu->preferredEditAction()->trigger();
    QVERIFY2(ran, "the task menu opened no page host");
}

void TstDesignerForm::taskMenuOffersThePage()
{
    auto *menu = qt_extension<QDesignerTaskMenuExtension *>(m_core->extensionManager(), m_picker);
    QVERIFY(menu);
    QCOMPARE(menu->taskActions().size(), 1);
    QCOMPARE(menu->taskActions().first()->text(), QStringLiteral("Custom Properties..."));
    // runPage triggers the preferred action, so this also ties the entry tested here to the one
    // the other tests use.
    QCOMPARE(menu->preferredEditAction(), menu->taskActions().first());
    // Other widgets get no such entry from us.
    QLineEdit *edit = m_form->mainContainer()->findChild<QLineEdit *>(QStringLiteral("txtBirthday"));
    auto *editMenu = qt_extension<QDesignerTaskMenuExtension *>(m_core->extensionManager(), edit);
    // Having no task menu extension at all is fine for the line edit; if there is one, its entries
    // are searched.
    if (editMenu) {
        for (QAction *a : editMenu->taskActions())
            QVERIFY(a->text() != QStringLiteral("Custom Properties..."));
    }
    // The picker must know that it sits in an editor; the forms loaded at run time are checked for
    // the opposite.
    QVERIFY(m_picker->designMode());
}

void TstDesignerForm::pageListsTheFormAndLoadsThePicker()
{
    // The line edit selected as well, and current: the page still works on the picker.
    QLineEdit *edit = m_form->mainContainer()->findChild<QLineEdit *>(QStringLiteral("txtBirthday"));
    // The order of the calls matters: the line edit is selected last and so becomes the current
    // widget, ahead of the picker.
    m_form->clearSelection(false);
    m_form->selectWidget(m_picker, true);
    m_form->selectWidget(edit, true);
    QStringList candidates;
    QList<QObject *> selected;
    QString caption;
    // A combo box reports -1 for no selection, so -2 can only mean that the callback never ran.
    int format = -2;
    QString bound;
    // The values are copied out while the page is open and compared after it has closed, so a
    // failed comparison cannot leave the modal loop running.
    runPage([&](PropertyPageHost *, Custom *page) {
        for (int i = 0; i < page->cboControls()->count(); ++i)
            candidates << page->cboControls()->itemText(i);
        selected = page->SelectedControls();
        caption = page->txtCaption()->text();
        format = page->cboFormat()->currentIndex();
        bound = page->cboControls()->currentText();
    });
    QCOMPARE(m_picker->ParentForm(), m_form->mainContainer());
    // The picker itself must not be offered as its own target, so the line edit is the whole list.
    QCOMPARE(candidates, QStringList{QStringLiteral("txtBirthday")});
    QCOMPARE(selected.size(), 2);
    // The picker comes first although the line edit is the current widget.
    QCOMPARE(selected.first(), m_picker);
    QCOMPARE(selected.last(), edit);
    QCOMPARE(caption, QStringLiteral("Your birthday"));
    QCOMPARE(format, 2);
    QCOMPARE(bound, QStringLiteral("txtBirthday"));
    // runPage rejected the page, so loading the settings into it must not count as an edit.
    QVERIFY(!m_form->isDirty());
}

void TstDesignerForm::propertyEditorShowsTheSettingsNotParentForm()
{
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(m_core->extensionManager(), m_picker);
    QVERIFY(sheet);
    for (const char *name :
         {"ctlItem", "Caption", "hvFormat", "sCustom", "UseTime", "TimeFormat", "minimumDate", "maximumDate",
          "closedWeekdays", "showWeekNumbers", "typingHelp", "ctlItemEnd", "minimumRangeDays", "maximumRangeDays",
          "rangeSpansClosedDays", "calendarSystem", "localeDigits"}) {
        const int index = sheet->indexOf(QString::fromLatin1(name));
        // indexOf gives a negative number for a name the sheet does not have; that is tested
        // first, so isVisible is not asked about such an index.
        QVERIFY2(index >= 0 && sheet->isVisible(index), name);
    }
    for (const char *name : {"ParentForm", "lastPick", "date", "endDate", "lastPickEnd"}) {
        const int index = sheet->indexOf(QString::fromLatin1(name));
        // Either way of keeping a property out of the editor passes: missing from the sheet, or
        // present but hidden.
        QVERIFY2(index < 0 || !sheet->isVisible(index), name);
    }
}

void TstDesignerForm::okStoresTheSettingsInTheForm()
{
    // The test compares against this index rather than a fixed number, so it does not matter what
    // loading the form left on the stack.
    const int undoBefore = m_form->commandHistory()->index();
    runPage([](PropertyPageHost *host, Custom *page) {
        page->txtCaption()->setText(QStringLiteral("Date of birth"));
        page->cboFormat()->setCurrentIndex(3);
        page->txtCustom()->setText(QStringLiteral("dd.mm.yyyy"));
        // The box starts unchecked, as the undo at the end confirms with UseTime false, so a
        // single click switches it on.
        page->chkTime()->click();
        page->optTime(1)->click();
        host->okButton()->click();
    });
    QCOMPARE(m_picker->Caption(), QStringLiteral("Date of birth"));
    QCOMPARE(m_picker->hvFormat(), 3);
    QCOMPARE(m_picker->sCustom(), QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(m_picker->UseTime(), true);
    // The time format is kept as text: radio button 1 on the page becomes the string "1", and the
    // untouched form has an empty string.
    QCOMPARE(m_picker->TimeFormat(), QStringLiteral("1"));
    QVERIFY(m_form->isDirty());
    // Five settings changed (ctlItem kept its name), one undo step.
    QCOMPARE(m_form->commandHistory()->index(), undoBefore + 1);

    const QString saved = savedForm();
    QVERIFY2(saved.contains(QStringLiteral("<string>Date of birth</string>")), qPrintable(saved));
    QVERIFY2(saved.contains(QStringLiteral("<string>dd.mm.yyyy</string>")), qPrintable(saved));
    // The binding was not edited, yet it must still be in the saved text after the other five
    // settings were written.
    QVERIFY2(saved.contains(QStringLiteral("<string>txtBirthday</string>")), qPrintable(saved));
    QVERIFY(saved.contains(QStringLiteral("<property name=\"UseTime\">")));
    QVERIFY(saved.contains(QStringLiteral("<property name=\"TimeFormat\">")));
    QVERIFY(!saved.contains(QStringLiteral("ParentForm")));
    // The range at its defaults is not written: a form without one saves as it did.
    QVERIFY(!saved.contains(QStringLiteral("minimumDate")) && !saved.contains(QStringLiteral("maximumDate")));
    QVERIFY(!saved.contains(QStringLiteral("closedWeekdays")) && !saved.contains(QStringLiteral("showWeekNumbers")));
    // The quotes are part of the search, so only an attribute that is exactly "date" counts, not a
    // longer name or a date element.
    QVERIFY(!saved.contains(QStringLiteral("typingHelp")) && !saved.contains(QStringLiteral("\"date\"")));
    // "RangeDays" covers minimumRangeDays and maximumRangeDays in one search.
    QVERIFY(!saved.contains(QStringLiteral("ctlItemEnd")) && !saved.contains(QStringLiteral("RangeDays")));
    QVERIFY(!saved.contains(QStringLiteral("rangeSpansClosedDays")));
    QVERIFY(!saved.contains(QStringLiteral("calendarSystem")) && !saved.contains(QStringLiteral("localeDigits")));

    // A single undo has to bring back all five settings, which shows that they were stored as one
    // command and not one after another.
    m_form->commandHistory()->undo();
    QCOMPARE(m_picker->Caption(), QStringLiteral("Your birthday"));
    QCOMPARE(m_picker->hvFormat(), 2);
    QCOMPARE(m_picker->sCustom(), QString());
    QCOMPARE(m_picker->UseTime(), false);
    QCOMPARE(m_picker->TimeFormat(), QString());
}

void TstDesignerForm::applyTwiceIsOneUndoStep()
{
    const int undoBefore = m_form->commandHistory()->index();
    runPage([](PropertyPageHost *host, Custom *page) {
        page->txtCaption()->setText(QStringLiteral("Anniversary"));
        host->applyButton()->click();
        // The same values again: nothing new for Designer.
        page->txtCaption()->setText(QStringLiteral("Anniversary"));
        // Setting a line edit to the text it already has emits no change signal, so the page is
        // marked as changed by hand to make the second apply a real one.
        page->setChanged(true);
        host->applyButton()->click();
        host->okButton()->click();
    });
    QCOMPARE(m_picker->Caption(), QStringLiteral("Anniversary"));
    // Two applies and the OK together move the index by one: the first apply stores the caption,
    // and the others find the same values and push nothing.
    QCOMPARE(m_form->commandHistory()->index(), undoBefore + 1);
    QVERIFY(m_form->isDirty());
}

void TstDesignerForm::cancelLeavesTheFormAlone()
{
    runPage([](PropertyPageHost *host, Custom *page) {
        page->txtCaption()->setText(QStringLiteral("Not kept"));
        page->cboFormat()->setCurrentIndex(0);
        host->cancelButton()->click();
    });
    // Both edits were made on the page alone. Nothing may have reached the picker before the
    // cancel, so its caption and format 2 are those of the file.
    QCOMPARE(m_picker->Caption(), QStringLiteral("Your birthday"));
    QCOMPARE(m_picker->hvFormat(), 2);
    QVERIFY(!m_form->isDirty());
}

void TstDesignerForm::ctlItemRoundTripsAsText()
{
    // Unbind the picker on the page, save, and bind it again: the name is kept as text each way.
    runPage([](PropertyPageHost *host, Custom *page) {
        // Index -1 means no current item, which the page turns into an empty ctlItem.
        page->cboControls()->setCurrentIndex(-1);
        page->setChanged(true);
        host->okButton()->click();
    });
    QCOMPARE(m_picker->ctlItem(), QVariant(QString()));
    // The search includes the string tags because the line edit's own name is still in the file as
    // an attribute; only the stored binding has to be gone.
    QVERIFY(!savedForm().contains(QStringLiteral("<string>txtBirthday</string>")));

    runPage([](PropertyPageHost *host, Custom *page) {
        // The list holds just the form's one line edit, so index 0 is txtBirthday.
        page->cboControls()->setCurrentIndex(0);
        page->setChanged(true);
        host->okButton()->click();
    });
    QCOMPARE(m_picker->ctlItem(), QVariant(QStringLiteral("txtBirthday")));
    const QString saved = savedForm();
    QVERIFY2(saved.contains(QStringLiteral("<string>txtBirthday</string>")), qPrintable(saved));
}

void TstDesignerForm::clickInTheFormSelectsInsteadOfPicking()
{
    // Starting with nothing selected means that only the click can make the picker the current
    // widget.
    m_form->clearSelection(false);
    bool picked = false;
    // A probe for the calendar, queued before the click. If one is showing, it is noted and its
    // button 1 is pressed, so that an open dialog does not hold up the test.
    KalendoTest::later([&] {
        if (Kalendo::frmHVCalendar::exists() && Kalendo::frmHVCalendar::instance()->isVisible()) {
            picked = true;
            CalendarTest::cmdAction(Kalendo::frmHVCalendar::instance(), 1)->click();
        }
    }, 200);
    QTest::mouseClick(m_picker, Qt::LeftButton, {}, QPoint(5, 5));
    // Longer than the 200 given to the probe, so the probe has had its turn before picked is read.
    QTest::qWait(300);
    QVERIFY(!picked);
    QVERIFY(m_form->isManaged(m_picker));
    // The form editor took the click: the picker is now the widget its cursor stands on.
    QCOMPARE(m_form->cursor()->current(), m_picker);
}

QTEST_MAIN(TstDesignerForm)
#include "tst_designerform.moc"
