#pragma once
// The edition a program is built for, chosen by the build: EDITION_VOMB or EDITION_TAZU.

#if defined(EDITION_VOMB) == defined(EDITION_TAZU)
#error "define exactly one of EDITION_VOMB and EDITION_TAZU"
#endif

#if defined(EDITION_VOMB)
#include "editions/vomb.h"
#else
#include "editions/tazu.h"
#endif
