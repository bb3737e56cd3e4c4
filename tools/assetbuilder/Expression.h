#pragma once

#include "Bindings.h"

#include <string>

// The little arithmetic of the sources: numbers, variables (numbers or numeric strings), + - * / %,
// comparisons (1 or 0), || and &&, a ? b : c, parentheses and min max floor round abs sqrt sind cosd
// (degrees).
class Expression
{
public:
    static bool Evaluate(const std::string& text, const Bindings& bindings, double& value,
                         std::string& error);
    // Integers without a fraction, others with at most four decimals.
    static std::string Format(double value);
};
