#pragma once

#include <kalendo_export.h>

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

/*!
 * The class table: creates a control by its class name. Ordinary Qt widgets
 * are known by their Qt class names ("QLineEdit", "QPushButton", "QLabel",
 * "QCheckBox", "QRadioButton", "QComboBox", "QGroupBox", "QFrame");
 * libraries register their own controls ("Kalendo.hvDatePicker").
 * Class names match without regard to letter case.
 */
namespace Kalendo::ClassTable {

using Factory = std::function<QWidget *(QWidget *parent)>;

KALENDO_EXPORT void registerClass(const QString &className, Factory factory);
KALENDO_EXPORT bool contains(const QString &className);
//! A new control of \a className on \a parent, or nullptr when the class is unknown.
KALENDO_EXPORT QWidget *create(const QString &className, QWidget *parent);
KALENDO_EXPORT QStringList classNames();
//! The registered name of \a control's class, or its Qt class name.
KALENDO_EXPORT QString classNameOf(const QWidget *control);

} // namespace Kalendo::ClassTable
