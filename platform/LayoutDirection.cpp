// Kept apart from Translations.cpp, which joins the widgets-free core.
#include "platform/Translations.h"

#include <QGuiApplication>
#include <QWidget>

namespace Kalendo::Translations {

void applyLayoutDirection(QWidget *window)
{
    if (locale().textDirection() == Qt::RightToLeft) {
        window->setLayoutDirection(Qt::RightToLeft);
    } else if (window->testAttribute(Qt::WA_SetLayoutDirection)) {
        window->setLayoutDirection(QGuiApplication::layoutDirection());
        window->setAttribute(Qt::WA_SetLayoutDirection, false);
    }
}

} // namespace Kalendo::Translations
