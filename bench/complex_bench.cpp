// Talvex's figures for complex numbers, through the public interface, each result with the text
// both its parts always carry.
//
// Benchmark names are "<task>/<N>", N the precision of the operands (fraction digits):
//   mul/N   (1 + 2i) * (3 + 4i)
//   div/N   (1 + 2i) / (3 + 4i)
//   log/N   calcLog(1 + 2i, 20, 10^-(N+6), N)
//   pow/N   (1 + 1i) ^ (0.5 + 0.5i)
// log and pow convert to polar form, so they run the conversions' series: their term count is
// set to 3N + 20 (the power settings' count; the default 20 would hold the arctangent to about
// 18 digits), their tolerance is the default 10^-N.
//
// Extra flags, taken before Google Benchmark's own:
//   --emit=DIR    write each task's result to DIR/<task>.<N>.txt (real part, then imaginary
//                 part, one a line, as plain decimal text) and exit, for the digit check of
//                 bench/complex_compare.sh
//   --seed=S      accepted for symmetry with the other programs; the operands are fixed
#include <talvex/tcplx.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries.h"

namespace {

using talvex::TCplx;
using talvex::TCplxPtr;
using talvex::TReal;
using talvex::TRealPtr;

TRealPtr number(const std::string& text, int32_t fp) { return std::make_shared<TReal>(10, text, fp); }
TCplxPtr complex(const char* re, const char* im, int32_t fp) { return std::make_shared<TCplx>(number(re, fp), number(im, fp)); }

using talvex_bench::Entry;
using talvex_bench::Op;

void keep(const TCplxPtr& r, std::string* text) {
    benchmark::DoNotOptimize(r.get());
    if (text) *text = r->m_str + "\n" + r->mc_im->m_str;
}

// The power settings are process-wide; every task that converts sets them before each call.
void settings(int32_t fp) { TReal::setxorcnst(number(std::to_string(3 * fp + 20), 0), nullptr, 0); }

Op mul_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    TCplxPtr a = complex("1", "2", fp), b = complex("3", "4", fp);
    return [=](std::string* t) { keep(a * b, t); };
}

Op div_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    TCplxPtr a = complex("1", "2", fp), b = complex("3", "4", fp);
    return [=](std::string* t) { keep(a / b, t); };
}

Op log_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    TCplxPtr a = complex("1", "2", fp);
    TRealPtr count = number("20", fp), eps = TReal::EPSILON(fp + 6, fp + 6);
    return [=](std::string* t) {
        settings(fp);
        keep(TCplx::calcLog(a, count, eps, fp), t);
    };
}

Op pow_task(int64_t n) {
    const auto fp = static_cast<int32_t>(n);
    TCplxPtr a = complex("1", "1", fp), b = complex("0.5", "0.5", fp);
    return [=](std::string* t) {
        settings(fp);
        keep(a ^ b, t);
    };
}

const Entry kEntries[] = {
    {"mul", mul_task, 50}, {"mul", mul_task, 1000}, {"div", div_task, 50}, {"div", div_task, 1000},
    {"log", log_task, 50}, {"log", log_task, 1000}, {"pow", pow_task, 50}, {"pow", pow_task, 1000},
};

}  // namespace

int main(int argc, char** argv) { return talvex_bench::run_entries(argc, argv, kEntries); }
