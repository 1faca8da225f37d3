#pragma once

#include <kalendo_export.h>

#include <QDate>
#include <QVariant>
#include <QWidget>

class QCalendarWidget;

namespace Kalendo {

/*!
 * The month calendar of the calendar dialog (msCal), on QCalendarWidget.
 * Accepts every date from 1900-01-01 to 2100-12-31.
 */
class KALENDO_EXPORT MonthCalendar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(int Year READ Year WRITE setYear)
    Q_PROPERTY(int Month READ Month WRITE setMonth)
    Q_PROPERTY(int Day READ Day WRITE setDay)
public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    //! The selected date, as a date value (QDateTime at midnight).
    QVariant Value() const;
    //! A date value or a date text (read by the platform's date reading); 13 for unreadable text, 380 outside the range.
    void setValue(const QVariant &value);
    QDate date() const;

    int Year() const;
    //! Never fails on a day the new year lacks (29 February): the day is clamped. 380 outside 1900..2100.
    void setYear(int year);
    int Month() const;
    //! Never fails on a day the new month lacks (31 April): the day is clamped. 380 outside 1..12.
    void setMonth(int month);
    int Day() const;
    //! 380 for a day the month lacks.
    void setDay(int day);

    //! The dates the grid offers, within 1900..2100; a selected date outside moves to the nearest end.
    void setDateRange(QDate min, QDate max);
    QDate minimumDate() const;
    QDate maximumDate() const;

    QCalendarWidget *grid() const;

Q_SIGNALS:
    //! After the selected date changed, by the user or by code.
    void DateChanged();
    //! The user double-clicked a day (or pressed Enter on the grid).
    void DblClick();

private:
    QCalendarWidget *m_grid;
};

} // namespace Kalendo
