/*
 * Defines the constructor out of line, so that its users need this library's symbol.
 */
#include "widgets/dummy.h"

CDummy::CDummy() = default;
