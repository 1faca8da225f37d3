#pragma once

#include <kalendo_export.h>

#include <QString>
#include <QVariant>

class QObject;

/*!
 * Automation by name: read and write a property of any control by name,
 * ignoring letter case. Our own controls publish their members as Qt
 * properties with the system's names; ordinary Qt widgets get the platform's
 * names from one mapping table:
 *
 * | Name      | Widgets                                        |
 * |-----------|------------------------------------------------|
 * | Name      | every widget (its objectName)                  |
 * | Text      | QLineEdit, QPlainTextEdit, QTextEdit, editable QComboBox |
 * | Caption   | QLabel, QAbstractButton, QGroupBox (no Text)   |
 * | Value     | QCheckBox (0, 1, 2), QRadioButton (Boolean)    |
 * | ListIndex, ListCount | QComboBox                           |
 * | Enabled, Visible     | every widget                        |
 *
 * A missing name fails with PlatformError 438 and leaves the object
 * untouched (no dynamic property); a null object fails with 91.
 */
namespace Kalendo::Automation {

KALENDO_EXPORT bool hasProperty(const QObject *object, const QString &name);
KALENDO_EXPORT QVariant getProperty(const QObject *object, const QString &name);
/*!
 * Writes \a value, converted with the platform's rules to the property's type
 * (a number into a text property arrives as its decimal text; a text into a
 * number property must read as a number, else 13). A QVariant-typed
 * property receives the value unchanged.
 */
KALENDO_EXPORT void setProperty(QObject *object, const QString &name, const QVariant &value);
//! Calls the invokable method or slot \a name with no arguments; 438 when there is none.
KALENDO_EXPORT void invoke(QObject *object, const QString &name);
//! The item \a index of a list property ("List" of a combo box); 438 or 381-like 380 on a bad index.
KALENDO_EXPORT QVariant getIndexed(const QObject *object, const QString &name, int index);

} // namespace Kalendo::Automation
