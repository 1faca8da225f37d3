/*
 * Checks how the controls of a form are listed, how a widget finds the form it belongs to, and how
 * controls are made and named through a table of classes. The tests build small widget trees under
 * a form on the stack, so the children go when the form does, and compare object names in order.
 * The class table is reached through static functions and what a test registers is not taken back,
 * so a new test should not count on a name being unregistered.
 */
#include "common/TestSupport.h"

#include "platform/ClassTable.h"
#include "platform/Forms.h"
#include "platform/UserControl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

namespace Kalendo {

// A composite user control: its inner picture must never show among the form's controls.
class CompositeControl : public UserControl
{
    Q_OBJECT
public:
    explicit CompositeControl(QWidget *parent = nullptr)
        : UserControl(parent)
    {
        // The label is given a name on purpose. An unnamed one would be passed over anyway, so the
        // list has to stop at the user control itself.
        auto picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picCal"));
    }
};

} // namespace Kalendo

using namespace Kalendo;

namespace {

// Names are compared in place of pointers, so a failed comparison shows which control is extra,
// absent or out of order.
QStringList names(const QList<QWidget *> &widgets)
{
    QStringList result;
    for (const QWidget *w : widgets)
        result.append(w->objectName());
    return result;
}

// The parent owns the new widget. The object name is what makes it count as a control in these
// tests.
template<typename W>
W *named(QWidget *parent, const char *name)
{
    auto w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

class TstForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KalendoTest::useLocale("en_US"); }

    void controlsInCreationOrder()
    {
        QWidget form;
        named<QLineEdit>(&form, "txtDate");
        named<QLabel>(&form, "lblDate");
        named<QPushButton>(&form, "cmdOption");
        auto fra = named<QGroupBox>(&form, "fraTime");
        // Made inside the frame and straight after it, so txtHour is expected between fraTime and
        // cboFormat.
        named<QLineEdit>(fra, "txtHour");
        auto cbo = named<QComboBox>(&form, "cboFormat");
        cbo->setEditable(true); // brings an inner line edit
        // With a name of its own the inner edit can't be left out just for being unnamed; the
        // combo box has to hide it.
        cbo->lineEdit()->setObjectName(QStringLiteral("innerEdit"));
        auto cal = named<QCalendarWidget>(&form, "msCal");
        Q_UNUSED(cal)
        named<CompositeControl>(&form, "hvDatePicker1");
        new QLabel(&form); // unnamed: not a control

        QCOMPARE(names(Forms::controls(&form)),
                 QStringList({"txtDate", "lblDate", "cmdOption", "fraTime", "txtHour", "cboFormat", "msCal",
                              "hvDatePicker1"}));
    }

    void plainContainersAreLookedInto()
    {
        QWidget form;
        auto panel = named<QWidget>(&form, "picPanel");
        named<QLineEdit>(panel, "txtA");
        auto frame = new QFrame(&form); // unnamed frame: not a control, but its children are
        named<QLineEdit>(frame, "txtB");
        auto tabs = named<QTabWidget>(&form, "tabMain");
        auto page = new QWidget;
        named<QPushButton>(page, "cmdOnPage");
        // addTab moves the page into the tab widget, which then owns it. The page has no name and
        // is not listed, but its button is.
        tabs->addTab(page, QStringLiteral("One"));
        auto scroll = named<QScrollArea>(&form, "scrList");
        auto inner = new QWidget;
        named<QCheckBox>(inner, "chkInScroll");
        scroll->setWidget(inner);
        // A dialog owned by the form is a form of its own.
        auto dialog = named<QDialog>(&form, "frmOther");
        named<QLineEdit>(dialog, "txtOnDialog");

        QCOMPARE(names(Forms::controls(&form)),
                 QStringList({"picPanel", "txtA", "txtB", "tabMain", "cmdOnPage", "scrList", "chkInScroll"}));
        QCOMPARE(names(Forms::controls(dialog)), QStringList({"txtOnDialog"}));
    }

    void formOf()
    {
        QWidget form;
        auto fra = named<QGroupBox>(&form, "fraTime");
        auto txt = named<QLineEdit>(fra, "txtHour");
        // The search climbs past the group box to the form, so a nested control and its container
        // give the same answer.
        QCOMPARE(Forms::formOf(txt), &form);
        QCOMPARE(Forms::formOf(fra), &form);
        // A form does not belong to itself, and null is accepted as an argument.
        QCOMPARE(Forms::formOf(&form), nullptr);
        QCOMPARE(Forms::formOf(nullptr), nullptr);
        QVERIFY(Forms::controls(nullptr).isEmpty());
    }

    void classTable()
    {
        QWidget form;
        for (const char *name : {"QLineEdit", "QPushButton", "QLabel", "QCheckBox", "QRadioButton", "QComboBox",
                                 "QGroupBox", "QFrame"}) {
            const QString className = QLatin1String(name);
            // Lower case here and upper case in create show that the lookup ignores letter case.
            QVERIFY2(ClassTable::contains(className.toLower()), name);
            QWidget *w = ClassTable::create(className.toUpper(), &form);
            QVERIFY(w);
            QCOMPARE(w->parentWidget(), &form);
            // The exact class is wanted; a subclass would pass a cast but fail here.
            QCOMPARE(QLatin1String(w->metaObject()->className()), className);
            QCOMPARE(ClassTable::classNameOf(w), className);
        }
        QCOMPARE(ClassTable::create(QStringLiteral("No.SuchClass"), &form), nullptr);
        QVERIFY(!ClassTable::contains(QStringLiteral("No.SuchClass")));

        ClassTable::registerClass(QStringLiteral("Kalendo.CompositeControl"),
                                  [](QWidget *parent) { return new CompositeControl(parent); });
        QVERIFY(ClassTable::classNames().contains(QStringLiteral("Kalendo.CompositeControl")));
        // A control made by plain code still gets its registered name.
        CompositeControl byCode;
        QCOMPARE(ClassTable::classNameOf(&byCode), QStringLiteral("Kalendo.CompositeControl"));
        // Asked for in lower case, yet the name read back below has the spelling used at
        // registration.
        QWidget *made = ClassTable::create(QStringLiteral("kalendo.compositecontrol"), &form);
        QVERIFY(qobject_cast<CompositeControl *>(made));
        QCOMPARE(ClassTable::classNameOf(made), QStringLiteral("Kalendo.CompositeControl"));
    }
};

// The moc output is included after this because the Q_OBJECT classes are defined in this source
// and not in a header.
QTEST_MAIN(TstForms)
#include "tst_forms.moc"
