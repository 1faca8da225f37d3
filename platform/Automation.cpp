/*
 * Reads, writes and calls members of a QObject by name at run time, ignoring case, and reports
 * failure by throwing a PlatformError. A name is looked up first among the members that the
 * object's non-Qt classes declare, so these win over everything else. Failing that, a widget
 * answers through a table that ties names such as Caption or ListIndex to Qt getters and setters.
 * Values travel as QVariants converted by Value, and positions and sizes are twips outside but
 * pixels inside. The table is the only shared state, built on first use and constant afterwards,
 * so the entry points need no set-up and no order of calls.
 */
#include "platform/Automation.h"

#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <functional>

namespace Kalendo::Automation {

namespace {

// Being noreturn, it lets the callers test a pointer or range, fail, and go on without an else
// branch or a dummy return value.
[[noreturn]] void fail(int number)
{
    throw PlatformError(number);
}

[[noreturn]] void failReadOnly()
{
    throw PlatformError(ErrorNumber::ReadOnlyProperty);
}

// Qt's own classes live in the global namespace with a Q prefix; everything
// else (Kalendo::..., a host's own classes) is "ours" and speaks through its
// declared properties.
bool isQtClass(const QMetaObject *meta)
{
    // className() includes the namespace, so the "::" test keeps out a nested or namespaced class
    // that begins with Q. The capital second letter tells QLabel from a name such as Quantity.
    const char *name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z' && !std::strstr(name, "::");
}

// Climbs from the most derived class and stops at the first one Qt owns. For a plain QLabel that
// is its own class at once, which leaves it no own members and sends lookups on to the mapping
// table.
const QMetaObject *firstQtAncestor(const QMetaObject *meta)
{
    while (meta && !isQtClass(meta))
        meta = meta->superClass();
    return meta;
}

// Returns an index into the full property list of the object's meta object, or -1. A match in
// exact case wins over one that differs in case, wherever the two stand in the class chain.
int findOwnProperty(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    const QMetaObject *qt = firstQtAncestor(meta);
    // Meta object indexes run from the base class down, inherited ones first. If the Qt ancestor
    // has 60 properties and the classes below it add 2, the own ones are 60 and 61, and the search
    // stops at 60.
    const int first = qt ? qt->propertyCount() : 0;
    int caseless = -1;
    // Running backwards meets the most derived class first, so a property declared again in a
    // subclass hides the inherited one.
    for (int i = meta->propertyCount() - 1; i >= first; --i) {
        const QString declared = QString::fromLatin1(meta->property(i).name());
        if (declared == name)
            return i;
        // Only the first match without regard to case is kept, which is the most derived; the loop
        // goes on because an exact match may still follow.
        if (caseless < 0 && declared.compare(name, Qt::CaseInsensitive) == 0)
            caseless = i;
    }
    return caseless;
}

// Finds a method by name and exact number of arguments, from the most derived class backwards as
// in findOwnProperty, but with no preference for exact case. Argument types are not compared, so a
// caller that passes arguments must check them itself.
QMetaMethod findOwnMethod(const QObject *object, const QString &name, int argumentCount)
{
    const QMetaObject *meta = object->metaObject();
    const QMetaObject *qt = firstQtAncestor(meta);
    const int first = qt ? qt->methodCount() : 0;
    for (int i = meta->methodCount() - 1; i >= first; --i) {
        const QMetaMethod m = meta->method(i);
        // Signals count as public in Qt's meta objects, so they are excluded by kind; otherwise a
        // call by name could emit one.
        if (m.access() != QMetaMethod::Public || m.methodType() == QMetaMethod::Signal
            || m.parameterCount() != argumentCount)
            continue;
        if (QString::fromLatin1(m.name()).compare(name, Qt::CaseInsensitive) == 0)
            return m;
    }
    // A default-built QMetaMethod is not valid, which the callers test with isValid().
    return QMetaMethod();
}

// --- The mapping table for Qt's own widgets -------------------------------

struct Mapped {
    // A name may stand in several rows, one for each kind of widget; the name and applies together
    // pick the row.
    const char *name;
    // Must be true before get or set is called: they use static_cast on the strength of this test.
    std::function<bool(const QWidget *)> applies;
    std::function<QVariant(const QWidget *)> get; // empty: write-only or indexed
    std::function<void(QWidget *, const QVariant &)> set; // empty: read-only
};

bool isEditableCombo(const QWidget *w)
{
    auto combo = qobject_cast<const QComboBox *>(w);
    return combo && combo->isEditable();
}

bool isDropDownList(const QWidget *w)
{
    auto combo = qobject_cast<const QComboBox *>(w);
    return combo && !combo->isEditable();
}

// A drop-down list takes only the text of one of its items, which selects that item.
void selectItemText(QComboBox *combo, const QString &text)
{
    // With duplicate texts the first item is selected. A text that is not in the list throws
    // before the selection is touched.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        throw PlatformError(ErrorNumber::ReadOnlyProperty, QStringLiteral("'Text' property is read-only"));
    combo->setCurrentIndex(index);
}

// Keeps the window title row of the table off widgets with a caption of their own, so a label
// shown as a window still answers with its text.
bool hasCaptionWidget(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QGroupBox *>(w);
}

// Qt: Unchecked 0, PartiallyChecked 1, Checked 2; the platform: unchecked 0, checked 1, grayed 2.
qint16 checkValue(Qt::CheckState s)
{
    switch (s) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Rounds to a whole twip, halves away from zero, so 1007.5 becomes 1008, and hands it over as a
// Single.
QVariant twips(double v)
{
    return Value::single(float(std::round(v)));
}

// A window is measured with its frame, in screen coordinates; a child without one, relative to its
// parent. Reading and writing Left, Top, Width and Height all go through this, so a value read
// back means the same as the one set.
QRect outerOrInner(const QWidget *w)
{
    return w->isWindow() ? w->frameGeometry() : w->geometry();
}

void moveTo(QWidget *w, int x, int y)
{
    // move() places a window's frame, as Left and Top mean for a form.
    w->move(x, y);
}

// Takes an outer size, but resize() sets the inner one, so a window's frame is subtracted first.
// With a frame 416 wide around an inner 400, asking for 500 resizes the inside to 484. A result
// below zero becomes 0.
void resizeOuter(QWidget *w, int width, int height)
{
    if (w->isWindow()) {
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        width -= frame.width() - inner.width();
        height -= frame.height() - inner.height();
    }
    w->resize(qMax(0, width), qMax(0, height));
}

// The rows are searched in order and the first that fits wins. Visible and Enabled report the
// widget's own setting, so a child does not read as hidden or disabled merely because its parent
// is.
const QList<Mapped> &mappingTable()
{
    auto any = [](const QWidget *) { return true; };
    static const QList<Mapped> table = {
        {"Name", any, [](const QWidget *w) { return Value::text(w->objectName()); }, {}},
        {"Text", [](const QWidget *w) { return qobject_cast<const QLineEdit *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QLineEdit *>(w)->text()); },
         [](QWidget *w, const QVariant &v) { static_cast<QLineEdit *>(w)->setText(Value::toText(v)); }},
        {"Text", [](const QWidget *w) { return qobject_cast<const QPlainTextEdit *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QPlainTextEdit *>(w)->toPlainText()); },
         [](QWidget *w, const QVariant &v) { static_cast<QPlainTextEdit *>(w)->setPlainText(Value::toText(v)); }},
        {"Text", [](const QWidget *w) { return qobject_cast<const QTextEdit *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QTextEdit *>(w)->toPlainText()); },
         [](QWidget *w, const QVariant &v) { static_cast<QTextEdit *>(w)->setPlainText(Value::toText(v)); }},
        {"Text", isEditableCombo,
         [](const QWidget *w) { return Value::text(static_cast<const QComboBox *>(w)->currentText()); },
         [](QWidget *w, const QVariant &v) { static_cast<QComboBox *>(w)->setEditText(Value::toText(v)); }},
        {"Text", isDropDownList,
         [](const QWidget *w) { return Value::text(static_cast<const QComboBox *>(w)->currentText()); },
         [](QWidget *w, const QVariant &v) { selectItemText(static_cast<QComboBox *>(w), Value::toText(v)); }},
        {"Caption", [](const QWidget *w) { return qobject_cast<const QLabel *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QLabel *>(w)->text()); },
         [](QWidget *w, const QVariant &v) { static_cast<QLabel *>(w)->setText(Value::toText(v)); }},
        {"Caption", [](const QWidget *w) { return qobject_cast<const QAbstractButton *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QAbstractButton *>(w)->text()); },
         [](QWidget *w, const QVariant &v) { static_cast<QAbstractButton *>(w)->setText(Value::toText(v)); }},
        {"Caption", [](const QWidget *w) { return qobject_cast<const QGroupBox *>(w) != nullptr; },
         [](const QWidget *w) { return Value::text(static_cast<const QGroupBox *>(w)->title()); },
         [](QWidget *w, const QVariant &v) { static_cast<QGroupBox *>(w)->setTitle(Value::toText(v)); }},
        // A form's caption is its window title.
        {"Caption", [](const QWidget *w) { return w->isWindow() && !hasCaptionWidget(w); },
         [](const QWidget *w) { return Value::text(w->windowTitle()); },
         [](QWidget *w, const QVariant &v) { w->setWindowTitle(Value::toText(v)); }},
        {"Value", [](const QWidget *w) { return qobject_cast<const QCheckBox *>(w) != nullptr; },
         [](const QWidget *w) { return Value::integer(checkValue(static_cast<const QCheckBox *>(w)->checkState())); },
         [](QWidget *w, const QVariant &v) {
             auto box = static_cast<QCheckBox *>(w);
             switch (Value::toInteger(v)) {
             case 0:
                 box->setCheckState(Qt::Unchecked);
                 break;
             case 1:
                 box->setCheckState(Qt::Checked);
                 break;
             case 2:
                 // The box stays three-state after this: setting 0 or 1 later changes the check
                 // mark but does not take the grayed state away from the user.
                 box->setTristate(true);
                 box->setCheckState(Qt::PartiallyChecked);
                 break;
             default:
                 fail(ErrorNumber::InvalidPropertyValue);
             }
         }},
        {"Value", [](const QWidget *w) { return qobject_cast<const QRadioButton *>(w) != nullptr; },
         [](const QWidget *w) { return Value::boolean(static_cast<const QRadioButton *>(w)->isChecked()); },
         [](QWidget *w, const QVariant &v) {
             auto button = static_cast<QRadioButton *>(w);
             const bool on = Value::toBoolean(v);
             // Checking a button, or unchecking one that is not auto-exclusive, needs no detour.
             if (on || !button->autoExclusive()) {
                 button->setChecked(on);
                 return;
             }
             // Qt refuses to uncheck the checked button of an exclusive set; the platform allows it.
             button->setAutoExclusive(false);
             button->setChecked(false);
             // Puts back what was there: this point is reached only when the button was
             // auto-exclusive.
             button->setAutoExclusive(true);
         }},
        {"Value", [](const QWidget *w) { return qobject_cast<const QPushButton *>(w) != nullptr; },
         [](const QWidget *w) { return Value::boolean(static_cast<const QPushButton *>(w)->isDown()); },
         [](QWidget *w, const QVariant &v) {
             // Writing True acts as a click, with its signals; writing False does nothing. Reading
             // tells whether the button is held down, so a True written is not normally read back.
             if (Value::toBoolean(v))
                 static_cast<QPushButton *>(w)->click();
         }},
        {"Default", [](const QWidget *w) { return qobject_cast<const QPushButton *>(w) != nullptr; },
         [](const QWidget *w) { return Value::boolean(static_cast<const QPushButton *>(w)->isDefault()); },
         [](QWidget *w, const QVariant &v) { static_cast<QPushButton *>(w)->setDefault(Value::toBoolean(v)); }},
        {"ListIndex", [](const QWidget *w) { return qobject_cast<const QComboBox *>(w) != nullptr; },
         [](const QWidget *w) { return Value::integer(qint16(static_cast<const QComboBox *>(w)->currentIndex())); },
         [](QWidget *w, const QVariant &v) {
             auto combo = static_cast<QComboBox *>(w);
             const int index = Value::toInteger(v);
             // -1 is allowed and clears the selection. A list of 3 items takes -1 to 2, and an
             // empty one only -1.
             if (index < -1 || index >= combo->count())
                 fail(ErrorNumber::InvalidPropertyValue);
             combo->setCurrentIndex(index);
         }},
        {"ListCount", [](const QWidget *w) { return qobject_cast<const QComboBox *>(w) != nullptr; },
         [](const QWidget *w) { return Value::integer(qint16(static_cast<const QComboBox *>(w)->count())); }, {}},
        {"List", [](const QWidget *w) { return qobject_cast<const QComboBox *>(w) != nullptr; }, {}, {}},
        {"Visible", any, [](const QWidget *w) { return Value::boolean(!w->isHidden()); },
         [](QWidget *w, const QVariant &v) { w->setVisible(Value::toBoolean(v)); }},
        {"Enabled", any, [](const QWidget *w) { return Value::boolean(!w->testAttribute(Qt::WA_ForceDisabled)); },
         [](QWidget *w, const QVariant &v) { w->setEnabled(Value::toBoolean(v)); }},
        {"Left", any, [](const QWidget *w) { return twips(Desktop::pixelsToTwipsX(outerOrInner(w).x())); },
         [](QWidget *w, const QVariant &v) {
             // The other coordinate is read through outerOrInner because moveTo places a window by
             // its frame; the inner position would shift the window by its title bar on each
             // write.
             moveTo(w, Desktop::twipsToPixelsX(Value::toDouble(v)), outerOrInner(w).y());
         }},
        {"Top", any, [](const QWidget *w) { return twips(Desktop::pixelsToTwipsY(outerOrInner(w).y())); },
         [](QWidget *w, const QVariant &v) {
             moveTo(w, outerOrInner(w).x(), Desktop::twipsToPixelsY(Value::toDouble(v)));
         }},
        {"Width", any, [](const QWidget *w) { return twips(Desktop::pixelsToTwipsX(outerOrInner(w).width())); },
         [](QWidget *w, const QVariant &v) {
             // The height passed on is the outer one, since resizeOuter takes the frame off both
             // sizes. A window with a 339 high frame around 300 therefore keeps its 300 when only
             // the width is set.
             resizeOuter(w, Desktop::twipsToPixelsX(Value::toDouble(v)), outerOrInner(w).height());
         }},
        {"Height", any, [](const QWidget *w) { return twips(Desktop::pixelsToTwipsY(outerOrInner(w).height())); },
         [](QWidget *w, const QVariant &v) {
             resizeOuter(w, outerOrInner(w).width(), Desktop::twipsToPixelsY(Value::toDouble(v)));
         }},
    };
    return table;
}

// Gives nullptr both for an unknown name and for a known name on the wrong kind of widget, such as
// ListIndex on a label; callers treat the two alike.
const Mapped *findMapped(const QObject *object, const QString &name)
{
    if (!object->isWidgetType())
        return nullptr;
    auto w = static_cast<const QWidget *>(object);
    for (const Mapped &m : mappingTable()) {
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0 && m.applies(w))
            return &m;
    }
    return nullptr;
}

// Enum values leave as Long numbers, so callers need not know the C++ enum; other types are
// returned as declared.
QVariant readOwn(const QObject *object, const QMetaProperty &p)
{
    if (!p.isReadable())
        throw PlatformError(ErrorNumber::WriteOnlyProperty);
    const QVariant v = p.read(object);
    if (p.isEnumType())
        return Value::longValue(v.toInt());
    return v;
}

// Turns a caller's value into what the property's declared type can take, and throws instead of
// returning a value that does not fit, so setProperty writes nothing after a failed conversion.
QVariant convertFor(const QMetaProperty &p, const QVariant &value)
{
    // Tested before the switch, because an enum has a type id of its own that none of the cases
    // names.
    if (p.isEnumType())
        return QVariant(Value::toLong(value));
    const QMetaType type = p.metaType();
    switch (type.id()) {
    case QMetaType::QVariant:
        return value;
    case QMetaType::QString:
        return Value::toText(value);
    case QMetaType::Bool:
        return Value::toBoolean(value);
    case QMetaType::Short:
        return QVariant::fromValue(Value::toInteger(value));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // The wider and unsigned integer types share the Long conversion; the property write then
        // converts the number to the declared type.
        return QVariant(Value::toLong(value));
    case QMetaType::Float:
        return QVariant(float(Value::toDouble(value)));
    case QMetaType::Double:
        return QVariant(Value::toDouble(value));
    case QMetaType::QDateTime:
        return Value::toDate(value);
    case QMetaType::QDate:
        return Value::toDate(value).date();
    default:
        break;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        // A null target passes the check below and is written as a null pointer, which is how an
        // object property is cleared.
        QObject *target = Value::toObject(value);
        if (target && type.metaObject() && !target->metaObject()->inherits(type.metaObject()))
            fail(ErrorNumber::TypeMismatch);
        // The constructor copies the value found at the given address, hence the address of the
        // pointer. The variant gets the property's exact pointer type.
        return QVariant(type, &target);
    }
    QVariant converted = value;
    if (!converted.convert(type))
        fail(ErrorNumber::TypeMismatch);
    return converted;
}

} // namespace

// Tells only that the name is known, not that it can be read or written: List on a combo box gives
// true, though it needs an index. A null object gives false where the other functions throw.
bool hasProperty(const QObject *object, const QString &name)
{
    if (!object)
        return false;
    return findOwnProperty(object, name) >= 0 || findMapped(object, name);
}

QVariant getProperty(const QObject *object, const QString &name)
{
    if (!object)
        fail(ErrorNumber::ObjectNotSet);
    const int own = findOwnProperty(object, name);
    if (own >= 0)
        return readOwn(object, object->metaObject()->property(own));
    const Mapped *m = findMapped(object, name);
    if (!m)
        fail(ErrorNumber::MemberNotFound);
    // A row without a getter, such as List, has to be read with an index through getIndexed, so
    // the error speaks of arguments and not of a missing member.
    if (!m->get)
        throw PlatformError(ErrorNumber::WrongArguments);
    return m->get(static_cast<const QWidget *>(object));
}

void setProperty(QObject *object, const QString &name, const QVariant &value)
{
    if (!object)
        fail(ErrorNumber::ObjectNotSet);
    const int own = findOwnProperty(object, name);
    if (own >= 0) {
        const QMetaProperty p = object->metaObject()->property(own);
        if (!p.isWritable())
            failReadOnly();
        // convertFor throws on its own for an unsuitable value; this error is for a converted
        // value that the property system still refuses.
        if (!p.write(object, convertFor(p, value)))
            fail(ErrorNumber::InvalidPropertyValue);
        return;
    }
    const Mapped *m = findMapped(object, name);
    if (!m)
        fail(ErrorNumber::MemberNotFound);
    if (!m->set)
        failReadOnly();
    m->set(static_cast<QWidget *>(object), value);
}

// Calls a method without arguments and drops its result. An object's own SetFocus or Refresh is
// found first and replaces the built-in one below.
void invoke(QObject *object, const QString &name)
{
    if (!object)
        fail(ErrorNumber::ObjectNotSet);
    const QMetaMethod m = findOwnMethod(object, name, 0);
    if (m.isValid()) {
        // The direct connection runs the method in the calling thread, before invoke returns.
        m.invoke(object, Qt::DirectConnection);
        return;
    }
    if (object->isWidgetType()) {
        auto w = static_cast<QWidget *>(object);
        if (name.compare(QLatin1String("SetFocus"), Qt::CaseInsensitive) == 0) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (name.compare(QLatin1String("Refresh"), Qt::CaseInsensitive) == 0) {
            // update() only schedules the repaint, so the widget is not yet redrawn when the call
            // returns.
            w->update();
            return;
        }
    }
    fail(ErrorNumber::MemberNotFound);
}

// Reads an indexed member: an own method taking one int, or else the List of a combo box. A method
// whose one parameter is of another type is passed over and does not count as an error by itself.
QVariant getIndexed(const QObject *object, const QString &name, int index)
{
    if (!object)
        fail(ErrorNumber::ObjectNotSet);
    const QMetaMethod m = findOwnMethod(object, name, 1);
    if (m.isValid() && m.parameterType(0) == QMetaType::Int) {
        // Holds a default value of the method's return type, whose storage the call below fills in
        // directly.
        QVariant result(m.returnMetaType());
        // A void method has no storage to fill, so it is called without a return argument and the
        // caller gets an invalid variant. The const_cast is needed because invoke() takes a
        // non-const object.
        const bool ok = m.returnMetaType().id() == QMetaType::Void
            ? m.invoke(const_cast<QObject *>(object), Qt::DirectConnection, Q_ARG(int, index))
            : m.invoke(const_cast<QObject *>(object), Qt::DirectConnection,
                       QGenericReturnArgument(m.returnMetaType().name(), result.data()), Q_ARG(int, index));
        if (!ok)
            fail(ErrorNumber::MemberNotFound);
        return result;
    }
    if (auto combo = qobject_cast<const QComboBox *>(object);
        combo && name.compare(QLatin1String("List"), Qt::CaseInsensitive) == 0) {
        // Past the last item the platform gives an empty text; below zero is an error.
        if (index < 0)
            throw PlatformError(ErrorNumber::InvalidArrayIndex);
        return Value::text(index < combo->count() ? combo->itemText(index) : QString());
    }
    fail(ErrorNumber::MemberNotFound);
}

} // namespace Kalendo::Automation
