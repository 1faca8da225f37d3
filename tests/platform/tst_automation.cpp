/*
 * Checks reading, writing, indexing and invoking members of Qt widgets by name through Automation.
 * Names match in any case, and failures are mostly compared as error numbers returned by errorOf.
 * Standard widgets are tried through mapped members such as caption, Value and ListIndex, while
 * TestControl plays a user control that publishes declared Qt properties. Data-driven tests take
 * their rows from the function of the same name ending in _data, and the widgets are built inside
 * the test that uses them. Many writes are checked on the widget itself, so a mistake shared by
 * getter and setter would still show.
 */
#include "common/TestSupport.h"

#include "platform/Automation.h"
#include "platform/PlatformError.h"
#include "platform/UserControl.h"
#include "platform/Value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace Kalendo {

// A user control publishing its members the way the library's controls do.
class TestControl : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant ctlItem READ ctlItem WRITE setCtlItem)
    Q_PROPERTY(int hvFormat READ hvFormat WRITE sethvFormat)
    Q_PROPERTY(QString TimeFormat READ TimeFormat WRITE setTimeFormat)
    Q_PROPERTY(bool UseTime READ UseTime WRITE setUseTime)
    Q_PROPERTY(QString Version READ Version)
public:
    using UserControl::UserControl;

    // Held as a QVariant, so a written value can come back with its type as well as its content: a
    // 16-bit 7 is not widened to int.
    QVariant ctlItem() const { return m_ctlItem; }
    void setCtlItem(const QVariant &v) { m_ctlItem = v; }
    int hvFormat() const { return m_format; }
    void sethvFormat(int v) { m_format = v; }
    QString TimeFormat() const { return m_timeFormat; }
    void setTimeFormat(const QString &v) { m_timeFormat = v; }
    bool UseTime() const { return m_useTime; }
    void setUseTime(bool v) { m_useTime = v; }
    // The property declares no WRITE function, which makes it the read-only case in
    // userControlBadValues.
    QString Version() const { return QStringLiteral("2.0"); }

    // Q_INVOKABLE puts the method into the meta-object, where it can be found by name at run time.
    // The counter shows how many calls really arrived.
    Q_INVOKABLE void Show() { ++shown; }
    int shown = 0;

private:
    QVariant m_ctlItem;
    int m_format = 0;
    QString m_timeFormat;
    bool m_useTime = false;
};

} // namespace Kalendo

using namespace Kalendo;

using KalendoTest::errorOf;

using MakeWidget = std::function<std::unique_ptr<QWidget>()>;
// Lets the factory be stored in a QVariant, which is how QFETCH data is passed around.
Q_DECLARE_METATYPE(MakeWidget)

class TstAutomation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the test functions, so their conversions between numbers and
    // text start from one chosen locale.
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void lineEditTextInAnyCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Text") << "Text";
        QTest::newRow("text") << "text";
        QTest::newRow("TEXT") << "TEXT";
    }
    void lineEditTextInAnyCase()
    {
        QFETCH(QString, name);
        QLineEdit edit;
        edit.setText(QStringLiteral("before"));
        // Lookup, read and write all use the row's spelling, so each row proves that none of the
        // three depends on case.
        QVERIFY(Automation::hasProperty(&edit, name));
        QCOMPARE(Automation::getProperty(&edit, name), QVariant(QStringLiteral("before")));
        Automation::setProperty(&edit, name, QStringLiteral("after"));
        QCOMPARE(edit.text(), QStringLiteral("after"));
        // A number written to a text arrives as its decimal text.
        Automation::setProperty(&edit, name, Value::integer(0));
        QCOMPARE(edit.text(), QStringLiteral("0"));
    }

    void captionNotText_data()
    {
        // The column holds factories because a QWidget cannot be copied into a test table; each
        // row makes its widget inside the test, where a unique_ptr owns it.
        QTest::addColumn<MakeWidget>("make");
        // The ampersand marks the shortcut key in Qt. It must come back as part of the caption,
        // not be stripped.
        QTest::newRow("label") << MakeWidget([] { return std::make_unique<QLabel>(QStringLiteral("E&xit")); });
        QTest::newRow("push button")
            << MakeWidget([] { return std::make_unique<QPushButton>(QStringLiteral("E&xit")); });
        QTest::newRow("check box") << MakeWidget([] { return std::make_unique<QCheckBox>(QStringLiteral("E&xit")); });
    }
    void captionNotText()
    {
        QFETCH(MakeWidget, make);
        const std::unique_ptr<QWidget> w = make();

        // These widgets do have a Qt property called "text". Finding no Text here shows that the
        // lookup does not fall through to Qt's own property names.
        QVERIFY(!Automation::hasProperty(w.get(), QStringLiteral("Text")));
        QCOMPARE(errorOf([&] { Automation::getProperty(w.get(), QStringLiteral("Text")); }),
                 ErrorNumber::MemberNotFound);
        QCOMPARE(errorOf([&] { Automation::setProperty(w.get(), QStringLiteral("text"), QStringLiteral("x")); }),
                 ErrorNumber::MemberNotFound);
        QCOMPARE(Automation::getProperty(w.get(), QStringLiteral("caption")), QVariant(QStringLiteral("E&xit")));
        Automation::setProperty(w.get(), QStringLiteral("Caption"), QStringLiteral("OK"));
        QCOMPARE(Automation::getProperty(w.get(), QStringLiteral("CAPTION")), QVariant(QStringLiteral("OK")));
        // QObject::setProperty adds a dynamic property when the name is not declared. An empty
        // list proves that the refused write to "text" did not end there.
        QVERIFY(w->dynamicPropertyNames().isEmpty());
    }

    void unknownNameLeavesObjectUntouched()
    {
        QLineEdit edit;
        TestControl control;
        // The casts give the list one element type. The line edit and the user control are both
        // tried because one has mapped members and the other also has declared properties.
        for (QObject *o : {static_cast<QObject *>(&edit), static_cast<QObject *>(&control)}) {
            QVERIFY(!Automation::hasProperty(o, QStringLiteral("NoSuchThing")));
            QCOMPARE(errorOf([&] { Automation::getProperty(o, QStringLiteral("NoSuchThing")); }),
                     ErrorNumber::MemberNotFound);
            QCOMPARE(errorOf([&] { Automation::setProperty(o, QStringLiteral("NoSuchThing"), 1); }),
                     ErrorNumber::MemberNotFound);
            QCOMPARE(errorOf([&] { Automation::invoke(o, QStringLiteral("NoSuchThing")); }),
                     ErrorNumber::MemberNotFound);
            // A refused write must not leave a dynamic property behind, or a later read of the
            // same name could find it.
            QVERIFY(o->dynamicPropertyNames().isEmpty());
        }
        // A null object has an error number of its own, distinct from the one for a member that
        // does not exist.
        QCOMPARE(errorOf([] { Automation::getProperty(nullptr, QStringLiteral("Text")); }), ErrorNumber::ObjectNotSet);
        QCOMPARE(errorOf([] { Automation::setProperty(nullptr, QStringLiteral("Text"), 1); }),
                 ErrorNumber::ObjectNotSet);
    }

    void qtPropertiesOfOurControlsStayHidden()
    {
        // A user control is a QWidget; QWidget's own "width" or "enabled" must not leak
        // through the declared-property path, while the mapped twips and flags work.
        TestControl control;
        // Sizes are set in pixels and read back as Single values in twips, at 15 twips to the
        // pixel: 24 * 15 = 360 and 22 * 15 = 330.
        control.resize(24, 22);
        QCOMPARE(Automation::getProperty(&control, QStringLiteral("width")), QVariant(360.0f));
        QCOMPARE(Automation::getProperty(&control, QStringLiteral("Height")), QVariant(330.0f));
        QCOMPARE(Automation::getProperty(&control, QStringLiteral("Enabled")), QVariant(true));
        // Both names are real Qt properties inherited by the control, so a plain meta-object
        // lookup would have found them.
        QVERIFY(!Automation::hasProperty(&control, QStringLiteral("geometry")));
        QVERIFY(!Automation::hasProperty(&control, QStringLiteral("objectName")));
        // The object name stays reachable, but under the member name "Name" instead of Qt's
        // "objectName".
        control.setObjectName(QStringLiteral("hvDatePicker1"));
        QCOMPARE(Automation::getProperty(&control, QStringLiteral("NAME")), QVariant(QStringLiteral("hvDatePicker1")));
    }

    void userControlProperties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("QVariant gets the value unchanged") << "CTLITEM" << Value::integer(7) << Value::integer(7);
        QTest::newRow("QVariant keeps text") << "ctlitem" << QVariant(QStringLiteral("txtDate"))
                                             << QVariant(QStringLiteral("txtDate"));
        // An invalid QVariant stands for an empty value and must stay invalid instead of turning
        // into 0 or an empty text.
        QTest::newRow("QVariant keeps empty") << "ctlItem" << QVariant() << QVariant();
        // Blanks around the digits are accepted. The value read back is an int, since the declared
        // property type decides the result, not the type that was written.
        QTest::newRow("int from numeric text") << "HVFORMAT" << QVariant(QStringLiteral(" 7 ")) << QVariant(7);
        QTest::newRow("int from a 16-bit integer") << "hvformat" << Value::integer(2) << QVariant(2);
        QTest::newRow("text from integer 0") << "timeformat" << Value::integer(0) << QVariant(QStringLiteral("0"));
        QTest::newRow("text from long 1") << "TimeFormat" << Value::longValue(1) << QVariant(QStringLiteral("1"));
        // Any nonzero number counts as true, so 5 reads back as the Boolean true and not as 5.
        QTest::newRow("Boolean from 5") << "usetime" << Value::integer(5) << QVariant(true);
        QTest::newRow("Boolean from 0") << "USETIME" << Value::longValue(0) << QVariant(false);
    }
    void userControlProperties()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, written);
        QFETCH(QVariant, expected);
        TestControl control;
        // The member starts as false in the class; starting from true here means the row that
        // writes 0 has to change something to pass.
        control.setUseTime(true);
        QVERIFY(Automation::hasProperty(&control, name));
        Automation::setProperty(&control, name, written);
        const QVariant read = Automation::getProperty(&control, name);
        // QVariant compares numbers of different types by value, so a 16-bit 7 equals an int 7.
        // The type therefore needs a check of its own.
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
        QVERIFY(control.dynamicPropertyNames().isEmpty());
    }

    void userControlBadValues()
    {
        TestControl control;
        // A value other than the initial 0, so a failed write that reset the property would be
        // noticed.
        control.sethvFormat(3);
        QCOMPARE(errorOf([&] { Automation::setProperty(&control, QStringLiteral("hvFormat"), QStringLiteral("abc")); }),
                 ErrorNumber::TypeMismatch);
        QCOMPARE(control.hvFormat(), 3);
        // 1e12 is a valid number but beyond the int maximum of 2147483647, hence Overflow where
        // "abc" gives TypeMismatch.
        QCOMPARE(errorOf([&] { Automation::setProperty(&control, QStringLiteral("hvFormat"), 1e12); }),
                 ErrorNumber::Overflow);
        QCOMPARE(control.hvFormat(), 3);
        QCOMPARE(errorOf([&] { Automation::setProperty(&control, QStringLiteral("Version"), QStringLiteral("3")); }),
                 ErrorNumber::ReadOnlyProperty);
        QCOMPARE(Automation::getProperty(&control, QStringLiteral("version")), QVariant(QStringLiteral("2.0")));
    }

    void invokeByName()
    {
        TestControl control;
        // Two spellings, neither equal to the declared "Show", must each reach the method once.
        Automation::invoke(&control, QStringLiteral("show"));
        Automation::invoke(&control, QStringLiteral("SHOW"));
        QCOMPARE(control.shown, 2);
    }

    void checkAndOptionValues()
    {
        // The form owns the three controls. It also makes the two radio buttons siblings, which is
        // what Qt's automatic exclusivity works on.
        QWidget form;
        auto check = new QCheckBox(&form);
        auto opt0 = new QRadioButton(&form);
        auto opt1 = new QRadioButton(&form);

        QCOMPARE(Automation::getProperty(check, QStringLiteral("Value")), Value::integer(0));
        // Comparing with Value::integer(0) alone would also accept an int 0, so the 16-bit type is
        // checked separately.
        QCOMPARE(Automation::getProperty(check, QStringLiteral("Value")).metaType().id(), int(QMetaType::Short));
        // The numbers differ from Qt's enum: here 1 is checked and 2 is partially checked, while
        // Qt::Checked is 2 and Qt::PartiallyChecked is 1. Casting the value straight to
        // Qt::CheckState would swap the two.
        Automation::setProperty(check, QStringLiteral("value"), Value::longValue(1));
        QCOMPARE(check->checkState(), Qt::Checked);
        QCOMPARE(Automation::getProperty(check, QStringLiteral("Value")), Value::integer(1));
        Automation::setProperty(check, QStringLiteral("Value"), 2);
        QCOMPARE(check->checkState(), Qt::PartiallyChecked);
        QCOMPARE(Automation::getProperty(check, QStringLiteral("Value")), Value::integer(2));
        QCOMPARE(errorOf([&] { Automation::setProperty(check, QStringLiteral("Value"), 3); }),
                 ErrorNumber::InvalidPropertyValue);

        Automation::setProperty(opt1, QStringLiteral("Value"), Value::boolean(true));
        QVERIFY(opt1->isChecked());
        QCOMPARE(Automation::getProperty(opt1, QStringLiteral("Value")), QVariant(true));
        // An integer -1 is nonzero and so selects the button, just like the Boolean true above.
        Automation::setProperty(opt0, QStringLiteral("Value"), Value::integer(-1));
        QVERIFY(opt0->isChecked());
        QVERIFY(!opt1->isChecked());
        // Unchecking the checked option button leaves none checked, as the platform does.
        Automation::setProperty(opt0, QStringLiteral("Value"), false);
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so a plain
        // call would leave it checked. Exclusivity must still be on afterwards, or later clicks
        // could select two buttons.
        QVERIFY(!opt0->isChecked());
        QVERIFY(opt0->autoExclusive());
    }

    void comboBoxMembers()
    {
        QComboBox combo;
        // Adding items to an empty combo box selects the first one, so the later index 2 is a real
        // change.
        combo.addItems({QStringLiteral("Short"), QStringLiteral("Medium"), QStringLiteral("Long")});
        QCOMPARE(Automation::getProperty(&combo, QStringLiteral("ListCount")), Value::integer(3));
        Automation::setProperty(&combo, QStringLiteral("listindex"), 2);
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(Automation::getProperty(&combo, QStringLiteral("ListIndex")), Value::integer(2));
        QCOMPARE(Automation::getIndexed(&combo, QStringLiteral("list"), 1), QVariant(QStringLiteral("Medium")));
        // The two ends differ: index 3, one past the last item, reads as empty text, while -1 is
        // an error.
        QCOMPARE(Automation::getIndexed(&combo, QStringLiteral("List"), 3), QVariant(QString()));
        QCOMPARE(errorOf([&] { Automation::getIndexed(&combo, QStringLiteral("List"), -1); }),
                 ErrorNumber::InvalidArrayIndex);
        QCOMPARE(errorOf([&] { Automation::setProperty(&combo, QStringLiteral("ListIndex"), 3); }),
                 ErrorNumber::InvalidPropertyValue);
        QCOMPARE(errorOf([&] { Automation::setProperty(&combo, QStringLiteral("ListCount"), 1); }),
                 ErrorNumber::ReadOnlyProperty);
        // Still the index set before the refused writes, so neither of them moved the selection.
        QCOMPARE(combo.currentIndex(), 2);

        // A drop-down list's Text is its selected item; only an item's text can be written.
        QCOMPARE(Automation::getProperty(&combo, QStringLiteral("Text")), QVariant(QStringLiteral("Long")));
        Automation::setProperty(&combo, QStringLiteral("text"), QStringLiteral("Medium"));
        QCOMPARE(combo.currentIndex(), 1);
        // Item text is matched with its case, unlike member names: "medium" is refused although
        // "Medium" is in the list.
        for (const QString &other : {QStringLiteral("medium"), QStringLiteral("Custom"), QString()}) {
            // Caught by hand instead of through errorOf because the message is checked along with
            // the number.
            try {
                Automation::setProperty(&combo, QStringLiteral("Text"), other);
                QFAIL(qPrintable(other + QStringLiteral(" was taken")));
            } catch (const PlatformError &e) {
                QCOMPARE(e.number(), ErrorNumber::ReadOnlyProperty);
                QCOMPARE(e.description(), QStringLiteral("'Text' property is read-only"));
            }
        }
        QCOMPARE(combo.currentIndex(), 1);
        // With nothing selected, Text reads as empty text and raises no error.
        combo.setCurrentIndex(-1);
        QCOMPARE(Automation::getProperty(&combo, QStringLiteral("Text")), QVariant(QString()));
        // Once the box is editable, the same "Custom" that was refused above is accepted as free
        // text.
        combo.setEditable(true);
        Automation::setProperty(&combo, QStringLiteral("Text"), QStringLiteral("Custom"));
        QCOMPARE(combo.currentText(), QStringLiteral("Custom"));
    }

    void visibleEnabledAndPlace()
    {
        QWidget form;
        auto edit = new QLineEdit(&form);
        // Twips divided by 15 give the pixels: 105 is 7, 315 is 21, 2430 is 162 and 330 is 22. The
        // values come as int, double and text on purpose, since all three must convert.
        Automation::setProperty(edit, QStringLiteral("Left"), 105);
        Automation::setProperty(edit, QStringLiteral("Top"), 315.0);
        Automation::setProperty(edit, QStringLiteral("Width"), 2430);
        Automation::setProperty(edit, QStringLiteral("Height"), QStringLiteral("330"));
        QCOMPARE(edit->geometry(), QRect(7, 21, 162, 22));
        QCOMPARE(Automation::getProperty(edit, QStringLiteral("LEFT")), QVariant(105.0f));

        Automation::setProperty(edit, QStringLiteral("Visible"), false);
        // The form is not shown, so isVisible() would be false in any case; isHidden() tells
        // whether the edit itself was hidden.
        QVERIFY(edit->isHidden());
        QCOMPARE(Automation::getProperty(edit, QStringLiteral("Visible")), QVariant(false));
        form.setEnabled(false);
        // Enabled is the control's own setting, not inherited from its form.
        QCOMPARE(Automation::getProperty(edit, QStringLiteral("Enabled")), QVariant(true));
        // Now the edit's own flag is cleared, with the number 0 taken as false.
        Automation::setProperty(edit, QStringLiteral("enabled"), 0);
        QCOMPARE(Automation::getProperty(edit, QStringLiteral("Enabled")), QVariant(false));
    }
};

// Widgets need a QApplication, which this macro creates before running the slots. The moc file is
// included below because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TstAutomation)
#include "tst_automation.moc"
