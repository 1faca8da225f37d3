#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Kalendo {

/*!
 * The calendar's day table for screen readers: holds the weekday headers and
 * the day cells (items whose Accessible role is ColumnHeader or Cell, in the
 * order they are laid out) and answers AT-SPI's table queries on them, which
 * Qt Quick's own item interface does not. Needs Accessible.role set, so that
 * Qt Quick counts it as accessible (its cells then name it their parent).
 */
class DayTable : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    //! The table's name and caption: the month and year shown.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    explicit DayTable(QQuickItem *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    //! The descendants with the given Accessible role, in layout order.
    QList<QQuickItem *> itemsWithRole(int role) const;

signals:
    void titleChanged();

private:
    QString m_title;
};

/*!
 * A day of the DayTable. Its interface is a table cell (its row, column and
 * header) with the name, description and selection given here; Accessible.*
 * is still set on it, for Qt Quick's change events and for QML's own checks.
 */
class DayCell : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY nameChanged)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY descriptionChanged)
    Q_PROPERTY(bool selected MEMBER m_selected NOTIFY selectedChanged)
public:
    explicit DayCell(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    bool isSelected() const { return m_selected; }

signals:
    void nameChanged();
    void descriptionChanged();
    void selectedChanged();
    //! A screen reader pressed the cell.
    void activated();

private:
    QString m_name;
    QString m_description;
    bool m_selected = false;
};

} // namespace Kalendo
