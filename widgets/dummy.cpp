#include "widgets/dummy.h"

CDummy::CDummy() = default;
CDummy::~CDummy() = default;
