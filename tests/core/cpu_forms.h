#pragma once
// Runs a check once in the processor's fast form and once in the portable form.
#include "core/cpu_features.h"

#include <gtest/gtest.h>

template <typename Check> void InBothForms(Check check)
{
    for (const bool portable : {false, true})
    {
        SCOPED_TRACE(portable ? "portable form" : "fast form");
        const CPortableCodeScope scope(portable);
        check();
    }
}
