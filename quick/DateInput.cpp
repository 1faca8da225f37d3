#include "quick/DateInput.h"

#include "quick/WindowCalendar.h"

#include "core/TypingReasons.h"
#include "platform/CalendarSystem.h"
#include "platform/DateFormat.h"
#include "platform/DateReader.h"
#include "platform/LocalePattern.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>

namespace Kalendo {

namespace {
// The reasons are the Widgets typing help's, so one catalog serves both.
using TypingReasons::dayText;
using TypingReasons::typingText;

// Which of day and month a pattern writes first; None when it writes no numeric month.
DateFormat::NumericOrder orderOf(const QString &pattern)
{
    const QString lower = pattern.toLower();
    static const QRegularExpression numericMonth(QStringLiteral("(?<!m)mm?(?!m)"));
    const qsizetype month = lower.indexOf(numericMonth);
    const qsizetype day = lower.indexOf(QLatin1Char('d'));
    if (month < 0 || day < 0)
        return DateFormat::NumericOrder::None;
    return day < month ? DateFormat::NumericOrder::DayFirst : DateFormat::NumericOrder::MonthFirst;
}

// What DateInput uses of its field, looked up once a class: every field of a form is one.
struct FieldMembers
{
    int text = -1;
    int textEdited = -1;
    int editingFinished = -1;
    int picked = -1;
    int rejected = -1;
};

const FieldMembers &fieldMembers(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, FieldMembers> known;
    auto found = known.find(meta);
    if (found == known.end()) {
        if (known.size() > 32)
            known.clear();
        FieldMembers members;
        members.text = meta->indexOfProperty("text");
        members.textEdited = meta->indexOfSignal("textEdited()");
        members.editingFinished = meta->indexOfSignal("editingFinished()");
        members.picked = meta->indexOfSignal("picked(QDateTime)");
        members.rejected = meta->indexOfSignal("typedTextRejected(QString,QString)");
        found = known.insert(meta, members);
    }
    return *found;
}
} // namespace

DateInput::DateInput(QObject *parent)
    : DayRuleSet(parent)
{
    connect(this, &DayRuleSet::rulesChanged, this, &DateInput::rulesMoved);
}

DateInput::~DateInput()
{
    // Most fields of a form never open the calendar: they have nothing to take back.
    if (m_rulesLent)
        WindowCalendar::release(this);
}

QQuickItem *DateInput::field() const
{
    return m_field;
}

QObject *DateInput::windowCalendar()
{
    // A calendar asked for is about to follow this field.
    m_rulesLent = true;
    return WindowCalendar::of(this, m_field);
}

// The window or the rules moved (an end bound to its start): the date shown is marked when it may no
// longer be chosen, as if typed, and unmarked when it may again; the date is kept either way. A text
// typed and refused waits for its editing to finish.
void DateInput::rulesMoved()
{
    if (!m_field || !m_typingHelp || !hasDate())
        return;
    const QString text = fieldText();
    if (text != dateText())
        return;
    const Reading r = reading(text);
    if (r.kind == Refused)
        setRefusedReason(r.reason);
    else if (r.kind == Date && r.date == m_date)
        setRefusedReason({});
}

void DateInput::setDate(QDate date)
{
    if (!date.isValid())
        date = QDate();
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged();
}

void DateInput::componentComplete()
{
    auto *field = qobject_cast<QQuickItem *>(parent());
    if (!field)
        return;
    const FieldMembers &members = fieldMembers(field->metaObject());
    if (members.text < 0 || members.textEdited < 0 || members.editingFinished < 0)
        return;
    m_field = field;
    m_textProperty = members.text;
    m_editingFinished = members.editingFinished;
    m_fieldPicked = members.picked;
    m_fieldRejected = members.rejected;
    // Edits may come without focus (insert(), paste()); keys and a finished edit come only after it.
    static const int textEdited = staticMetaObject.indexOfSlot("fieldTextEdited()");
    QMetaObject::connect(field, members.textEdited, this, textEdited);
    connect(field, &QQuickItem::activeFocusChanged, this, &DateInput::fieldFocusChanged);
    if (field->hasActiveFocus())
        fieldFocusChanged(true);
    if (hasDate())
        writeText(dateText());
    rulesMoved();
    WindowCalendar::watch(this, field);
}

void DateInput::writeText(const QString &text)
{
    if (!m_field)
        return;
    m_writing = true;
    m_field->metaObject()->property(m_textProperty).write(m_field, text);
    m_writing = false;
}

QString DateInput::fieldText() const
{
    return m_field ? m_field->metaObject()->property(m_textProperty).read(m_field).toString() : QString();
}

void DateInput::fieldTextEdited()
{
    setPreviewText(preview(fieldText()));
    if (!m_previewText.isEmpty() && !m_previewMade) {
        m_previewMade = true;
        make(QStringLiteral("DateFieldPreview.qml"), "_previewPopup");
    }
}

void DateInput::fieldEditingFinished()
{
    hidePreview();
    const QString text = fieldText();
    m_reading = true;
    const QString shown = finish(text);
    m_reading = false;
    if (shown != text)
        writeText(shown);
}

void DateInput::fieldFocusChanged(bool focused)
{
    if (!focused) {
        hidePreview();
    } else if (!m_focused && m_field) {
        // Made on the first focus: a form's fields that are never edited pay for none of it.
        m_focused = true;
        static const int editingFinished = staticMetaObject.indexOfSlot("fieldEditingFinished()");
        QMetaObject::connect(m_field, m_editingFinished, this, editingFinished);
        m_field->installEventFilter(this);
    }
}

// The field's own signal of that name, emitted as the field would (no connection per field).
void DateInput::emitOnField(int signal, void **arguments)
{
    if (m_field && signal >= 0)
        QMetaObject::metacall(m_field, QMetaObject::InvokeMetaMethod, signal, arguments);
}

void DateInput::hidePreview()
{
    setPreviewText({});
}

void DateInput::clearText()
{
    finish({});
    writeText({});
}

void DateInput::showPick(const QDateTime &date)
{
    const QString shown = pick(date);
    writeText(shown);
}

// A date set by code, or a new style, is shown in the style; one the field read from its text is already shown.
void DateInput::rewrite()
{
    if (m_field && m_refusedReason.isEmpty() && hasDate())
        writeText(dateText());
}

void DateInput::markMayShow()
{
    if (m_field && !m_markMade && !m_markReason.isEmpty()) {
        m_markMade = true;
        make(QStringLiteral("DateFieldMark.qml"), "_mark", true);
    }
}

// A part of the field made when first needed (the preview, the mark): beside DateField.qml, in its context,
// as Qt.createComponent(file).createObject(field, ...) would make it, and kept in the field's \a property;
// the mark is also handed the button it stands beside.
void DateInput::make(const QString &file, const char *property, bool withButton)
{
    QQmlContext *context = qmlContext(this);
    QQmlEngine *engine = context ? context->engine() : nullptr;
    if (!engine || !m_field || m_field->property(property).value<QObject *>())
        return;
    QQmlComponent component(engine, context->resolvedUrl(QUrl(file)));
    QObject *part = component.beginCreate(context);
    if (!part) {
        qWarning("DateInput: %s could not be made: %s", qPrintable(file), qPrintable(component.errorString()));
        return;
    }
    part->setParent(m_field);
    if (auto *item = qobject_cast<QQuickItem *>(part))
        item->setParentItem(m_field);
    QVariantMap initial{{QStringLiteral("field"), QVariant::fromValue<QObject *>(m_field)}};
    if (QObject *button = withButton ? context->objectForName(QStringLiteral("button")) : nullptr)
        initial.insert(QStringLiteral("button"), QVariant::fromValue(button));
    component.setInitialProperties(part, initial);
    component.completeCreate();
    m_field->setProperty(property, QVariant::fromValue(part));
}

void DateInput::setPreviewText(const QString &text)
{
    if (text == m_previewText)
        return;
    m_previewText = text;
    emit previewTextChanged();
    describe();
}

// The reason or the preview, set once there is one: a field that never had one makes no Accessible object.
void DateInput::describe()
{
    if (!m_field)
        return;
    const QString description = m_refusedReason.isEmpty() ? m_previewText : m_refusedReason;
    if (description.isEmpty() && !m_described)
        return;
    m_described = true;
    // Named in this object's context, DateField's own, which imports QtQuick (the field's may not).
    QQmlProperty(m_field, QStringLiteral("Accessible.description"), qmlContext(this)).write(description);
}

bool DateInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            QMetaObject::invokeMethod(m_field, "openCalendar");
            return true;
        }
        if (key->key() == Qt::Key_Escape && !m_previewText.isEmpty()) {
            hidePreview();
            return true;
        }
    }
    return DayRuleSet::eventFilter(watched, event);
}

void DateInput::setFormat(Format format)
{
    if (format < LocaleDate || format > Custom) {
        qWarning("DateInput: format %d is none of LocaleDate .. Custom; the format is kept", int(format));
        return;
    }
    if (format == m_format)
        return;
    m_format = format;
    emit formatChanged();
    rewrite();
}

void DateInput::setCustomPattern(const QString &pattern)
{
    if (pattern == m_customPattern)
        return;
    m_customPattern = pattern;
    emit formatChanged();
    rewrite();
}

void DateInput::setCalendarSystem(int system)
{
    if (!isCalendarSystem(system)) {
        qWarning("DateInput: calendarSystem %d is none of 0 .. 3; the calendar is kept", system);
        return;
    }
    if (system == m_calendarSystem)
        return;
    m_calendarSystem = system;
    emit formatChanged();
    rewrite();
}

void DateInput::setTypingHelp(bool on)
{
    if (on == m_typingHelp)
        return;
    m_typingHelp = on;
    emit typingHelpChanged();
}

void DateInput::setQmlDate(const QDateTime &date)
{
    const QDate day = fromQmlDate(date);
    if (day.isValid() ? day == m_date : !m_date.isValid())
        return;
    setRefusedReason({});
    setDate(day);
    if (m_field && !m_reading)
        writeText(dateText());
}

void DateInput::setRefusedReason(const QString &reason)
{
    setMarkReason(reason);
    if (reason == m_refusedReason)
        return;
    m_refusedReason = reason;
    emit refusedReasonChanged();
    describe();
}

void DateInput::setMarkReason(const QString &reason)
{
    if (reason == m_markReason)
        return;
    m_markReason = reason;
    emit markReasonChanged();
    markMayShow();
}

QString DateInput::pattern() const
{
    switch (m_format) {
    case LocaleDate:
        return localeDatePattern(QLocale(), QLocale::ShortFormat);
    case SmallDate:
        return QStringLiteral("MM/DD/YYYY");
    case MedDate:
        return QStringLiteral("mmm dd, yyyy");
    case LongDate:
        return QStringLiteral("mmmm dd, yyyy");
    case Custom:
        return m_customPattern;
    }
    return {};
}

QString DateInput::textFor(QDate date) const
{
    if (!date.isValid())
        return {};
    // The day and its midnight apart: a day whose midnight the local clocks skip still has its text.
    const QDateTime day(date, QTime(0, 0));
    const QString p = pattern();
    const QCalendar calendar = calendarFor(m_calendarSystem);
    if (p.isEmpty())
        return DateFormat::generalDate(day, calendar);
    return DateFormat::format(day, p, Qt::Sunday, DateFormat::FirstWeek::Jan1, calendar);
}

DateInput::Reading DateInput::reading(const QString &typed)
{
    Reading r;
    const QCalendar calendar = calendarFor(m_calendarSystem);
    // Another calendar's texts are read in ASCII digits, whichever were typed.
    const QString text = (isGregorian(calendar) ? typed : withAsciiDigits(typed)).trimmed();
    if (text.isEmpty())
        return r;
    const QString p = pattern();
    auto ownStyle = [p, calendar](const QString &t) { return DateFormat::parseWritten(t, p, calendar); };
    std::optional<QDate> date;
    QString reason;
    // The field's own text for its date, as code or a pick wrote it, is that date: read it as written, not
    // as a person would have meant it.
    if (m_date.isValid() && typed.trimmed() == textFor(m_date)) {
        date = m_date;
    } else if (m_typingHelp) {
        const DateFormat::TypedContext context{QLocale(), QDate(), lowest(), highest(), ownStyle, orderOf(p), calendar};
        const DateFormat::TypedReading typedReading = DateFormat::readTypedText(text, context);
        date = typedReading.date;
        reason = typedReading.reason;
    } else {
        date = ownStyle(text);
    }
    r.kind = Refused;
    if (!date) {
        r.reason = reason.isEmpty() ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Not a date")) : reason;
        return r;
    }
    r.date = *date;
    if (*date < lowest()) {
        r.reason = typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "Before %1")).arg(dayText(lowest(), calendar));
    } else if (*date > highest()) {
        r.reason = typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "After %1")).arg(dayText(highest(), calendar));
    } else if (const DayInfo day = info(*date); !day.selectable) {
        r.reason = day.note.isEmpty() ? typingText(QT_TRANSLATE_NOOP("Kalendo::TypingHelp", "This day cannot be chosen"))
                                      : day.note;
    } else {
        r.kind = Date;
    }
    return r;
}

QVariantMap DateInput::read(const QString &text)
{
    const Reading r = reading(text);
    static const char *const kinds[] = {"empty", "date", "refused"};
    return {{QStringLiteral("kind"), QString::fromLatin1(kinds[r.kind])},
            {QStringLiteral("date"), toQmlDate(r.date)},
            {QStringLiteral("reason"), r.reason}};
}

QString DateInput::preview(const QString &text)
{
    if (!m_typingHelp)
        return {};
    const Reading r = reading(text);
    setMarkReason(r.kind == Refused ? r.reason : QString());
    if (r.kind == Empty)
        return {};
    if (!r.date.isValid())
        return r.reason;
    QString shown = QLocale().toString(r.date, QLocale().dateFormat(QLocale::LongFormat), calendarFor(m_calendarSystem));
    const QString note = r.kind == Date ? info(r.date).note : r.reason;
    if (!note.isEmpty())
        shown += QStringLiteral(" (%1)").arg(note);
    return shown;
}

QString DateInput::finish(const QString &text)
{
    const Reading r = reading(text);
    switch (r.kind) {
    case Empty:
        setRefusedReason({});
        setDate({});
        return {};
    case Date:
        setRefusedReason({});
        setDate(r.date);
        // Typing help writes the date in the style; without it the text stays as typed.
        return m_typingHelp ? textFor(r.date) : text;
    case Refused:
        if (m_typingHelp)
            setRefusedReason(r.reason);
        emit typedTextRejected(text, r.reason);
        {
            QString typed = text;
            QString why = r.reason;
            void *arguments[] = {nullptr, &typed, &why};
            emitOnField(m_fieldRejected, arguments);
        }
        return text;
    }
    return text;
}

QString DateInput::pick(QDate date)
{
    if (!date.isValid())
        return textFor(m_date);
    setRefusedReason({});
    setDate(date);
    QDateTime day = toQmlDate(date);
    emit picked(day);
    void *arguments[] = {nullptr, &day};
    emitOnField(m_fieldPicked, arguments);
    return textFor(date);
}

} // namespace Kalendo
