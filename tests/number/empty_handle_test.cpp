// An empty handle is bad input to every public function: a number comes back as the error
// value, a predicate as false, a text as the empty string, and no argument (out-parameters
// included) is written. Each row calls one function with an empty handle in one position and
// ordinary numbers in the others, for every position in turn. A moved-from number is a zero
// that every routine reads.
#include <talvex/tcplx.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/numbers.h"

namespace talvex::test {
namespace {

using T = TReal;
using C = TCplx;
using Args = std::vector<TRealPtr>;

// The error value is recognised by its fields: error code kErrInvalid, radix 10, precision 0, one
// digit and the text "0". The leading test of r makes an empty handle count as not refused, so a
// function that hands back nothing fails its row and is not dereferenced here.
bool refused(const TRealPtr& r) { return r && r->m_ef == T::kErrInvalid && r->m_n == 10 && r->m_fp == 0 && r->m_f == 1 && r->m_str == "0"; }
// False is the refusal for comparisons too, so with an empty handle both == and != must answer
// false and neither is the negation of the other.
bool refused(bool b) { return !b; }
bool refused(const std::string& s) { return s.empty(); }
// A complex refusal needs the error value in both parts. The cast selects the TRealPtr overload;
// without it the call would pick this same function again and never end. An empty z already fails
// that first check, so z->mc_im is not read through it.
bool refused(const TCplxPtr& z) { return refused(static_cast<const TRealPtr&>(z)) && z->mc_im && refused(z->mc_im); }

// The ordinary argument for a role: x a fraction, i an integer, n a series count, e a
// tolerance, p pi.
TRealPtr ordinary(char role) {
    // Counts and integers are built at precision 0, while x and e take the default precision 3 of
    // dec. A letter without a case of its own falls to 0.5, so a mistyped role gives a fraction
    // and no message.
    switch (role) {
        case 'i': return dec("6", 0);
        case 'n': return dec("20", 0);
        case 'e': return dec("0.001");
        case 'p': return T::PI50(3);
        default: return dec("0.5");
    }
}

// The length of roles fixes how many arguments the test builds, so call may index a only below
// that length, and a[k] is the argument made for the letter roles[k].
struct Row {
    const char* name;
    const char* roles;                      // one letter per handle position
    std::function<bool(const Args&)> call;  // true when the call refused the empty handle
};

// GoogleTest finds this by argument-dependent lookup and shows the function's name for a failing
// row; without it the struct would be printed as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// The expression is pasted into a lambda where a names the arguments, and its result type selects
// the overload of refused. Commas in it must stand inside parentheses, because the preprocessor
// would otherwise split it into further macro arguments. The lambda captures nothing, so an
// expression can use just a and names of namespace scope.
#define ROW(name, roles, expr)                                   \
    Row {                                                        \
        name, roles, [](const Args& a) { return refused(expr); } \
    }
// For functions that take x, a series count, a tolerance, the literal 3 and then pi. The indices
// follow the letters of "xnep", so pi is a[3] although it is the fifth argument of the call. #f
// turns the function's name into the row's name.
#define XNEFP(f) ROW(#f, "xnep", T::f(a[0], a[1], a[2], 3, a[3]))
#define XNEF(f) ROW(#f, "xne", T::f(a[0], a[1], a[2], 3))

// Named functions and operator forms have separate rows. The rows written out as Row call
// procedures, which have no result to hand to refused: normalization just reports true and leaves
// the judgement to the test's snapshots, while the slot rows check that the target handle still
// points to the same object and that this object still shows 7.
const Row kReal[] = {
    ROW("op_Assign", "xx", T::op_Assign(a[0], a[1])),
    ROW("opr_eql", "xx", T::opr_eql(a[0], a[1])),
    ROW("str", "x", T::str(a[0])),
    ROW("op_Equality", "xx", T::op_Equality(a[0], a[1])),
    ROW("op_Inequality", "xx", T::op_Inequality(a[0], a[1])),
    ROW("op_LessThan", "xx", T::op_LessThan(a[0], a[1])),
    ROW("op_LessThanOrEqual", "xx", T::op_LessThanOrEqual(a[0], a[1])),
    ROW("op_GreaterThan", "xx", T::op_GreaterThan(a[0], a[1])),
    ROW("op_GreaterThanOrEqual", "xx", T::op_GreaterThanOrEqual(a[0], a[1])),
    ROW("getInteger", "x", T::getInteger(a[0])),
    ROW("getDecimal", "x", T::getDecimal(a[0])),
    ROW("getDecimalInt", "x", T::getDecimalInt(a[0])),
    ROW("sgn", "x", T::sgn(a[0])),
    ROW("abs", "x", T::abs(a[0])),
    ROW("cardinal", "x", T::cardinal(a[0], 16)),
    ROW("strE", "x", T::strE(a[0])),
    ROW("getFigure", "x", T::getFigure(a[0])),
    ROW("getValid", "x", T::getValid(a[0])),
    ROW("op_Addition", "xx", T::op_Addition(a[0], a[1])),
    ROW("op_Subtraction", "xx", T::op_Subtraction(a[0], a[1])),
    ROW("op_UnaryNegation", "x", T::op_UnaryNegation(a[0])),
    ROW("op_Multiply", "xx", T::op_Multiply(a[0], a[1])),
    ROW("op_Division", "xx", T::op_Division(a[0], a[1])),
    ROW("op_Modulus", "xx", T::op_Modulus(a[0], a[1])),
    ROW("fractional", "xxx", T::fractional(a[0], a[1], a[2], true)),
    ROW("gcd", "ii", T::gcd(a[0], a[1])),
    ROW("gcd2", "ii", T::gcd2(a[0], a[1])),
    ROW("gcd3", "ii", T::gcd3(a[0], a[1])),
    ROW("lcm", "ii", T::lcm(a[0], a[1])),
    ROW("op_ExclusiveOr", "xi", T::op_ExclusiveOr(a[0], a[1])),
    ROW("opr_xor", "xxne", T::opr_xor(a[0], a[1], a[2], a[3], 3)),
    ROW("opr_xor (rational)", "ix", T::opr_xor(a[0], a[1])),
    ROW("factorial", "i", T::factorial(a[0])),
    ROW("Binomial", "ii", T::Binomial(a[0], a[1])),
    XNEF(calcExp), XNEF(calcExp2), XNEF(calcExp3), XNEF(calcLog), XNEF(calcLog2), XNEF(calcLog3),
    ROW("calcE", "ne", T::calcE(a[0], a[1], 3)),
    ROW("calcLogBase", "xxne", T::calcLogBase(a[0], a[1], a[2], a[3], 3)),
    XNEF(calcPI2),
    ROW("calcEuler", "ne", T::calcEuler(a[0], a[1], 3)),
    XNEFP(calcSin), XNEFP(calcCos), XNEFP(calcTan), XNEFP(calcCsc), XNEFP(calcSec), XNEFP(calcCot),
    XNEFP(calcAsin), XNEFP(calcAcos), XNEFP(calcAtan), XNEFP(calcAcsc), XNEFP(calcAsec), XNEFP(calcAcot),
    ROW("calcAtan2", "xxnep", T::calcAtan2(a[0], a[1], a[2], a[3], 3, a[4])),
    XNEFP(calcSinh), XNEFP(calcCosh), XNEFP(calcTanh), XNEFP(calcCsch), XNEFP(calcSech), XNEFP(calcCoth),
    XNEFP(calcAsinh), XNEFP(calcAcosh), XNEFP(calcAtanh), XNEFP(calcAcsch), XNEFP(calcAsech), XNEFP(calcAcoth),
    ROW("factorial (real)", "xnepn", T::factorial(a[0], a[1], a[2], 3, a[3], a[4])),
    ROW("factorial2", "xnepn", T::factorial2(a[0], a[1], a[2], 3, a[3], a[4])),
    ROW("calcStirling", "xnepn", T::calcStirling(a[0], a[1], a[2], 3, a[3], a[4])),
    ROW("calcStirling2", "xnepn", T::calcStirling2(a[0], a[1], a[2], 3, a[3], a[4])),
    ROW("Bernoulli", "ie", T::Bernoulli(a[0], a[1], 3)),
    ROW("isPrime", "i", T::isPrime(a[0])),
    ROW("isPrime2", "i", T::isPrime2(a[0])),
    ROW("isPrime3", "i", T::isPrime3(a[0])),
    ROW("isPrime4", "i", T::isPrime4(a[0])),
    ROW("isPrime5", "i", T::isPrime5(a[0])),
    ROW("isPrimeEasy", "i", T::isPrimeEasy(a[0])),
    ROW("Decomposition", "iii", T::Decomposition(a[0], a[1], a[2])),
    ROW("Decomposition2", "iii", T::Decomposition2(a[0], a[1], a[2])),
    ROW("Decomposition3", "iii", T::Decomposition3(a[0], a[1], a[2])),
    ROW("Decomposition4", "iii", T::Decomposition4(a[0], a[1], a[2])),
    ROW("ratio", "iiiii", T::ratio(a[0], a[1], a[2], a[3], a[4])),
    ROW("operator+", "xx", a[0] + a[1]),
    ROW("operator-", "xx", a[0] - a[1]),
    ROW("operator*", "xx", a[0] * a[1]),
    ROW("operator/", "xx", a[0] / a[1]),
    ROW("operator%", "xx", a[0] % a[1]),
    ROW("unary operator-", "x", -a[0]),
    ROW("operator^", "xi", a[0] ^ a[1]),
    ROW("operator==", "xx", a[0] == a[1]),
    ROW("operator!=", "xx", a[0] != a[1]),
    ROW("operator<", "xx", a[0] < a[1]),
    ROW("operator<=", "xx", a[0] <= a[1]),
    ROW("operator>", "xx", a[0] > a[1]),
    ROW("operator>=", "xx", a[0] >= a[1]),
    ROW("operator<<", "x", (std::ostringstream() << a[0]).str()),
    // The procedures: nothing to return, nothing written.
    Row{"normalization", "x", [](const Args& a) { T::normalization(a[0]); return true; }},
    Row{"op_Assign (slot)", "xx", [](const Args& a) { TRealPtr slot = dec("7"); const TReal* before = slot.get(); T::op_Assign(a[0], a[1], slot); return slot.get() == before && show(slot) == "7(10)/3"; }},
    Row{"opr_eql (slot)", "xx", [](const Args& a) { TRealPtr slot = dec("7"); const TReal* before = slot.get(); T::opr_eql(a[0], a[1], slot); return slot.get() == before && show(slot) == "7(10)/3"; }},
};

// What a number holds, to see that a call wrote nothing into it.
std::string snapshot(const TReal& x) {
    // Blanks between the fields keep different records from giving the same text. For 12.5 at
    // precision 3 the result is "10 3 1 1 3 0 12.5 5,2,1,": radix, digit count, sign, places after
    // the point, precision, error code, text, then the digits from the lowest up.
    std::string s = std::to_string(x.m_n) + ' ' + std::to_string(x.m_f) + ' ' + std::to_string(x.m_s) + ' ' + std::to_string(x.m_p) + ' ' +
                    std::to_string(x.m_fp) + ' ' + std::to_string(x.m_ef) + ' ' + x.m_str + ' ';
    // The comma after each digit separates the digits 1 and 2 ("1,2,") from a single out-of-range
    // digit 12 ("12,").
    for (int32_t d : x.m_nf) s += std::to_string(d) + ',';
    return s;
}

class EmptyRealHandle : public ::testing::TestWithParam<Row> {};

// A row with the roles "xnep" makes four calls here, one per position. The checks are EXPECT and
// not ASSERT, so one failing position does not hide the later ones.
TEST_P(EmptyRealHandle, IsRefusedInEveryPosition) {
    const Row& row = GetParam();
    const std::string roles = row.roles;
    for (size_t hole = 0; hole < roles.size(); ++hole) {
        // The arguments are built anew for every position, so something written by one call cannot
        // reach the next.
        Args a;
        for (char r : roles) a.push_back(ordinary(r));
        a[hole] = nullptr;
        std::vector<std::string> before;
        // The snapshots are taken after the hole is made. The empty handle adds an empty string,
        // which keeps before[i] in step with a[i].
        for (const TRealPtr& x : a) before.push_back(x ? snapshot(*x) : "");
        EXPECT_TRUE(row.call(a)) << "empty handle in position " << hole;
        // This runs even when the refusal check failed, so a call that both accepts the empty
        // handle and writes to another argument reports both.
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i]) {
                EXPECT_EQ(snapshot(*a[i]), before[i]) << "argument " << i << " written, empty handle in position " << hole;
            }
        }
    }
}

// Each row becomes a test of its own, numbered by its place in the table, so inserting a row
// shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(EveryFunction, EmptyRealHandle, ::testing::ValuesIn(kReal));

// ---- Complex numbers: an empty TCplxPtr, or one whose mc_im is empty, in each complex
// position; an empty TRealPtr in each real position.

TCplxPtr ordinary_complex() { return std::make_shared<TCplx>(dec("3"), dec("4")); }
// The handle is not empty and the real part is an ordinary 3, so a function that tests just the
// handle would go on and reach the empty mc_im. That is why complex positions are tried with this
// value as well.
TCplxPtr hollow_im() {
    auto z = ordinary_complex();
    z->mc_im = nullptr;
    return z;
}

// Positions count across both vectors: in a "zx" row the complex argument is z[0] and the real one
// is a[1], while a[0] and z[1] stay empty. A row that used a[0] there would pass an empty handle
// in every call.
struct CRow {
    const char* name;
    const char* roles;  // z for a complex position, otherwise a real role as above
    std::function<bool(const std::vector<TCplxPtr>&, const Args&)> call;
};

void PrintTo(const CRow& r, std::ostream* os) { *os << r.name; }

// Rows with complex positions only do not read a, hence the maybe_unused. The overload of refused
// again follows the result type: number, complex number, bool or text.
#define CROW(name, roles, expr)                                                                                   \
    CRow {                                                                                                        \
        name, roles, [](const std::vector<TCplxPtr>& z, [[maybe_unused]] const Args& a) { return refused(expr); } \
    }

// The rows marked real pair a complex first operand with a real second one. In the rows written
// out as CRow, setPhasor must leave mc_phasor false when mc_im is empty, and the slot rows require
// the target handle to keep its object. setTheta returns true at once, so its row checks that the
// call returns normally.
const CRow kComplex[] = {
    CROW("opr_eql", "zz", C::opr_eql(z[0], z[1])),
    CROW("opr_eql (real)", "zx", C::opr_eql(z[0], a[1])),
    CROW("op_Assign", "zz", C::op_Assign(z[0], z[1])),
    CROW("op_Assign (real)", "zx", C::op_Assign(z[0], a[1])),
    CROW("ToPhasor", "z", C::ToPhasor(z[0])),
    CROW("ToOrthogonal", "z", C::ToOrthogonal(z[0])),
    CROW("sqabs", "z", C::sqabs(z[0])),
    CROW("abs", "z", C::abs(z[0])),
    CROW("theta", "znep", C::theta(z[0], a[1], a[2], 3, a[3])),
    CROW("op_Equality", "zz", C::op_Equality(z[0], z[1])),
    CROW("op_Inequality", "zz", C::op_Inequality(z[0], z[1])),
    CROW("op_LessThan", "zz", C::op_LessThan(z[0], z[1])),
    CROW("op_LessThanOrEqual", "zz", C::op_LessThanOrEqual(z[0], z[1])),
    CROW("op_GreaterThan", "zz", C::op_GreaterThan(z[0], z[1])),
    CROW("op_GreaterThanOrEqual", "zz", C::op_GreaterThanOrEqual(z[0], z[1])),
    CROW("op_Addition", "zz", C::op_Addition(z[0], z[1])),
    CROW("op_Addition (real)", "zx", C::op_Addition(z[0], a[1])),
    CROW("op_Subtraction", "zz", C::op_Subtraction(z[0], z[1])),
    CROW("op_Subtraction (real)", "zx", C::op_Subtraction(z[0], a[1])),
    CROW("op_Multiply", "zz", C::op_Multiply(z[0], z[1])),
    CROW("op_Multiply (real)", "zx", C::op_Multiply(z[0], a[1])),
    CROW("op_Division", "zz", C::op_Division(z[0], z[1])),
    CROW("op_Division (real)", "zx", C::op_Division(z[0], a[1])),
    CROW("op_UnaryNegation", "z", C::op_UnaryNegation(z[0])),
    CROW("op_ExclusiveOr", "zz", C::op_ExclusiveOr(z[0], z[1])),
    CROW("op_ExclusiveOr (real)", "zi", C::op_ExclusiveOr(z[0], a[1])),
    CROW("calcLog", "zne", C::calcLog(z[0], a[1], a[2], 3)),
    CROW("operator+", "zz", z[0] + z[1]),
    CROW("operator+ (real)", "zx", z[0] + a[1]),
    CROW("operator-", "zz", z[0] - z[1]),
    CROW("operator- (real)", "zx", z[0] - a[1]),
    CROW("operator*", "zz", z[0] * z[1]),
    CROW("operator* (real)", "zx", z[0] * a[1]),
    CROW("operator/", "zz", z[0] / z[1]),
    CROW("operator/ (real)", "zx", z[0] / a[1]),
    CROW("unary operator-", "z", -z[0]),
    CROW("operator^", "zz", z[0] ^ z[1]),
    CROW("operator^ (real)", "zi", z[0] ^ a[1]),
    CROW("operator==", "zz", z[0] == z[1]),
    CROW("operator!=", "zz", z[0] != z[1]),
    CROW("operator<", "zz", z[0] < z[1]),
    CROW("operator<=", "zz", z[0] <= z[1]),
    CROW("operator>", "zz", z[0] > z[1]),
    CROW("operator>=", "zz", z[0] >= z[1]),
    CROW("operator<<", "z", (std::ostringstream() << z[0]).str()),
    CRow{"setPhasor", "z", [](const std::vector<TCplxPtr>& z, const Args&) { C::setPhasor(z[0], true); return !z[0] || !z[0]->mc_phasor; }},
    CRow{"setTheta", "z", [](const std::vector<TCplxPtr>& z, const Args&) { C::setTheta(z[0]); return true; }},
    CRow{"opr_eql (slot)", "zz", [](const std::vector<TCplxPtr>& z, const Args&) { TCplxPtr slot = ordinary_complex(); const TCplx* before = slot.get(); C::opr_eql(z[0], z[1], slot); return slot.get() == before; }},
    CRow{"op_Assign (slot, real)", "zx", [](const std::vector<TCplxPtr>& z, const Args& a) { TCplxPtr slot = ordinary_complex(); const TCplx* before = slot.get(); C::op_Assign(z[0], a[1], slot); return slot.get() == before; }},
};

class EmptyComplexHandle : public ::testing::TestWithParam<CRow> {};

// The roles "zx" give three calls: z empty, z with an empty mc_im, and x empty.
TEST_P(EmptyComplexHandle, IsRefusedInEveryPosition) {
    const CRow& row = GetParam();
    const std::string roles = row.roles;
    // Each position in turn, twice for a complex one: an empty handle, then an empty mc_im.
    for (size_t hole = 0; hole < roles.size(); ++hole) {
        for (int kind = 0; kind < (roles[hole] == 'z' ? 2 : 1); ++kind) {
            // Both vectors have one element per role, and the element that does not apply stays an
            // empty handle. The snapshot expressions below rely on this to tell complex positions
            // from real ones.
            std::vector<TCplxPtr> z(roles.size());
            Args a(roles.size());
            for (size_t i = 0; i < roles.size(); ++i) {
                if (roles[i] == 'z')
                    z[i] = ordinary_complex();
                else
                    a[i] = ordinary(roles[i]);
            }
            // The hole is made after all positions are filled, so each other argument is complete
            // and a refusal can come only from this one.
            if (roles[hole] == 'z')
                z[hole] = kind == 0 ? nullptr : hollow_im();
            else
                a[hole] = nullptr;
            std::vector<std::string> before;
            // A complete complex number gives the fields of its real part followed by those of
            // mc_im, a real argument its own fields, and anything empty or hollow an empty string.
            // The entry for the hole is kept so that the indices match.
            for (size_t i = 0; i < roles.size(); ++i)
                before.push_back(z[i] && z[i]->mc_im ? snapshot(*z[i]) + snapshot(*z[i]->mc_im) : a[i] ? snapshot(*a[i]) : "");
            EXPECT_TRUE(row.call(z, a)) << "position " << hole << (kind == 0 ? ", empty handle" : ", empty mc_im");
            for (size_t i = 0; i < roles.size(); ++i) {
                // The hole holds no complete value to compare with, so the check covers the
                // ordinary arguments only.
                if (i == hole) continue;
                const std::string now = z[i] && z[i]->mc_im ? snapshot(*z[i]) + snapshot(*z[i]->mc_im) : a[i] ? snapshot(*a[i]) : "";
                EXPECT_EQ(now, before[i]) << "argument " << i << " written, position " << hole;
            }
        }
    }
}

// As with the real table, each row is a separate test, and PrintTo supplies the function's name
// for it.
INSTANTIATE_TEST_SUITE_P(EveryFunction, EmptyComplexHandle, ::testing::ValuesIn(kComplex));

// Constructors from handles make the error value of an empty one.
TEST(EmptyHandle, ConstructorsMakeTheErrorValue) {
    // A constructor cannot return an empty handle or false, so the refusal has to show in the
    // fields of the object it makes.
    const TRealPtr none;
    EXPECT_TRUE(refused(std::make_shared<TReal>(none)));
    // One empty part spoils the whole number: refused demands the error value in both parts, so
    // the ordinary 1 must not survive beside it. The next line has the empty handle in the other
    // place.
    EXPECT_TRUE(refused(std::make_shared<TCplx>(none, dec("1"))));
    EXPECT_TRUE(refused(std::make_shared<TCplx>(dec("1"), none, true)));
    EXPECT_TRUE(refused(std::make_shared<TCplx>(TCplxPtr())));
    // Copying through a handle has two ways to fail: the handle itself is empty, as in the line
    // above, or it leads to a number whose mc_im is empty.
    EXPECT_TRUE(refused(std::make_shared<TCplx>(hollow_im())));
}

// setxorcnst is the one function where an empty handle means something: the default setting.
TEST(EmptyHandle, PowerSettingsTakeEmptyAsDefault) {
    // The same power, 10 to the 2.5 at two places, is formed before and after the call. The
    // comparison relies on the default settings being in force when the test starts; a test that
    // changes them has to put them back.
    const TRealPtr b = dec("10", 2), e = dec("2.5", 2);
    const std::string before = show(b ^ e);
    TReal::setxorcnst(nullptr, nullptr, 0);
    EXPECT_EQ(show(b ^ e), before);
}

// A number moved from is the zero without digits: its m_f agrees with its digits, and every
// routine reads it as zero.
void expect_moved(const TReal& src, const TReal& dst) {
    // The destination must have the full value, sign and precision included. show takes a handle,
    // so the record is copied into a shared object first.
    EXPECT_EQ(show(std::make_shared<TReal>(dst)), "-123.45(10)/3");
    EXPECT_EQ(src.m_f, static_cast<int32_t>(src.m_nf.size()));
    // The routines work on a copy, which also shows that a moved-from number can itself be copied.
    const auto z = std::make_shared<TReal>(src);
    EXPECT_EQ(z->m_ef, 0);
    EXPECT_TRUE(z == dec("0"));
    EXPECT_EQ(show(z + dec("1.5")), "1.5(10)/3");
    // The printed radix and precision matter as well: the emptied number still yields radix 10 and
    // precision 3.
    EXPECT_EQ(show(TReal::getInteger(z)), "0(10)/3");
}

TEST(EmptyHandle, MovedFromIsAValidZero) {
    // The record is copied out of a temporary handle into a local variable, because the source has
    // to outlive the move to be inspected afterwards.
    TReal a = *dec("-123.45");
    const TReal constructed(std::move(a));
    expect_moved(a, constructed);  // NOLINT(bugprone-use-after-move)
    TReal b = *dec("-123.45");
    TReal assigned;
    // The target exists already, so this runs the move assignment, whereas the first half of the
    // test runs the move constructor.
    assigned = std::move(b);
    expect_moved(b, assigned);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace talvex::test
