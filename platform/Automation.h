#pragma once

#include <kalendo_export.h>

#include <QString>
#include <QVariant>

class QObject;

/*!
 * Automation by name: read and write a property of any control by name,
 * ignoring letter case (an exact-case match wins when two differ only in case).
 *
 * Lookup order:
 * 1. The Qt properties declared by the object's own classes: every class in
 *    its chain up to the first of Qt's classes (Qt's classes being the
 *    global-namespace "Q..." ones). So a Kalendo control (or a host's own
 *    class) speaks through its Q_PROPERTYs, while QWidget's "width" or a
 *    QLabel's "text" are never reachable this way.
 * 2. The mapping table below, which gives Qt's widgets (and the Qt bases of
 *    our controls) the platform's names:
 *
 * | Name      | Widgets                                        |
 * |-----------|------------------------------------------------|
 * | Name      | every widget (its objectName; read-only)       |
 * | Text      | QLineEdit, QPlainTextEdit, QTextEdit, editable QComboBox; a drop-down list QComboBox: its selected item, and writing an item's text selects it (any other text fails with 383) |
 * | Caption   | QLabel, QAbstractButton, QGroupBox (no Text); a form's window title |
 * | Value     | QCheckBox (16-bit 0, 1, 2 = grayed), QRadioButton (Boolean), QPushButton (True clicks) |
 * | Default   | QPushButton                                    |
 * | ListIndex, ListCount (read-only), List (indexed) | QComboBox |
 * | Enabled, Visible     | every widget (the control's own setting) |
 * | Left, Top, Width, Height | every widget, in twips (a form's outer frame) |
 *
 * A missing name fails with PlatformError 438 and leaves the object
 * untouched (no dynamic property); a null object fails with 91; writing a
 * read-only property fails with 383.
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
//! Calls our controls' public invokable or slot \a name with no arguments (SetFocus and Refresh for every widget); 438 when there is none.
KALENDO_EXPORT void invoke(QObject *object, const QString &name);
/*!
 * The item \a index of a list property: "List" of a combo box (the empty
 * text past the last item, 381 below zero), or a public invokable
 * `name(int)` of our own controls; 438 otherwise.
 */
KALENDO_EXPORT QVariant getIndexed(const QObject *object, const QString &name, int index);

} // namespace Kalendo::Automation
