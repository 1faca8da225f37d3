#pragma once

namespace Kalendo::PickerAccessible {

//! Gives every picker its screen-reader face: a push button whose Press action picks. Once per process.
void installFactory();

} // namespace Kalendo::PickerAccessible
