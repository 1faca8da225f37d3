/*
 * Converts a form between three shapes: JSON text, a FormDescription held in memory, and live Qt
 * widgets. Loading goes from readFile through fromJson, which checks every field, to build and
 * populate, which create the controls in list order. Saving goes the other way, from describe
 * through toJson to writeFile, which parses its own output before touching the disk. Both
 * directions rely on a container coming before the controls inside it, and on names being unique
 * without regard to case. Positions are held in twips, and each loaded widget carries its twips
 * along so that an untouched control saves the same numbers it was loaded with.
 */
#include "platform/FormDescription.h"

#include "platform/Automation.h"
#include "platform/ClassTable.h"
#include "platform/DateFormat.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/UserControl.h"
#include "platform/Value.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Kalendo {

// The message is put together from the parts that are known. File "a.json", control "ok1" and
// problem "x" give: a.json: control "ok1": x. An empty file name becomes "form description", and
// an empty control drops its part. The three parts are also kept separately beside the finished
// text.
FormDescriptionError::FormDescriptionError(const QString &file, const QString &control, const QString &problem,
                                           int number)
    : PlatformError(number,
                    (file.isEmpty() ? QStringLiteral("form description") : file) + QStringLiteral(": ")
                        + (control.isEmpty() ? QString() : QStringLiteral("control \"%1\": ").arg(control))
                        + problem)
    , m_file(file)
    , m_control(control)
    , m_problem(problem)
{
}

namespace {

// A stored date's wall clock may be one the clocks skip here (written where that midnight exists):
// the day is what counts, so it is read apart from its time.
QDateTime readStoredDate(const QString &text)
{
    // A text that parses whole is returned as it is. The split below is tried only when character
    // 10 is the T between date and time, so "2024-02-29T13:45:00" gives the date from its first 10
    // characters and the time from position 11 on. Other unparsable text comes back as an invalid
    // moment, which the caller rejects.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (moment.isValid() || text.size() < 11 || text.at(10) != QLatin1Char('T'))
        return moment;
    return DateFormat::localMoment(QDate::fromString(text.left(10), Qt::ISODate),
                                   QTime::fromString(text.mid(11), Qt::ISODate));
}

// Written by toJson and matched exactly by fromJson, so raising it makes this code refuse every
// file saved with the earlier number unless fromJson is taught to accept both.
constexpr int FormatVersion = 1;
constexpr int MaxNameLength = 40;
constexpr int MaxKeyLength = 255;
// 16384 pixels at 96 DPI: a larger window would need a gigabyte of backing store.
constexpr int MaxTwips = 245760;
constexpr int MaxTabIndex = 32767;

// Reading and writing share these field names, so the two cannot drift apart. A new field needs
// its constant here, a place in the matching onlyKnown list, and handling in both fromJson and
// toJson.
const QString kVersion = QStringLiteral("version");
const QString kName = QStringLiteral("name");
const QString kCaption = QStringLiteral("caption");
const QString kClientWidth = QStringLiteral("clientWidth");
const QString kClientHeight = QStringLiteral("clientHeight");
const QString kControls = QStringLiteral("controls");
const QString kClass = QStringLiteral("class");
const QString kContainer = QStringLiteral("container");
const QString kLeft = QStringLiteral("left");
const QString kTop = QStringLiteral("top");
const QString kWidth = QStringLiteral("width");
const QString kHeight = QStringLiteral("height");
const QString kTabIndex = QStringLiteral("tabIndex");
const QString kText = QStringLiteral("text");
const QString kDefault = QStringLiteral("default");
const QString kBag = QStringLiteral("bag");
const QString kKey = QStringLiteral("key");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

// By hand, not with a regular expression: the pattern engine's code would be paged in at every start.
bool isValidName(const QString &name)
{
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    const auto nameChar = [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9') || c == u'_'; };
    // The anchored pattern this replaces let one final line break through.
    const qsizetype end = name.endsWith(u'\n') ? name.size() - 1 : name.size();
    // The end test comes before name.at(0), so an empty name is refused without reading a
    // character that is not there.
    if (name.size() > MaxNameLength || end < 1 || !letter(name.at(0)))
        return false;
    return std::all_of(name.cbegin() + 1, name.cbegin() + end, nameChar);
}

// Gives the words used in error messages. The default case covers an undefined value, which is
// what a lookup yields when nothing is stored under the key.
QString jsonTypeName(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a Boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

// Reads one JSON object's fields, each error naming the file and the control.
class Reader
{
public:
    Reader(const QString &source, const QString &control, const QJsonObject &object)
        : m_source(source)
        , m_control(control)
        , m_object(object)
    {
    }

    // Marked noreturn because the callers rely on it: the code after a failed check goes on as if
    // the check had held.
    [[noreturn]] void fail(const QString &problem) const { throw FormDescriptionError(m_source, m_control, problem); }

    // Turns a misspelt optional field into an error. Without it "tabindex" in place of "tabIndex"
    // would be dropped silently and the control would load without its tab index.
    void onlyKnown(const QStringList &known) const
    {
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!known.contains(it.key()))
                fail(QStringLiteral("unknown field \"%1\"").arg(it.key()));
        }
    }

    bool has(const QString &key) const { return m_object.contains(key); }

    // Tells a missing field from one that is present but null: null passes here and is then
    // refused by the caller's type check, with a message that says what was found.
    QJsonValue required(const QString &key) const
    {
        if (!m_object.contains(key))
            fail(QStringLiteral("the field \"%1\" is missing").arg(key));
        return m_object.value(key);
    }

    // The length is counted in UTF-16 units, as QString::size() does, so a character outside the
    // basic plane counts as two.
    QString text(const QString &key, int maxLength = FormDescription::MaxTextLength) const
    {
        const QJsonValue v = required(key);
        if (!v.isString())
            fail(QStringLiteral("\"%1\" must be a string, not %2").arg(key, jsonTypeName(v)));
        const QString s = v.toString();
        if (s.size() > maxLength)
            fail(QStringLiteral("\"%1\" is too long (%2 characters, at most %3)").arg(key).arg(s.size()).arg(maxLength));
        return s;
    }

    QString name(const QString &key) const
    {
        const QString s = text(key, MaxNameLength);
        if (!isValidName(s))
            fail(QStringLiteral("\"%1\" must be a name of letters, digits and underscores starting with a letter, "
                                "not \"%2\"")
                     .arg(key, s));
        return s;
    }

    int integer(const QString &key, int min, int max) const
    {
        const QJsonValue v = required(key);
        const double d = v.toDouble();
        if (!v.isDouble() || std::trunc(d) != d || d < min || d > max)
            fail(QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(min).arg(max));
        return int(d);
    }

    bool boolean(const QString &key) const
    {
        const QJsonValue v = required(key);
        if (!v.isBool())
            fail(QStringLiteral("\"%1\" must be true or false, not %2").arg(key, jsonTypeName(v)));
        return v.toBool();
    }

    QJsonArray array(const QString &key) const
    {
        const QJsonValue v = required(key);
        if (!v.isArray())
            fail(QStringLiteral("\"%1\" must be an array, not %2").arg(key, jsonTypeName(v)));
        return v.toArray();
    }

private:
    QString m_source;
    QString m_control;
    QJsonObject m_object;
};

// Turns one bag entry into a typed value. The type name is stored beside the value because JSON
// has a single number type: 5 alone could not say whether it was an integer, a long, a single or a
// double. It is the counterpart of bagEntryToJson, and a type added to one must be added to the
// other.
QVariant readBagValue(const Reader &entry, const QString &key)
{
    const QString type = entry.text(kType, 16);
    auto wrong = [&](const QString &what) {
        entry.fail(QStringLiteral("bag entry \"%1\": %2").arg(key, what));
    };
    // A missing value is kept as undefined instead of failing at once, because the type "empty" is
    // allowed to have none. For the other types the absence is reported further down.
    const QJsonValue v = entry.has(kValue) ? entry.required(kValue) : QJsonValue(QJsonValue::Undefined);
    auto wholeNumber = [&](double min, double max) {
        const double d = v.toDouble();
        // Every integer within the 32-bit range is exact as a double, so comparing with limits
        // given as doubles loses nothing. For "integer", 32767 passes and 32768 is refused before
        // the narrowing cast could change it.
        if (!v.isDouble() || std::trunc(d) != d || d < min || d > max)
            wrong(QStringLiteral("type \"%1\" needs a whole number from %2 to %3").arg(type).arg(qint64(min)).arg(qint64(max)));
        return d;
    };
    if (type == QLatin1String("empty")) {
        if (!v.isUndefined() && !v.isNull())
            wrong(QStringLiteral("type \"empty\" has no value"));
        return QVariant();
    }
    if (v.isUndefined())
        wrong(QStringLiteral("the value is missing"));
    if (type == QLatin1String("integer"))
        return Value::integer(qint16(wholeNumber(-32768, 32767)));
    if (type == QLatin1String("long"))
        return Value::longValue(qint32(wholeNumber(-2147483648.0, 2147483647.0)));
    if (type == QLatin1String("single")) {
        // The range is checked while the number is still a double: 1e39 is a fine double but lies
        // beyond FLT_MAX, about 3.4e38, and converting it to float would be undefined.
        if (!v.isDouble() || std::fabs(v.toDouble()) > FLT_MAX)
            wrong(QStringLiteral("type \"single\" needs a number within the single range"));
        return Value::single(float(v.toDouble()));
    }
    if (type == QLatin1String("double")) {
        if (!v.isDouble())
            wrong(QStringLiteral("type \"double\" needs a number, not %1").arg(jsonTypeName(v)));
        return Value::doubleValue(v.toDouble());
    }
    if (type == QLatin1String("boolean")) {
        if (!v.isBool())
            wrong(QStringLiteral("type \"boolean\" needs true or false, not %1").arg(jsonTypeName(v)));
        return Value::boolean(v.toBool());
    }
    if (type == QLatin1String("string")) {
        if (!v.isString())
            wrong(QStringLiteral("type \"string\" needs a string, not %1").arg(jsonTypeName(v)));
        if (v.toString().size() > FormDescription::MaxTextLength)
            wrong(QStringLiteral("the string is too long"));
        return Value::text(v.toString());
    }
    if (type == QLatin1String("date")) {
        const QDateTime d = readStoredDate(v.toString());
        // A value that is not a string reads as an empty text and so as an invalid date; both
        // tests lead to the same message.
        if (!v.isString() || !d.isValid())
            wrong(QStringLiteral("type \"date\" needs an ISO 8601 text such as \"2024-02-29T13:45:00\""));
        return Value::date(d);
    }
    wrong(QStringLiteral("unknown type \"%1\"").arg(type));
    // Not reached, since wrong() throws. It is here because the lambda, unlike fail(), is not
    // marked noreturn.
    return QVariant();
}

// Writes the type name and value that readBagValue expects. The source and control are passed in
// only so that a value that cannot be stored is reported with its place.
QJsonObject bagEntryToJson(const QString &key, const QVariant &value, const QString &source, const QString &control)
{
    QJsonObject o;
    o.insert(kKey, key);
    auto put = [&](const char *type, const QJsonValue &v) {
        o.insert(kType, QLatin1String(type));
        o.insert(kValue, v);
    };
    switch (Value::kindOf(value)) {
    case Value::Kind::Empty:
        o.insert(kType, QLatin1String("empty"));
        break;
    case Value::Kind::Integer:
        put("integer", int(value.value<qint16>()));
        break;
    case Value::Kind::Long:
        put("long", value.toInt());
        break;
    case Value::Kind::Single:
        // Widening a float to double is exact, so the cast back to float on reading gives the same
        // number.
        put("single", double(value.toFloat()));
        break;
    case Value::Kind::Double:
        // JSON has no way to write infinity or NaN, so the entry is refused here, where its key
        // can still be named.
        if (!std::isfinite(value.toDouble()))
            throw FormDescriptionError(source, control, QStringLiteral("bag entry \"%1\": not a finite number").arg(key));
        put("double", value.toDouble());
        break;
    case Value::Kind::String:
        put("string", value.toString());
        break;
    case Value::Kind::Boolean:
        put("boolean", value.toBool());
        break;
    case Value::Kind::Date:
        put("date", value.toDateTime().toString(Qt::ISODate));
        break;
    default:
        throw FormDescriptionError(source, control,
                                   QStringLiteral("bag entry \"%1\": a value of type %2 cannot be stored")
                                       .arg(key, QLatin1String(value.typeName())));
    }
    return o;
}

int toTwipsX(int pixels)
{
    return int(std::lround(Desktop::pixelsToTwipsX(pixels)));
}

int toTwipsY(int pixels)
{
    return int(std::lround(Desktop::pixelsToTwipsY(pixels)));
}

// Twips do not survive a round trip through whole pixels (1000 twips is 66.7
// pixels), so a loaded control remembers its twips and keeps them while its
// pixel place is unchanged.
const char *const TwipsProperty = "_kalendo_twips";

// Each of the four numbers is converted on its own, so the width in pixels does not depend on
// where the control stands. placeInTwips compares against this same conversion, so create and
// placeInTwips must both go on using it.
QRect pixelsFromTwips(const QRect &t)
{
    return QRect(Desktop::twipsToPixelsX(t.x()), Desktop::twipsToPixelsY(t.y()), Desktop::twipsToPixelsX(t.width()),
                 Desktop::twipsToPixelsY(t.height()));
}

// Call this right after the geometry has been set from the same twips; placeInTwips trusts the
// stored rectangle only while it still converts to the widget's present pixels.
void rememberTwips(QWidget *w, const QRect &twips)
{
    w->setProperty(TwipsProperty, twips);
}

// At 96 DPI a pixel is 15 twips, so a width of 1000 twips shown as 66 or 67 pixels would come back
// as 990 or 1005. The remembered rectangle avoids that. It is taken or dropped as a whole: a
// control that was only moved gets its size worked out afresh from pixels too.
QRect placeInTwips(const QWidget *w, const QRect &pixels)
{
    const QVariant stored = w->property(TwipsProperty);
    if (stored.canConvert<QRect>() && pixelsFromTwips(stored.toRect()) == pixels)
        return stored.toRect();
    return QRect(toTwipsX(pixels.x()), toTwipsY(pixels.y()), toTwipsX(pixels.width()), toTwipsY(pixels.height()));
}

// Hundredths of a millimetre, the unit of the container's extent entries.
qint32 toHimetric(int twips)
{
    // An inch is 1440 twips and 2540 hundredths of a millimetre, so 1440 gives 2540 and 1000 gives
    // 1763.9, rounded to 1764.
    return qint32(std::lround(twips * 2540.0 / 1440.0));
}

// Group boxes count together with their subclasses, but QFrame and QWidget must match exactly. A
// cast to QFrame would also let in widgets such as QLabel, which derive from it, and a cast to
// QWidget would let in everything.
bool canHoldControls(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || w->metaObject() == &QFrame::staticMetaObject
        || w->metaObject() == &QWidget::staticMetaObject;
}

} // namespace

// Either returns a description that passed every check or throws; no half-read form gets out. The
// size is tested before parsing, so an oversized input is never handed to the JSON parser.
FormDescription FormDescription::fromJson(const QByteArray &json, const QString &source)
{
    if (json.size() > MaxFileBytes)
        throw FormDescriptionError(source, QString(),
                                   QStringLiteral("too large (%1 bytes, at most %2)").arg(json.size()).arg(MaxFileBytes));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw FormDescriptionError(source, QString(),
                                   QStringLiteral("not valid JSON at offset %1: %2")
                                       .arg(parseError.offset)
                                       .arg(parseError.errorString()));
    if (!doc.isObject())
        throw FormDescriptionError(source, QString(), QStringLiteral("the description must be a JSON object"));

    FormDescription form;
    form.source = source;
    const Reader top(source, QString(), doc.object());
    top.onlyKnown({kVersion, kName, kCaption, kClientWidth, kClientHeight, kControls});
    // Any positive version is accepted at first so that 2 gets the message about an unsupported
    // version instead of one about a number out of range.
    const int version = top.integer(kVersion, 1, INT_MAX);
    if (version != FormatVersion)
        top.fail(QStringLiteral("version %1 is not supported (this library reads version %2)")
                     .arg(version)
                     .arg(FormatVersion));
    form.name = top.name(kName);
    form.caption = top.text(kCaption);
    form.clientWidth = top.integer(kClientWidth, 0, MaxTwips);
    form.clientHeight = top.integer(kClientHeight, 0, MaxTwips);
    const QJsonArray controls = top.array(kControls);
    if (controls.size() > MaxControls)
        top.fail(QStringLiteral("too many controls (%1, at most %2)").arg(controls.size()).arg(MaxControls));

    // Holds the controls read so far, and serves two checks: that a name is new, and that a
    // container has already appeared. "Text1" and "text1" count as the same name.
    QSet<QString> names; // lower case
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QJsonValue item = controls.at(i);
        const QString position = QStringLiteral("#%1").arg(i + 1);
        if (!item.isObject())
            throw FormDescriptionError(source, position,
                                       QStringLiteral("a control must be a JSON object, not %1").arg(jsonTypeName(item)));
        const QJsonObject object = item.toObject();
        // Name the control by its name in messages once that is known to be sound.
        const QString rawName = object.value(kName).toString();
        // Until its name is known to be valid a control is called by its place, counted from 1, so
        // the third one is "#3". A name that is not a string reads as empty here and also falls
        // back to the place.
        const Reader r(source, isValidName(rawName) ? rawName : position, object);
        r.onlyKnown({kClass, kName, kContainer, kLeft, kTop, kWidth, kHeight, kTabIndex, kText, kCaption, kDefault, kBag});

        ControlDescription c;
        c.name = r.name(kName);
        if (names.contains(c.name.toLower()))
            r.fail(QStringLiteral("the name is used by another control"));
        c.className = r.text(kClass, 255);
        if (!ClassTable::contains(c.className))
            r.fail(QStringLiteral("unknown class \"%1\"").arg(c.className));
        if (r.has(kContainer)) {
            c.container = r.name(kContainer);
            if (!names.contains(c.container.toLower()))
                r.fail(QStringLiteral("the container \"%1\" is not an earlier control").arg(c.container));
        }
        // Added only after the container check, so a control cannot name itself as its container.
        // As a container must also come earlier, the nesting can have no loops.
        names.insert(c.name.toLower());
        c.left = r.integer(kLeft, -MaxTwips, MaxTwips);
        c.top = r.integer(kTop, -MaxTwips, MaxTwips);
        c.width = r.integer(kWidth, 0, MaxTwips);
        c.height = r.integer(kHeight, 0, MaxTwips);
        if (r.has(kTabIndex))
            c.tabIndex = r.integer(kTabIndex, 0, MaxTabIndex);
        if (r.has(kText))
            c.text = r.text(kText);
        if (r.has(kCaption))
            c.caption = r.text(kCaption);
        if (r.has(kDefault))
            c.isDefault = r.boolean(kDefault);
        if (r.has(kBag)) {
            // Kept apart from the entries because an empty bag differs from none: with a bag the
            // user control gets ReadProperties, without one InitProperties.
            c.hasBag = true;
            const QJsonArray bag = r.array(kBag);
            QSet<QString> keys;
            for (const QJsonValue &e : bag) {
                if (!e.isObject())
                    r.fail(QStringLiteral("a bag entry must be a JSON object, not %1").arg(jsonTypeName(e)));
                const Reader entry(source, c.name, e.toObject());
                entry.onlyKnown({kKey, kType, kValue});
                // Keys are lowered before the duplicate check, so "Caption" and "caption" in one
                // bag are an error and not two entries.
                const QString key = entry.text(kKey, MaxKeyLength).toLower();
                if (key.isEmpty())
                    entry.fail(QStringLiteral("a bag entry has an empty key"));
                if (keys.contains(key))
                    entry.fail(QStringLiteral("bag entry \"%1\" appears twice").arg(key));
                keys.insert(key);
                c.bag.append({key, readBagValue(entry, key)});
            }
        }
        form.controls.append(c);
    }
    return form;
}

// Optional fields are written only when set, which keeps "no text" apart from "empty text" when
// the file is read again. Limits and names are not checked here; writeFile does that by passing
// the result through fromJson. A bag value of an unsupported kind does throw.
QByteArray FormDescription::toJson() const
{
    QJsonObject top;
    top.insert(kVersion, FormatVersion);
    top.insert(kName, name);
    top.insert(kCaption, caption);
    top.insert(kClientWidth, clientWidth);
    top.insert(kClientHeight, clientHeight);
    QJsonArray list;
    for (const ControlDescription &c : controls) {
        QJsonObject o;
        o.insert(kClass, c.className);
        o.insert(kName, c.name);
        if (!c.container.isEmpty())
            o.insert(kContainer, c.container);
        o.insert(kLeft, c.left);
        o.insert(kTop, c.top);
        o.insert(kWidth, c.width);
        o.insert(kHeight, c.height);
        if (c.tabIndex >= 0)
            o.insert(kTabIndex, c.tabIndex);
        if (c.text)
            o.insert(kText, *c.text);
        if (c.caption)
            o.insert(kCaption, *c.caption);
        if (c.isDefault)
            o.insert(kDefault, true);
        if (c.hasBag) {
            QJsonArray bag;
            for (const PropertyBag::Entry &e : c.bag)
                bag.append(bagEntryToJson(e.first, e.second, source, c.name));
            o.insert(kBag, bag);
        }
        list.append(o);
    }
    top.insert(kControls, list);
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// A missing file and one that cannot be opened are told apart by error number. The path becomes
// the description's source, so later errors from parsing or building name the file.
FormDescription FormDescription::readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw FormDescriptionError(path, QString(), QStringLiteral("no such file"), ErrorNumber::FileNotFound);
    if (!file.open(QIODevice::ReadOnly))
        throw FormDescriptionError(path, QString(), QStringLiteral("cannot open: %1").arg(file.errorString()),
                                   ErrorNumber::FileAccess);
    // Read one byte past the limit, so a file that grows while read is still caught.
    const QByteArray json = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FormDescriptionError(path, QString(), QStringLiteral("cannot read: %1").arg(file.errorString()),
                                   ErrorNumber::FileAccess);
    return fromJson(json, path);
}

// Replaces the file as a whole or leaves the old one in place: QSaveFile writes to a temporary
// file and puts it under the real name only in commit(). A description that breaks a limit throws
// before that file is even opened.
void FormDescription::writeFile(const QString &path) const
{
    const QByteArray json = toJson();
    // What we write must read back; check before the file is touched.
    (void)fromJson(json, path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw FormDescriptionError(path, QString(), QStringLiteral("cannot write: %1").arg(file.errorString()),
                                   ErrorNumber::FileAccess);
}

// Reads a live form into a description without changing the form. Names and classes are checked by
// the same rules as in fromJson, so a form that could not be loaded again is reported here with
// the control at fault.
FormDescription FormDescription::describe(const QWidget *form)
{
    FormDescription d;
    if (!form)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    d.name = form->objectName().isEmpty() ? QStringLiteral("Form1") : form->objectName();
    d.source = d.name;
    if (!isValidName(d.name))
        throw FormDescriptionError(d.source, QString(), QStringLiteral("the form's name \"%1\" is not a valid name").arg(d.name));
    d.caption = form->windowTitle();
    // The position is given as 0,0 because only the client size is stored, and because populate
    // remembers the form's twips with that same origin; any other origin would never match.
    const QRect client = placeInTwips(form, QRect(QPoint(0, 0), form->size()));
    d.clientWidth = client.width();
    d.clientHeight = client.height();

    const QList<QWidget *> controls = Forms::controls(form);
    const QSet<const QWidget *> isControl(controls.cbegin(), controls.cend());

    // The tab order is the order of the focus chain.
    QHash<const QWidget *, int> tabIndex;
    // The chain is a ring that also runs through widgets that are not controls. Those are skipped
    // without using up a number: form, A, an inner widget, B gives A 0 and B 1. The walk ends back
    // at the form, or sooner once each control has its index.
    for (QWidget *w = form->nextInFocusChain(); w && w != form && tabIndex.size() < controls.size();
         w = w->nextInFocusChain()) {
        if (isControl.contains(w) && !tabIndex.contains(w))
            tabIndex.insert(w, int(tabIndex.size()));
    }

    QSet<QString> names;
    for (QWidget *w : controls) {
        ControlDescription c;
        c.name = w->objectName();
        if (!isValidName(c.name))
            throw FormDescriptionError(d.source, c.name, QStringLiteral("not a valid control name"));
        if (names.contains(c.name.toLower()))
            throw FormDescriptionError(d.source, c.name, QStringLiteral("the name is used by another control"));
        names.insert(c.name.toLower());
        c.className = ClassTable::classNameOf(w);
        if (!ClassTable::contains(c.className))
            throw FormDescriptionError(d.source, c.name,
                                       QStringLiteral("the class \"%1\" is not in the class table").arg(c.className));
        // Climbs to the nearest ancestor that is itself a control, passing over helper widgets in
        // between. If there is none the container stays empty, which means the form. fromJson
        // wants a container listed before its contents, so the order of the controls list matters
        // here.
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
            if (isControl.contains(p)) {
                c.container = p->objectName();
                break;
            }
        }
        const QRect twips = placeInTwips(w, w->geometry());
        c.left = twips.x();
        c.top = twips.y();
        c.width = twips.width();
        c.height = twips.height();
        // Controls not met on the focus chain all get the same index, one past the last one given
        // out. Loaded gaps are not kept: indices 10 and 20 are saved as 0 and 1.
        c.tabIndex = tabIndex.value(w, int(tabIndex.size()));

        if (auto user = qobject_cast<UserControl *>(w)) {
            PropertyBag bag;
            // The extents go into the bag before the control writes its own entries, and are in
            // hundredths of a millimetre, not twips: a control 1440 twips wide stores 2540.
            bag.WriteProperty(QStringLiteral("_extentx"), Value::longValue(toHimetric(c.width)));
            bag.WriteProperty(QStringLiteral("_extenty"), Value::longValue(toHimetric(c.height)));
            try {
                user->WriteProperties(bag);
            } catch (const PlatformError &e) {
                // The control's own failure is wrapped so that the message names the control,
                // while the original error number is kept for callers that test it.
                throw FormDescriptionError(d.source, c.name,
                                           QStringLiteral("WriteProperties failed: %1").arg(e.description()), e.number());
            }
            c.hasBag = true;
            c.bag = bag.entries();
        } else {
            if (Automation::hasProperty(w, QStringLiteral("Text")))
                c.text = Value::toText(Automation::getProperty(w, QStringLiteral("Text")));
            if (Automation::hasProperty(w, QStringLiteral("Caption")))
                c.caption = Value::toText(Automation::getProperty(w, QStringLiteral("Caption")));
            if (auto button = qobject_cast<const QPushButton *>(w))
                c.isDefault = button->isDefault();
        }
        d.controls.append(c);
    }
    return d;
}

namespace {

// Builds a description's controls onto a form one by one, keeping what it made
// so that a failure can take it all away again.
class ControlBuilder
{
public:
    ControlBuilder(QWidget *form, const QString &source)
        : m_form(form)
        , m_source(source)
    {
    }

    // Makes one control and gives it its state. Call it in list order, since a control can only go
    // into a container that is already built. A failure leaves the control behind for destroyMade
    // to remove.
    void build(const ControlDescription &c)
    {
        try {
            QWidget *w = create(c);
            if (auto user = qobject_cast<UserControl *>(w))
                loadUserControl(c, user);
            else
                applySettings(c, w);
        } catch (const FormDescriptionError &) {
            throw;
        } catch (const PlatformError &e) {
            // A control's own failure (its ReadProperties, a setting it refuses) passes on with its number.
            throw FormDescriptionError(m_source, c.name,
                                       QStringLiteral("%1 (error %2)").arg(e.description()).arg(e.number()),
                                       e.number());
        }
    }

    // Call once, after the last build. With A at 2, B at 0 and C at 1 the sorted list is B, C, A,
    // and the pairs B-C and C-A are linked. The sort is stable, so controls with equal indices
    // keep the order of the description.
    void setTabOrder()
    {
        std::stable_sort(m_tabbed.begin(), m_tabbed.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (qsizetype i = 1; i < m_tabbed.size(); ++i)
            QWidget::setTabOrder(m_tabbed.at(i - 1).second, m_tabbed.at(i).second);
    }

    // Deleting a widget deletes its children, but the list holds QPointers, which turn null when
    // that happens, so nothing is deleted twice. The name map and tab list still hold the old
    // pointers, so the builder must not be used after this.
    void destroyMade()
    {
        // Later controls may sit inside earlier ones: delete from the last.
        for (qsizetype i = m_made.size() - 1; i >= 0; --i)
            delete m_made.at(i).data();
        m_made.clear();
    }

private:
    [[noreturn]] void fail(const ControlDescription &c, const QString &problem) const
    {
        throw FormDescriptionError(m_source, c.name, problem);
    }

    // An empty name means the form itself. The container is looked up again here although fromJson
    // checks it, because a description need not have come from JSON, and only here can the real
    // widget be asked whether it may hold controls.
    QWidget *containerOf(const ControlDescription &c) const
    {
        if (c.container.isEmpty())
            return m_form;
        QWidget *parent = m_byName.value(c.container.toLower());
        if (!parent)
            fail(c, QStringLiteral("the container \"%1\" is not an earlier control").arg(c.container));
        if (!canHoldControls(parent))
            fail(c, QStringLiteral("\"%1\" cannot hold controls").arg(c.container));
        return parent;
    }

    QWidget *create(const ControlDescription &c)
    {
        QWidget *parent = containerOf(c);
        QWidget *w = nullptr;
        {
            // The inner braces end this scope object straight after the create call, so it is in
            // force while the widget is constructed and not during the steps that follow.
            const UserControl::ContainerScope scope;
            w = ClassTable::create(c.className, parent);
        }
        if (!w)
            fail(c, QStringLiteral("unknown class \"%1\"").arg(c.className));
        // Recorded before anything else is done to the widget, so that whatever fails from here
        // on, destroyMade finds it.
        m_made.append(w);
        w->setObjectName(c.name);
        const QRect twips(c.left, c.top, c.width, c.height);
        w->setGeometry(pixelsFromTwips(twips));
        rememberTwips(w, twips);
        m_byName.insert(c.name.toLower(), w);
        // Keyboard order concerns only controls that take focus by Tab; setTabOrder ignores the rest.
        if (c.tabIndex >= 0 && (w->focusPolicy() & Qt::TabFocus))
            m_tabbed.append({c.tabIndex, w});
        return w;
    }

    // The order of calls is fixed: Initialize, markSited, then ReadProperties or InitProperties,
    // and Resize last. create has already set the geometry, so the control has its loaded size
    // throughout. Settings outside the bag are refused before any of the control's own code runs.
    void loadUserControl(const ControlDescription &c, UserControl *user) const
    {
        if (c.text || c.caption || c.isDefault)
            fail(c, QStringLiteral("a user control keeps its settings in its bag"));
        user->Initialize();
        user->markSited();
        if (c.hasBag) {
            PropertyBag bag;
            for (const PropertyBag::Entry &e : c.bag)
                bag.WriteProperty(e.first, e.second);
            user->ReadProperties(bag);
        } else {
            user->InitProperties();
        }
        user->Resize();
    }

    // The counterpart of loadUserControl for ordinary controls. A setting the control does not
    // have is an error, not skipped, and the message gives the JSON field as well, since that is
    // what has to be changed in the file.
    void applySettings(const ControlDescription &c, QWidget *w) const
    {
        if (c.hasBag)
            fail(c, QStringLiteral("only a user control has a bag"));
        const auto apply = [&](const QString &property, const QString &field, const std::optional<QString> &value) {
            if (!value)
                return;
            if (!Automation::hasProperty(w, property))
                fail(c, QStringLiteral("a %1 has no %2 (field \"%3\")").arg(c.className, property, field));
            Automation::setProperty(w, property, *value);
        };
        apply(QStringLiteral("Text"), kText, c.text);
        apply(QStringLiteral("Caption"), kCaption, c.caption);
        if (c.isDefault) {
            auto button = qobject_cast<QPushButton *>(w);
            if (!button)
                fail(c, QStringLiteral("only a command button can be the default button"));
            button->setDefault(true);
        }
    }

    QWidget *const m_form;
    // A reference, not a copy: the string must outlive the builder. populate passes the
    // description's own source, which does.
    const QString &m_source;
    // In order of creation, which destroyMade depends on.
    QList<QPointer<QWidget>> m_made;
    QHash<QString, QWidget *> m_byName; // lower case
    // Pairs of tab index and widget, holding only the controls that take focus by Tab.
    QList<QPair<int, QWidget *>> m_tabbed;
};

} // namespace

// Fills a form that the caller owns. If a control fails, the controls made so far are deleted, the
// form's name, caption and size are put back, and the error is thrown on.
void FormDescription::populate(QWidget *form) const
{
    if (!form)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    const QString oldName = form->objectName();
    const QString oldCaption = form->windowTitle();
    const QSize oldSize = form->size();
    // Qt 6.4's setTabOrder() will not move the widget that comes first in
    // the focus chain; a placeholder holds that place while the order is set.
    auto placeholder = std::make_unique<QWidget>(form);
    placeholder->setFocusPolicy(Qt::TabFocus);
    ControlBuilder builder(form, source);
    try {
        form->setObjectName(name);
        form->setWindowTitle(caption);
        form->resize(Desktop::twipsToPixelsX(clientWidth), Desktop::twipsToPixelsY(clientHeight));
        // Lets describe give back the exact client size as long as the form has not been resized.
        rememberTwips(form, QRect(0, 0, clientWidth, clientHeight));
        for (const ControlDescription &c : controls)
            builder.build(c);
        builder.setTabOrder();
    } catch (...) {
        // The controls go first, so the form is renamed and resized back without them.
        builder.destroyMade();
        form->setObjectName(oldName);
        form->setWindowTitle(oldCaption);
        form->resize(oldSize);
        throw;
    }
}

// The form has no parent and belongs to the caller, who by deleting it deletes the controls as
// well. If populate throws, the unique_ptr removes the form before the error gets out.
std::unique_ptr<QWidget> FormDescription::build() const
{
    auto form = std::make_unique<QWidget>();
    populate(form.get());
    return form;
}

namespace FormFile {

std::unique_ptr<QWidget> load(const QString &path)
{
    return FormDescription::readFile(path).build();
}

void save(const QWidget *form, const QString &path)
{
    FormDescription d = FormDescription::describe(form);
    // describe uses the form's name as the source. The path replaces it so that errors raised
    // while writing the JSON name the file being saved.
    d.source = path;
    d.writeFile(path);
}

} // namespace FormFile

} // namespace Kalendo
