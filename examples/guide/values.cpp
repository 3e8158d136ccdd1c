// The value types of <talvex/real.h>: Real and Complex hold one number each, copy like ints,
// take integers as operands and call the functions with their documented defaults.
#include <talvex/real.h>

#include "check.h"

using guide::show;
using talvex::Real;

int main() {
    Real third("0.333(10)");
    show("third * 3", (third * 3).to_string(), "1(10)");
    Real x("2.0000000000(10)");  // 10 places: the defaults follow the precision
    show("sqrt(x)", sqrt(x).to_string(), "1.414213562(10)");
    show("binomial(10, 5)", binomial(Real(10), Real(5)).to_string(), "252(10)");
    show("255 in radix 16", Real(255).to_string(16, 0), "FF(16)");
    Real y = x;  // a copy shares the record; assigning to y never changes x
    y += 1;
    show("x after y += 1", x.to_string(), "2(10)");
    show("ok() of 1 / 0", (Real(1) / 0).ok() ? "true" : "false", "false");
    return guide::failures == 0 ? 0 : 1;
}
