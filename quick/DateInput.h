#pragma once

#include "quick/DayRuleSet.h"

#include <QDate>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace Kalendo {

/*!
 * A date field's logic without its look: the date, its text in one of the
 * styles, and the typed-date reader with its preview and reasons. Made in
 * QML as the child of a text field (DateField), it also drives that field:
 * it reads the text as it is typed and when editing finishes, writes the date
 * in the style, hands on picked() and typedTextRejected() to the field's
 * signals of those names, and opens the calendar on F4 and Alt+Down (the
 * field's openCalendar()). The field's text is the user's otherwise.
 */
class DateInput : public DayRuleSet, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    //! Invalid for an empty field; a calendar day, never a moment, so no time zone moves it.
    Q_PROPERTY(QDateTime date READ qmlDate WRITE setQmlDate NOTIFY dateChanged)
    Q_PROPERTY(Format format READ format WRITE setFormat NOTIFY formatChanged)
    //! The pattern of Custom (the picker's pattern language); empty: the general date text.
    Q_PROPERTY(QString customPattern READ customPattern WRITE setCustomPattern NOTIFY formatChanged)
    Q_PROPERTY(bool typingHelp READ typingHelp WRITE setTypingHelp NOTIFY typingHelpChanged)
    //! 0 Gregorian, 1 Jalali, 2 Islamic civil, 3 Julian: what the texts are written and read in; date stays a QDate.
    Q_PROPERTY(int calendarSystem READ calendarSystem WRITE setCalendarSystem NOTIFY formatChanged)
    //! Whether date is a day (false for an empty field).
    Q_PROPERTY(bool hasDate READ hasDate NOTIFY dateChanged)
    //! Why the text last finished was refused; empty while the text is a date or nothing.
    Q_PROPERTY(QString refusedReason READ refusedReason NOTIFY refusedReasonChanged)
    //! What the field's refusal mark says: refusedReason once editing finishes, and while the text is
    //! typed (preview()) the reason its reading is refused, or nothing while it reads as a date.
    Q_PROPERTY(QString markReason READ markReason NOTIFY markReasonChanged)
    //! What the field shows below itself while its text is typed; empty: nothing to show.
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewTextChanged)
public:
    //! LocaleDate: the locale's short form with a four-digit year; the others as the picker's styles.
    //! Fixed to int: a stray number from QML or a cast is a value setFormat can refuse.
    enum Format : int { LocaleDate, SmallDate, MedDate, LongDate, Custom };
    Q_ENUM(Format)

    explicit DateInput(QObject *parent = nullptr);
    ~DateInput() override;

    QDate date() const { return m_date; }
    void setDate(QDate date);
    QDateTime qmlDate() const { return toQmlDate(m_date); }
    bool hasDate() const { return m_date.isValid(); }
    //! The date in the style; empty without one.
    Q_INVOKABLE QString dateText() const { return textFor(m_date); }
    //! A date set from QML (the host's code): a refused text it replaces is no longer refused.
    void setQmlDate(const QDateTime &date);
    Format format() const { return m_format; }
    void setFormat(Format format);
    QString customPattern() const { return m_customPattern; }
    void setCustomPattern(const QString &pattern);
    int calendarSystem() const { return m_calendarSystem; }
    void setCalendarSystem(int system);
    bool typingHelp() const { return m_typingHelp; }
    void setTypingHelp(bool on);
    QString refusedReason() const { return m_refusedReason; }
    QString markReason() const { return m_markReason; }
    QString previewText() const { return m_previewText; }

    //! The field's preview goes (Esc, the calendar opening, the focus leaving).
    Q_INVOKABLE void hidePreview();
    //! No date, and an empty field.
    Q_INVOKABLE void clearText();
    //! pick() of \a date, shown in the field.
    Q_INVOKABLE void showPick(const QDateTime &date);
    //! The CalendarPopup of the field's window, shared by its date fields; null outside a window.
    Q_INVOKABLE QObject *windowCalendar();
    //! The text field this drives; null until it is complete.
    QQuickItem *field() const;
    //! The window's calendar has been handed this field's rules (so it has them to take back as it goes).
    void lendRules() { m_rulesLent = true; }

    void classBegin() override {}
    void componentComplete() override;

    //! The pattern the style writes with.
    QString pattern() const;
    //! \a date in the style; empty for an invalid date.
    QString textFor(QDate date) const;
    Q_INVOKABLE QString textFor(const QDateTime &date) const { return textFor(fromQmlDate(date)); }

    enum Kind { Empty, Date, Refused };
    struct Reading {
        Kind kind = Empty;
        QDate date;
        QString reason;
    };
    //! What \a text means; a date outside the window or on a day that cannot be chosen is Refused with its date.
    Reading reading(const QString &text);
    //! reading() for QML: {kind: "empty" | "date" | "refused", date, reason}.
    Q_INVOKABLE QVariantMap read(const QString &text);
    //! What the field shows below itself while \a text is typed; empty: nothing to show.
    Q_INVOKABLE QString preview(const QString &text);
    /*!
     * Editing finished with \a text: a date becomes the date and is written in
     * the style; a refused text stays, marked, the date as it was, and
     * typedTextRejected() says why; an empty text empties the date.
     * Returns the text the field shows.
     */
    Q_INVOKABLE QString finish(const QString &text);
    //! A pick of \a date from the calendar: the date, then picked(); returns the text to show.
    QString pick(QDate date);
    Q_INVOKABLE QString pick(const QDateTime &date) { return pick(fromQmlDate(date)); }

signals:
    void dateChanged();
    void formatChanged();
    void typingHelpChanged();
    void refusedReasonChanged();
    void markReasonChanged();
    void previewTextChanged();
    void picked(const QDateTime &date);
    void typedTextRejected(const QString &text, const QString &reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void fieldTextEdited();
    void fieldEditingFinished();
    void fieldFocusChanged(bool focused);
    void rulesMoved();

private:
    void rewrite();
    void markMayShow();

private:
    void setRefusedReason(const QString &reason);
    void setMarkReason(const QString &reason);

    QDate m_date;
    Format m_format = LocaleDate;
    QString m_customPattern;
    int m_calendarSystem = 0;
    bool m_typingHelp = true;
    QString m_refusedReason;
    QString m_markReason;
    QString m_previewText;
    QPointer<QQuickItem> m_field;
    int m_textProperty = -1;
    int m_editingFinished = -1;
    int m_fieldPicked = -1;
    int m_fieldRejected = -1;
    bool m_focused = false;
    bool m_writing = false;
    bool m_reading = false;
    bool m_described = false;
    bool m_previewMade = false;
    bool m_markMade = false;
    bool m_rulesLent = false;

    void writeText(const QString &text);
    QString fieldText() const;
    void setPreviewText(const QString &text);
    void describe();
    void emitOnField(int signal, void **arguments);
    void make(const QString &file, const char *property, bool withButton = false);
};

} // namespace Kalendo
