// Short hostile inputs against the library's time and memory goal: every input of a few
// hundred characters, at any precision the bound allows, ends within 30 s and 3 GiB with its
// value or err(1), unless the result itself holds more than 5*10^7 digits.
//
// Usage: hostile_inputs [NAME-PART]
// Runs each input (or those whose name holds NAME-PART) in a child process of its own and
// prints one line per input: its seconds, the child's peak resident size, and what it gave (a
// number and its digit count, err and its code, or a truth value). Nothing here asserts a
// time: the figures are for the reader (docs/performance.md, "Hostile inputs").
#include <talvex/tcplx.h>
#include <talvex/treal.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using talvex::TCplx;
using talvex::TReal;
using talvex::TRealPtr;

// Keeps a table of named closures and runs the chosen ones one after another. Each closure builds
// its operands, calls the library and boils the outcome down to a short text. main forks for each
// entry, so the big numbers live and die in the child, which sends its text back through a pipe.
// The parent reads that text first, then reaps the child for its status and resource figures, and
// prints the row before it starts the next entry.
TRealPtr num(const char* text) { return std::make_shared<TReal>(text); }
TRealPtr num(int32_t radix, const char* text, int32_t fp) { return std::make_shared<TReal>(radix, text, fp); }
// Precision defaults to 0, so entries that pass text alone work at no fractional places; the
// long-precision entries pass fp explicitly.
TRealPtr dec(const char* text, int32_t fp = 0) { return num(10, text, fp); }

// Tests the error code first and gives only the size of the digit vector, never the digits, so
// even a result of 10^8 digits becomes a text that fits the child's 60-character report.
std::string show(const TRealPtr& r) {
    if (r->m_ef != 0) return "err " + std::to_string(r->m_ef);
    return "value of " + std::to_string(r->m_nf.size()) + " digits";
}
std::string show(bool b) { return b ? "true" : "false"; }

// One row of the table. run is called only in a forked child, and just the first 60 characters of
// what it returns reach the parent.
struct Input {
    // Serves as both the printed label and the text the command-line filter searches; it points at
    // a string literal, so nothing has to free it.
    const char* name;
    std::function<std::string()> run;
};

constexpr int32_t kTop = INT32_MAX;

// Builds the table on the first call and returns the same one afterwards. Filling it creates no
// numbers: operands are made when a closure runs, so the parent stays small and its children do
// not inherit long digit vectors.
const std::vector<Input>& inputs() {
    const auto n20 = [] { return dec("20"); };
    // Asks for two places more than the caller's precision: eps(8) calls EPSILON(10, 10). Entries
    // that use this helper or n20 capture by value, because the static table outlives these
    // locals.
    const auto eps = [](int32_t fp) { return TReal::EPSILON(fp + 2, fp + 2); };
    static const std::vector<Input> all = {
        // A number of 10^8 digits from eleven characters.
        {"10^8 digits: -x", [] { return show(-dec("1#99999999")); }},
        {"10^8 digits: x + 112(7)", [] { return show(dec("1#99999999") + num(7, "112", 0)); }},
        {"10^8 digits: x * x (past the bound)", [] { return show(dec("1#99999999") * dec("1#99999999")); }},
        {"10^8 digits: x % 7", [] { return show(TReal::op_Modulus(dec("1#99999999"), dec("7"))); }},
        {"10^8 digits: gcd(x, 7)", [] { return show(TReal::gcd(dec("1#99999999"), dec("7"))); }},
        {"10^8 digits: lcm(x, 6)", [] { return show(TReal::lcm(dec("1#99999999"), dec("6"))); }},
        {"10^8 digits: gcd2(112, 4x)", [] { return show(TReal::gcd2(dec("112"), dec("4#99999999"))); }},
        {"10^8 digits: x < 16^83048202", [] { return show(dec("1#99999999") < num(16, "1#4F3370A", 0)); }},
        {"10^8 digits: cardinal(x, 2) (past the bound)", [] { return show(TReal::cardinal(dec("1#99999999"), 2)); }},
        {"10^8 digits: cardinal(x, 36)", [] { return show(TReal::cardinal(dec("1#99999999"), 36)); }},
        {"10^8 digits: strE(x)", [] { return TReal::strE(dec("1#99999999")); }},
        {"10^8 digits: fractional(x)",
         [] {
             // fractional delivers through these two objects, so they must exist before the call.
             // This entry reports b; the other two fractional entries report c.
             auto b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
             TReal::fractional(dec("1#99999999"), b, c, true);
             return show(b);
         }},
        // Long precisions, short values.
        {"cardinal(0.5 at 10^7, 36)", [] { return show(TReal::cardinal(dec("0.5", 10000000), 36)); }},
        {"1.5 at 10^7 == 1.8(16)", [] { return show(dec("1.5", 10000000) == num("1.8(16)")); }},
        {"gcd2(3, 9) at 10^7", [] { return show(TReal::gcd2(dec("3", 10000000), dec("9", 10000000))); }},
        {"fractional(0.5 at 10^7)",
         [] {
             auto b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
             TReal::fractional(dec("0.5", 10000000), b, c, true);
             return show(c);
         }},
        {"1 / 3 at 2^31-1 (no end)", [] { return show(dec("1", kTop) / dec("3", kTop)); }},
        {"1 / 4 at 2^31-1", [] { return show(dec("1", kTop) / dec("4", kTop)); }},
        {"0.3 / (4 19^4999914) at 2^31-1", [] { return show(dec("0.3", kTop) / num(19, "4#206I37", kTop)); }},
        {"fractional(12.345 at 2^31-1)",
         [] {
             auto b = std::make_shared<TReal>(), c = std::make_shared<TReal>();
             TReal::fractional(dec("12.345", kTop), b, c, true);
             return show(c);
         }},
        // Conversions of long integers.
        {"cardinal(1253 8^(5*10^7), 16)", [] { return show(TReal::cardinal(num(8, "1253#276570200", 0), 16)); }},
        {"cardinal(9012345 14^(1.7*10^7), 28)", [] { return show(TReal::cardinal(num(14, "9012345#238749A", 0), 28)); }},
        {"cardinal(10^(10^7), 16)", [] { return show(TReal::cardinal(dec("1#10000000"), 16)); }},
        // Chains of the gcd family on long operands.
        {"gcd(2^1000000, 3^600000)", [] { return show(TReal::gcd(num("1#11110100001001000000(2)"), num("1#1012001012100(3)"))); }},
        {"gcd2(5, 4 10^4000000)", [] { return show(TReal::gcd2(dec("5"), dec("4#4000000", 3))); }},
        // The power operators.
        {"opr_xor(4, 213.45) at 100", [] { return show(TReal::opr_xor(dec("4", 100), dec("213.45", 100))); }},
        {"opr_xor(10, 1.987) at 3 (too long a descent)", [] { return show(TReal::opr_xor(dec("10", 3), dec("1.987", 3))); }},
        {"opr_xor(4, 213.45) at 20000 (too long a descent)", [] { return show(TReal::opr_xor(dec("4", 20000), dec("213.45", 20000))); }},
        {"(1 + i) ^ 999999999",
         [] {
             // The modulus of (1 + i)^999999999 is 2^499999999.5, about 1.5*10^8 decimal digits,
             // so a short exponent asks for a very long result.
             const auto z = std::make_shared<TCplx>(dec("1"), dec("1"));
             const talvex::TCplxPtr r = TCplx::op_ExclusiveOr(z, dec("999999999"));
             return r->m_ef != 0 || r->mc_im->m_ef != 0 ? "err " + std::to_string(r->m_ef) : "value";
         }},
        // The function layer.
        {"calcExp(10^8) at 8", [=] { return show(TReal::calcExp(dec("100000000"), n20(), eps(8), 8)); }},
        {"calcExp2(10^5) at 8", [=] { return show(TReal::calcExp2(dec("100000"), n20(), eps(8), 8)); }},
        {"calcExp2(10^6) at 8 (too long a sum)", [=] { return show(TReal::calcExp2(dec("1000000"), n20(), eps(8), 8)); }},
        {"calcLog(5 10^4000) at 40", [=] { return show(TReal::calcLog(dec("5#4000"), n20(), eps(40), 40)); }},
        {"calcLog(5 10^400000) at 40", [=] { return show(TReal::calcLog(dec("5#400000"), n20(), eps(40), 40)); }},
        {"calcLog(5 10^4000000) at 8", [=] { return show(TReal::calcLog(dec("5#4000000"), n20(), eps(8), 8)); }},
        {"calcSin(0.3), n = 10^9, eps = 0, at 12",
         [=] { return show(TReal::calcSin(dec("0.3", 25), dec("1000000000"), dec("0"), 12, TReal::PI50(30))); }},
        {"calcSin(0.5) at 2^31-1", [=] { return show(TReal::calcSin(dec("0.5", 1), n20(), eps(8), kTop, TReal::PI50(8))); }},
        {"calcPI(2^31-1)", [] { return show(TReal::calcPI(kTop)); }},
        {"calcPI(1000)", [] { return show(TReal::calcPI(1000)); }},
        {"calcPI(20000) (too long)", [] { return show(TReal::calcPI(20000)); }},
        {"calcPI2(30000) at 8 (too long a sum)", [] { return show(TReal::calcPI2(dec("30000"), dec("20"), TReal::EPSILON(8, 8), 8)); }},
        {"calcEuler at 10^-14 (too many terms)", [] { return show(TReal::calcEuler(dec("20"), dec("0.00000000000001", 14), 14)); }},
    };
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const char* filter = argc > 1 ? argv[1] : "";
    std::printf("%-48s %9s %9s  %s\n", "input", "seconds", "peak MB", "result");
    for (const Input& in : inputs()) {
        // A case-sensitive substring match: the argument calcPI selects the three calcPI entries
        // and calcPI2 as well.
        if (std::strstr(in.name, filter) == nullptr) continue;
        int pipefd[2];
        if (pipe(pipefd) != 0) return 1;
        // The clock starts before fork and stops after the child is reaped, so the seconds include
        // process start and the release of its memory.
        const auto start = std::chrono::steady_clock::now();
        // A separate process gives each input its own peak memory figure, and a crash or a kill
        // for lack of memory ends that child while the remaining entries still run.
        const pid_t child = fork();
        if (child == 0) {
            close(pipefd[0]);
            const std::string r = in.run();
            // The cut keeps the report below the parent's 127 usable bytes and small enough for
            // the pipe to take in one piece, so a single read on the other side is enough.
            const std::string line = r.substr(0, 60);
            if (write(pipefd[1], line.data(), line.size()) < 0) _exit(2);
            // _exit skips the flushing of stdio buffers. With a plain exit, output the parent had
            // buffered before the fork, such as the heading, could be printed a second time by the
            // child.
            _exit(0);
        }
        // The parent must drop its own write end before reading. Otherwise a child that died
        // without writing would leave the pipe open, and the read would wait forever.
        close(pipefd[1]);
        char buf[128] = {};
        // Blocks until the child writes or ends. End of file gives 0, which leads to the "no
        // result" text below.
        const ssize_t got = read(pipefd[0], buf, sizeof buf - 1);
        close(pipefd[0]);
        int status = 0;
        rusage use{};
        // wait4 gives the usage of this one child. getrusage with RUSAGE_CHILDREN would report the
        // largest child so far, and one heavy input would hide the peaks of all later ones.
        wait4(child, &status, 0, &use);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The status is the raw wait word, not an exit code: on Linux a child killed by signal 9
        // shows 9, and one that left through _exit(2) shows 512.
        const std::string result = got > 0 ? std::string(buf, static_cast<size_t>(got)) : "(no result: status " + std::to_string(status) + ")";
        // Linux gives ru_maxrss in KiB, so the column is in MiB, and the 3 GiB goal reads as 3072.
        std::printf("%-48s %9.3f %9.0f  %s\n", in.name, seconds, static_cast<double>(use.ru_maxrss) / 1024, result.c_str());
        // Shows each row at once, even when output goes to a file and the next input runs for a
        // long time.
        std::fflush(stdout);
    }
    // A child that failed does not change the exit code; only a failed pipe call makes the program
    // return 1.
    return 0;
}
