/*
 * Tests the Custom property page by loading it from, and applying it to, small fake controls that
 * offer the picker's property names. A typical test builds a Form, sets values on its FakePicker,
 * passes the picker to setSelectedControls and then reads the page's widgets; the apply tests go
 * the other way and read the picker after ApplyChanges. FakePicker's PropertyChanged signal is the
 * record of what was written and in which order. Load errors surface as message boxes, so the
 * recorder has to exist before the load, while a failed apply throws PlatformError.
 */
#include "common/TestSupport.h"

#include "platform/PlatformError.h"
#include "platform/UserControl.h"
#include "proppage/Custom.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Kalendo::Custom;
using Kalendo::PlatformError;

namespace {

//! Stands in for the picker: the page reaches it only through these names.
class FakePicker : public Kalendo::UserControl
{
    Q_OBJECT
    Q_PROPERTY(QObject *ParentForm READ ParentForm WRITE setParentForm)
    Q_PROPERTY(QVariant ctlItem READ ctlItem WRITE setCtlItem)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int hvFormat READ hvFormat WRITE setHvFormat)
    Q_PROPERTY(QString sCustom READ sCustom WRITE setSCustom)
    Q_PROPERTY(bool UseTime READ UseTime WRITE setUseTime)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE setTimeFormat)
public:
    using UserControl::UserControl;

    QObject *ParentForm() const { return m_parentForm; }
    // Unlike the other setters this one emits nothing, so placing the picker on a form leaves no
    // entry in a spy on PropertyChanged.
    void setParentForm(QObject *f) { m_parentForm = f; }
    QVariant ctlItem() const { return m_ctlItem; }
    // The signal goes out even if the value is the same as before. applyTwiceWritesTwice depends
    // on this: a setter that skipped equal values would hide the page's second round of writes.
    void setCtlItem(const QVariant &v) { m_ctlItem = v; Q_EMIT PropertyChanged(QStringLiteral("ctlItem")); }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &v) { m_caption = v; Q_EMIT PropertyChanged(QStringLiteral("Caption")); }
    int hvFormat() const { return m_hvFormat; }
    void setHvFormat(int v) { m_hvFormat = v; Q_EMIT PropertyChanged(QStringLiteral("hvFormat")); }
    QString sCustom() const { return m_sCustom; }
    void setSCustom(const QString &v) { m_sCustom = v; Q_EMIT PropertyChanged(QStringLiteral("sCustom")); }
    bool UseTime() const { return m_useTime; }
    void setUseTime(bool v) { m_useTime = v; Q_EMIT PropertyChanged(QStringLiteral("UseTime")); }
    // Counts each read so that timeOptions can tell a value that was read and ignored from one
    // that was not asked for. A test must compare the counter before it calls this getter itself.
    QString TimeFormat() const { ++timeFormatReads; return m_timeFormat; }
    void setTimeFormat(const QString &v) { m_timeFormat = v; Q_EMIT PropertyChanged(QStringLiteral("TimeFormat")); }

    // Mutable because TimeFormat() is const, and public so that a test can look at the count
    // without adding to it.
    mutable int timeFormatReads = 0;

private:
    // Turns null by itself when the form is destroyed; the picker neither owns its form nor keeps
    // it alive.
    QPointer<QObject> m_parentForm;
    QVariant m_ctlItem;
    QString m_caption;
    int m_hvFormat = 0;
    QString m_sCustom;
    bool m_useTime = false;
    QString m_timeFormat;
};

//! A control with only some of the picker's names.
class BareControl : public Kalendo::UserControl
{
    Q_OBJECT
    Q_PROPERTY(QObject *ParentForm READ ParentForm)
    Q_PROPERTY(int hvFormat READ hvFormat)
public:
    using UserControl::UserControl;
    // The property has no setter, so tests assign the form field directly before they load the
    // page.
    QObject *ParentForm() const { return form; }
    // A fixed 2 is a valid index in the style list, so a load that gets past the absent ctlItem
    // and Caption shows up as a selected date style.
    int hvFormat() const { return 2; }
    QObject *form = nullptr;
};

//! A calendar grid that also has a readable Text: only the type test keeps it off the list.
class TextCalendar : public QCalendarWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text)
public:
    using QCalendarWidget::QCalendarWidget;
    QString Text() const { return QStringLiteral("calendar"); }
};

//! The usual host form: the picker, a text box, a label and a command button.
struct Form
{
    // Creates the children in a fixed order that the expected lists rely on: a control that a test
    // adds later is listed after txtDate. The form owns the children through Qt parenting, so the
    // raw pointers are valid just as long as the Form object.
    Form()
    {
        picker = new FakePicker(&form);
        picker->setObjectName(QStringLiteral("hvDatePicker1"));
        txtDate = new QLineEdit(&form);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        auto *label = new QLabel(QStringLiteral("Date"), &form);
        label->setObjectName(QStringLiteral("Label1"));
        auto *button = new QPushButton(QStringLiteral("Exit"), &form);
        button->setObjectName(QStringLiteral("cmdExit"));
        // The fake does not work out its form from its parent widget, so it is told here. With a
        // null form the load ends in ObjectNotSet, as loadingFailures shows.
        picker->setParentForm(&form);
    }
    QWidget form;
    FakePicker *picker = nullptr;
    QLineEdit *txtDate = nullptr;
};

QStringList items(const QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

QStringList names(const QSignalSpy &spy)
{
    QStringList list;
    // Argument 0 of PropertyChanged is the property name, so the result is the sequence of writes,
    // with repeats kept.
    for (const QList<QVariant> &args : spy)
        list << args.at(0).toString();
    return list;
}

} // namespace

//! Prepares the form and gives what the page is to load.
using Selection = std::function<QList<QObject *>(Form &)>;
// Lets the function type travel in a QVariant, which is how a test data column stores it and
// QFETCH gets it back. The macro has to stand at global scope, so the alias is outside the unnamed
// namespace too.
Q_DECLARE_METATYPE(Selection)

class TstCustom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test, so the tests share one locale instead of
    // taking the machine's.
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void designedPage();

    void listsControlsWithText();
    void listsDropDownLists();
    void calendarIsNeverListed();
    void reloadingListsEachControlOnce();
    void boundControlSelection_data();
    void boundControlSelection();
    void findControlIndexGivesFirst();

    void customRowLayout_data();
    void customRowLayout();
    void unknownStyleEndsLoading();
    void timeOptions_data();
    void timeOptions();
    void badTimeFormatEndsLoading_data();
    void badTimeFormatEndsLoading();
    void loadingFailures_data();
    void loadingFailures();
    void missingMembersAreSkipped();
    void loadingLeavesChangedAlone();

    void everyEditMarksChanged_data();
    void everyEditMarksChanged();
    void choosingStyleRearranges();
    void returnTimeEnablesOptions();

    void applyWritesInOrder_data();
    void applyWritesInOrder();
    void applyWithNothingSelectedWritesNothing();
    void applyTwiceWritesTwice();
};

// Looks at a page that has loaded nothing. The numbers matter beyond this test:
// unknownStyleEndsLoading expects the same extent of 3975 and tops of 2760 when a load stops
// before the layout step.
void TstCustom::designedPage()
{
    Custom page;
    QCOMPARE(page.Caption(), QStringLiteral("Custom"));
    QCOMPARE(page.pageExtent(), 3975);
    // The page keeps its measures in twips while QWidget reports pixels. At 15 twips per pixel,
    // 4560 by 3975 twips comes to 304 by 265 pixels.
    QCOMPARE(page.width(), Kalendo::Desktop::twipsToPixelsX(4560));
    QCOMPARE(page.height(), Kalendo::Desktop::twipsToPixelsY(3975));
    QCOMPARE(items(page.cboFormat()), (QStringList{QStringLiteral("0 - Short Date "), QStringLiteral("1 - Med Date "),
                                                   QStringLiteral("2 - Long Date "), QStringLiteral("3 - Custom")}));
    QCOMPARE(page.cboFormat()->currentIndex(), -1);
    QCOMPARE(page.cboControls()->count(), 0);
    QVERIFY(!page.cboFormat()->isEditable());
    QVERIFY(!page.cboControls()->isEditable());
    // The page is not shown in this test, so isVisible() would be false for all its children
    // whatever the layout did. isHidden() tells whether the widget itself was hidden.
    QVERIFY(page.lblCustom()->isHidden());
    QVERIFY(page.txtCustom()->isHidden());
    QCOMPARE(page.controlTop(page.chkTime()), 2760);
    QCOMPARE(page.controlTop(page.fraTime()), 2760);
    QCOMPARE(page.controlRect(page.optTime(1)), QRect(120, 600, 1575, 255));
    QCOMPARE(page.optTime(1)->parentWidget(), page.fraTime());
    // This is Qt's own geometry, in pixels relative to the frame, whereas controlRect() above
    // answers in twips.
    QCOMPARE(page.optTime(0)->geometry().topLeft(), QPoint(8, 16));
    QVERIFY(!page.optTime(0)->isChecked() && !page.optTime(1)->isChecked());
    QVERIFY(page.optTime(0)->isEnabled() && page.optTime(1)->isEnabled());
    QVERIFY(!page.chkTime()->isChecked());
    QVERIFY(!page.Changed());

    for (const char *name : {"lblCaption", "txtCaption", "lblctlItem", "cboControls", "lblFormat", "cboFormat",
                             "lblCustom", "txtCustom", "chkTime", "fraTime", "optTime(0)", "optTime(1)"}) {
        // The options carry their index in the object name. The search is recursive, so optTime(1)
        // is found although its parent is the frame and not the page.
        auto *w = page.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(w, name);
        QVERIFY2(!w->accessibleName().isEmpty(), name);
    }

    // Tab order: caption, bound control, format, custom pattern, Return Time, the two options.
    const QList<QWidget *> order{page.txtCaption(), page.cboControls(), page.cboFormat(), page.txtCustom(),
                                 page.chkTime(),    page.optTime(0),    page.optTime(1)};
    QList<QWidget *> chain;
    // The focus chain also holds labels and other widgets that Tab passes over, so these are
    // filtered out. The chain is a ring: with fewer than seven Tab stops, the first ones would
    // come round again and the comparison would fail.
    for (QWidget *w = order.first(); chain.size() < order.size(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    QCOMPARE(chain, order);
}

void TstCustom::listsControlsWithText()
{
    Form f;
    Custom page;
    page.setSelectedControls({f.picker});
    // Label1 and cmdExit have a Qt text property as well, yet neither they nor the picker may
    // appear as a possible bound control.
    QCOMPARE(items(page.cboControls()), QStringList{QStringLiteral("txtDate")});
    QCOMPARE(page.hostForm(), &f.form);
}

void TstCustom::listsDropDownLists()
{
    // A drop-down list has a Text (its selected item), so it can be the bound control.
    Form f;
    auto *cboWhen = new QComboBox(&f.form);
    cboWhen->setObjectName(QStringLiteral("cboWhen"));
    cboWhen->addItem(QStringLiteral("Aug 03, 2000"));
    // Guards the premise: an editable combo box contains a line edit, and the test would then no
    // longer cover the plain drop-down list.
    QVERIFY(!cboWhen->isEditable());
    Custom page;
    // An error during loading is reported in a message box and does not leave setSelectedControls
    // as an exception, so an empty call list is the evidence that the load ran through.
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    QCOMPARE(items(page.cboControls()), (QStringList{QStringLiteral("txtDate"), QStringLiteral("cboWhen")}));
    QVERIFY(boxes.calls.isEmpty());
}

void TstCustom::calendarIsNeverListed()
{
    Form f;
    auto *calendar = new TextCalendar(&f.form);
    calendar->setObjectName(QStringLiteral("msCal"));
    // Created after the calendar, so its place in the list shows that the scan passes over the
    // calendar and goes on, instead of ending there.
    auto *txtOther = new QLineEdit(&f.form);
    txtOther->setObjectName(QStringLiteral("txtOther"));
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    QCOMPARE(items(page.cboControls()), (QStringList{QStringLiteral("txtDate"), QStringLiteral("txtOther")}));
    QVERIFY(boxes.calls.isEmpty());
    QVERIFY(Custom::isMonthCalendar(calendar));
    QVERIFY(!Custom::isMonthCalendar(txtOther));
}

void TstCustom::reloadingListsEachControlOnce()
{
    Form f;
    f.picker->setCtlItem(QStringLiteral("txtDate"));
    Custom page;
    page.setSelectedControls({f.picker});
    page.setSelectedControls({f.picker});
    QCOMPARE(items(page.cboControls()), QStringList{QStringLiteral("txtDate")});
    // The selection is made again after the list is rebuilt; refilling the list alone would not be
    // enough.
    QCOMPARE(page.cboControls()->currentIndex(), 0);

    // A selection on another form lists that form only.
    Form other;
    auto *txtWhen = new QLineEdit(&other.form);
    txtWhen->setObjectName(QStringLiteral("txtWhen"));
    page.setSelectedControls({other.picker});
    // The second form was built by the same constructor and has a txtDate of its own, so that
    // entry is not left over from the first form. If the old entries had stayed, there would be
    // three.
    QCOMPARE(items(page.cboControls()), (QStringList{QStringLiteral("txtDate"), QStringLiteral("txtWhen")}));
    QCOMPARE(page.hostForm(), &other.form);
}

void TstCustom::boundControlSelection_data()
{
    QTest::addColumn<QVariant>("ctlItem");
    QTest::addColumn<int>("index");
    QTest::newRow("same name") << QVariant(QStringLiteral("txtDate")) << 0;
    // Names are compared with regard to letter case, so this finds nothing although the control
    // exists.
    QTest::newRow("other letter case") << QVariant(QStringLiteral("TXTDATE")) << -1;
    QTest::newRow("unknown name") << QVariant(QStringLiteral("txtNone")) << -1;
    // An empty or absent name is an ordinary state, not an error: nothing is selected and no
    // message appears.
    QTest::newRow("empty text") << QVariant(QString()) << -1;
    QTest::newRow("no value") << QVariant() << -1;
}

void TstCustom::boundControlSelection()
{
    QFETCH(QVariant, ctlItem);
    QFETCH(int, index);
    Form f;
    f.picker->setCtlItem(ctlItem);
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    QCOMPARE(page.cboControls()->currentIndex(), index);
    QVERIFY(boxes.calls.isEmpty());
}

void TstCustom::findControlIndexGivesFirst()
{
    Form f;
    // The form already has a txtDate, so the list becomes txtDate, txtDate, txtTo at indexes 0, 1
    // and 2. Equal names are not merged, and a search for txtDate stops at 0.
    for (const char *name : {"txtDate", "txtTo"}) {
        auto *box = new QLineEdit(&f.form);
        box->setObjectName(QLatin1String(name));
    }
    f.picker->setCtlItem(QStringLiteral("txtTo"));
    Custom page;
    page.setSelectedControls({f.picker});
    QCOMPARE(items(page.cboControls()),
             (QStringList{QStringLiteral("txtDate"), QStringLiteral("txtDate"), QStringLiteral("txtTo")}));
    QCOMPARE(page.FindControlIndex(QStringLiteral("txtDate")), qint16(0));
    QCOMPARE(page.FindControlIndex(QStringLiteral("txtTo")), qint16(2));
    QCOMPARE(page.FindControlIndex(QStringLiteral("txtdate")), qint16(-1));
    QCOMPARE(page.cboControls()->currentIndex(), 2);

    Custom empty;
    // An empty list gives -1, the same answer as a name that is not found.
    QCOMPARE(empty.FindControlIndex(QString()), qint16(-1));
}

void TstCustom::customRowLayout_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("customShown");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("timeTop");
    // Extents and tops are in twips. Without the custom row the time controls move up from 2760 to
    // 2040, which is 720, and the page is 975 shorter, 3030 against 4005.
    QTest::newRow("short") << 0 << false << 3030 << 2040;
    QTest::newRow("medium") << 1 << false << 3030 << 2040;
    QTest::newRow("long") << 2 << false << 3030 << 2040;
    // A loaded page with the custom row is 4005 high, not the designed 3975, so the two heights
    // tell whether the layout step has run.
    QTest::newRow("custom") << 3 << true << 4005 << 2760;
    // A style of -1 is accepted: it clears the selection and gives the short layout. Compare 7 in
    // unknownStyleEndsLoading, which is refused.
    QTest::newRow("none") << -1 << false << 3030 << 2040;
}

void TstCustom::customRowLayout()
{
    QFETCH(int, format);
    QFETCH(bool, customShown);
    QFETCH(int, extent);
    QFETCH(int, timeTop);
    Form f;
    f.picker->setHvFormat(format);
    f.picker->setSCustom(QStringLiteral("dd.mm.yyyy"));
    Custom page;
    // Connected before the load, so that even a change that was set and then taken back while
    // loading would be caught.
    QSignalSpy changed(&page, &Custom::changedChanged);
    page.setSelectedControls({f.picker});
    QCOMPARE(page.cboFormat()->currentIndex(), format);
    // The pattern is loaded for each style, including those that hide its text box, so that
    // applying the page later does not lose it.
    QCOMPARE(page.txtCustom()->text(), QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(!page.lblCustom()->isHidden(), customShown);
    QCOMPARE(!page.txtCustom()->isHidden(), customShown);
    QCOMPARE(page.pageExtent(), extent);
    QCOMPARE(page.height(), Kalendo::Desktop::twipsToPixelsY(extent));
    QCOMPARE(page.controlTop(page.chkTime()), timeTop);
    QCOMPARE(page.controlTop(page.fraTime()), timeTop);
    QCOMPARE(page.fraTime()->y(), Kalendo::Desktop::twipsToPixelsY(timeTop));
    QVERIFY(changed.isEmpty());
}

void TstCustom::unknownStyleEndsLoading()
{
    Form f;
    f.picker->setCtlItem(QStringLiteral("txtDate"));
    f.picker->setCaption(QStringLiteral("Pick a day"));
    // The list has indexes 0 to 3, so 7 cannot be selected. The values set around it show how far
    // the load gets: ctlItem and Caption come before the style, the pattern and the time settings
    // after it.
    f.picker->setHvFormat(7);
    f.picker->setSCustom(QStringLiteral("yyyy"));
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});

    QCOMPARE(boxes.calls.size(), 1);
    const Kalendo::Desktop::MessageBoxCall call = boxes.calls.first();
    const QString prefix = QStringLiteral("ERROR:  %1\r\n").arg(Kalendo::ErrorNumber::InvalidPropertyValue);
    QVERIFY2(call.text.startsWith(prefix), qPrintable(call.text));
    // The number must be followed by some description; its wording is left open.
    QVERIFY(call.text.size() > prefix.size());
    QCOMPARE(call.icon, int(Kalendo::Desktop::Critical));
    QCOMPARE(call.buttons, int(Kalendo::Desktop::OkOnly));
    QCOMPARE(call.title, QStringLiteral("Halvane DatePicker"));

    // Loaded before the failing step.
    QCOMPARE(page.cboControls()->currentIndex(), 0);
    QCOMPARE(page.txtCaption()->text(), QStringLiteral("Pick a day"));
    // Not loaded: the designed arrangement stays.
    QCOMPARE(page.cboFormat()->currentIndex(), -1);
    QCOMPARE(page.txtCustom()->text(), QString());
    QCOMPARE(page.pageExtent(), 3975);
    QCOMPARE(page.controlTop(page.chkTime()), 2760);
    QCOMPARE(page.controlTop(page.fraTime()), 2760);
    QVERIFY(page.lblCustom()->isHidden());
    QVERIFY(page.txtCustom()->isHidden());
    QVERIFY(!page.chkTime()->isChecked());
    QVERIFY(!page.optTime(1)->isChecked());
}

void TstCustom::timeOptions_data()
{
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<int>("selected"); // -1 none
    QTest::addColumn<int>("reads");
    QTest::newRow("no time, 24-hour form stored") << false << QStringLiteral("1") << -1 << 0;
    // The text x would be a type mismatch if it were converted. With UseTime off the page does not
    // read it at all, hence no message and a read count of 0.
    QTest::newRow("no time, unreadable form stored") << false << QStringLiteral("x") << -1 << 0;
    QTest::newRow("24-hour form") << true << QStringLiteral("1") << 1 << 1;
    QTest::newRow("12-hour form") << true << QStringLiteral("0") << 0 << 1;
}

void TstCustom::timeOptions()
{
    QFETCH(bool, useTime);
    QFETCH(QString, timeFormat);
    QFETCH(int, selected);
    QFETCH(int, reads);
    Form f;
    f.picker->setUseTime(useTime);
    f.picker->setTimeFormat(timeFormat);
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(page.chkTime()->isChecked(), useTime);
    QCOMPARE(page.optTime(0)->isChecked(), selected == 0);
    QCOMPARE(page.optTime(1)->isChecked(), selected == 1);
    // Has to be compared before the test reads TimeFormat itself. With UseTime on, a single read
    // is expected per load.
    QCOMPARE(f.picker->timeFormatReads, reads);
    // Loading never enables or disables the options.
    QVERIFY(page.optTime(0)->isEnabled() && page.optTime(1)->isEnabled());
}

void TstCustom::badTimeFormatEndsLoading_data()
{
    QTest::addColumn<QString>("timeFormat");
    QTest::addColumn<int>("error");
    QTest::newRow("empty") << QString() << int(Kalendo::ErrorNumber::TypeMismatch);
    // Text that is not a number fails in the conversion, before an option is looked up. The rows
    // below do convert, to 2 and -1, and fail because the options are numbered 0 and 1.
    QTest::newRow("not a number") << QStringLiteral("military") << int(Kalendo::ErrorNumber::TypeMismatch);
    QTest::newRow("no such option") << QStringLiteral("2") << Kalendo::ErrorNumber::ControlArrayElementMissing;
    QTest::newRow("negative") << QStringLiteral("-1") << Kalendo::ErrorNumber::ControlArrayElementMissing;
}

void TstCustom::badTimeFormatEndsLoading()
{
    QFETCH(QString, timeFormat);
    QFETCH(int, error);
    Form f;
    f.picker->setHvFormat(3);
    f.picker->setSCustom(QStringLiteral("yyyy"));
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(timeFormat);
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({f.picker});
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY2(boxes.calls.first().text.startsWith(QStringLiteral("ERROR:  %1\r\n").arg(error)),
             qPrintable(boxes.calls.first().text));
    // UseTime is loaded before TimeFormat, so the box is already checked when the bad format ends
    // the load.
    QVERIFY(page.chkTime()->isChecked());
    QVERIFY(!page.optTime(0)->isChecked() && !page.optTime(1)->isChecked());
    // Date style, custom pattern and layout were loaded before.
    QCOMPARE(page.cboFormat()->currentIndex(), 3);
    QCOMPARE(page.txtCustom()->text(), QStringLiteral("yyyy"));
    QCOMPARE(page.pageExtent(), 4005);
    QVERIFY(!page.txtCustom()->isHidden());
}

void TstCustom::loadingFailures_data()
{
    QTest::addColumn<int>("error");
    // The data function runs before the test has a form, so the row holds a function that receives
    // the form later and may alter it before choosing the selection.
    QTest::addColumn<Selection>("selection");
    QTest::newRow("nothing selected") << Kalendo::ErrorNumber::SubscriptOutOfRange
                                      << Selection([](Form &) { return QList<QObject *>{}; });
    QTest::newRow("no parent form") << int(Kalendo::ErrorNumber::ObjectNotSet) << Selection([](Form &f) {
        f.picker->setParentForm(nullptr);
        return QList<QObject *>{f.picker};
    });
}

void TstCustom::loadingFailures()
{
    QFETCH(int, error);
    QFETCH(Selection, selection);
    Form f;
    // Gives the picker a caption that could be loaded, so that the empty text box below means the
    // load stopped earlier and not that there was nothing to copy.
    f.picker->setCaption(QStringLiteral("Pick"));
    const QList<QObject *> selected = selection(f);
    Custom page;
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls(selected);
    QCOMPARE(boxes.calls.size(), 1);
    QVERIFY2(boxes.calls.first().text.startsWith(QStringLiteral("ERROR:  %1\r\n").arg(error)),
             qPrintable(boxes.calls.first().text));
    QCOMPARE(boxes.calls.first().title, QStringLiteral("Halvane DatePicker"));
    QCOMPARE(page.txtCaption()->text(), QString());
    QCOMPARE(page.cboControls()->count(), 0);
}

void TstCustom::missingMembersAreSkipped()
{
    Form f;
    auto *bare = new BareControl(&f.form);
    bare->setObjectName(QStringLiteral("Bare1"));
    bare->form = &f.form;
    Custom page;
    // Put in before the load to tell a skipped property from one that is loaded as empty: an
    // absent Caption must leave this text alone.
    page.txtCaption()->setText(QStringLiteral("kept"));
    KalendoTest::MessageBoxRecorder boxes;
    page.setSelectedControls({bare});
    QVERIFY(boxes.calls.isEmpty());
    QCOMPARE(items(page.cboControls()), QStringList{QStringLiteral("txtDate")});
    QCOMPARE(page.cboControls()->currentIndex(), -1);
    QCOMPARE(page.txtCaption()->text(), QStringLiteral("kept"));
    // The style comes after ctlItem and Caption in the load, so its arrival shows that missing
    // properties are passed over one by one and do not end the load.
    QCOMPARE(page.cboFormat()->currentIndex(), 2);
    QCOMPARE(page.pageExtent(), 3030);
    QVERIFY(!page.chkTime()->isChecked());
}

void TstCustom::loadingLeavesChangedAlone()
{
    Form f;
    f.picker->setCtlItem(QStringLiteral("txtDate"));
    f.picker->setCaption(QStringLiteral("Pick"));
    f.picker->setHvFormat(3);
    f.picker->setSCustom(QStringLiteral("yyyy"));
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));
    Custom page;
    page.setSelectedControls({f.picker});
    QVERIFY(!page.Changed());
    // The second half covers the other direction: loading must not clear a mark that is already
    // set.
    page.setChanged(true);
    page.setSelectedControls({f.picker});
    QVERIFY(page.Changed());
}

using Edit = std::function<void(Custom &)>;
Q_DECLARE_METATYPE(Edit)

void TstCustom::everyEditMarksChanged_data()
{
    QTest::addColumn<Edit>("edit");
    // The test passes only if the mark follows the act of editing and not a comparison of values,
    // since the text ends as it began. A check that fails in one of these lambdas leaves just the
    // lambda, but Qt Test still records the failure.
    QTest::newRow("caption typed and deleted") << Edit([](Custom &p) {
        QTest::keyClick(p.txtCaption(), Qt::Key_A);
        QTest::keyClick(p.txtCaption(), Qt::Key_Backspace);
        QCOMPARE(p.txtCaption()->text(), QStringLiteral("Pick"));
    });
    QTest::newRow("custom pattern typed") << Edit([](Custom &p) { QTest::keyClicks(p.txtCustom(), "d"); });
    QTest::newRow("bound control chosen again") << Edit([](Custom &p) {
        // Choosing the current entry again does not alter the index, so currentIndexChanged would
        // stay silent. The user's choice is signalled by activated, which is sent by hand here.
        Q_EMIT p.cboControls()->activated(p.cboControls()->currentIndex());
        QCOMPARE(p.cboControls()->currentIndex(), 0);
    });
    QTest::newRow("style down and up") << Edit([](Custom &p) {
        // From index 1 the keys go to 2 and back to 1. These are two edits, yet the test expects a
        // single changedChanged.
        QTest::keyClick(p.cboFormat(), Qt::Key_Down);
        QTest::keyClick(p.cboFormat(), Qt::Key_Up);
        QCOMPARE(p.cboFormat()->currentIndex(), 1);
    });
    QTest::newRow("return time twice") << Edit([](Custom &p) {
        QTest::mouseClick(p.chkTime(), Qt::LeftButton);
        QTest::mouseClick(p.chkTime(), Qt::LeftButton);
        QVERIFY(!p.chkTime()->isChecked());
    });
    // The picker has UseTime off here, but loading does not disable the options, so the click gets
    // through.
    QTest::newRow("time option") << Edit([](Custom &p) { QTest::mouseClick(p.optTime(1), Qt::LeftButton); });
    QTest::newRow("selected time option again") << Edit([](Custom &p) {
        // Setting the state from code does not count as an edit. The click on the option that is
        // already selected does, although its checked state stays the same.
        p.optTime(0)->setChecked(true);
        QVERIFY(!p.Changed());
        p.optTime(0)->click();
    });
}

void TstCustom::everyEditMarksChanged()
{
    QFETCH(Edit, edit);
    Form f;
    f.picker->setCtlItem(QStringLiteral("txtDate"));
    f.picker->setCaption(QStringLiteral("Pick"));
    f.picker->setHvFormat(1);
    Custom page;
    page.setSelectedControls({f.picker});
    QVERIFY(!page.Changed());
    QSignalSpy spy(&page, &Custom::changedChanged);
    edit(page);
    QVERIFY(page.Changed());
    // Edits made of two steps still give one signal, because the mark goes from false to true once
    // and then stays.
    QCOMPARE(spy.size(), 1);
}

void TstCustom::choosingStyleRearranges()
{
    Form f;
    f.picker->setHvFormat(1);
    Custom page;
    page.setSelectedControls({f.picker});

    // End selects the last entry, 3, which brings in the custom row; Home below selects entry 0
    // and takes it out again, so both directions of the layout change are run on the same page.
    QTest::keyClick(page.cboFormat(), Qt::Key_End);
    QCOMPARE(page.cboFormat()->currentIndex(), 3);
    QVERIFY(!page.lblCustom()->isHidden() && !page.txtCustom()->isHidden());
    QCOMPARE(page.pageExtent(), 4005);
    QCOMPARE(page.controlTop(page.chkTime()), 2760);
    QCOMPARE(page.controlTop(page.fraTime()), 2760);

    QTest::keyClick(page.cboFormat(), Qt::Key_Home);
    QCOMPARE(page.cboFormat()->currentIndex(), 0);
    QVERIFY(page.lblCustom()->isHidden() && page.txtCustom()->isHidden());
    QCOMPARE(page.pageExtent(), 3030);
    QCOMPARE(page.controlTop(page.chkTime()), 2040);
    QCOMPARE(page.controlTop(page.fraTime()), 2040);

    // The custom row goes to the back, the time controls to the front.
    QList<QWidget *> stack;
    // Qt keeps child widgets in stacking order, lowest first, and raising or lowering a widget
    // moves it in this list. Index 0 is thus the widget sent to the back last: the label has to go
    // first, then the text box.
    for (QObject *o : page.children())
        if (o->isWidgetType())
            stack << static_cast<QWidget *>(o);
    QCOMPARE(stack.indexOf(page.txtCustom()), 0);
    QCOMPARE(stack.indexOf(page.lblCustom()), 1);
    QCOMPARE(stack.indexOf(page.chkTime()), stack.size() - 2);
    QCOMPARE(stack.indexOf(page.fraTime()), stack.size() - 1);
}

void TstCustom::returnTimeEnablesOptions()
{
    Form f;
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));
    Custom page;
    page.setSelectedControls({f.picker});
    page.chkTime()->click();
    QVERIFY(!page.chkTime()->isChecked());
    QVERIFY(!page.optTime(0)->isEnabled() && !page.optTime(1)->isEnabled());
    // Switching the time off disables the options but keeps the choice, so switching it on again
    // brings back the 24-hour form.
    QVERIFY(page.optTime(1)->isChecked());
    page.chkTime()->click();
    QVERIFY(page.optTime(0)->isEnabled() && page.optTime(1)->isEnabled());
    QVERIFY(page.optTime(1)->isChecked());
}

void TstCustom::applyWritesInOrder_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QVariant>("ctlItem");
    QTest::addColumn<int>("hvFormat");
    QTest::addColumn<QString>("sCustom");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<QString>("timeFormat");
    // TimeFormat is written just when Return Time is checked. In the rows with five names the
    // picker therefore still holds keep afterwards.
    const QStringList five{QStringLiteral("ctlItem"), QStringLiteral("Caption"), QStringLiteral("hvFormat"),
                           QStringLiteral("sCustom"), QStringLiteral("UseTime")};
    const QStringList six = five + QStringList{QStringLiteral("TimeFormat")};

    // A style list with no selection is written as 0, not as -1, and a bound control with no
    // selection as an empty text, not as an invalid QVariant.
    QTest::newRow("nothing chosen") << Edit([](Custom &p) { p.cboControls()->setCurrentIndex(-1); }) << five
                                    << QVariant(QString()) << 0 << QStringLiteral("yyyy") << false
                                    << QStringLiteral("keep");
    QTest::newRow("hidden custom pattern") << Edit([](Custom &p) {
        p.cboControls()->setCurrentIndex(0);
        p.cboFormat()->setCurrentIndex(2);
        // Style 2 hides the pattern's text box, but its text is written all the same.
        p.txtCustom()->setText(QStringLiteral("d-m"));
    }) << five << QVariant(QStringLiteral("txtDate")) << 2 << QStringLiteral("d-m") << false << QStringLiteral("keep");
    QTest::newRow("custom style") << Edit([](Custom &p) { p.cboFormat()->setCurrentIndex(3); }) << five << QVariant(QString())
                                  << 3 << QStringLiteral("yyyy") << false << QStringLiteral("keep");
    // With neither option selected the page falls back to 0, the 12-hour form.
    QTest::newRow("time with neither option") << Edit([](Custom &p) { p.chkTime()->setChecked(true); }) << six
                                              << QVariant(QString()) << 0 << QStringLiteral("yyyy") << true
                                              << QStringLiteral("0");
    QTest::newRow("time, 24-hour form") << Edit([](Custom &p) {
        p.chkTime()->setChecked(true);
        p.optTime(1)->setChecked(true);
    }) << six << QVariant(QString()) << 0 << QStringLiteral("yyyy") << true << QStringLiteral("1");
    QTest::newRow("time, 12-hour form") << Edit([](Custom &p) {
        p.chkTime()->setChecked(true);
        p.optTime(0)->setChecked(true);
    }) << six << QVariant(QString()) << 0 << QStringLiteral("yyyy") << true << QStringLiteral("0");
    // The selected option has no effect without Return Time: UseTime becomes false and the stored
    // format is not overwritten.
    QTest::newRow("no time, option chosen") << Edit([](Custom &p) { p.optTime(1)->setChecked(true); }) << five
                                            << QVariant(QString()) << 0 << QStringLiteral("yyyy") << false
                                            << QStringLiteral("keep");
}

void TstCustom::applyWritesInOrder()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, written);
    QFETCH(QVariant, ctlItem);
    QFETCH(int, hvFormat);
    QFETCH(QString, sCustom);
    QFETCH(bool, useTime);
    QFETCH(QString, timeFormat);

    // The page loads a new picker, is set to a known state, edited, and
    // applied to the picker, which meanwhile holds other values.
    Form f;
    Custom page;
    page.setSelectedControls({f.picker});
    // These values differ from what the page will write, so a property that was left out shows up
    // as txtOld, 2 or true. The page does not see them, because it is not loaded again.
    f.picker->setCtlItem(QStringLiteral("txtOld"));
    f.picker->setHvFormat(2);
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("keep"));
    page.cboControls()->setCurrentIndex(-1);
    page.cboFormat()->setCurrentIndex(-1);
    page.txtCaption()->setText(QStringLiteral("When?"));
    page.txtCustom()->setText(QStringLiteral("yyyy"));
    edit(page);
    // Created after the setup and the edit, so it records the writes of ApplyChanges and not the
    // setters called above.
    QSignalSpy spy(f.picker, &FakePicker::PropertyChanged);

    page.ApplyChanges();
    QCOMPARE(names(spy), written);
    QCOMPARE(f.picker->ctlItem(), ctlItem);
    QCOMPARE(f.picker->Caption(), QStringLiteral("When?"));
    QCOMPARE(f.picker->hvFormat(), hvFormat);
    QCOMPARE(f.picker->sCustom(), sCustom);
    QCOMPARE(f.picker->UseTime(), useTime);
    QCOMPARE(f.picker->TimeFormat(), timeFormat);
    // Applying neither reloads the page nor touches the changed mark.
    QCOMPARE(page.txtCaption()->text(), QStringLiteral("When?"));
    QVERIFY(!page.Changed());
}

void TstCustom::applyWithNothingSelectedWritesNothing()
{
    Custom page;
    page.txtCaption()->setText(QStringLiteral("x"));
    try {
        page.ApplyChanges();
        // Without this line a call that returns normally would pass with nothing checked.
        QFAIL("applying without a selection must fail");
    } catch (const PlatformError &e) {
        QCOMPARE(e.number(), Kalendo::ErrorNumber::SubscriptOutOfRange);
    }
}

void TstCustom::applyTwiceWritesTwice()
{
    Form f;
    f.picker->setUseTime(true);
    f.picker->setTimeFormat(QStringLiteral("1"));
    Custom page;
    page.setSelectedControls({f.picker});
    QSignalSpy spy(f.picker, &FakePicker::PropertyChanged);
    page.ApplyChanges();
    page.ApplyChanges();
    const QStringList six{QStringLiteral("ctlItem"), QStringLiteral("Caption"), QStringLiteral("hvFormat"),
                          QStringLiteral("sCustom"), QStringLiteral("UseTime"), QStringLiteral("TimeFormat")};
    // The page writes without comparing: the second call repeats all six properties although none
    // of them has changed since the first.
    QCOMPARE(names(spy), six + six);
    QCOMPARE(f.picker->TimeFormat(), QStringLiteral("1"));
}

// The macro supplies main() with the application object that widgets need. The moc output is
// included after it because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TstCustom)
#include "tst_custom.moc"
