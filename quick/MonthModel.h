#pragma once

#include <QAbstractListModel>
#include <QLocale>
#include <QCalendar>
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "calendar/DayInfo.h"
#include "quick/DayRuleSet.h"
#include "quick/QmlDate.h"

namespace Kalendo {



/*!
 * One month page of a calendar for QML: six weeks of days (42 rows) with
 * what the day rules say of each, today, the current day, accessible names,
 * and the keyboard's moves. The page follows the current day.
 */
class MonthModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DayRuleSet *rules READ rules WRITE setRules NOTIFY rulesChanged)
    //! The day the keyboard moves and OK confirms; its month is the page shown.
    Q_PROPERTY(QDateTime currentDate READ qmlCurrentDate WRITE setQmlCurrentDate NOTIFY currentDateChanged)
    //! 0 Gregorian, 1 Jalali, 2 Islamic civil, 3 Julian: the months the pages show.
    Q_PROPERTY(int calendarSystem READ calendarSystem WRITE setCalendarSystem NOTIFY pageChanged)
    //! The page's year and month in that calendar.
    Q_PROPERTY(int year READ year NOTIFY pageChanged)
    Q_PROPERTY(int month READ month NOTIFY pageChanged)
    //! "December 2026", in the locale's words.
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    //! The calendar years of 1900..2100, the years a pick offers (1278..1479 Jalali).
    Q_PROPERTY(int firstYear READ firstYear NOTIFY pageChanged)
    Q_PROPERTY(int lastYear READ lastYear NOTIFY pageChanged)
    Q_PROPERTY(QString monthName READ monthName NOTIFY pageChanged)
    //! The year in the locale's digits, as the days are numbered.
    Q_PROPERTY(QString yearText READ yearText NOTIFY pageChanged)
    //! The locale's short standalone weekday names, from the first day of the week.
    Q_PROPERTY(QStringList dayNames READ dayNames NOTIFY pageChanged)
    Q_PROPERTY(QStringList longDayNames READ longDayNames NOTIFY pageChanged)
    //! The number of each of the six weeks shown.
    Q_PROPERTY(QVariantList weekNumbers READ weekNumbers NOTIFY pageChanged)
    Q_PROPERTY(QDateTime today READ qmlToday NOTIFY pageChanged)
    //! The first day of the six weeks shown (row 0).
    Q_PROPERTY(QDateTime firstShownDate READ qmlFirstShown NOTIFY pageChanged)
    //! Whether the current day may be confirmed.
    Q_PROPERTY(bool currentSelectable READ currentSelectable NOTIFY currentDateChanged)
    Q_PROPERTY(QString currentNote READ currentNote NOTIFY currentDateChanged)
public:
    enum Role {
        DateRole = Qt::UserRole + 1,
        DayRole,
        InMonthRole,
        SelectableRole,
        MarkedRole,
        NoteRole,
        TodayRole,
        CurrentRole,
        AccessibleNameRole,
        AccessibleDescriptionRole,
    };
    Q_ENUM(Role)

    static constexpr int Days = 42;

    //! What a day of the page shows, for the items that draw it.
    struct Day {
        QDate date;
        QString number;
        bool inMonth = false;
        bool selectable = false;
        bool marked = false;
        bool today = false;
        bool current = false;
        QString note;
    };

    explicit MonthModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    DayRuleSet *rules() const { return m_rules; }
    void setRules(DayRuleSet *rules);
    QDate currentDate() const { return m_current; }
    void setCurrentDate(QDate date);
    QDateTime qmlCurrentDate() const;
    void setQmlCurrentDate(const QDateTime &date);
    QDateTime qmlToday() const;
    QDateTime qmlFirstShown() const { return toQmlDate(m_firstShown); }
    int calendarSystem() const { return m_calendarSystem; }
    void setCalendarSystem(int system);
    int year() const;
    int month() const;
    int firstYear() const;
    int lastYear() const;
    QString title() const;
    QString monthName() const;
    QString yearText() const;
    QStringList dayNames() const;
    QStringList longDayNames() const;
    QStringList narrowDayNames() const;
    QVariantList weekNumbers() const;
    QDate today() const;
    bool currentSelectable() const;
    QString currentNote() const;

    QDate firstShown() const;
    //! Row \a row (0..41) of the page; a default Day outside.
    Day day(int row) const;
    //! The whole date, as a screen reader says it.
    QString accessibleName(int row) const;
    //! The day's notes, then "today" and "marked".
    QString accessibleDescription(int row) const;
    Qt::DayOfWeek firstDayOfWeek() const;

    /*!
     * Where \a key (Qt::Key) moves the current day: arrows a day or a week
     * (Left and Right swapped when \a mirrored), Page Up/Down a month, with
     * Ctrl or Shift a year, Home and End the month's first and last day; kept
     * inside the rules' window. An invalid date for any other key.
     */
    QDate moved(QDate from, int key, int modifiers = 0, bool mirrored = false) const;
    //! \a from, or the nearest day after it (else before it) that may be chosen, within the rules' search reach.
    QDate nearestSelectable(QDate from) const;
    //! Shows the page of \a date, on the nearest day that may be chosen: where a calendar opens.
    Q_INVOKABLE void openOn(const QDateTime &date);
    //! moved() applied to the current day; false for a key that moves nothing.
    Q_INVOKABLE bool handleKey(int key, int modifiers = 0, bool mirrored = false);
    //! The page \a months away, on the same day or the month's last.
    Q_INVOKABLE void showMonths(int months);
    Q_INVOKABLE void goToday();
    Q_INVOKABLE void setYear(int year);
    //! \a year in the locale's digits, as the year box shows it; and a typed year read back, in ASCII
    //! or the locale's digits (-1 for anything else).
    Q_INVOKABLE QString yearTextOf(int year) const;
    Q_INVOKABLE int yearOf(const QString &text) const;
    Q_INVOKABLE void setMonth(int month);

signals:
    void rulesChanged();
    void currentDateChanged();
    void pageChanged();

private:
    QStringList namesOf(QLocale::FormatType format) const;
    QDate clamped(QDate date) const;
    DayInfo dayInfo(QDate date) const;
    void daysChanged();

    QCalendar calendar() const;
    QCalendar::YearMonthDay parts(QDate date) const { return calendar().partsFromDate(date); }

    QPointer<DayRuleSet> m_rules;
    int m_calendarSystem = 0;
    QDate m_current;
    QDate m_firstShown;
};

} // namespace Kalendo
