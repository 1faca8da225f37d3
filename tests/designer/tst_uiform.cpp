// A form made in Designer with the picker, used at run time the two ways Qt
// offers: loaded by QUiLoader (which finds the picker through the Designer
// plugin, or through a loader that knows the class) and compiled by uic. In
// each the picker carries its stored settings and picks into the line edit.
#include "common/TestSupport.h"

#include "calendar/CalendarTestSupport.h"
#include "picker/hvDatePicker.h"
#include "platform/Clock.h"
#include "ui_BirthdayForm.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QBuffer>
#include <QRegularExpression>
#include <QUiLoader>

#include <functional>
#include <memory>

using Kalendo::frmHVCalendar;
using Kalendo::hvDatePicker;

namespace {

// What a host does when it would rather not deploy the Designer plugin.
class PickerUiLoader : public QUiLoader
{
public:
    using QUiLoader::QUiLoader;

    // The class name is compared in the full form in which the .ui file writes it, namespace
    // included. All other classes go to the base loader, so the rest of the form is built as
    // usual.
    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (className == QLatin1String("Kalendo::hvDatePicker")) {
            auto *picker = new hvDatePicker(parent);
            // The name has to be set here because the base class, which would do it, is bypassed.
            // Without it findChild could not find the picker by its name in the form.
            picker->setObjectName(name);
            return picker;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
};

// Gives null both when the file cannot be opened and when the loader rejects it; in the second
// case the loader's message is printed. Callers check the pointer before they use it. The caller
// owns the form, which outlives the loader.
std::unique_ptr<QWidget> loadWith(QUiLoader &loader)
{
    QFile file(QStringLiteral(KALENDO_FORM_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form)
        qWarning("%s", qPrintable(loader.errorString()));
    return form;
}

//! One road from the form file to a live form.
using FormMaker = std::function<std::unique_ptr<QWidget>()>;

std::unique_ptr<QWidget> throughPluginPath()
{
    QUiLoader loader;
    // The default paths are dropped before the one directory is added, so a plugin installed
    // elsewhere cannot stand in for the one under test.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(KALENDO_PLUGIN_DIR));
    return loadWith(loader);
}

std::unique_ptr<QWidget> throughLoaderSubclass()
{
    PickerUiLoader loader;
    // With no plugin path left, the picker can only come from the override in PickerUiLoader.
    loader.clearPluginPaths();
    return loadWith(loader);
}

std::unique_ptr<QWidget> throughUic()
{
    auto form = std::make_unique<QWidget>();
    // The generated struct holds just pointers to the widgets. setupUi makes them children of the
    // form, so they stay alive when the struct goes out of scope here.
    Ui::BirthdayForm ui;
    ui.setupUi(form.get());
    return form;
}

} // namespace

// The first two tests run the same checks on the stored form for each of the three ways to make
// it. The later ones load a small form written in the test, to see how single properties arrive
// through the loader, including values the picker refuses.
class TstUiForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void formCarriesTheStoredSettings_data();
    void formCarriesTheStoredSettings();
    // Both tests use the same three rows, so a new way to make the form is added in one place.
    void pickerPicksIntoTheLineEdit_data() { formCarriesTheStoredSettings_data(); }
    void pickerPicksIntoTheLineEdit();
    void loaderWithoutThePluginMakesNoPicker();
    void rangeOutsideTheYearsIsRefusedNotThrown();
    void dayRuleSettingsLoad_data();
    void dayRuleSettingsLoad();
    void calendarSettingsLoad_data();
    void calendarSettingsLoad();
    void rangeSettingsLoad();
};

void TstUiForm::initTestCase()
{
    KalendoTest::useLocale("en_US");
    // The pick test expects this day in the line edit, written in the style of the locale set
    // above.
    Kalendo::Clock::pin(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
}

void TstUiForm::cleanupTestCase()
{
    Kalendo::Clock::unpin();
}

void TstUiForm::formCarriesTheStoredSettings_data()
{
    // A row holds the function and not a finished form, so the form is made inside the test and a
    // failure to make it is reported for that row.
    QTest::addColumn<FormMaker>("makeForm");
    QTest::newRow("QUiLoader, plugin path") << FormMaker(throughPluginPath);
    QTest::newRow("QUiLoader subclass") << FormMaker(throughLoaderSubclass);
    QTest::newRow("uic") << FormMaker(throughUic);
}

void TstUiForm::formCarriesTheStoredSettings()
{
    QFETCH(FormMaker, makeForm);
    std::unique_ptr<QWidget> form = makeForm();
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("hvDatePicker1"));
    // The lookup is typed, so this also proves that a real picker was created and not just a
    // widget with its name.
    QVERIFY(picker);
    QCOMPARE(picker->Caption(), QStringLiteral("Your birthday"));
    QCOMPARE(picker->ctlItem().toString(), QStringLiteral("txtBirthday"));
    // hvFormat is a plain int, hence the cast of the enum value.
    QCOMPARE(picker->hvFormat(), int(hvDatePicker::LongDate));
    QCOMPARE(picker->UseTime(), false);
    // A form that is being used is not being edited, even when the picker came out of the Designer
    // plugin.
    QVERIFY(!picker->designMode());
    // Nothing else was set: a property the form does not store keeps the picker's own start value.
    QCOMPARE(picker->TimeFormat(), QString());
    QCOMPARE(picker->sCustom(), QString());
}

void TstUiForm::pickerPicksIntoTheLineEdit()
{
    QFETCH(FormMaker, makeForm);
    std::unique_ptr<QWidget> form = makeForm();
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("hvDatePicker1"));
    auto *edit = form->findChild<QLineEdit *>(QStringLiteral("txtBirthday"));
    QVERIFY(picker && edit);
    form->show();
    // The click below needs a window that is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(picker->ParentForm(), form.get());

    QString caption;
    // Queued before the click because the pick has to happen while the click is being handled: the
    // line edit is compared directly afterwards, with no wait in between.
    KalendoTest::later([&] {
        frmHVCalendar *dialog = frmHVCalendar::instance();
        // If no calendar is showing, nothing is pressed and caption stays empty, so the comparison
        // after the click fails with a clear message.
        if (!dialog->isVisible())
            return;
        caption = dialog->Caption();
        // Button 0 takes the day the calendar opened on. With the clock at 15 March 2024 and the
        // long date format, the line edit receives "March 15, 2024".
        CalendarTest::cmdAction(dialog, 0)->click();
    });
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(caption, QStringLiteral("Your birthday"));
    QCOMPARE(edit->text(), QStringLiteral("March 15, 2024"));
}

void TstUiForm::loaderWithoutThePluginMakesNoPicker()
{
    // Why a host must do one of the two: a bare loader does not know the class.
    QUiLoader loader;
    loader.clearPluginPaths();
    // Has to come before the load. It also makes the warning a requirement: the test fails if the
    // loader says nothing about the class.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*hvDatePicker.*")));
    std::unique_ptr<QWidget> form = loadWith(loader);
    QVERIFY(form);
    // Searched as a plain QWidget because the loader puts one in place of the unknown class and
    // keeps the name. A search for hvDatePicker would only give null.
    QWidget *placeholder = form->findChild<QWidget *>(QStringLiteral("hvDatePicker1"));
    QVERIFY(placeholder);
    QVERIFY(!qobject_cast<hvDatePicker *>(placeholder));
}

namespace {
// A form holding one picker with \a properties, loaded as a host loads it.
std::unique_ptr<QWidget> loadPickerForm(const QByteArray &properties)
{
    // The properties go into the XML as they are, without escaping, so callers must pass complete
    // property elements.
    QByteArray ui = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <widget class="Kalendo::hvDatePicker" name="picker">
)" + properties + R"(
  </widget>
 </widget>
 <customwidgets>
  <customwidget><class>Kalendo::hvDatePicker</class><extends>QWidget</extends>
   <header>Kalendo/hvDatePicker.h</header></customwidget>
 </customwidgets>
</ui>
)";
    // The buffer reads the byte array in place, so the array has to live until the load is done.
    QBuffer buffer(&ui);
    PickerUiLoader loader;
    loader.clearPluginPaths();
    return std::unique_ptr<QWidget>(loader.load(&buffer));
}
} // namespace

void TstUiForm::rangeOutsideTheYearsIsRefusedNotThrown()
{
    // A hand-edited form: the loader calls the typed setter, which must not throw through it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setDateRange: Invalid property value")));
    const std::unique_ptr<QWidget> form = loadPickerForm(
        R"(<property name="minimumDate"><date><year>2200</year><month>1</month><day>1</day></date></property>)");
    // The form itself must still load: a refused value costs that one property, not the whole
    // form.
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("picker"));
    QVERIFY(picker);
    // The year 2200 was not taken, and the lower limit is still the one the picker starts with.
    QCOMPARE(picker->minimumDate(), QDate(1900, 1, 1));
}

void TstUiForm::dayRuleSettingsLoad_data()
{
    QTest::addColumn<QByteArray>("weekdays");
    QTest::addColumn<int>("bits");
    // One bit for each day: 96 is 32 + 64, two bits set for Saturday and Sunday. The next row
    // gives the same number, so the scope before a key makes no difference.
    QTest::newRow("scoped keys") << QByteArray("Kalendo::hvDatePicker::Saturday|Kalendo::hvDatePicker::Sunday") << 96;
    QTest::newRow("bare keys") << QByteArray("Saturday|Sunday") << 96;
    // Qt's reader makes -1 of a key it does not know: refused, not every day closed.
    QTest::newRow("unknown key") << QByteArray("Caturday") << 0;
}

void TstUiForm::dayRuleSettingsLoad()
{
    QFETCH(QByteArray, weekdays);
    QFETCH(int, bits);
    // Only the row with the unknown key expects 0 and a warning. Announcing the message for the
    // other rows would fail them, since it never comes there.
    if (!bits)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setClosedWeekdays: Invalid property value")));
    const std::unique_ptr<QWidget> form = loadPickerForm(R"(<property name="closedWeekdays"><set>)" + weekdays
                                                         + R"(</set></property>
   <property name="showWeekNumbers"><bool>true</bool></property>)");
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("picker"));
    QVERIFY(picker);
    QCOMPARE(picker->closedWeekdays().toInt(), bits);
    // True in every row: the property after a refused one is still applied.
    QVERIFY(picker->showWeekNumbers());
}

void TstUiForm::calendarSettingsLoad_data()
{
    QTest::addColumn<QByteArray>("calendar");
    QTest::addColumn<int>("system");
    // The numbers are the enum values: 0 Gregorian, 1 Jalali, 2 IslamicCivil. The rows also mix
    // scoped and bare keys, and both must be understood.
    QTest::newRow("scoped key") << QByteArray("Kalendo::hvDatePicker::Jalali") << 1;
    QTest::newRow("bare key") << QByteArray("IslamicCivil") << 2;
    // Qt's reader makes -1 of a key it does not know: refused, the calendar stays Gregorian.
    QTest::newRow("unknown key") << QByteArray("Lunar") << 0;
}

void TstUiForm::calendarSettingsLoad()
{
    QFETCH(QByteArray, calendar);
    QFETCH(int, system);
    // 0 is the calendar the picker starts with, so it marks the row where the key is refused and
    // the warning is due.
    if (!system)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^hvDatePicker::setCalendarSystem: Invalid property value")));
    const std::unique_ptr<QWidget> form = loadPickerForm(R"(<property name="calendarSystem"><enum>)" + calendar
                                                         + R"(</enum></property>
   <property name="localeDigits"><bool>true</bool></property>)");
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("picker"));
    QVERIFY(picker);
    QCOMPARE(int(picker->calendarSystem()), system);
    // Stored after the calendar in the file, so it also shows that loading goes on past a refused
    // key.
    QVERIFY(picker->localeDigits());
}

void TstUiForm::rangeSettingsLoad()
{
    const std::unique_ptr<QWidget> form = loadPickerForm(R"(<property name="ctlItemEnd"><string>txtEnd</string></property>
   <property name="minimumRangeDays"><number>2</number></property>
   <property name="maximumRangeDays"><number>14</number></property>
   <property name="rangeSpansClosedDays"><bool>false</bool></property>)");
    QVERIFY(form);
    auto *picker = form->findChild<hvDatePicker *>(QStringLiteral("picker"));
    QVERIFY(picker);
    // The form has no widget called txtEnd. The name is kept as text all the same, so loading does
    // not depend on the target being there.
    QCOMPARE(picker->ctlItemEnd().toString(), QStringLiteral("txtEnd"));
    QCOMPARE(picker->minimumRangeDays(), 2);
    QCOMPARE(picker->maximumRangeDays(), 14);
    QVERIFY(!picker->rangeSpansClosedDays());
}

QTEST_MAIN(TstUiForm)
#include "tst_uiform.moc"
