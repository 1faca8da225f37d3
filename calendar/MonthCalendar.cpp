#include "calendar/MonthCalendar.h"

#include "platform/PlatformError.h"
#include "platform/Value.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace Kalendo {

namespace {
const QDate lowestDate(1900, 1, 1);
const QDate highestDate(2100, 12, 31);

QDate checkedDate(int year, int month, int day)
{
    if (month < 1 || month > 12)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    // Clamp first: QDate(2023, 2, 29) would be null rather than fail.
    const int days = QDate(year, month, 1).daysInMonth();
    const QDate d(year, month, qBound(1, day, qMax(days, 1)));
    if (!d.isValid() || d < lowestDate || d > highestDate)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    return d;
}
} // namespace

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QCalendarWidget(this))
{
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setDateRange(lowestDate, highestDate);
    // The dialog has its own month buttons and year box.
    m_grid->setNavigationBarVisible(false);
    m_grid->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_grid->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_grid->setGridVisible(true);
    m_grid->setSelectedDate(QDate(1998, 1, 1));

    QTextCharFormat dayFormat;
    dayFormat.setForeground(QColor(0, 0, 160));
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        m_grid->setWeekdayTextFormat(Qt::DayOfWeek(d), dayFormat);
    QTextCharFormat headerFormat;
    headerFormat.setForeground(Qt::black);
    headerFormat.setFontWeight(QFont::Bold);
    m_grid->setHeaderTextFormat(headerFormat);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    setFocusProxy(m_grid);

    connect(m_grid, &QCalendarWidget::selectionChanged, this, &MonthCalendar::DateChanged);
    connect(m_grid, &QCalendarWidget::activated, this, &MonthCalendar::DblClick);
}

QVariant MonthCalendar::Value() const
{
    return Kalendo::Value::date(QDateTime(date(), QTime(0, 0)));
}

void MonthCalendar::setValue(const QVariant &value)
{
    QDate d;
    if (value.metaType().id() == QMetaType::QDate)
        d = value.toDate();
    else
        d = Kalendo::Value::toDate(value).date(); // 13 for a text that is no date
    if (!d.isValid() || d < lowestDate || d > highestDate)
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    m_grid->setSelectedDate(d);
}

QDate MonthCalendar::date() const
{
    return m_grid->selectedDate();
}

int MonthCalendar::Year() const
{
    return date().year();
}

void MonthCalendar::setYear(int year)
{
    m_grid->setSelectedDate(checkedDate(year, Month(), Day()));
}

int MonthCalendar::Month() const
{
    return date().month();
}

void MonthCalendar::setMonth(int month)
{
    m_grid->setSelectedDate(checkedDate(Year(), month, Day()));
}

int MonthCalendar::Day() const
{
    return date().day();
}

void MonthCalendar::setDay(int day)
{
    if (day < 1 || day > date().daysInMonth())
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    m_grid->setSelectedDate(checkedDate(Year(), Month(), day));
}

void MonthCalendar::setDateRange(QDate min, QDate max)
{
    m_grid->setDateRange(min, max);
}

QDate MonthCalendar::minimumDate() const
{
    return m_grid->minimumDate();
}

QDate MonthCalendar::maximumDate() const
{
    return m_grid->maximumDate();
}

QCalendarWidget *MonthCalendar::grid() const
{
    return m_grid;
}

} // namespace Kalendo
