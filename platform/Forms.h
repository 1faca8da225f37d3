#pragma once

#include <kalendo_export.h>

#include <QList>

class QWidget;

/*!
 * Forms and their Controls collection. Any top-level Qt widget is a form.
 * Its controls are the named widgets on it, in creation order, including
 * those inside group boxes and frames, excluding the inner children of
 * composite widgets (a combo box's line edit, a calendar's internals, a
 * picker's picture). Plain containers (QWidget, QFrame, QScrollArea,
 * QStackedWidget, QTabWidget, QSplitter) are looked into; a QGroupBox is a
 * control itself and is looked into as well. A plain QWidget or QFrame counts
 * as a container only when it is exactly of that class: a subclass (a user
 * control, a calendar) is a composite whose children are its own. Creation
 * order is the order of the Qt child list (a widget added to a layout later
 * moves to its end). Qt's internal "qt_..." names and windows owned by the
 * form (dialogs) are not controls.
 */
namespace Kalendo::Forms {

KALENDO_EXPORT QList<QWidget *> controls(const QWidget *form);
//! The form a control stands on: its top-level window, or nullptr.
KALENDO_EXPORT QWidget *formOf(const QWidget *control);

} // namespace Kalendo::Forms
