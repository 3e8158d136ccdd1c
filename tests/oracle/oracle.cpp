/*
 * Works out with GMP's exact rationals what the digit routines and operators are expected to
 * return, and draws the random operands they are tried on. A record is turned into a rational by
 * value, cut toward zero by truncate, and written back as digits by canonical or layout; each
 * routine differs mainly in where it cuts. The public operators first give both operands the
 * larger precision, then run a digit routine, then pass the result through cardinal to reach the
 * larger radix. Operands taken for exact fractions must be filtered out with meets_fraction
 * beforehand, because the operator references throw on them. The generators share one random
 * stream, so the order of draws determines the operands.
 */
#include "tests/oracle/oracle.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace talvex::oracle {
namespace {

// Digit characters as GMP reads them (it ignores case below base 37).
constexpr char kLower[] = "0123456789abcdefghijklmnopqrstuvwxyz";

mpz_class power(int n, long e) {
    // Checked before the casts below, which would turn a negative number into a huge unsigned one.
    if (n < 0 || e < 0) throw std::logic_error("oracle: power of a negative radix or exponent");
    mpz_class r;
    mpz_ui_pow_ui(r.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(e));
    return r;
}

int sign_of(const mpq_class& q) { return mpq_sgn(q.get_mpq_t()); }

mpq_class magnitude(const mpq_class& q) { return sign_of(q) < 0 ? mpq_class(-q) : q; }

// The value of a digit character, whatever the radix; -1 for anything else.
int char_value(char c) {
    // Upper and lower case give the same value, so 'a' and 'A' are both 10; the caller must
    // compare the result with its radix.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

char upper_char(int32_t d) { return d >= 0 && d < 36 ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[d] : '?'; }

// The digits (least significant first) read as one natural number in radix n.
mpz_class digit_integer(const std::vector<int32_t>& nf, int n) {
    // GMP refuses an empty string, so a record without digits is answered here.
    if (nf.empty()) return 0;
    std::string s;
    s.reserve(nf.size());
    // Walks from the most significant end, so {3, 2, 1} in radix 10 is read as "123".
    for (auto it = nf.rbegin(); it != nf.rend(); ++it) {
        // Must come before the lookup, since the digit serves as an index into kLower.
        if (*it < 0 || *it >= n) throw std::logic_error("oracle: a digit outside the radix");
        s += kLower[*it];
    }
    mpz_class z;
    if (mpz_set_str(z.get_mpz_t(), s.c_str(), n) != 0) throw std::logic_error("oracle: bad digits");
    return z;
}

TReal copy_of(const TReal& x) { return TReal(x); }

// Both operands in one radix: the smaller-radix one converted to the larger.
std::pair<TReal, TReal> common_radix(const TReal& a, const TReal& b) {
    // The pair keeps the order of the arguments, so the first result still carries the first
    // operand's precision. The conversion cuts to the converted operand's own precision, and may
    // therefore lose value.
    if (a.m_n < b.m_n) return {cardinal(a, b.m_n), copy_of(b)};
    if (b.m_n < a.m_n) return {copy_of(a), cardinal(b, a.m_n)};
    return {copy_of(a), copy_of(b)};
}

}  // namespace

// ---- Values.

int fp_of(const TReal& x) { return std::max(x.m_fp, 0); }

mpq_class value(const TReal& x) {
    if (x.m_nf.empty()) return 0;
    // The digits form one integer, divided by the radix to the power of the places: {5, 2, 1} with
    // m_p 2 in radix 10 is 125/100. Every digit held counts, also those beyond m_fp.
    mpq_class q(digit_integer(x.m_nf, x.m_n), power(x.m_n, x.m_p));
    // GMP's rational arithmetic and comparison expect lowest terms; 125/100 becomes 5/4.
    q.canonicalize();
    // A zero of sign -1 comes out as plain 0, so callers that care about the sign of a zero must
    // read m_s.
    return x.m_s == -1 ? mpq_class(-q) : q;
}

mpq_class truncate(const mpq_class& q, int radix, int places) {
    const mpz_class scale = power(radix, places);
    mpz_class t = q.get_num() * scale;
    // Division toward zero, for both signs: -2/3 at 2 places in radix 10 is -200/3, which becomes
    // -66 and so -0.66.
    mpz_tdiv_q(t.get_mpz_t(), t.get_mpz_t(), q.get_den().get_mpz_t());
    mpq_class r(t, scale);
    r.canonicalize();
    return r;
}

// The places are counted in the record's own radix.
mpq_class cut(const TReal& x, int places) { return truncate(value(x), x.m_n, places); }

// ---- Records.

TReal layout(int n, int sign, const mpq_class& mag, int places, int fp_field, int int_digits) {
    // The sign travels separately from the magnitude, which is how a record can hold a negative
    // zero.
    if (sign_of(mag) < 0) throw std::logic_error("oracle: layout of a negative magnitude");
    mpz_class scaled = mag.get_num() * power(n, places);
    // Nothing is rounded here: a caller must already have cut the magnitude to the places it asks
    // for.
    if (!mpz_divisible_p(scaled.get_mpz_t(), mag.get_den().get_mpz_t())) throw std::logic_error("oracle: value does not fit the places asked for");
    mpz_divexact(scaled.get_mpz_t(), scaled.get_mpz_t(), mag.get_den().get_mpz_t());

    // A zero starts as no characters at all, so that the padding below alone decides how many
    // digits it gets.
    std::string s = scaled == 0 ? std::string() : scaled.get_str(n);  // most significant first
    // Restores the zeros between the point and the first digit: 1/20 at 3 places scales to 50 and
    // becomes "050".
    if (static_cast<int>(s.size()) < places) s.insert(0, places - s.size(), '0');
    int p = places;
    // Drops trailing zeros of the fraction only, never of the integer part; "050" becomes "05"
    // with 2 places left.
    while (p > 0 && s.back() == '0') {
        s.pop_back();
        --p;
    }
    const int ints = static_cast<int>(s.size()) - p;
    int want = std::max(ints, int_digits);
    // A fraction gets at least one integer digit, so "05" with 2 places ends as "005", that is
    // 0.05. A zero with int_digits 0 stays without digits.
    if (want == 0 && p > 0) want = 1;
    s.insert(0, want - ints, '0');

    TReal r;
    r.m_n = n;
    r.m_s = sign;
    r.m_p = p;
    r.m_fp = fp_field;
    r.m_ef = 0;
    r.m_nf.resize(s.size());
    // The text runs from the most significant digit down, the record from the least significant
    // up, hence the reversal.
    for (size_t i = 0; i < s.size(); ++i) r.m_nf[s.size() - 1 - i] = char_value(s[i]);
    r.m_f = static_cast<int32_t>(r.m_nf.size());
    // Done last, because the text is made from the fields set above.
    r.m_str = printed(r);
    return r;
}

// A negative precision counts as no places but is stored as given. The minimum of one integer
// digit makes every zero a single digit 0.
TReal canonical(int n, int sign, const mpq_class& mag, int fp_field) { return layout(n, sign, mag, std::max(fp_field, 0), fp_field, 1); }

// An error is an ordinary zero in radix 10 whose m_ef holds the code, so it can be compared like
// any other record.
TReal error(int code) {
    TReal e;
    e.m_n = 10;
    e.m_f = 1;
    e.m_s = 1;
    e.m_p = 0;
    e.m_fp = 0;
    e.m_ef = code;
    e.m_str = "0";
    e.m_nf = {0};
    return e;
}

::testing::AssertionResult same_record(const TReal& got, const TReal& want) {
    // Gathers every differing field before failing, so one report shows them all.
    std::ostringstream diff;
    const auto field = [&](const char* name, auto g, auto w) {
        if (g != w) diff << "  " << name << ": got " << g << ", want " << w << '\n';
    };
    field("m_n", got.m_n, want.m_n);
    field("m_f", got.m_f, want.m_f);
    field("m_s", got.m_s, want.m_s);
    field("m_p", got.m_p, want.m_p);
    field("m_fp", got.m_fp, want.m_fp);
    field("m_ef", got.m_ef, want.m_ef);
    // The quotes make empty text and blanks visible in the report.
    field("m_str", '"' + got.m_str + '"', '"' + want.m_str + '"');
    if (got.m_nf != want.m_nf) diff << "  m_nf differs\n";
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "records differ\n" << diff.str() << "  got  " << describe(got) << "\n  want " << describe(want);
}

::testing::AssertionResult unchanged(const TReal& before, const TReal& after) {
    // The earlier copy takes the role of the wanted record, so "got" in the message is the state
    // after the call.
    auto r = same_record(after, before);
    if (r) return r;
    return ::testing::AssertionFailure() << "an argument was changed: " << r.message();
}

// ---- Text form.

TReal parse(int n, const std::string& text, int fp_field) {
    // Radices above 36 have no digit characters. A smaller unsuitable radix is caught by the digit
    // check further down as soon as there is a digit.
    if (n > 36) return error(TReal::kErrInvalid);
    const int fp = std::max(fp_field, 0);
    const std::string t = text.empty() ? "0" : text;
    int sign = 1;
    size_t i = 0;
    if (t[0] == '+' || t[0] == '-') {
        sign = t[0] == '-' ? -1 : 1;
        i = 1;
    }
    // The mantissa ends at the first '#', so any later one belongs to the exponent text.
    const size_t hash = t.find('#', i);
    const std::string mant = t.substr(i, hash == std::string::npos ? std::string::npos : hash - i);

    int64_t e = 0;
    if (hash != std::string::npos) {
        size_t j = hash + 1;
        int esign = 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            esign = t[j] == '-' ? -1 : 1;
            ++j;
        }
        // Exponent digits are weighed in radix n but not held below it: "12" in radix 2 gives 1 *
        // 2 + 2 = 4. The first character that is no digit ends the exponent, and the rest is
        // ignored.
        for (; j < t.size() && char_value(t[j]) >= 0; ++j) {
            e = e * n + char_value(t[j]);
            // Tested at every digit, which keeps e far within 64 bits however long the exponent
            // is.
            if (e > INT32_MAX) return error(TReal::kErrInvalid);
        }
        e *= esign;
    }

    const size_t dot = mant.find('.');
    const std::string ip = mant.substr(0, dot);
    const std::string fr = dot == std::string::npos ? std::string() : mant.substr(dot + 1);
    // Fraction digits beyond the precision go before the digit check, so "1.2x" at precision 1 is
    // accepted as 1.2.
    const std::string kept = fr.substr(0, std::min(fr.size(), static_cast<size_t>(fp)));
    for (const std::string* part : {&ip, &kept})
        for (char c : *part)
            if (char_value(c) < 0 || char_value(c) >= n) return error(TReal::kErrInvalid);

    const int64_t shift = e < 0 ? -e : e;
    // The exponent counts as digits too, and the limit is tested before any power of that size is
    // computed.
    if (static_cast<int64_t>(ip.size() + kept.size()) + shift > TReal::kMaxDigits) return error(TReal::kErrInvalid);

    // Radix 1 admits only the digit 0, so its digits are worth 0 and GMP need not read them.
    const std::string all = ip + kept;
    mpz_class whole = 0;
    // GMP takes neither an empty string nor radix 1; in both cases the value stays 0.
    if (!all.empty() && n >= 2) mpz_set_str(whole.get_mpz_t(), all.c_str(), n);
    mpq_class mag(whole, power(n, static_cast<long>(kept.size())));
    mag.canonicalize();
    if (e > 0) mag *= power(n, static_cast<long>(e));
    if (e < 0) mag /= power(n, static_cast<long>(-e));
    // A negative exponent adds places that the precision does not cut: "12.5#-1" in radix 10 at
    // precision 1 holds 1.25, with 2 places.
    const int places = static_cast<int>(kept.size()) + (e < 0 ? static_cast<int>(-e) : 0);
    // Integer digits are counted as written, so leading zeros survive; "12.5#-1" keeps two and
    // becomes 01.25.
    const int ints = static_cast<int>(ip.size()) + (e > 0 ? static_cast<int>(e) : 0);
    return layout(n, sign, mag, places, fp_field, ints);
}

TReal parse_suffixed(const std::string& text, bool use_fp, int fp, bool bbb) {
    const size_t lp = text.find('(');
    if (lp == std::string::npos) return error(TReal::kErrInvalid);
    const size_t rp = text.find(')', lp + 1);
    if (rp == std::string::npos) return error(TReal::kErrInvalid);

    // The radix: a decimal integer, blanks around it and a leading sign allowed.
    std::string r = text.substr(lp + 1, rp - lp - 1);
    const size_t b = r.find_first_not_of(" \t");
    const size_t e = r.find_last_not_of(" \t");
    r = b == std::string::npos ? std::string() : r.substr(b, e - b + 1);
    size_t k = (!r.empty() && (r[0] == '+' || r[0] == '-')) ? 1 : 0;
    // At most nine characters, sign included, so std::stoi below cannot leave the range of int.
    if (k == r.size() || r.size() > 9) return error(TReal::kErrInvalid);
    for (size_t j = k; j < r.size(); ++j)
        if (r[j] < '0' || r[j] > '9') return error(TReal::kErrInvalid);
    const int radix = std::stoi(r);

    const std::string number = text.substr(0, lp);
    // The exponent is taken off first, so that only the mantissa's point counts for the written
    // places.
    const std::string mant = number.substr(0, number.find('#'));
    const size_t dot = mant.find('.');
    const int written = dot == std::string::npos ? 0 : static_cast<int>(mant.size() - dot - 1);
    int precision = written;
    // With bbb the written places are a lower bound: "1.234(10)" with fp 2 is read at precision 3,
    // without bbb at 2.
    if (use_fp) precision = (bbb && fp < written) ? written : fp;
    return parse(radix, number, precision);
}

TReal normalization(const TReal& x) {
    // A record with no digits, or with no digit before the point, comes back as it is, even where
    // it holds more places than its precision.
    if (x.m_nf.empty() || x.m_f <= x.m_p) return copy_of(x);
    TReal r = canonical(x.m_n, x.m_s, magnitude(cut(x, fp_of(x))), x.m_fp);
    // canonical sets m_ef to 0, so the code has to be carried over by hand.
    r.m_ef = x.m_ef;
    return r;
}

// ---- Digit routines.

TReal opr_add(const TReal& a0, const TReal& b0) {
    const auto [a, b] = common_radix(a0, b0);
    // Both operands are cut to these places before they are added. With 1.25 at precision 1 and
    // 0.17, places is 1 and the sum is 1.2 + 0.1 = 1.3, not 1.42 cut to 1.4.
    const int places = std::min(fp_of(a), std::max(a.m_p, b.m_p));
    const mpq_class sum = cut(a, places) + cut(b, places);
    // A sum of zero gets sign +1, whatever the signs of the operands.
    return canonical(a.m_n, sign_of(sum) < 0 ? -1 : 1, magnitude(sum), a.m_fp);
}

// Builds a 1 followed by f - 1 zeros, worth n to the power f - 1 - p; f 3 with p 2 is 1.00. f must
// be at least 1, since the top digit is written.
TReal tmpsub(int n, int p, int fp, int f) {
    TReal r;
    r.m_n = n;
    r.m_p = p;
    r.m_fp = fp;
    r.m_nf.assign(f, 0);
    r.m_nf.back() = 1;
    r.m_f = f;
    r.m_str = printed(r);
    return r;
}

TReal opr_mul(const TReal& a0, const TReal& b0) {
    const auto [a, b] = common_radix(a0, b0);
    const int fp = fp_of(a);
    // The second operand too is cut to the first one's precision before multiplying: 1.5 at
    // precision 1 times 1.29 is 1.5 * 1.2 = 1.8, though the exact 1.935 would be cut to 1.9.
    const mpq_class product = truncate(cut(a, fp) * cut(b, fp), a.m_n, fp);
    // Taken from the sign fields and not from the product, so a zero product can be negative.
    const int sign = (a.m_s == -1) != (b.m_s == -1) ? -1 : 1;
    return canonical(a.m_n, sign, magnitude(product), a.m_fp);
}

// Also cuts the operand to its own precision, so negating twice need not restore digits held
// beyond it.
TReal opr_mns(const TReal& a) { return canonical(a.m_n, a.m_s == -1 ? 1 : -1, magnitude(cut(a, fp_of(a))), a.m_fp); }

// The negation cuts b to its own precision before the addition applies the cut of a.
TReal opr_sub(const TReal& a, const TReal& b) { return opr_add(a, opr_mns(b)); }

int compare(const TReal& a0, const TReal& b0) {
    // Each operand is cut to its own precision before anything else; zeros and opposite signs
    // are settled on those cut values, and only then is the smaller radix converted.
    const TReal a1 = normalization(a0);
    const TReal b1 = normalization(b0);
    if (cut(a1, fp_of(a1)) == 0 && cut(b1, fp_of(b1)) == 0) return 0;
    // Compares the sign fields, so a zero of sign -1 is below any positive number without looking
    // at digits.
    if (a1.m_s != b1.m_s) return a1.m_s < b1.m_s ? -1 : 1;
    const auto [a, b] = common_radix(a1, b1);
    return cmp(value(a), value(b));
}

TReal opr_div(const TReal& a0, const TReal& b0, TReal* mod) {
    // A divisor that is zero at its own precision fails before any conversion; so does one
    // that the conversion to the dividend's larger radix cuts to zero.
    if (cut(b0, fp_of(b0)) == 0) return error(TReal::kErrInvalid);
    const auto [a, b] = common_radix(a0, b0);
    if (cut(b, fp_of(b)) == 0) return error(TReal::kErrInvalid);
    const int n = a.m_n;
    const int fp = fp_of(a);

    // A negative divisor turns both operands round, each cut to its precision on the way; a
    // positive one is used with every digit it holds. Scaling by n^pY makes the divisor an
    // integer, and the scaled dividend is cut to the dividend's precision.
    const TReal d = b.m_s == -1 ? opr_mns(a) : copy_of(a);
    const TReal y = b.m_s == -1 ? opr_mns(b) : copy_of(b);
    const mpz_class scale = power(n, y.m_p);
    // For 1 / 0.3 at precision 2 the scale is 10, so 10 is divided by 3 and the quotient is 3.33.
    const mpq_class dividend = truncate(value(d) * scale, n, fp);
    const mpq_class divisor = value(y) * scale;
    const mpq_class q = truncate(dividend / divisor, n, fp);
    // The sign again comes from the fields, so a quotient cut to zero can be negative.
    TReal quotient = canonical(n, a.m_s != b.m_s ? -1 : 1, magnitude(q), a.m_fp);

    if (mod != nullptr) {
        // The remainder takes the dividend's side: for -7 / 2 the integer quotient is -3, t2 is 6,
        // and -7 + 6 gives -1.
        const TReal t2 = abs(opr_mul(b, getInteger(quotient)));
        *mod = sign_of(cut(a, fp)) > 0 ? opr_add(a, opr_mns(t2)) : opr_add(a, t2);
    }
    return quotient;
}

// ---- Parts of a number.

TReal getInteger(const TReal& x) {
    // A digit-less record of sign +1 reads its integer part from the text "", that is "0".
    int ints = x.m_f - x.m_p;
    if (x.m_nf.empty() && x.m_s == 1) ints = 1;
    const mpq_class whole = truncate(magnitude(value(x)), x.m_n, 0);
    // Asks for as many integer digits as the record had, so leading zeros stay: 007.5 gives 007.
    return layout(x.m_n, x.m_s, whole, 0, x.m_fp, ints);
}

TReal getDecimal(const TReal& x) {
    const mpq_class m = magnitude(cut(x, fp_of(x)));
    // The integer part is taken from the cut magnitude, so the difference is never negative; the
    // sign is put back from m_s, also on a zero fraction.
    const mpq_class frac = m - truncate(m, x.m_n, 0);
    return canonical(x.m_n, x.m_s, frac, x.m_fp);
}

TReal getDecimalInt(const TReal& x) {
    if (x.m_nf.empty()) {
        TReal r = copy_of(x);
        r.m_p = 0;
        return r;
    }
    // Drops the point and keeps all digits held: 1.25 becomes 125, even where the precision is
    // below 2.
    TReal r = canonical(x.m_n, x.m_s, mpq_class(digit_integer(x.m_nf, x.m_n)), x.m_fp);
    r.m_ef = x.m_ef;
    return r;
}

// Gives 1 or -1 from the sign field alone; a zero therefore yields one of them and not 0.
TReal sgn(const TReal& x) { return canonical(x.m_n, x.m_s, 1, x.m_fp); }

TReal abs(const TReal& x) { return canonical(x.m_n, 1, magnitude(cut(x, fp_of(x))), x.m_fp); }

TReal EPSILON(int fp, int mfp) {
    // At least one place is used, so fp 0 gives 0.1. With fewer places in mfp than in the power
    // the result is cut to 0, as for fp 3 and mfp 2.
    const mpq_class eps(1, power(10, std::max(fp, 1)));
    return canonical(10, 1, truncate(eps, 10, std::max(mfp, 0)), mfp);
}

// ---- Radix conversion.

TReal cardinal(const TReal& x, int n) {
    if (n < 2 || n > 36) return error(TReal::kErrInvalid);
    const int fp = fp_of(x);
    // The way always leads through radix 10, even when the radix stays the same, and each step
    // cuts. In radix 3 at precision 2, 0.1 is 1/3, cut to 0.33, and comes back as 0.02.
    const mpq_class decimal = truncate(magnitude(value(x)), 10, fp);
    return canonical(n, x.m_s, truncate(decimal, n, fp), x.m_fp);
}

TReal xn210(const TReal& x) { return canonical(10, x.m_s, truncate(magnitude(value(x)), 10, fp_of(x)), x.m_fp); }

TReal x102n(const TReal& x, int n) {
    const int fp = fp_of(x);
    // Cuts to the precision in the record's own radix first, whereas cardinal and xn210 start from
    // every digit held.
    return canonical(n, x.m_s, truncate(magnitude(cut(x, fp)), n, fp), x.m_fp);
}

// ---- Public operators.

namespace {

// The working copies of two operands at the larger precision, and the result's radix.
struct Frame {
    TReal x, y;
    int R;
};

Frame frame(const TReal& a, const TReal& b) {
    const int P = std::max(a.m_fp, b.m_fp);
    // Only the precision field is raised here. The digits stay as they are, and the routines that
    // follow do the cutting.
    return {with_precision(a, P), with_precision(b, P), std::max(a.m_n, b.m_n)};
}

// The radix-10 copies that / and % divide, and whether the divisor is zero there.
struct DecimalFrame {
    TReal x, y;
    // Still the larger radix of the original operands, although x and y are in radix 10 by now.
    int R;
    bool zero_divisor;
};

DecimalFrame decimal_frame(const TReal& a, const TReal& b) {
    const Frame f = frame(a, b);
    TReal x = cardinal(f.x, 10);
    TReal y = cardinal(f.y, 10);
    // Tested after the conversion, which can cut a small divisor away: 0.0001 in radix 2 is
    // 0.0625, and at precision 1 that is 0.0. It must also precede the move of y below.
    const bool zero = compare(y, canonical(10, 1, 0, f.y.m_fp)) == 0;
    return {std::move(x), std::move(y), f.R, zero};
}

void require_plain(const TReal& x) {
    // The digit routines do not describe what happens to such operands, so a test that lets one
    // through stops here instead of comparing with a wrong expectation.
    if (recognised(x, x.m_fp)) throw std::logic_error("oracle: an operand the fraction test recognises: " + describe(x));
}

TReal divide(const TReal& a, const TReal& b, bool remainder) {
    const DecimalFrame f = decimal_frame(a, b);
    // Comes before the fraction test, in the same order as in meets_fraction.
    if (f.zero_divisor) return error(TReal::kErrInvalid);
    require_plain(f.x);
    require_plain(f.y);
    TReal mod;
    const TReal q = opr_div(f.x, f.y, &mod);
    // The quotient and remainder are in radix 10 and are converted only now, with one more cut on
    // the way.
    return cardinal(remainder ? mod : q, f.R);
}

}  // namespace

TReal with_precision(const TReal& x, int fp) {
    // The digits and the printed text are left alone, so the copy may hold more places than its
    // new precision.
    TReal r(x);
    r.m_fp = fp;
    return r;
}

bool recognised(const TReal& x, int fp) {
    const TReal fr = getDecimal(with_precision(x, fp));
    const int p = fr.m_p;
    // The fraction, without trailing zeros, must fill the whole precision with two places or more:
    // 0.33 passes at precision 2 but not at 3, and 0.3 at precision 1 is too short.
    if (p < 2 || p != std::max(fp, 0)) return false;
    // The first digit after the point; all the others must equal it.
    const int32_t d = fr.m_nf[p - 1];
    if (d == 0) return false;
    for (int i = 0; i < p; ++i)
        if (fr.m_nf[i] != d) return false;
    return true;
}

bool meets_fraction(char op, const TReal& a, const TReal& b) {
    switch (op) {
        case 'n': return recognised(a, a.m_fp);
        // The order matters: op_neg throws on a recognised operand, so b is tested before it is
        // negated for the second question.
        case '-': return meets_fraction('n', b, b) || meets_fraction('+', a, op_neg(b));
        case '+':
        case '*': {
            const Frame f = frame(a, b);
            // Judged at the common precision: 0.33 at precision 2 is no longer recognised beside
            // an operand of precision 3.
            return recognised(f.x, f.x.m_fp) || recognised(f.y, f.y.m_fp);
        }
        case '/':
        case '%': {
            // A zero divisor fails before the fraction test.
            const DecimalFrame f = decimal_frame(a, b);
            return !f.zero_divisor && (recognised(f.x, f.x.m_fp) || recognised(f.y, f.y.m_fp));
        }
        default: throw std::logic_error("oracle: no such operator");
    }
}

TReal op_add(const TReal& a, const TReal& b) {
    const Frame f = frame(a, b);
    require_plain(f.x);
    require_plain(f.y);
    // Even between equal radices the sum goes through cardinal, and so through radix 10.
    return cardinal(opr_add(f.x, f.y), f.R);
}

// Multiplies by -1 written in a's own radix, so neither factor needs converting, and the sign rule
// of opr_mul turns the sign of a zero as well.
TReal op_neg(const TReal& a) { return op_mul(a, parse(a.m_n, "-1", a.m_fp)); }

TReal op_sub(const TReal& a, const TReal& b) { return op_add(a, op_neg(b)); }

TReal op_mul(const TReal& a, const TReal& b) {
    const Frame f = frame(a, b);
    require_plain(f.x);
    require_plain(f.y);
    return cardinal(opr_mul(f.x, f.y), f.R);
}

TReal op_div(const TReal& a, const TReal& b) { return divide(a, b, false); }

TReal op_mod(const TReal& a, const TReal& b) { return divide(a, b, true); }

// ---- Scientific notation.

namespace {

// The digits from the most significant nonzero one down to the last one held, as text; "0"
// for a zero.
std::string significant_digits(const TReal& x) {
    std::string s;
    // Zeros are skipped only until the first nonzero digit; later ones are kept, also at the end.
    for (auto it = x.m_nf.rbegin(); it != x.m_nf.rend(); ++it)
        if (!s.empty() || *it != 0) s += upper_char(*it);
    return s.empty() ? "0" : s;
}

}  // namespace

long figure(const TReal& x) {
    for (int i = static_cast<int>(x.m_nf.size()) - 1; i >= 0; --i)
        if (x.m_nf[i] != 0) return static_cast<long>(i) - x.m_p;
    return 0;
}

std::string strE(const TReal& x) {
    const int fp = fp_of(x);
    std::string m = "0";
    if (fp > 0) {
        const std::string sig = significant_digits(x);
        // The precision counts significant figures here, not places: 123.4 at precision 2 keeps
        // "12" and ends as 1.2#2(10).
        m = sig.substr(0, std::min<size_t>(sig.size(), static_cast<size_t>(fp)));
        while (m.size() > 1 && m.back() == '0') m.pop_back();
        if (m.size() > 1) m.insert(1, ".");
        // The sign field decides, so a negative zero is written "-0".
        if (x.m_s == -1) m.insert(0, "-");
    }
    const long e = figure(x);
    // The exponent is written in the number's own radix, while the radix in the brackets is
    // decimal.
    std::string digits = mpz_class(e < 0 ? -e : e).get_str(x.m_n);
    for (char& c : digits) c = upper_char(char_value(c));
    return m + "#" + (e < 0 ? "-" : "") + digits + "(" + std::to_string(x.m_n) + ")";
}

TReal getFigure(const TReal& x) {
    const long e = figure(x);
    return canonical(x.m_n, e < 0 ? -1 : 1, mpq_class(e < 0 ? -e : e), x.m_fp);
}

// Goes through the text form. At most fp figures are written, one of them before the point, so
// reading back at precision fp drops none.
TReal getValid(const TReal& x) { return parse_suffixed(strE(x), true, x.m_fp, false); }

mpq_class significant(const TReal& x) {
    const int fp = fp_of(x);
    if (fp == 0) return 0;
    // The last figure kept stands at place e - k + 1, k the count of figures kept.
    const long k = std::min<long>(static_cast<long>(significant_digits(x).size()), fp);
    // For 1234 at precision 2 the leading place is 3 and two figures are kept, so the last place
    // kept is 2.
    const long last = figure(x) - k + 1;
    if (last >= 0) {
        const mpz_class unit = power(x.m_n, last);
        // Cutting above the point is done by dividing first: 1234 / 100 becomes 12, and times 100
        // it is 1200.
        return truncate(value(x) / unit, x.m_n, 0) * unit;
    }
    // Below the point an ordinary cut is enough: 0.01234 at precision 2 has last -3 and gives
    // 0.012.
    return truncate(value(x), x.m_n, static_cast<int>(-last));
}

// ---- Random operands.

int case_count() {
    // Text that is no number reads as 0 and is raised to 1, so a run has at least one case.
    if (const char* s = std::getenv("TALVEX_ORACLE_CASES"); s != nullptr && *s != '\0') return std::max(1, std::atoi(s));
    return 10000;
}

// Both ends are included.
int Gen::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

bool Gen::chance(int percent) { return between(0, 99) < percent; }

int Gen::radix() {
    // Four radices get a tenth of the draws each, and the rest is spread evenly over 2 to 36.
    switch (between(0, 9)) {
        case 0: return 2;
        case 1: return 10;
        case 2: return 16;
        case 3: return 36;
        default: return between(2, 36);
    }
}

int Gen::precision() {
    const int r = between(0, 99);
    // A few precisions are negative, which the reference counts as zero places while keeping the
    // field.
    if (r < 4) return between(-3, -1);
    if (r < 16) return 0;
    if (r < 30) return between(1, 3);
    return between(0, 40);
}

int Gen::length() {
    const int r = between(0, 99);
    if (r < 35) return between(1, 4);
    if (r < 70) return between(5, 40);
    if (r < 90) return between(41, 150);
    return between(151, 300);
}

std::vector<int32_t> Gen::digits(int count, int n) {
    std::vector<int32_t> d(count);
    int mode = between(0, 2);  // 0 uniform, 1 zeros, 2 radix - 1
    for (int i = 0; i < count; ++i) {
        // The mode lasts until it is drawn again, which makes runs of zeros and of the highest
        // digit, where carries and borrows travel far.
        if (chance(10)) mode = between(0, 2);
        d[i] = mode == 0 ? between(0, n - 1) : mode == 1 ? 0 : n - 1;
    }
    return d;
}

char Gen::digit_char(int v) { return v >= 10 && chance(50) ? kLower[v] : upper_char(v); }

TRealPtr Gen::canonical(int n) { return canonical(n, precision(), length()); }

TRealPtr Gen::canonical(int n, int fp, int len) {
    // Leaves at least one digit before the point; len must be at least 1.
    const int most = std::min(std::max(fp, 0), len - 1);
    const int r = between(0, 99);
    const int p = r < 30 ? most : r < 50 ? 0 : between(0, most);
    auto x = std::make_shared<TReal>();
    x->m_n = n;
    x->m_s = chance(50) ? -1 : 1;
    x->m_p = p;
    x->m_fp = fp;
    x->m_nf = digits(len, n);
    // No leading zero unless it is the only integer digit. A single digit may still be 0, so this
    // can also produce a zero of either sign.
    if (len - p > 1 && x->m_nf.back() == 0) x->m_nf.back() = between(1, n - 1);
    // The last place must not be zero, as layout strips such places. With fraction digits and more
    // than one integer digit, front and back are different digits, so the two repairs do not
    // clash.
    if (p > 0 && x->m_nf.front() == 0) x->m_nf.front() = between(1, n - 1);
    x->m_f = len;
    x->m_str = printed(*x);
    return x;
}

TRealPtr Gen::zero(int n, int sign) {
    auto x = std::make_shared<TReal>();
    x->m_n = n;
    x->m_s = sign;
    x->m_fp = precision();
    x->m_nf = {0};
    x->m_f = 1;
    x->m_str = printed(*x);
    return x;
}

TRealPtr Gen::digitless(int n) {
    auto x = std::make_shared<TReal>();
    x->m_n = n;
    if (chance(30)) x->m_fp = precision();
    return x;
}

TRealPtr Gen::error_value() { return std::make_shared<TReal>(error(chance(80) ? TReal::kErrInvalid : TReal::kErrNoRealResult)); }

TRealPtr Gen::leading_zeros(int n) {
    auto x = canonical(n);
    const int k = between(1, 4);
    // The end of m_nf is the most significant side, so the value does not change.
    x->m_nf.insert(x->m_nf.end(), k, 0);
    x->m_f += k;
    x->m_str = printed(*x);
    return x;
}

TRealPtr Gen::excess_fraction(int n) {
    const int fp = chance(10) ? between(-2, -1) : between(0, 25);
    // Between 1 and 10 places more than the precision allows, which the routines under test have
    // to cut.
    const int p = std::max(fp, 0) + between(1, 10);
    const int len = p + (chance(50) ? 1 : between(1, length()));
    auto x = std::make_shared<TReal>();
    x->m_n = n;
    x->m_s = chance(50) ? -1 : 1;
    x->m_p = p;
    x->m_fp = fp;
    x->m_nf = digits(len, n);
    if (x->m_nf.front() == 0) x->m_nf.front() = between(1, n - 1);
    x->m_f = len;
    x->m_str = printed(*x);
    return x;
}

TRealPtr Gen::trailing_zeros(int n) {
    auto x = canonical(n);
    const int k = between(1, 5);
    // Zeros at the front are the least significant digits; raising m_p by the same count keeps the
    // value, as 1.5 becomes 1.500.
    x->m_nf.insert(x->m_nf.begin(), k, 0);
    x->m_f += k;
    x->m_p += k;
    x->m_str = printed(*x);
    return x;
}

TRealPtr Gen::parsed(int n) {
    std::string t = chance(40) ? "-" : "";
    t.append(between(0, 3), '0');
    for (int32_t d : digits(between(1, 12), n)) t += digit_char(d);
    if (chance(70)) {
        t += '.';
        for (int32_t d : digits(between(0, 20), n)) t += digit_char(d);
    }
    if (chance(60)) {
        t += "#-";
        // A single exponent digit below n, so the point moves left by at most n - 1 places.
        t += digit_char(between(0, n - 1));
    }
    return std::make_shared<TReal>(n, t, precision());
}

TRealPtr Gen::operand(int n) {
    const int r = between(0, 99);
    if (r < 50) return canonical(n);
    if (r < 56) return zero(n, 1);
    if (r < 61) return zero(n, -1);
    if (r < 65) return digitless(n);
    if (r < 72) return leading_zeros(n);
    if (r < 79) return excess_fraction(n);
    if (r < 84) return trailing_zeros(n);
    if (r < 92) return parsed(n);
    // Errors are records of radix 10, so for other radices this share falls through to the long
    // numbers below.
    if (r < 95 && n == 10) return error_value();
    return canonical(n, precision(), between(200, 300));
}

TRealPtr Gen::full_text_operand(int n) {
    // The mix leaves out the kinds with excess places or trailing zeros and the parsed ones.
    const int r = between(0, 99);
    if (r < 60) return canonical(n);
    if (r < 68) return zero(n, 1);
    if (r < 74) return zero(n, -1);
    if (r < 78) return digitless(n);
    if (r < 88) return leading_zeros(n);
    if (r < 92 && n == 10) return error_value();
    return canonical(n, precision(), between(200, 300));
}

TRealPtr Gen::neighbour(const TReal& x) {
    const int n = x.m_n;
    const mpq_class v = cut(x, fp_of(x));
    // A value of zero has no sign of its own, so the record's field supplies it.
    const int sign = sign_of(v) != 0 ? sign_of(v) : x.m_s;
    const mpq_class m = magnitude(v);
    switch (between(0, 6)) {
        case 0:  // the same value at a higher precision
            return std::make_shared<TReal>(oracle::canonical(n, sign, m, x.m_fp + between(0, 5)));
        case 1: {  // with leading zeros
            TReal c = oracle::canonical(n, sign, m, x.m_fp);
            const int ints = c.m_f - c.m_p + between(1, 3);
            return std::make_shared<TReal>(layout(n, sign, m, fp_of(x), x.m_fp, ints));
        }
        case 2: {  // digits beyond the precision, which the cut takes away again
            auto y = std::make_shared<TReal>(oracle::canonical(n, sign, m, x.m_fp));
            const int k = between(1, 6);
            for (int i = 0; i < k; ++i) y->m_nf.insert(y->m_nf.begin(), between(0, n - 1));
            // Set before m_p grows, so the precision ends exactly where the added digits begin.
            y->m_fp = y->m_p;
            y->m_p += k;
            y->m_f += k;
            y->m_str = printed(*y);
            return y;
        }
        case 3:  // one unit of the last place above or below
        case 4: {
            const mpq_class ulp(1, power(n, fp_of(x)));
            // Near zero this can cross to the other sign, so the sign is worked out again from w.
            const mpq_class w = v + (chance(50) ? ulp : mpq_class(-ulp));
            return std::make_shared<TReal>(oracle::canonical(n, sign_of(w) < 0 ? -1 : 1, magnitude(w), x.m_fp));
        }
        case 5:  // the same magnitude of the other sign (0 against -0 for a zero)
            return std::make_shared<TReal>(oracle::canonical(n, -sign, m, x.m_fp));
        default: return std::make_shared<TReal>(x);
    }
}

std::pair<TRealPtr, TRealPtr> operands(Gen& g, bool mixed) {
    const int na = g.radix();
    int nb = na;
    while (mixed && nb == na) nb = g.radix();
    TRealPtr a = g.operand(na);
    const int r = g.between(0, 99);
    if (mixed) {
        // A fifth of the mixed pairs are one number and its own conversion, so the two values are
        // equal or nearly so.
        if (r < 20) return {a, std::make_shared<TReal>(cardinal(*a, nb))};
        return g.chance(50) ? std::make_pair(a, g.operand(nb)) : std::make_pair(g.operand(nb), a);
    }
    // The same handle twice shows whether a routine copes with both arguments being one object.
    if (r < 12) return {a, a};
    if (r < 40) return {a, g.neighbour(*a)};
    return {a, g.operand(na)};
}

std::string Gen::number_text(int n, int fp) {
    std::string t;
    const int s = between(0, 99);
    if (s >= 60) t += s < 75 ? "+" : "-";
    // Sometimes there are no integer digits, which leaves texts such as ".5", "-" or an empty one.
    if (!chance(15)) {
        if (chance(30)) t.append(between(1, 4), '0');
        for (int32_t d : digits(chance(10) ? between(1, 300) : between(1, 12), n)) t += digit_char(d);
    }
    if (chance(70)) {
        t += '.';
        // Usually up to six digits past the precision, so that dropped digits occur often.
        const int len = chance(10) ? between(0, 300) : between(0, std::max(fp, 0) + 6);
        for (int32_t d : digits(len, n)) t += digit_char(d);
    }
    if (chance(40)) {
        t += '#';
        const int es = between(0, 2);
        if (es > 0) t += es == 1 ? '+' : '-';
        const int k = between(0, 2);
        // Half of these digits ignore the radix, as the exponent reader accepts them. Two digits
        // at most keep the exponent at 35 * 36 + 35 = 1295 or less, apart from what a stray
        // character adds.
        for (int i = 0; i < k; ++i) t += digit_char(chance(50) ? between(0, n - 1) : between(0, 35));
        if (chance(10)) t += ".x#+-"[between(0, 4)];
    }
    // A stray character somewhere: rejected if the parser examines it. (Not "#": in front of
    // a long digit run it would make an exponent of millions, valid but slow to hold.)
    if (chance(10)) {
        const char junk = " .x+-Z(!"[between(0, 7)];
        // May be the position after the last character; the stray one is then appended even if
        // replacing was drawn.
        const size_t at = static_cast<size_t>(between(0, static_cast<int>(t.size())));
        if (chance(50) && at < t.size())
            t[at] = junk;
        else
            t.insert(at, 1, junk);
    }
    return t;
}

}  // namespace talvex::oracle
