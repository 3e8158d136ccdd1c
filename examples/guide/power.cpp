// The power settings: ^ with a fractional exponent runs calcExp and calcLog with the settings
// of setxorcnst, which every ^ of the process reads.
#include "check.h"

#include <thread>

using guide::num;
using guide::show;
using talvex::TReal;

int main() {
    auto two = num("2.0000000000(10)");  // 10 places
    show("2 ^ 0.5 at the operands' precision", two ^ num("0.5(10)"), "1.414213562(10)");

    // Work at 40 places whatever the operands hold, with a tolerance to match.
    TReal::setxorcnst(num("20(10)"), num("1#-46(10)", 46), 40);
    show("2 ^ 0.5 at 40", two ^ num("0.5(10)"), "1.414213562373095048801688724209698078569(10)");
    TReal::setxorcnst(nullptr, nullptr, 0);  // back to the defaults

    // The settings are shared by every thread; setxorcnst and ^ hold one lock, so a power
    // sees the old settings or the new, never a mix. Set them once, before the threads start.
    talvex::TRealPtr a, b;
    std::thread t1([&] { a = num("3.00000000000000000000(10)") ^ num("0.5(10)"); });
    std::thread t2([&] { b = num("5.00000000000000000000(10)") ^ num("0.5(10)"); });
    t1.join();
    t2.join();
    show("3 ^ 0.5 in one thread", a, "1.7320508075688772935(10)");
    show("5 ^ 0.5 in another", b, "2.2360679774997896963(10)");
    return guide::failures == 0 ? 0 : 1;
}
