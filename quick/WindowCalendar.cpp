#include "quick/WindowCalendar.h"

#include "quick/DateInput.h"
#include "quick/MonthModel.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedValueRollback>

namespace Kalendo {

namespace {

Q_LOGGING_CATEGORY(lcCalendar, "kalendo.quick.calendar")

// Hands a shared calendar's picks and cancels to the field that opened it last.
class Router : public QObject
{
    Q_OBJECT
public:
    Router(QObject *popup, MonthModel *model)
        : QObject(popup)
        , m_model(model)
    {
    }

    //! Whether a pick or cancel is being handed on: the calendar is inside its own signal then.
    bool dispatching() const { return m_dispatching; }

public slots:
    void picked(const QDateTime &day)
    {
        const QScopedValueRollback<bool> dispatching(m_dispatching, true);
        if (DateInput *owner = this->owner()) {
            owner->showPick(day);
            if (QQuickItem *field = owner->field())
                field->forceActiveFocus();
        }
    }
    void cancelled()
    {
        const QScopedValueRollback<bool> dispatching(m_dispatching, true);
        if (DateInput *owner = this->owner()) {
            if (QQuickItem *field = owner->field())
                field->forceActiveFocus();
        }
    }

private:
    DateInput *owner() const { return m_model ? qobject_cast<DateInput *>(m_model->rules()) : nullptr; }

    QPointer<MonthModel> m_model;
    bool m_dispatching = false;
};

struct Entry
{
    QPointer<QObject> popup;
    QPointer<MonthModel> model;
    QPointer<Router> router;
    //! Who makes it once the event loop turns; null once made or when that field went first.
    QPointer<DateInput> maker;
};

QHash<const QQuickWindow *, Entry> &windows()
{
    static QHash<const QQuickWindow *, Entry> known;
    return known;
}

Entry &entryOf(QQuickWindow *window)
{
    auto found = windows().find(window);
    if (found == windows().end()) {
        QObject::connect(window, &QObject::destroyed, [window] { windows().remove(window); });
        found = windows().insert(window, {});
    }
    return *found;
}

void make(Entry &entry, DateInput *input, QQuickWindow *window)
{
    QQmlContext *context = qmlContext(input);
    QQmlEngine *engine = context ? context->engine() : nullptr;
    if (!engine)
        return;
    // Beside DateField.qml, in the engine's own context: the calendar outlives the field that made it.
    QQmlComponent component(engine, context->resolvedUrl(QUrl(QStringLiteral("CalendarPopup.qml"))));
    QObject *popup = component.beginCreate(engine->rootContext());
    if (!popup) {
        qCWarning(lcCalendar) << "the calendar could not be made:" << component.errorString();
        return;
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    popup->setObjectName(QStringLiteral("calendarPopup"));
    popup->setParent(window->contentItem());
    popup->setProperty("parent", QVariant::fromValue(window->contentItem()));
    component.completeCreate();
    auto *model = qobject_cast<MonthModel *>(popup->property("model").value<QObject *>());
    auto *router = new Router(popup, model);
    entry.router = router;
    QObject::connect(popup, SIGNAL(picked(QDateTime)), router, SLOT(picked(QDateTime)));
    QObject::connect(popup, SIGNAL(cancelled()), router, SLOT(cancelled()));
    entry.popup = popup;
    entry.model = model;
    // Its maker's, as a popup declared in that field would be, so the first opening has only itself to show.
    if (QQuickItem *field = input->field()) {
        input->lendRules();
        QMetaObject::invokeMethod(popup, "_follow", Q_ARG(QVariant, QVariant::fromValue<QObject *>(field)));
    }
}

} // namespace

namespace WindowCalendar {

void watch(DateInput *input, QQuickItem *field)
{
    const auto schedule = [input](QQuickWindow *window) {
        if (!window)
            return;
        Entry &entry = entryOf(window);
        if (entry.popup || entry.maker)
            return;
        entry.maker = input;
        QMetaObject::invokeMethod(
            window,
            [window] {
                Entry &entry = entryOf(window);
                if (!entry.popup && entry.maker && entry.maker->field() && entry.maker->field()->window() == window)
                    make(entry, entry.maker, window);
                entry.maker = nullptr;
            },
            Qt::QueuedConnection);
    };
    QObject::connect(field, &QQuickItem::windowChanged, input, schedule);
    schedule(field->window());
}

QObject *of(DateInput *input, QQuickItem *field)
{
    QQuickWindow *window = field ? field->window() : nullptr;
    if (!window)
        return nullptr;
    Entry &entry = entryOf(window);
    if (!entry.popup)
        make(entry, input, window);
    return entry.popup;
}

void release(DateInput *input)
{
    // The field may have gone before its input: every window is asked (a program has few).
    for (Entry &entry : windows()) {
        if (!entry.popup || !entry.model || entry.model->rules() != input)
            continue;
        entry.model->setRules(nullptr);
        // Still shown or fading out, it goes with its field, as a popup declared in the field would: its
        // modal cover would hold the window's input until its transition ended, and without a parent it
        // never ends. The window's next field makes another; a closed one stays for them.
        if (entry.popup->property("visible").toBool()) {
            QObject *popup = entry.popup;
            const bool inItsOwnSignal = entry.router && entry.router->dispatching();
            entry = Entry{};
            if (inItsOwnSignal)
                popup->deleteLater();
            else
                delete popup;
        }
    }
}

} // namespace WindowCalendar
} // namespace Kalendo

#include "WindowCalendar.moc"
