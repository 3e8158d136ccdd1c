// The behaviours that surprise a newcomer, each with what to write instead.
#include "check.h"

using guide::num;
using guide::show;
using talvex::TReal;

int main() {
    // 1. A fraction that fills its precision with one repeated digit is a repeating fraction.
    //    9.99 at precision 2 reads as 9.999... = 10, so the sum is 10.01.
    show("9.99 + 0.01", num("9.99(10)") + num("0.01(10)"), "10.01(10)");
    //    One more written place, and neither number fills its precision: the sum is 10.
    show("9.990 + 0.010", num("9.990(10)") + num("0.010(10)"), "10(10)");

    // 2. / and % work in radix 10, and every result passes through radix 10: 1/7 in radix 16
    //    at 50 places has about 41 correct hexadecimal places (1/7 is 0.249249...(16)).
    auto one = num("1.00000000000000000000000000000000000000000000000000(16)");
    show("1(16) / 7(16) at 50 places", one / num("7(16)"), "0.24924924924924924924924924924924924924924812E958C1(16)");
    //    0.1(3) is 1/3, but at one place it is 0.3 in radix 10, which is 0 in radix 3.
    show("cardinal(0.1(3), 3)", TReal::cardinal(num("0.1(3)"), 3), "0(3)");
    //    Give the number more places than you need, and cut afterwards.
    show("cardinal(0.1(3) at 10 places, 3)", TReal::cardinal(num("0.1(3)", 10), 3), "0.0222222222(3)");

    // 3. The precision is not part of the text: a number printed and read back keeps only
    //    the places it shows.
    auto half = num("1.0000000000(10)") / num("2(10)");  // 0.5 at precision 10
    auto back = num(TReal::str(half));                   // "0.5(10)": precision 1
    show("half / 3", half / num("3(10)"), "0.1666666666(10)");
    show("half printed, read back, / 3", back / num("3(10)"), "0.1(10)");
    //    Keep the handle, or read the text back with the precision you need.
    show("read back at 10 places, / 3", num(TReal::str(half), 10) / num("3(10)"), "0.1666666666(10)");

    // 4. A literal without written places has precision 0, so 1/7 is 0.
    show("1(10) / 7(10)", num("1(10)") / num("7(10)"), "0(10)");
    //    Write the places, or give the precision when reading.
    show("1(10) at 20 / 7(10)", num("1(10)", 20) / num("7(10)"), "0.14285714285714285714(10)");

    // 5. An error value prints as 0(10): check m_ef, never the text.
    auto bad = num("1(10)") / num("0(10)");
    show("1 / 0", bad, "0(10)");
    show("its m_ef", std::to_string(bad->m_ef), "1");
    return guide::failures == 0 ? 0 : 1;
}
