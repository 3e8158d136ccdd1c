// A second reference for the digit routines: the slow column algorithms written out step by
// step on a plain record, with no shortcut of any kind. The library reaches the same records by
// packed words, fast products and fast conversion; literal_test.cpp holds the two against each
// other field by field, odd inputs included (non-normalised parsed numbers, -0, digit-less
// records, error values).
//
// Everything here is deliberately naive: a division tries every quotient digit from n - 1 down,
// every comparison copies and normalises, every radix conversion goes through radix 10 with
// Horner passes and repeated division. Keep it that way: its only virtue is being obviously
// the algorithm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvex::literal {

// The number record, field for field as TReal has it, with the same defaults.
struct Rec {
    int32_t m_n = 0;
    int32_t m_f = 0;
    int32_t m_s = 1;
    int32_t m_p = 0;
    int32_t m_fp = 3;
    int32_t m_ef = 0;
    std::string m_str = "0";
    std::vector<int32_t> m_nf;
};

// Construction. make(n) is TReal(n); make(n, str, fp) is TReal(n, str, fp); make(str) and
// make(str, fp, bbb) are the constructors from text with a radix suffix.
Rec make(int32_t n);
Rec make(int32_t n, const std::string& str, int32_t fp);
Rec make(const std::string& str);
Rec make(const std::string& str, int32_t fp, bool bbb);
Rec err(int32_t i);

// Text form.
void fromstr(Rec& me);
void tostr(Rec& me);
void normalization(Rec& me);
std::string str(const Rec& me);

// Column arithmetic.
Rec opr_add(const Rec& me, const Rec& obj);
Rec tmpsub(const Rec& me, int32_t n, int32_t p, int32_t fp, int32_t f);
Rec opr_mul(const Rec& me, const Rec& obj);
Rec opr_mns(const Rec& me);
Rec opr_sub(const Rec& me, const Rec& obj);

// Comparison.
bool op_Equality(const Rec& me, const Rec& obj);
bool op_LessThan(const Rec& me, const Rec& obj);
bool op_LessThanOrEqual(const Rec& me, const Rec& obj);
bool op_Inequality(const Rec& me, const Rec& obj);
bool op_GreaterThan(const Rec& me, const Rec& obj);
bool op_GreaterThanOrEqual(const Rec& me, const Rec& obj);

// Parts of a number.
Rec getInteger(const Rec& me);
Rec getDecimal(const Rec& me);
Rec getDecimalInt(const Rec& me);
Rec sgn(const Rec& me);
Rec abs(const Rec& me);
Rec EPSILON(int32_t fp, int32_t mfp);

// Long division; the remainder is assigned to mod (left alone for a zero divisor).
Rec opr_div(const Rec& me, const Rec& obj, Rec& mod);

// Radix conversion and the digit helpers.
Rec cardinal(const Rec& me, int32_t n);
Rec xn210(const Rec& obj, int32_t n);
Rec x102n(const Rec& obj, int32_t n);
std::string xn210(const std::string& str, int32_t n);
int32_t treal2int(const Rec& a);
char treal2char(const Rec& a);
int32_t char2int(char c);

// One line with every field, for failure messages.
std::string dump(const Rec& r);

}  // namespace talvex::literal
