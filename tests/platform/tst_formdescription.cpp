/*
 * Checks the path from JSON text through FormDescription to live widgets, and the way back from a
 * form to a file. Small helpers assemble JSON from text fragments, which the tests parse, build
 * and compare, or damage in one spot to provoke an error. BagControl stands in as the user
 * control: it records the calls it receives and moves its state through a PropertyBag. It has to
 * be registered in the ClassTable before any description naming it is used, which initTestCase
 * does. Failures arrive as FormDescriptionError, and failureOf turns them into plain values to
 * compare.
 */
#include "common/TestSupport.h"

#include "platform/ClassTable.h"
#include "platform/FormDescription.h"
#include "platform/Forms.h"
#include "platform/PropertyBag.h"
#include "platform/UserControl.h"
#include "platform/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace Kalendo {

// A user control that persists itself the way the picker does.
class BagControl : public UserControl
{
    Q_OBJECT
public:
    explicit BagControl(QWidget *parent = nullptr)
        : UserControl(parent)
    {
        auto picture = new QLabel(this); // a composite: never among the form's controls
        picture->setObjectName(QStringLiteral("picCal"));
    }

    void Initialize() override { calls << QStringLiteral("Initialize"); }
    void InitProperties() override { calls << QStringLiteral("InitProperties"); }
    void Resize() override { calls << QStringLiteral("Resize"); }
    // Each property is read with the default that applies when the bag has no such entry. Keys
    // match regardless of case: "sCaption" here finds "scaption" in kDemoBag. A value that cannot
    // be converted, such as the text "abc" for iFormat, ends the read with a type mismatch that
    // the form loader passes on.
    void ReadProperties(PropertyBag &bag) override
    {
        calls << QStringLiteral("ReadProperties");
        // Recorded during the read because a check after building could not tell whether the
        // control was sited before or after its properties arrived.
        sitedWhenRead = isSited();
        caption = Value::toText(bag.ReadProperty(QStringLiteral("sCaption"), QStringLiteral("Halvane DatePicker Control")));
        // Kept as a QVariant without conversion, so that an empty value stays distinct from an
        // empty text.
        ctlItem = bag.ReadProperty(QStringLiteral("oCTLItem"), QVariant());
        format = Value::toLong(bag.ReadProperty(QStringLiteral("iFormat"), Value::integer(0)));
        custom = Value::toText(bag.ReadProperty(QStringLiteral("sCust"), QString()));
        useTime = Value::toBoolean(bag.ReadProperty(QStringLiteral("busetime"), Value::integer(0)));
        timeFormat = Value::toText(bag.ReadProperty(QStringLiteral("tformat"), QStringLiteral("0")));
        parentForm = Parent();
    }
    // The order of these calls is the order of the entries in the saved file, which roundTrip
    // compares one by one. oCTLItem and sCust are written without a default, and roundTrip finds
    // both in the bag even though they are empty.
    void WriteProperties(PropertyBag &bag) override
    {
        bag.WriteProperty(QStringLiteral("sCaption"), caption, QStringLiteral("Halvane DatePicker Control"));
        bag.WriteProperty(QStringLiteral("oCTLItem"), ctlItem);
        // The value is a long although its default is an integer. The type is saved with the
        // entry, so changing it here would change the file.
        bag.WriteProperty(QStringLiteral("iFormat"), Value::longValue(format), Value::integer(0));
        bag.WriteProperty(QStringLiteral("sCust"), custom);
        bag.WriteProperty(QStringLiteral("bUseTime"), Value::boolean(useTime), Value::integer(0));
        bag.WriteProperty(QStringLiteral("tFormat"), timeFormat, QStringLiteral("0"));
    }

    // Names of the calls in the order they came. Tests compare the whole list, so a repeated or
    // additional call fails as surely as a missing one.
    QStringList calls;
    bool sitedWhenRead = false;
    QString caption;
    QVariant ctlItem;
    qint32 format = 0;
    QString custom;
    bool useTime = false;
    QString timeFormat;
    // Not owned. It holds what Parent() returned during ReadProperties and stays null if that
    // method was never called.
    QWidget *parentForm = nullptr;
};

} // namespace Kalendo

using namespace Kalendo;

namespace {

// The same text serves as the key in the ClassTable, as "class" in the JSON and as the class name
// expected in a saved description, so all three change together.
const char *const kPickerClass = "Kalendo.BagControl";

// Both arguments are pasted in as raw JSON. A caption therefore brings its own quotes, which lets
// a test pass 42 or an array instead, and controls is a comma-separated list of objects without
// the surrounding brackets.
QByteArray formJson(const QByteArray &controls, const QByteArray &caption = "\"Kalendo Demo\"")
{
    return "{\"version\": 1, \"name\": \"frmDemo\", \"caption\": " + caption
        + ", \"clientWidth\": 3480, \"clientHeight\": 2175, \"controls\": [" + controls + "]}";
}

// The argument is the inside of the "bag" array, without brackets. The field is written even for
// an empty argument, so a control with no bag at all needs its own JSON.
QByteArray pickerJson(const QByteArray &bag)
{
    return QByteArray("{\"class\": \"") + kPickerClass
        + "\", \"name\": \"hvDatePicker1\", \"left\": 2625, \"top\": 315, \"width\": 360, \"height\": 330, "
          "\"tabIndex\": 2, \"bag\": ["
        + bag + "]}";
}

// Positions and sizes in the JSON are 15 to the pixel: left 105 becomes 7, top 315 becomes 21,
// width 2430 becomes 162 and height 330 becomes 22. The bad input rows search this text for pieces
// such as "2430" and "330", so a changed number here must be changed there too.
const QByteArray kTextBox = "{\"class\": \"QLineEdit\", \"name\": \"txtDate\", \"left\": 105, \"top\": 315, "
                            "\"width\": 2430, \"height\": 330, \"tabIndex\": 0, \"text\": \"\"}";
const QByteArray kButton = "{\"class\": \"QPushButton\", \"name\": \"cmdOption\", \"left\": 2100, \"top\": 1680, "
                           "\"width\": 1000, \"height\": 315, \"tabIndex\": 1, \"caption\": \"E&xit\", "
                           "\"default\": true}";
// Has no "busetime" entry, so that property falls back to its default, while "tformat" is present
// but empty and must not fall back to "0". The keys are in lower case, unlike the names the
// control asks for.
const QByteArray kDemoBag = "{\"key\": \"_extentx\", \"type\": \"long\", \"value\": 635},"
                            "{\"key\": \"_extenty\", \"type\": \"long\", \"value\": 582},"
                            "{\"key\": \"scaption\", \"type\": \"string\", \"value\": \"Halvane Demo\"},"
                            "{\"key\": \"octlitem\", \"type\": \"string\", \"value\": \"txtDate\"},"
                            "{\"key\": \"iformat\", \"type\": \"long\", \"value\": 1},"
                            "{\"key\": \"scust\", \"type\": \"string\", \"value\": \"\"},"
                            "{\"key\": \"tformat\", \"type\": \"string\", \"value\": \"\"}";

QByteArray demoJson()
{
    return formJson(kTextBox + "," + kButton + "," + pickerJson(kDemoBag));
}

// Gives depth opening brackets followed by as many closing ones: nested(3) is "[[[]]]", a valid
// JSON array three levels deep.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The flag separates "nothing was thrown" from an error, since number and message also have values
// when the call succeeds.
struct Failure {
    int number = 0;
    QString message;
    bool thrown = false;
};

// Runs the callable and returns the error it threw, or a default Failure when it threw none. Only
// FormDescriptionError is caught; another exception type passes through to the test itself.
template<typename F>
Failure failureOf(F &&f)
{
    Failure result;
    try {
        f();
    } catch (const FormDescriptionError &e) {
        result = {e.number(), e.description(), true};
    }
    return result;
}

// Keeps the order in which Forms::controls lists them. Inner widgets of a user control are not in
// it, so "picCal" never shows up in the expected lists.
QStringList controlNames(const QWidget *form)
{
    QStringList names;
    for (const QWidget *w : Forms::controls(form))
        names << w->objectName();
    return names;
}

} // namespace

class TstFormDescription : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests. The factory hands the parent to the new control, so the
    // form owns and deletes it.
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        ClassTable::registerClass(QLatin1String(kPickerClass), [](QWidget *parent) { return new BagControl(parent); });
    }

    void demoFormIsBuilt()
    {
        const FormDescription d = FormDescription::fromJson(demoJson(), QStringLiteral("frmDemo.json"));
        const std::unique_ptr<QWidget> form = d.build();
        QCOMPARE(form->objectName(), QStringLiteral("frmDemo"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Kalendo Demo"));
        // Client size at 15 to the pixel: 3480 / 15 = 232 and 2175 / 15 = 145.
        QCOMPARE(form->size(), QSize(232, 145));
        QCOMPARE(controlNames(form.get()), QStringList({"txtDate", "cmdOption", "hvDatePicker1"}));

        auto txt = form->findChild<QLineEdit *>(QStringLiteral("txtDate"));
        QVERIFY(txt);
        QCOMPARE(txt->geometry(), QRect(7, 21, 162, 22));
        auto cmd = form->findChild<QPushButton *>(QStringLiteral("cmdOption"));
        QVERIFY(cmd && cmd->isDefault());
        QCOMPARE(cmd->text(), QStringLiteral("E&xit"));

        auto picker = form->findChild<BagControl *>(QStringLiteral("hvDatePicker1"));
        QVERIFY(picker);
        QVERIFY(picker->createdByContainer());
        // The order matters to a control: it is initialized first, then given its stored
        // properties, and resized only once those are in place. InitProperties must not appear,
        // because the description has a bag.
        QCOMPARE(picker->calls, QStringList({"Initialize", "ReadProperties", "Resize"}));
        QVERIFY(picker->sitedWhenRead);
        QCOMPARE(picker->geometry(), QRect(175, 21, 24, 22));
        QCOMPARE(picker->caption, QStringLiteral("Halvane Demo"));
        QCOMPARE(picker->ctlItem, QVariant(QStringLiteral("txtDate")));
        QCOMPARE(picker->format, 1);
        QCOMPARE(picker->custom, QString());
        QCOMPARE(picker->useTime, false);
        QCOMPARE(picker->timeFormat, QString()); // stored empty, not the default "0"
        // The form must already be reachable through Parent() while the properties are being read,
        // not only after building.
        QCOMPARE(picker->parentForm, form.get());

        // Tab order as described: txtDate, cmdOption, hvDatePicker1.
        QCOMPARE(txt->nextInFocusChain(), cmd);
    }

    // With no "bag" field the control counts as new, so InitProperties takes the place of
    // ReadProperties between the same two calls. The JSON is spelled out because pickerJson writes
    // a bag in every case.
    void controlWithoutBagGetsInitProperties()
    {
        const QByteArray picker = QByteArray("{\"class\": \"") + kPickerClass
            + "\", \"name\": \"hvDatePicker1\", \"left\": 0, \"top\": 0, \"width\": 360, \"height\": 330}";
        const std::unique_ptr<QWidget> form = FormDescription::fromJson(formJson(picker)).build();
        auto control = form->findChild<BagControl *>();
        QVERIFY(control);
        QCOMPARE(control->calls, QStringList({"Initialize", "InitProperties", "Resize"}));
        QVERIFY(control->isSited());
    }

    void roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.json"));

        // On the stack, with all controls as its children, so they are destroyed with it at the
        // end of the test. The order of creation below fixes the positions used later: txtDate 0,
        // fraTime 1, txtHour 2, the picker 3, cmdOption 4.
        QWidget form;
        form.setObjectName(QStringLiteral("frmTest"));
        form.setWindowTitle(QStringLiteral("Round trip"));
        form.resize(232, 145);
        auto txt = new QLineEdit(&form);
        txt->setObjectName(QStringLiteral("txtDate"));
        txt->setGeometry(7, 21, 162, 22);
        txt->setText(QStringLiteral("Feb 29, 2024"));
        auto fra = new QGroupBox(QStringLiteral("Time"), &form);
        fra->setObjectName(QStringLiteral("fraTime"));
        fra->setGeometry(10, 50, 100, 60);
        auto inner = new QLineEdit(fra);
        inner->setObjectName(QStringLiteral("txtHour"));
        inner->setGeometry(4, 20, 40, 22);
        auto picker = new BagControl(&form);
        picker->setObjectName(QStringLiteral("hvDatePicker1"));
        picker->setGeometry(175, 21, 24, 22);
        picker->caption = QStringLiteral("Halvane Demo");
        picker->ctlItem = QVariant(); // an empty ctlItem is still stored
        picker->format = 7;
        picker->useTime = true;
        picker->timeFormat = QStringLiteral("1");
        auto cmd = new QPushButton(QStringLiteral("E&xit"), &form);
        cmd->setObjectName(QStringLiteral("cmdOption"));
        cmd->setDefault(true);
        QWidget::setTabOrder(txt, cmd); // the button right after the text box

        FormFile::save(&form, path);
        const FormDescription saved = FormDescription::readFile(path);
        QCOMPARE(saved.name, QStringLiteral("frmTest"));
        QCOMPARE(saved.clientWidth, 3480);
        // Counts the text box inside the group box as a control of its own, but not the label
        // inside the picker.
        QCOMPARE(saved.controls.size(), 5);
        const ControlDescription &p = saved.controls.at(3);
        QCOMPARE(p.className, QLatin1String(kPickerClass));
        // The two extents come first, followed by the properties in the order WriteProperties
        // wrote them, with keys in lower case. The picker's 24 by 22 pixels give 635 and 582, the
        // figures kDemoBag holds for a control of that size.
        const QList<PropertyBag::Entry> expected = {
            {"_extentx", Value::longValue(635)},
            {"_extenty", Value::longValue(582)},
            {"scaption", Value::text(QStringLiteral("Halvane Demo"))},
            {"octlitem", QVariant()},
            {"iformat", Value::longValue(7)},
            {"scust", Value::text(QString())},
            {"busetime", Value::boolean(true)},
            {"tformat", Value::text(QStringLiteral("1"))},
        };
        // Comparing the sizes first keeps the index in the loop below within both lists.
        QCOMPARE(p.bag.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(p.bag.at(i).first, expected.at(i).first);
            // Checked apart from the value, because QVariant compares numbers across types: a
            // short 7 equals an int 7, and a changed type would slip through.
            QCOMPARE(p.bag.at(i).second.metaType(), expected.at(i).second.metaType());
            QCOMPARE(p.bag.at(i).second, expected.at(i).second);
        }
        QCOMPARE(saved.controls.at(2).container, QStringLiteral("fraTime"));
        // cmdOption was created last, yet its index is 1 because setTabOrder put it directly after
        // txtDate. The index comes from the focus chain, not from the order of creation.
        QCOMPARE(saved.controls.at(4).tabIndex, 1);

        // Loading and saving again gives the same file.
        const std::unique_ptr<QWidget> loaded = FormFile::load(path);
        QCOMPARE(controlNames(loaded.get()), QStringList({"txtDate", "fraTime", "txtHour", "hvDatePicker1", "cmdOption"}));
        auto loadedPicker = loaded->findChild<BagControl *>();
        QCOMPARE(loadedPicker->format, 7);
        // An empty value has to come back as an invalid QVariant, not as an empty string.
        QVERIFY(!loadedPicker->ctlItem.isValid());
        QCOMPARE(loaded->findChild<QLineEdit *>(QStringLiteral("txtHour"))->parentWidget()->objectName(),
                 QStringLiteral("fraTime"));
        const QString again = dir.filePath(QStringLiteral("again.json"));
        FormFile::save(loaded.get(), again);
        QFile a(path), b(again);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Compared byte for byte, so field order, number format and tab indexes must all survive a
        // load and a save.
        QCOMPARE(b.readAll(), a.readAll());
    }

    void tabOrderFromTabIndex_data()
    {
        QTest::addColumn<QList<int>>("tabIndexes"); // txtDate, cmdOption, chkTime, cboFormat
        QTest::newRow("creation order") << QList<int>{0, 1, 2, 3};
        QTest::newRow("first created last") << QList<int>{3, 0, 1, 2};
        QTest::newRow("reversed") << QList<int>{3, 2, 1, 0};
        QTest::newRow("mixed with gaps") << QList<int>{10, 40, 0, 20};
    }
    void tabOrderFromTabIndex()
    {
        // The JSON carries no tab indexes; they are set on the parsed description below, so one
        // text serves all rows.
        QFETCH(QList<int>, tabIndexes);
        const QByteArray controls =
            "{\"class\": \"QLineEdit\", \"name\": \"txtDate\", \"left\": 0, \"top\": 0, \"width\": 900, \"height\": 300},"
            "{\"class\": \"QPushButton\", \"name\": \"cmdOption\", \"left\": 0, \"top\": 300, \"width\": 900, \"height\": 300},"
            "{\"class\": \"QCheckBox\", \"name\": \"chkTime\", \"left\": 0, \"top\": 600, \"width\": 900, \"height\": 300},"
            "{\"class\": \"QComboBox\", \"name\": \"cboFormat\", \"left\": 0, \"top\": 900, \"width\": 900, \"height\": 300}";
        FormDescription d = FormDescription::fromJson(formJson(controls));
        for (int i = 0; i < 4; ++i)
            d.controls[i].tabIndex = tabIndexes.at(i);
        const std::unique_ptr<QWidget> form = d.build();
        // The placeholder used while ordering is gone again.
        QCOMPARE(form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 4);

        // The expected order comes from each index's place in the sorted list. For 10, 40, 0, 20
        // the sorted list is 0, 10, 20, 40 and the ranks are 1, 3, 0, 2, giving chkTime, txtDate,
        // cboFormat, cmdOption. The indexes in a row must differ: indexOf finds the first match,
        // so two equal ones would claim the same slot and leave another empty.
        QList<int> sorted = tabIndexes;
        std::sort(sorted.begin(), sorted.end());
        QStringList expectedChain(4);
        QList<int> expectedRanks;
        for (int i = 0; i < 4; ++i) {
            const int rank = int(sorted.indexOf(tabIndexes.at(i)));
            expectedChain[rank] = d.controls.at(i).name;
            expectedRanks << rank;
        }
        QStringList chain;
        // The focus chain is a ring, so the walk starts after the form and stops on reaching it
        // again. Widgets without a name are passed over, as they are not controls of the
        // description.
        for (QWidget *w = form->nextInFocusChain(); w != form.get(); w = w->nextInFocusChain()) {
            if (!w->objectName().isEmpty())
                chain << w->objectName();
        }
        QCOMPARE(chain, expectedChain);

        QList<int> ranks;
        // Describing the form numbers the controls afresh from 0 without gaps, so 10, 40, 0, 20
        // comes back as 1, 3, 0, 2.
        for (const ControlDescription &c : FormDescription::describe(form.get()).controls)
            ranks << c.tabIndex;
        QCOMPARE(ranks, expectedRanks);
    }

    void bagTypesRoundTrip()
    {
        // Covers the limits of the types: -32768 is the lowest 16-bit integer and 2147483647 the
        // highest 32-bit one. Key "A" is in upper case to show that reading lowers it, and the
        // "empty" entry has no value field.
        const QByteArray bag = "{\"key\": \"A\", \"type\": \"integer\", \"value\": -32768},"
                               "{\"key\": \"b\", \"type\": \"long\", \"value\": 2147483647},"
                               "{\"key\": \"c\", \"type\": \"single\", \"value\": 1.5},"
                               "{\"key\": \"d\", \"type\": \"double\", \"value\": 0.1},"
                               "{\"key\": \"e\", \"type\": \"boolean\", \"value\": false},"
                               "{\"key\": \"f\", \"type\": \"empty\"},"
                               "{\"key\": \"g\", \"type\": \"date\", \"value\": \"2024-02-29T13:45:00\"}";
        const FormDescription d = FormDescription::fromJson(formJson(pickerJson(bag)));
        const QList<PropertyBag::Entry> entries = d.controls.at(0).bag;
        QCOMPARE(entries.at(0), PropertyBag::Entry("a", Value::integer(-32768)));
        // The stored type decides the C++ type: "integer" gives a short and "long" an int,
        // whatever the size of the number.
        QCOMPARE(entries.at(0).second.metaType().id(), int(QMetaType::Short));
        QCOMPARE(entries.at(1).second.metaType().id(), int(QMetaType::Int));
        QCOMPARE(entries.at(2).second, Value::single(1.5f));
        QCOMPARE(entries.at(3).second, Value::doubleValue(0.1));
        QCOMPARE(entries.at(4).second, Value::boolean(false));
        QVERIFY(!entries.at(5).second.isValid());
        QCOMPARE(entries.at(6).second.toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45)));
        // Compares two written forms instead of the input text, since the input's spacing and the
        // upper-case key are not kept.
        QCOMPARE(FormDescription::fromJson(d.toJson()).toJson(), d.toJson());
    }

    // Each row gives the input, a part of the message that must appear, and the error number. Most
    // rows start from a good description and damage one thing, so that the expected error is the
    // only one to report.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("number");
        const int malformed = ErrorNumber::InvalidFileFormat;

        QTest::newRow("not JSON") << QByteArray("{\"version\": 1,") << "not valid JSON" << malformed;
        QTest::newRow("empty file") << QByteArray() << "not valid JSON" << malformed;
        QTest::newRow("not an object") << QByteArray("[1, 2]") << "must be a JSON object" << malformed;
        QTest::newRow("missing caption") << QByteArray("{\"version\": 1, \"name\": \"frmDemo\", \"clientWidth\": 1, "
                                                       "\"clientHeight\": 1, \"controls\": []}")
                                         << "the field \"caption\" is missing" << malformed;
        QTest::newRow("caption of wrong type") << formJson("", "42") << "\"caption\" must be a string, not a number"
                                               << malformed;
        QTest::newRow("newer version") << demoJson().replace("\"version\": 1", "\"version\": 2")
                                       << "version 2 is not supported" << malformed;
        // The constant is copied first because replace() changes the array it is called on. The
        // search text has to occur in the constant, otherwise the row would load without an error
        // and fail.
        QTest::newRow("width of wrong type") << formJson(QByteArray(kTextBox).replace("2430", "\"wide\""))
                                             << "control \"txtDate\": \"width\" must be a whole number" << malformed;
        QTest::newRow("negative height") << formJson(QByteArray(kTextBox).replace("330", "-1"))
                                         << "control \"txtDate\": \"height\" must be a whole number" << malformed;
        // The message can still name the control, so a missing class must not keep its name from
        // being read.
        QTest::newRow("control missing class") << formJson(QByteArray(kTextBox).replace("\"class\": \"QLineEdit\", ", ""))
                                               << "control \"txtDate\": the field \"class\" is missing" << malformed;
        QTest::newRow("unknown class") << formJson(QByteArray(kTextBox).replace("QLineEdit", "No.SuchControl"))
                                       << "control \"txtDate\": unknown class \"No.SuchControl\"" << malformed;
        QTest::newRow("unknown field") << formJson(QByteArray(kTextBox).replace("\"text\"", "\"txet\""))
                                       << "control \"txtDate\": unknown field \"txet\"" << malformed;
        // A name that is not valid cannot identify the control, so the message falls back on its
        // position, counted from 1.
        QTest::newRow("bad name") << formJson(QByteArray(kTextBox).replace("txtDate", "txt Date"))
                                  << "control \"#1\": \"name\" must be a name" << malformed;
        // Names that differ only in case count as the same, so "TXTDATE" collides with "txtDate".
        QTest::newRow("duplicate names") << formJson(kTextBox + "," + QByteArray(kButton).replace("cmdOption", "TXTDATE"))
                                         << "control \"TXTDATE\": the name is used by another control" << malformed;
        // A container must stand before its contents in the list. Here "fraTime" is not in the
        // list at all, which gives the same message.
        QTest::newRow("container not earlier")
            << formJson(QByteArray(kTextBox).replace("\"tabIndex\"", "\"container\": \"fraTime\", \"tabIndex\""))
            << "control \"txtDate\": the container \"fraTime\" is not an earlier control" << malformed;
        QTest::newRow("container cannot hold")
            << formJson(kTextBox + "," + QByteArray(kButton).replace("\"tabIndex\"", "\"container\": \"txtDate\", \"tabIndex\""))
            << "control \"cmdOption\": \"txtDate\" cannot hold controls" << malformed;
        QTest::newRow("text on a button") << formJson(QByteArray(kButton).replace("\"caption\"", "\"text\""))
                                          << "control \"cmdOption\": a QPushButton has no Text" << malformed;
        QTest::newRow("default on a text box") << formJson(QByteArray(kTextBox).replace("\"text\": \"\"", "\"default\": true"))
                                               << "control \"txtDate\": only a command button" << malformed;
        QTest::newRow("bag on a text box")
            << formJson(QByteArray(kTextBox).replace("\"text\": \"\"", "\"bag\": []"))
            << "control \"txtDate\": only a user control has a bag" << malformed;
        QTest::newRow("bag long holding text")
            << formJson(pickerJson("{\"key\": \"iformat\", \"type\": \"long\", \"value\": \"abc\"}"))
            << "control \"hvDatePicker1\": bag entry \"iformat\": type \"long\" needs a whole number" << malformed;
        // 70000 is a whole number but does not fit in 16 bits, so it must be refused instead of
        // wrapping around to 4464.
        QTest::newRow("bag integer out of range")
            << formJson(pickerJson("{\"key\": \"iformat\", \"type\": \"integer\", \"value\": 70000}"))
            << "bag entry \"iformat\": type \"integer\" needs a whole number from -32768 to 32767" << malformed;
        QTest::newRow("bag boolean holding a number")
            << formJson(pickerJson("{\"key\": \"busetime\", \"type\": \"boolean\", \"value\": 1}"))
            << "bag entry \"busetime\": type \"boolean\" needs true or false" << malformed;
        QTest::newRow("bag unknown type")
            << formJson(pickerJson("{\"key\": \"x\", \"type\": \"currency\", \"value\": 1}"))
            << "bag entry \"x\": unknown type \"currency\"" << malformed;
        // The two keys differ only in case and so name the same entry; the message gives the key
        // in lower case.
        QTest::newRow("bag key twice")
            << formJson(pickerJson("{\"key\": \"scust\", \"type\": \"string\", \"value\": \"\"},"
                                   "{\"key\": \"sCust\", \"type\": \"string\", \"value\": \"\"}"))
            << "bag entry \"scust\" appears twice" << malformed;
        // A caption of 1048576 characters is over the limit for a text, while the file as a whole
        // is still accepted. The next row uses five times as much and is stopped by the limit on
        // the file, with a different message.
        QTest::newRow("huge caption") << formJson("", "\"" + QByteArray(1024 * 1024, 'x') + "\"")
                                      << "\"caption\" is too long" << malformed;
        QTest::newRow("huge file") << formJson("", "\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"") << "too large"
                                   << malformed;
        // At 100000 levels the JSON parser itself gives up. The next row's 500 levels parse, so
        // the error there comes from the check on the caption's type.
        QTest::newRow("deeply nested") << formJson("", nested(100000)) << "not valid JSON" << malformed;
        QTest::newRow("nested within the parser's limit") << formJson("", nested(500))
                                                          << "\"caption\" must be a string, not an array" << malformed;
        // The control's own failure passes on with its number, naming the control.
        QTest::newRow("ReadProperties fails")
            << formJson(pickerJson("{\"key\": \"iformat\", \"type\": \"string\", \"value\": \"abc\"}"))
            << "control \"hvDatePicker1\": Type mismatch (error 13)" << ErrorNumber::TypeMismatch;
    }
    // Goes through a real file rather than fromJson, so that the path in the message and the
    // untouched file can be checked as well.
    void badInput()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        QFETCH(int, number);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmBad.json"));
        {
            // The inner block closes the file, which writes out its buffer before the modification
            // time is taken and the file is loaded.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(json);
        }
        const QDateTime modified = QFileInfo(path).lastModified();

        std::unique_ptr<QWidget> form;
        // When load() throws, the assignment never happens, and form staying null shows that no
        // half-built form was handed out.
        const Failure failure = failureOf([&] { form = FormFile::load(path); });
        QVERIFY2(failure.thrown, "no error");
        QVERIFY(!form);
        QVERIFY2(failure.message.startsWith(path + QStringLiteral(": ")), qPrintable(failure.message));
        QVERIFY2(failure.message.contains(message), qPrintable(failure.message));
        QCOMPARE(failure.number, number);

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), json);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        // Loading must not leave a temporary or backup file next to the original.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"frmBad.json"}));
    }

    void failedPopulateLeavesTheFormAsItWas()
    {
        QWidget form;
        form.setObjectName(QStringLiteral("frmHost"));
        form.setWindowTitle(QStringLiteral("Host"));
        form.resize(100, 80);
        // Parsing succeeds here, since "abc" is a proper value for a "string" entry. Only the
        // control's own ReadProperties rejects it, so the error comes in populate(), after the
        // form has started to be filled.
        const FormDescription d = FormDescription::fromJson(
            formJson(kTextBox + ","
                     + pickerJson("{\"key\": \"iformat\", \"type\": \"string\", \"value\": \"abc\"}")));
        const Failure failure = failureOf([&] { d.populate(&form); });
        QVERIFY(failure.thrown);
        // The search covers all levels, so both the text box and the picker that failed must be
        // gone. The name, title and size from the description must not remain either.
        QVERIFY(form.findChildren<QWidget *>().isEmpty());
        QCOMPARE(form.objectName(), QStringLiteral("frmHost"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Host"));
        QCOMPARE(form.size(), QSize(100, 80));
    }

    void fileErrors()
    {
        QTemporaryDir dir;
        const Failure missing = failureOf([&] { FormDescription::readFile(dir.filePath(QStringLiteral("none.json"))); });
        QCOMPARE(missing.number, ErrorNumber::FileNotFound);

        const FormDescription d = FormDescription::fromJson(demoJson());
        // Missing folders are not created on the way; writing below one is reported as a file
        // access error.
        const Failure unwritable = failureOf([&] { d.writeFile(dir.filePath(QStringLiteral("no/such/dir/f.json"))); });
        QCOMPARE(unwritable.number, ErrorNumber::FileAccess);

        // A form that cannot be described leaves the old file as it was.
        const QString path = dir.filePath(QStringLiteral("frmDemo.json"));
        d.writeFile(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // Closed so that the save below meets no open handle, and so that opening it again reads
        // what is at the path afterwards.
        f.close();
        QWidget form;
        form.setObjectName(QStringLiteral("frmDemo"));
        auto odd = new QLabel(&form);
        // The space makes the name invalid. Saving must notice this before it touches the existing
        // file.
        odd->setObjectName(QStringLiteral("lbl Odd"));
        const Failure badName = failureOf([&] { FormFile::save(&form, path); });
        QVERIFY2(badName.message.contains(QStringLiteral("control \"lbl Odd\": not a valid control name")),
                 qPrintable(badName.message));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

QTEST_MAIN(TstFormDescription)
#include "tst_formdescription.moc"
