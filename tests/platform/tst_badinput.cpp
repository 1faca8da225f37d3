// Text that Kalendo did not write: form description files and registry
// values. Each bad input gives a clear error, leaves the file as it was and
// leaves no half-built form behind.

#include "common/TestSupport.h"

#include "platform/ClassTable.h"
#include "platform/Desktop.h"
#include "platform/FormDescription.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/Registry.h"
#include "platform/UserControl.h"
#include "platform/Value.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Kalendo;

namespace {

// Used both to register the class and in the description; the two must agree or the user control
// cannot be built.
const char *const kUserClass = "Kalendo.BadInputControl";

// A user control that keeps its bag and can be told to refuse writing.
class BagKeeper : public UserControl
{
public:
    using UserControl::UserControl;
    // Keeps a copy of the whole bag, so a test can look at what was loaded and WriteProperties can
    // hand the same entries back on saving.
    void ReadProperties(PropertyBag &bag) override { read = bag; }
    void WriteProperties(PropertyBag &bag) override
    {
        // Thrown before anything is written. failedSaveKeepsTheOldFile expects the number 7 to
        // reach the caller unchanged, with the text following "WriteProperties failed: ".
        if (refuseWriting)
            throw PlatformError(7, QStringLiteral("Out of memory"));
        for (const PropertyBag::Entry &e : read.entries())
            bag.WriteProperty(e.first, e.second);
    }
    // Public so that tests can inspect the loaded entries or add one that cannot be saved.
    PropertyBag read;
    bool refuseWriting = false;
};

// A description using every field once: a frame holding a default button, a text box and a user control with a bag.
QJsonObject validDescription()
{
    // Supplies the fields shared by all four controls; left, width and height are fixed because
    // their exact values do not matter here.
    auto control = [](const char *cls, const char *name, int top) {
        QJsonObject o;
        o.insert(QStringLiteral("class"), QLatin1String(cls));
        o.insert(QStringLiteral("name"), QLatin1String(name));
        o.insert(QStringLiteral("left"), 120);
        o.insert(QStringLiteral("top"), top);
        o.insert(QStringLiteral("width"), 1200);
        o.insert(QStringLiteral("height"), 300);
        return o;
    };
    QJsonObject frame = control("QGroupBox", "fraBox", 0);
    frame.insert(QStringLiteral("caption"), QStringLiteral("Box"));
    // insert replaces the 300 set by the lambda, making the frame tall enough for the button at
    // 300 with its height of 300.
    frame.insert(QStringLiteral("height"), 1200);
    QJsonObject button = control("QPushButton", "cmdOK", 300);
    button.insert(QStringLiteral("container"), QStringLiteral("fraBox"));
    button.insert(QStringLiteral("tabIndex"), 1);
    button.insert(QStringLiteral("caption"), QStringLiteral("&OK"));
    button.insert(QStringLiteral("default"), true);
    QJsonObject text = control("QLineEdit", "txtDate", 1500);
    // The text box comes after the button in the array but before it in tab order, so the two
    // orders are not the same.
    text.insert(QStringLiteral("tabIndex"), 0);
    text.insert(QStringLiteral("text"), QStringLiteral("08/03/2000"));
    QJsonObject user = control(kUserClass, "ctlUser", 1900);
    QJsonObject entry;
    // Written in lower case here and read as "iFormat" in validDescriptionLoads, which shows that
    // bag keys ignore case.
    entry.insert(QStringLiteral("key"), QStringLiteral("iformat"));
    entry.insert(QStringLiteral("type"), QStringLiteral("long"));
    entry.insert(QStringLiteral("value"), 2);
    user.insert(QStringLiteral("bag"), QJsonArray{entry});

    QJsonObject top;
    top.insert(QStringLiteral("version"), 1);
    top.insert(QStringLiteral("name"), QStringLiteral("frmBad"));
    top.insert(QStringLiteral("caption"), QStringLiteral("Bad input"));
    top.insert(QStringLiteral("clientWidth"), 4000);
    top.insert(QStringLiteral("clientHeight"), 3000);
    // The order matters: the refusal tests pick the text box by index 2 and the user control by
    // index 3.
    top.insert(QStringLiteral("controls"), QJsonArray{frame, button, text, user});
    return top;
}

QByteArray toBytes(const QJsonObject &o)
{
    // The indented form puts a blank after each colon. The deep nesting case searches for exactly
    // that spelling, so compact output would leave its text unchanged.
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Values of each JSON kind, to put where another kind belongs.
QList<QPair<QString, QJsonValue>> jsonKinds()
{
    // The text is "1" on purpose: a reader that converted text to numbers would take it where a
    // number belongs. Likewise 1.5 and 1e300 are JSON numbers but not usable whole numbers.
    return {{QStringLiteral("text"), QStringLiteral("1")},      {QStringLiteral("fraction"), 1.5},
            {QStringLiteral("huge number"), 1e300},            {QStringLiteral("Boolean"), true},
            {QStringLiteral("null"), QJsonValue(QJsonValue::Null)}, {QStringLiteral("array"), QJsonArray{1}},
            {QStringLiteral("object"), QJsonObject{{QStringLiteral("a"), 1}}}};
}

// Tells the generators which combinations to skip because the kind is right for the field. A field
// missing from the three lists is treated as a whole number, so a new text, Boolean or array field
// has to be added to its list.
bool kindFits(const QString &field, const QJsonValue &v)
{
    static const QStringList texts = {"name", "caption", "class", "container", "text", "key", "type"};
    static const QStringList booleans = {"default"};
    static const QStringList arrays = {"controls", "bag"};
    if (texts.contains(field))
        return v.isString();
    if (booleans.contains(field))
        return v.isBool();
    if (arrays.contains(field))
        return v.isArray();
    // None of the values from jsonKinds() is the number 1, so a numeric field gets all seven kinds
    // as bad input, and a text field gets six.
    return v.isDouble() && v.toDouble() == 1.0; // whole numbers: 1 fits every one of them
}

QString nested(int depth)
{
    // nested(3) gives "[[[]]]": valid JSON, of any depth wanted.
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}

// Returns void because QVERIFY and QCOMPARE leave the function with a plain return when they fail.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // The marker keeps a missing file apart from an empty one, which matters for the test row
    // whose content is empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

//! Spoils a loaded form so that saving it fails.
using Spoil = std::function<void(QWidget *form, BagKeeper *user)>;
// Lets the function be stored in a QVariant as a column of test data.
Q_DECLARE_METATYPE(Spoil)

class TstBadInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        // Has to happen before any description is built, since validDescription() names this
        // class. The new control is handed its parent, which then owns it in the usual Qt way.
        ClassTable::registerClass(QLatin1String(kUserClass), [](QWidget *parent) { return new BagKeeper(parent); });
    }

    void validDescriptionLoads()
    {
        // The base of the generated cases below must itself be sound.
        const auto form = FormDescription::fromJson(toBytes(validDescription())).build();
        // At least four, not exactly four, because a widget may create child widgets of its own.
        QCOMPARE(form->findChildren<QWidget *>().size() >= 4, true);
        auto user = form->findChild<BagKeeper *>(QStringLiteral("ctlUser"));
        QVERIFY(user);
        QCOMPARE(Value::toLong(user->read.ReadProperty(QStringLiteral("iFormat"))), 2);
    }

    void formDescriptionRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A part is enough because the full message also holds the path of a temporary directory,
        // which differs on each run.
        QTest::addColumn<QString>("problem"); // a part of the message

        const QJsonObject base = validDescription();
        const QByteArray baseBytes = toBytes(base);
        QTest::newRow("empty file") << QByteArray() << "not valid JSON";
        QTest::newRow("not JSON") << QByteArray("frmDemo\n  caption = Kalendo\n") << "not valid JSON";
        // The length is given because the data begins with a NUL byte, at which a plain C string
        // would end.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5) << "not valid JSON";
        // This parses, so the refusal comes from the check of the top-level kind and has another
        // message.
        QTest::newRow("JSON but not an object") << QByteArray("[\"frmDemo\"]") << "must be a JSON object";
        const qsizetype lastBrace = baseBytes.lastIndexOf('}');
        // Cuts at eighths of the distance to the closing brace: i = 0 leaves nothing, i = 4 about
        // half. Each piece lacks the final brace and so cannot be complete JSON.
        for (int i = 0; i < 8; ++i) {
            const qsizetype cut = lastBrace * i / 8;
            QTest::addRow("truncated to %lld bytes", qlonglong(cut)) << baseBytes.left(cut) << "not valid JSON";
        }
        // The smallest damage of this sort: all the content is there and just the closing brace is
        // gone.
        QTest::newRow("truncated before the last brace") << baseBytes.left(lastBrace) << "not valid JSON";

        // Every field of the form, of a control and of a bag entry, with a value of every wrong kind.
        const QStringList topFields = {"version", "name", "caption", "clientWidth", "clientHeight", "controls"};
        // One field is changed at a time, so the message has to name that very field, in quotes.
        for (const QString &field : topFields) {
            for (const auto &[kind, value] : jsonKinds()) {
                if (kindFits(field, value))
                    continue;
                QJsonObject doc = base;
                doc.insert(field, value);
                QTest::addRow("form %s as %s", qPrintable(field), qPrintable(kind))
                    << toBytes(doc) << QStringLiteral("\"%1\"").arg(field);
            }
        }
        const QStringList controlFields = {"class", "name", "container", "left", "top", "width",
                                           "height", "tabIndex", "text", "caption", "default", "bag"};
        const QJsonArray controls = base.value(QStringLiteral("controls")).toArray();
        for (const QString &field : controlFields) {
            // The control that has the field (the button has most of them).
            qsizetype index = 0;
            // Stops at the first control with the field: "class" at 0, "tabIndex" at 1, "text" at
            // 2, "bag" at 3. The loop has no end check, so a name added to controlFields must also
            // occur in validDescription().
            while (!controls.at(index).toObject().contains(field))
                ++index;
            for (const auto &[kind, value] : jsonKinds()) {
                if (kindFits(field, value))
                    continue;
                // Qt's JSON types are values, so this is a copy. The changed control has to be put
                // back into the array, and the array into the document.
                QJsonObject control = controls.at(index).toObject();
                control.insert(field, value);
                QJsonArray changed = controls;
                changed.replace(index, control);
                QJsonObject doc = base;
                doc.insert(QStringLiteral("controls"), changed);
                QTest::addRow("control %s as %s", qPrintable(field), qPrintable(kind))
                    << toBytes(doc) << QStringLiteral("\"%1\"").arg(field);
            }
        }
        const QJsonObject user = controls.at(3).toObject();
        const QJsonObject entry = user.value(QStringLiteral("bag")).toArray().at(0).toObject();
        // Rebuilds the document from the inside out around one bag entry: entry into bag, bag into
        // user control, control into array, array into document. The base stays untouched for the
        // next row.
        auto withEntry = [&](const QJsonObject &e) {
            QJsonObject u = user;
            u.insert(QStringLiteral("bag"), QJsonArray{e});
            QJsonArray changed = controls;
            changed.replace(3, u);
            QJsonObject doc = base;
            doc.insert(QStringLiteral("controls"), changed);
            return toBytes(doc);
        };
        // "value" is left out here because what it may hold depends on the type; the table below
        // covers it.
        for (const char *field : {"key", "type"}) {
            for (const auto &[kind, value] : jsonKinds()) {
                if (kindFits(QLatin1String(field), value))
                    continue;
                QJsonObject e = entry;
                e.insert(QLatin1String(field), value);
                QTest::addRow("bag entry %s as %s", field, qPrintable(kind))
                    << withEntry(e) << QStringLiteral("\"%1\"").arg(QLatin1String(field));
            }
        }

        // A bag entry of every type holding every kind of value it cannot hold.
        const QList<QPair<QString, QJsonValue>> values = {
            {QStringLiteral("text"), QStringLiteral("x")},   {QStringLiteral("fraction"), 1.5},
            {QStringLiteral("1e10"), 1e10},                  {QStringLiteral("1e39"), 1e39},
            {QStringLiteral("Boolean"), true},               {QStringLiteral("null"), QJsonValue(QJsonValue::Null)},
            {QStringLiteral("array"), QJsonArray{1}},        {QStringLiteral("object"), QJsonObject{}},
            {QStringLiteral("2024-13-01"), QStringLiteral("2024-13-01T00:00:00")}};
        // States, independently of the code under test, which values a bag type can hold; the loop
        // below skips those. If a type is to accept more, this has to change with it.
        auto holds = [](const QString &type, const QJsonValue &v) {
            const double d = v.toDouble();
            // Whole and within 16 bits: 1.5 fails for its fraction and 1e10 for its size.
            if (type == QLatin1String("integer"))
                return v.isDouble() && d == std::trunc(d) && d >= -32768 && d <= 32767;
            if (type == QLatin1String("long"))
                return v.isDouble() && d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0;
            // The limit is the largest finite float, so 1e10 can be held and 1e39 cannot. A double
            // holds both.
            if (type == QLatin1String("single"))
                return v.isDouble() && std::fabs(d) <= 3.4028234663852886e38;
            if (type == QLatin1String("double"))
                return v.isDouble();
            if (type == QLatin1String("boolean"))
                return v.isBool();
            // The text with month 13 is a good string but a bad date, so it gives a row for "date"
            // and none for "string".
            if (type == QLatin1String("string"))
                return v.isString();
            if (type == QLatin1String("empty"))
                return v.isNull();
            return false; // date: none of these is an ISO 8601 date
        };
        // Of the 72 pairs of type and value, 9 can be held, which leaves 63 rows. A date can hold
        // none of the values, a double all three numbers.
        for (const char *type : {"integer", "long", "single", "double", "boolean", "string", "date", "empty"}) {
            for (const auto &[kind, value] : values) {
                if (holds(QLatin1String(type), value))
                    continue;
                QJsonObject e = entry;
                e.insert(QStringLiteral("type"), QLatin1String(type));
                e.insert(QStringLiteral("value"), value);
                // The entry is named by its key, so a user can find it in the file.
                QTest::addRow("bag %s holding %s", type, qPrintable(kind)) << withEntry(e) << "bag entry \"iformat\"";
            }
        }
        {
            QJsonObject e = entry;
            // A missing value is reported as missing, unlike a null, which has a row of its own
            // above.
            e.remove(QStringLiteral("value"));
            QTest::newRow("bag long without value") << withEntry(e) << "the value is missing";
            e = entry;
            e.insert(QStringLiteral("type"), QStringLiteral("currency"));
            QTest::newRow("bag unknown type") << withEntry(e) << "unknown type \"currency\"";
        }

        QJsonArray changed = controls;
        QJsonObject c = controls.at(2).toObject();
        c.insert(QStringLiteral("class"), QStringLiteral("Kalendo.NoSuchControl"));
        changed.replace(2, c);
        QJsonObject doc = base;
        doc.insert(QStringLiteral("controls"), changed);
        QTest::newRow("unknown class") << toBytes(doc) << "unknown class \"Kalendo.NoSuchControl\"";

        // Starts again from the sound controls; otherwise the unknown class would still be there
        // and could be reported first.
        changed = controls;
        c = controls.at(2).toObject();
        // Differs from the button's "cmdOK" in case alone, so names must be unique without regard
        // to case.
        c.insert(QStringLiteral("name"), QStringLiteral("CMDok"));
        changed.replace(2, c);
        doc = base;
        doc.insert(QStringLiteral("controls"), changed);
        QTest::newRow("duplicate control names") << toBytes(doc) << "the name is used by another control";

        doc = base;
        // 1048576 characters, more than the reader accepts for a caption.
        doc.insert(QStringLiteral("caption"), QString(1024 * 1024, QLatin1Char('x')));
        QTest::newRow("1 MB caption") << toBytes(doc) << "\"caption\" is too long";

        QByteArray deep = baseBytes;
        // Edits the text because the nesting is wanted in the raw bytes. The 100000 levels become
        // the first element of the controls array, and the parser has to give up on them with an
        // error instead of exhausting the stack.
        deep.replace("\"controls\": [", "\"controls\": [" + nested(100000).toLatin1() + ",");
        QTest::newRow("deep nesting") << deep << "not valid JSON";
    }

    void formDescriptionRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, problem);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmBad.json"));
        writeFile(path, content);
        // Taken before the load: together with the content it shows that a refused file was not
        // rewritten, not even with the same bytes.
        const QDateTime modified = QFileInfo(path).lastModified();
        // A form without a parent is a top-level widget, so a half-built one left behind would
        // raise this count.
        const qsizetype windows = QApplication::topLevelWidgets().size();

        try {
            const auto form = FormFile::load(path);
            QFAIL("the bad description was loaded");
        } catch (const FormDescriptionError &e) {
            QCOMPARE(e.number(), ErrorNumber::InvalidFileFormat);
            // The message starts with the path, so a user knows which file is meant. It is cut to
            // 300 characters here to keep a failing test's output readable.
            QVERIFY2(e.description().startsWith(path + QStringLiteral(": ")), qPrintable(e.description().left(300)));
            QVERIFY2(e.description().contains(problem), qPrintable(e.description().left(300)));
        }
        QCOMPARE(readFile(path), content);
        QCOMPARE(QFileInfo(path).lastModified(), modified);
        // Compared after the exception has been handled, when whatever the loader built must
        // already be destroyed.
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<Spoil>("spoil");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("problem");
        // The form is spoiled through plain Qt calls after loading, so the loader's checks have
        // passed and the saving code has to find the fault itself.
        QTest::newRow("control name with a blank")
            << Spoil([](QWidget *form, BagKeeper *) {
                   form->findChild<QLineEdit *>()->setObjectName(QStringLiteral("txt Date"));
               })
            << ErrorNumber::InvalidFileFormat << "not a valid control name";
        QTest::newRow("1 MB caption")
            << Spoil([](QWidget *form, BagKeeper *) { form->setWindowTitle(QString(1024 * 1024, QLatin1Char('x'))); })
            << ErrorNumber::InvalidFileFormat << "\"caption\" is too long";
        // The control's own error number 7 is expected, not InvalidFileFormat, with the failing
        // step put before its text.
        QTest::newRow("user control refuses writing")
            << Spoil([](QWidget *, BagKeeper *user) { user->refuseWriting = true; }) << 7
            << "WriteProperties failed: Out of memory";
        // The entry goes into the control's kept bag, and WriteProperties passes it on during the
        // save.
        QTest::newRow("1 MB text in a bag") << Spoil([](QWidget *, BagKeeper *user) {
            user->read.WriteProperty(QStringLiteral("sCaption"), Value::text(QString(1024 * 1024, QLatin1Char('y'))));
        }) << ErrorNumber::InvalidFileFormat << "the string is too long";
    }

    void failedSaveKeepsTheOldFile()
    {
        QFETCH(Spoil, spoil);
        QFETCH(int, number);
        QFETCH(QString, problem);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frmBad.json"));
        const QByteArray old = toBytes(validDescription());
        writeFile(path, old);
        // Built from the same bytes that are in the file, so the form could be saved if the
        // spoiling step did not follow.
        const auto form = FormDescription::fromJson(old).build();
        auto user = form->findChild<BagKeeper *>(QStringLiteral("ctlUser"));
        QVERIFY(user);
        spoil(form.get(), user);

        try {
            FormFile::save(form.get(), path);
            QFAIL("the form was saved");
        } catch (const PlatformError &e) {
            // Caught as PlatformError, the type BagKeeper throws, because one row expects its
            // number 7 and the others InvalidFileFormat.
            QCOMPARE(e.number(), number);
            QVERIFY2(e.description().contains(problem), qPrintable(e.description().left(300)));
        }
        QCOMPARE(readFile(path), old);
        // The old file must be the only one in the directory: a failed save may not leave a
        // temporary or partial file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("frmBad.json")});
    }

    // Registry values read from a file of any content: the size the buffer of 1024 bytes holds, or
    // ERROR_MORE_DATA with the size needed, or a clean refusal; never more than the buffer.
    void registryValueFromFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<long>("result");
        // The size expected back from the query; -1 means that the row does not fix it.
        QTest::addColumn<int>("size");

        const QByteArray key = "[HKEY_LOCAL_MACHINE/SOFTWARE/Halvane/Tools]\n";
        // The size of a text includes its terminating NUL: 1022 characters make 1023 bytes and
        // 1023 fill the buffer exactly, while 1024 need 1025 and no longer fit.
        QTest::newRow("1023 bytes") << key + "PATH=sz:" + QByteArray(1022, 'p') << Registry::ERROR_SUCCESS << 1023;
        QTest::newRow("1024 bytes") << key + "PATH=sz:" + QByteArray(1023, 'p') << Registry::ERROR_SUCCESS << 1024;
        QTest::newRow("1025 bytes") << key + "PATH=sz:" + QByteArray(1024, 'p') << Registry::ERROR_MORE_DATA << 1025;
        QTest::newRow("1 MB") << key + "PATH=sz:" + QByteArray(1024 * 1024, 'p') << Registry::ERROR_MORE_DATA
                              << 1024 * 1024 + 1;
        // Binary data has no terminator, so 1025 bytes, written as 2050 hex digits, need exactly
        // 1025.
        QTest::newRow("binary 1025 bytes") << key + "PATH=binary:" + QByteArray(1025, 'a').toHex()
                                           << Registry::ERROR_MORE_DATA << 1025;
        // A value without data is still a value: the query succeeds and reports 0 bytes.
        QTest::newRow("size 0") << key + "PATH=binary:" << Registry::ERROR_SUCCESS << 0;
        // The bytes \xff\xfe are not valid UTF-8. The query must succeed, but the size after
        // decoding is left open.
        QTest::newRow("invalid UTF-8") << key + "PATH=sz:/usr/\xff\xfe" << Registry::ERROR_SUCCESS << -1;
        // The length 12 is needed to keep the "b" after the NUL, where a plain C string would end.
        QTest::newRow("NUL bytes in the text") << key + QByteArray("PATH=sz:/a\0b", 12) << Registry::ERROR_SUCCESS << -1;
        // The junk line is skipped and the key after it still found; "x" and its NUL give the size
        // 2.
        QTest::newRow("NUL bytes before the key") << QByteArray("\0\0\0[\0]\n", 7) + key + "PATH=sz:x"
                                                  << Registry::ERROR_SUCCESS << 2;
        // One more than 0xffffffff, the largest value that 32 bits can hold, so it must be refused
        // and not wrapped to 0.
        QTest::newRow("dword too large") << key + "PATH=dword:0x100000000" << Registry::ERROR_INVALID_DATA << 0;
        QTest::newRow("no type") << key + "PATH=/usr/bin/sysinfo" << Registry::ERROR_INVALID_DATA << 0;
        // No line names the wanted key, so opening it already fails and the value is not queried.
        QTest::newRow("only garbage") << QByteArray("\x01\x02[[[=\n=\n[\n\xff") << Registry::ERROR_FILE_NOT_FOUND << 0;
    }

    void registryValueFromFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(long, result);
        QFETCH(int, size);
        using namespace Registry;

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registry.ini"));
        // The added newline ends the last line, since the rows leave it open.
        writeFile(path, content + '\n');
        // Puts a store reading this file in place of the current one and keeps the old one, to be
        // restored further down.
        auto previous = setStore(std::make_shared<IniRegistryStore>(path));
        Hkey key = 0;
        // The path uses backslashes while the file's section uses slashes, so the store has to
        // match the two.
        long rc = openKeyEx(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Halvane\\Tools"), 0, KEY_READ, &key);
        // Goes in as the buffer's capacity and comes back as the size of the value, or as the size
        // needed when it does not fit.
        quint32 got = 1024;
        quint32 type = REG_NONE;
        // Guard bytes after the buffer show an overrun even without a sanitizer.
        QByteArray buffer(1024 + 16, '#');
        // rc ends up as the result of the first step that failed, or of the query. The key is
        // closed only if it was opened.
        if (rc == ERROR_SUCCESS) {
            rc = queryValueEx(key, QStringLiteral("PATH"), &type, buffer.data(), &got);
            closeKey(key);
        }
        // Restored before the checks, because a failing QCOMPARE returns at once and would leave
        // the temporary store in place for the next row.
        setStore(previous);

        QCOMPARE(rc, result);
        // After these two errors the returned size carries no meaning, so it is compared just for
        // successful and too small reads.
        if (size >= 0 && rc != ERROR_FILE_NOT_FOUND && rc != ERROR_INVALID_DATA)
            QCOMPARE(got, quint32(size));
        // A success may not claim more bytes than the buffer holds; a larger number is allowed
        // only as the size needed.
        QVERIFY(got <= 1024 || rc == ERROR_MORE_DATA);
        QCOMPARE(buffer.mid(1024), QByteArray(16, '#'));
        if (rc == ERROR_MORE_DATA)
            QCOMPARE(buffer.left(1024), QByteArray(1024, '#')); // nothing copied
        // Reading must leave the store's file as it was, even when its content could not be
        // understood.
        QCOMPARE(readFile(path), content + '\n');
    }
};

// Creates the QApplication that the forms need and that topLevelWidgets() asks for its count.
QTEST_MAIN(TstBadInput)
#include "tst_badinput.moc"
