#pragma once

namespace Kalendo::DialogAccessible {

/*!
 * The calendar dialog as a screen reader meets it: its hidden children (the
 * cancel flag, a time row a date-only pick hides) are not offered, and the
 * time lists keep their names ("Hour", "Minute", "AM or PM") where Qt would
 * name a combo box by its value. Once per process.
 */
void installFactory();

} // namespace Kalendo::DialogAccessible
