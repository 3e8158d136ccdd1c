// The slow column algorithms, written as plainly as they are described. See literal.h.
#include "tests/oracle/literal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace talvex::literal {

namespace {

// A negative precision reads as 0; the field keeps what it was given.
int32_t prec(const Rec& x) { return std::max(x.m_fp, 0); }

// Value of a digit character ("0"-"9", "a"-"z", "A"-"Z"), or -1 for any other character.
int32_t digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

// The character the printer writes for a digit value.
char digit_char(int32_t v) {
    if (v >= 0 && v <= 9) return static_cast<char>('0' + v);
    if (v >= 10 && v <= 35) return static_cast<char>('A' + v - 10);
    return '?';
}

constexpr int64_t kMaxDigits = 100'000'000;

// A number of radix n whose value is the small integer v (0 <= v <= n): a dividend digit, a
// trial quotient digit or the radix itself, as long division uses them.
Rec small(int32_t n, int32_t v, int32_t fp) {
    std::string text;
    if (v < n)
        text = std::string(1, digit_char(v));
    else
        text = "10";
    return make(n, text, fp);
}

// Both operands in their common radix: the one of the smaller radix goes through cardinal.
void common_radix(Rec& a, Rec& b) {
    if (a.m_n < b.m_n)
        a = cardinal(a, b.m_n);
    else if (b.m_n < a.m_n)
        b = cardinal(b, a.m_n);
}

bool is_zero(const Rec& x) {
    for (int32_t d : x.m_nf)
        if (d != 0) return false;
    return true;
}

// -1, 0 or +1 for me <, ==, > obj.
int compare(const Rec& me, const Rec& obj) {
    // Copies, each normalised with its own precision.
    Rec a = me;
    Rec b = obj;
    normalization(a);
    normalization(b);
    // Two zeros are equal, whatever their signs.
    if (is_zero(a) && is_zero(b)) return 0;
    // Different signs: the negative one is the smaller. This is decided before any radix
    // conversion, so a negative number whose conversion would cut it to zero still counts as
    // below a zero of the other radix.
    if (a.m_s != b.m_s) return a.m_s == -1 ? -1 : 1;
    common_radix(a, b);
    // Magnitudes: integer-digit counts first, then digits from the top, missing ones as 0.
    int mag = 0;
    const int32_t ia = a.m_f - a.m_p;
    const int32_t ib = b.m_f - b.m_p;
    if (ia != ib) {
        mag = ia < ib ? -1 : 1;
    } else {
        const int32_t steps = std::max(a.m_f, b.m_f);
        for (int32_t k = 0; k < steps; ++k) {
            const int32_t ka = a.m_f - 1 - k;
            const int32_t kb = b.m_f - 1 - k;
            const int32_t da = ka >= 0 ? a.m_nf[ka] : 0;
            const int32_t db = kb >= 0 ? b.m_nf[kb] : 0;
            if (da != db) {
                mag = da < db ? -1 : 1;
                break;
            }
        }
    }
    if (mag == 0) return 0;
    // Both signs are equal here: for two negatives the larger magnitude is the smaller number.
    return a.m_s == -1 ? -mag : mag;
}

// Reads a radix between the parentheses: spaces and tabs around it and a leading sign are
// accepted, then one or more decimal digits and nothing else. A value outside 32 bits is not
// read at all (either way the result is the error value, since such a radix is also above 36
// or below 2).
bool read_radix(const std::string& s, int32_t& out) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    int64_t sign = 1;
    if (b < e && (s[b] == '+' || s[b] == '-')) {
        if (s[b] == '-') sign = -1;
        ++b;
    }
    if (b == e) return false;
    int64_t v = 0;
    for (size_t k = b; k < e; ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
        v = v * 10 + (s[k] - '0');
        if (v > int64_t{INT32_MAX} + 1) return false;
    }
    v *= sign;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The constructors from "number-text(radix)".
Rec make_suffixed(const std::string& s, bool given_fp, int32_t fp, bool bbb) {
    const size_t open = s.find('(');
    if (open == std::string::npos) return err(1);
    // The radix ends at the first ")" after the "("; a ")" written before the "(" belongs to
    // the number text (and is rejected there when examined).
    const size_t close = s.find(')', open + 1);
    if (close == std::string::npos) return err(1);
    int32_t radix = 0;
    if (!read_radix(s.substr(open + 1, close - open - 1), radix)) return err(1);
    const std::string text = s.substr(0, open);
    const std::string mantissa = text.substr(0, text.find('#'));
    const size_t dot = mantissa.find('.');
    const int32_t written = dot == std::string::npos ? 0 : static_cast<int32_t>(mantissa.size() - dot - 1);
    int32_t precision = written;
    if (given_fp) {
        precision = fp;
        if (bbb && fp < written) precision = written;
    }
    return make(radix, text, precision);
}

}  // namespace

// ---- Construction.

Rec make(int32_t n) {
    Rec r;
    r.m_n = n;
    return r;
}

Rec make(int32_t n, const std::string& str, int32_t fp) {
    Rec r;
    r.m_n = n;
    r.m_fp = fp;
    r.m_str = str;
    fromstr(r);
    return r;
}

Rec make(const std::string& str) { return make_suffixed(str, false, 0, false); }

Rec make(const std::string& str, int32_t fp, bool bbb) { return make_suffixed(str, true, fp, bbb); }

Rec err(int32_t i) {
    Rec r;
    r.m_n = 10;
    r.m_f = 1;
    r.m_nf = {0};
    r.m_p = 0;
    r.m_fp = 0;
    r.m_s = 1;
    r.m_str = std::string(1, '0');
    r.m_ef = i;
    return r;
}

// ---- Text form.

void fromstr(Rec& me) {
    const int32_t n = me.m_n;
    const int32_t fp = prec(me);
    // A radix above 36 has no digit characters.
    if (n > 36) {
        me = err(1);
        return;
    }
    // The sign.
    int32_t sign = 1;
    std::string t = me.m_str;
    if (t.empty()) t = std::string(1, '0');
    size_t pos = 0;
    if (t[0] == '+' || t[0] == '-') {
        sign = t[0] == '-' ? -1 : 1;
        pos = 1;
    }
    const std::string body = t.substr(pos);
    // The exponent after "#", read in radix n with any digit character, up to the first other
    // character.
    std::string mantissa = body;
    int64_t e = 0;
    const size_t hash = body.find('#');
    if (hash != std::string::npos) {
        mantissa = body.substr(0, hash);
        size_t k = hash + 1;
        int64_t esign = 1;
        if (k < body.size() && (body[k] == '+' || body[k] == '-')) {
            if (body[k] == '-') esign = -1;
            ++k;
        }
        for (; k < body.size() && digit_value(body[k]) >= 0; ++k) {
            e = e * n + digit_value(body[k]);
            // An exponent beyond 32 bits is refused (it could never be honoured anyway).
            if (e > int64_t{INT32_MAX} + 1 || e < -(int64_t{INT32_MAX} + 1)) {
                me = err(1);
                return;
            }
        }
        e *= esign;
        if (e < INT32_MIN || e > INT32_MAX) {
            me = err(1);
            return;
        }
    }
    // The mantissa's characters must be digits of radix n; after the "." only the first fp of
    // them are examined, the rest are cut unread.
    const size_t dot = mantissa.find('.');
    const int64_t I = static_cast<int64_t>(dot == std::string::npos ? mantissa.size() : dot);
    const int64_t F = dot == std::string::npos ? 0 : static_cast<int64_t>(mantissa.size() - dot - 1);
    const int64_t kept = std::min<int64_t>(F, fp);
    for (size_t k = 0; k < mantissa.size(); ++k) {
        if (dot != std::string::npos && k == dot) continue;
        if (dot != std::string::npos && k > dot + static_cast<size_t>(fp)) break;
        const int32_t v = digit_value(mantissa[k]);
        if (v < 0 || v >= n) {
            me = err(1);
            return;
        }
    }
    // The digits and the zeros the exponent adds must stay within the limit.
    const int64_t ez = e < 0 ? -e : e;
    if (I + kept + ez > kMaxDigits) {
        me = err(1);
        return;
    }
    // The digits, most significant first: the integer characters, the kept fraction characters,
    // then the exponent's zeros below them (a positive exponent) or above them (a negative one).
    std::vector<int32_t> msf;
    for (int64_t k = 0; k < I; ++k) msf.push_back(digit_value(mantissa[static_cast<size_t>(k)]));
    for (int64_t k = 0; k < kept; ++k) msf.push_back(digit_value(mantissa[dot + 1 + static_cast<size_t>(k)]));
    int64_t frac = kept;
    if (e >= 0) {
        msf.insert(msf.end(), static_cast<size_t>(e), 0);
    } else {
        msf.insert(msf.begin(), static_cast<size_t>(ez), 0);
        frac = kept + ez;
    }
    me.m_nf.assign(msf.rbegin(), msf.rend());
    me.m_f = static_cast<int32_t>(me.m_nf.size());
    me.m_p = static_cast<int32_t>(frac);
    me.m_s = sign;
    // Trailing fraction zeros go; leading integer zeros stay.
    while (me.m_p > 0 && me.m_nf[0] == 0) {
        me.m_nf.erase(me.m_nf.begin());
        --me.m_p;
        --me.m_f;
    }
    // Digits without an integer digit get a zero above them.
    if (me.m_f > 0 && me.m_f == me.m_p) {
        me.m_nf.push_back(0);
        ++me.m_f;
    }
    // The text is printed afresh from the digits.
    tostr(me);
}

void tostr(Rec& me) {
    if (me.m_n > 36) {
        me = err(1);
        return;
    }
    std::string s = me.m_s == -1 ? "-" : "";
    const int32_t fp = prec(me);
    // Digits from the top; at the units digit comes the point and the fraction down to digit
    // max(m_p - m_fp - 1, 0), and printing stops. A record whose point lies at or above its top
    // digit (m_f <= m_p, only made by hand) never meets the units digit: it prints all its
    // digits without a point.
    for (int32_t i = me.m_f - 1; i >= 0; --i) {
        s += digit_char(me.m_nf[i]);
        if (i == me.m_p && me.m_p > 0) {
            s += '.';
            const int32_t last = std::max(me.m_p - fp - 1, 0);
            for (int32_t j = me.m_p - 1; j >= last; --j) s += digit_char(me.m_nf[j]);
            break;
        }
    }
    me.m_str = s;
}

void normalization(Rec& me) {
    // Nothing to do without digits or without an integer digit.
    if (me.m_f == 0 || me.m_f <= me.m_p) return;
    // Leading zeros above the units digit go.
    while (me.m_f - me.m_p > 1 && me.m_nf[me.m_f - 1] == 0) {
        me.m_nf.pop_back();
        --me.m_f;
    }
    // From the bottom, fraction digits go while they are 0 or lie beyond the first m_fp.
    const int32_t fp = prec(me);
    while (me.m_p > 0 && (me.m_nf[0] == 0 || me.m_p > fp)) {
        me.m_nf.erase(me.m_nf.begin());
        --me.m_p;
        --me.m_f;
    }
    // The text is printed afresh.
    tostr(me);
}

std::string str(const Rec& me) { return me.m_str + "(" + std::to_string(me.m_n) + ")"; }

// ---- Column arithmetic.

Rec opr_add(const Rec& me, const Rec& obj) {
    // Copies in the common radix n.
    Rec a = me;
    Rec b = obj;
    common_radix(a, b);
    const int32_t n = a.m_n;
    // Shape: P fraction columns, W columns in all, plus the carry position W.
    const int32_t P = std::min(prec(a), std::max(a.m_p, b.m_p));
    const int32_t W = std::max(a.m_f - a.m_p, b.m_f - b.m_p) + P;
    auto digit_for = [P](const Rec& x, int32_t r) {
        const int32_t k = r - P + x.m_p;
        return (k >= 0 && k < x.m_f) ? x.m_nf[k] : 0;
    };
    // One pass over the columns from the bottom, each the signed digits plus the carry; the
    // carry into the next column is -2, -1, 0 or 1.
    std::vector<int32_t> col(static_cast<size_t>(W), 0);
    int32_t c = 0;
    for (int32_t r = 0; r < W; ++r) {
        const int32_t s = a.m_s * digit_for(a, r) + b.m_s * digit_for(b, r) + c;
        if (s >= n) {
            col[r] = s - n;
            c = 1;
        } else if (s < -n) {
            col[r] = s + 2 * n;
            c = -2;
        } else if (s < 0) {
            col[r] = s + n;
            c = -1;
        } else {
            col[r] = s;
            c = 0;
        }
    }
    // A final carry of 0 or 1: the sum is not negative, and the columns with the carry on top
    // are its digits.
    if (c >= 0) {
        Rec r;
        r.m_n = n;
        r.m_fp = a.m_fp;
        r.m_s = 1;
        r.m_p = P;
        r.m_nf = col;
        r.m_nf.push_back(c);
        r.m_f = W + 1;
        r.m_ef = 0;
        normalization(r);
        return r;
    }
    // A final carry below 0: the sum is negative and the columns hold its radix complement; its
    // magnitude is the base (-c) * n^(W - P) minus the columns read as a number.
    Rec base = tmpsub(a, n, P, a.m_fp, W + 1);
    // Twice the base is the base added to itself, which needs no digit 2 (radix 2 has none).
    if (c == -2) base = opr_add(base, base);
    Rec d;
    d.m_n = n;
    d.m_f = W;
    d.m_p = P;
    d.m_fp = a.m_fp;
    d.m_s = -1;
    d.m_nf = col;
    Rec r = opr_add(base, d);
    r.m_s = -1;
    tostr(r);
    return r;
}

Rec tmpsub(const Rec& /*me*/, int32_t n, int32_t p, int32_t fp, int32_t f) {
    Rec r;
    r.m_n = n;
    r.m_f = f;
    r.m_p = p;
    r.m_fp = fp;
    r.m_s = 1;
    r.m_nf.assign(static_cast<size_t>(std::max(f, 0)), 0);
    if (f > 0) r.m_nf[static_cast<size_t>(f - 1)] = 1;
    tostr(r);
    return r;
}

Rec opr_mul(const Rec& me, const Rec& obj) {
    // Copies in the common radix n.
    Rec a = me;
    Rec b = obj;
    common_radix(a, b);
    const int32_t n = a.m_n;
    const int32_t fp = prec(a);
    // Each operand cut toward zero to fp fraction digits.
    for (Rec* x : {&a, &b}) {
        while (x->m_p > fp) {
            x->m_nf.erase(x->m_nf.begin());
            --x->m_p;
            --x->m_f;
        }
    }
    // Shape: one position per digit of both operands, and never fewer than one (the top one,
    // which takes the last carry), so that two digit-less operands give a single digit 0.
    const int32_t positions = std::max(a.m_f + b.m_f, 1);
    std::vector<int32_t> d(static_cast<size_t>(positions), 0);
    // Column sums, each the carry plus every product falling into the column.
    int64_t carry = 0;
    for (int32_t k = 0; k <= positions - 2; ++k) {
        int64_t sum = carry;
        for (int32_t i = 0; i < a.m_f; ++i) {
            const int32_t j = k - i;
            if (j >= 0 && j < b.m_f) sum += int64_t{a.m_nf[i]} * b.m_nf[j];
        }
        d[k] = static_cast<int32_t>(sum % n);
        carry = sum / n;
    }
    d[positions - 1] = static_cast<int32_t>(carry);
    Rec r;
    r.m_n = n;
    r.m_f = positions;
    r.m_p = a.m_p + b.m_p;
    r.m_fp = a.m_fp;
    // The sign, also of a zero product.
    r.m_s = ((a.m_s == -1) != (b.m_s == -1)) ? -1 : 1;
    r.m_nf = d;
    r.m_ef = 0;
    normalization(r);
    return r;
}

Rec opr_mns(const Rec& me) { return opr_mul(me, make(me.m_n, "-1", me.m_fp)); }

Rec opr_sub(const Rec& me, const Rec& obj) { return opr_add(me, opr_mns(obj)); }

// ---- Comparison.

bool op_Equality(const Rec& me, const Rec& obj) { return compare(me, obj) == 0; }
bool op_LessThan(const Rec& me, const Rec& obj) { return compare(me, obj) < 0; }
bool op_LessThanOrEqual(const Rec& me, const Rec& obj) { return compare(me, obj) <= 0; }
bool op_Inequality(const Rec& me, const Rec& obj) { return !op_Equality(me, obj); }
bool op_GreaterThan(const Rec& me, const Rec& obj) { return !op_LessThanOrEqual(me, obj); }
bool op_GreaterThanOrEqual(const Rec& me, const Rec& obj) { return !op_LessThan(me, obj); }

// ---- Parts of a number, cut from the text.

Rec getInteger(const Rec& me) {
    const int64_t k = me.m_s == -1 ? 1 : 0;
    const int64_t len = std::clamp<int64_t>(k + (me.m_f - me.m_p), 0, static_cast<int64_t>(me.m_str.size()));
    return make(me.m_n, me.m_str.substr(0, static_cast<size_t>(len)), me.m_fp);
}

Rec getDecimal(const Rec& me) {
    std::string piece = me.m_s == -1 ? "-0." : "0.";
    const int64_t k = me.m_s == -1 ? 1 : 0;
    const int64_t start = k + (me.m_f - me.m_p) + 1;
    if (start >= 0 && start < static_cast<int64_t>(me.m_str.size()) && me.m_p > 0)
        piece += me.m_str.substr(static_cast<size_t>(start), static_cast<size_t>(me.m_p));
    return make(me.m_n, piece, me.m_fp);
}

Rec getDecimalInt(const Rec& me) {
    Rec r = me;
    r.m_p = 0;
    normalization(r);
    return r;
}

Rec sgn(const Rec& me) { return make(me.m_n, me.m_s == -1 ? "-1" : "1", me.m_fp); }

Rec abs(const Rec& me) { return opr_mul(sgn(me), me); }

Rec EPSILON(int32_t fp, int32_t mfp) {
    const std::string text = "0." + std::string(static_cast<size_t>(std::max(fp - 1, 0)), '0') + "1";
    return make(10, text, mfp);
}

// ---- Long division.

Rec opr_div(const Rec& me, const Rec& obj, Rec& mod) {
    // A divisor equal to zero (of either sign, at its own precision) is refused first.
    if (op_Equality(obj, make(10, "0", 0))) return err(1);
    // Copies in the common radix n.
    Rec D = me;
    Rec Y = obj;
    common_radix(D, Y);
    const int32_t n = D.m_n;
    const int32_t fp = prec(D);
    // A negative divisor: both are negated by multiplying with a -1 of radix n and the
    // dividend's precision. The copy is the first operand of each product, so each is cut to
    // its own precision (the divisor to the divisor's).
    if (op_LessThan(Y, make(n, "0", D.m_fp))) {
        const Rec m1 = make(n, "-1", D.m_fp);
        Y = opr_mul(Y, m1);
        D = opr_mul(D, m1);
    }
    // Both are scaled by n^pY so that the divisor is an integer.
    const int32_t pY = Y.m_p;
    if (D.m_p >= pY) {
        D.m_p -= pY;
    } else {
        const int32_t z = pY - D.m_p;
        D.m_nf.insert(D.m_nf.begin(), static_cast<size_t>(z), 0);
        D.m_f += z;
        D.m_p = 0;
    }
    Y.m_p = 0;
    normalization(Y);
    normalization(D);
    const int32_t fD = D.m_f;
    const int32_t fY = Y.m_f;
    const int32_t iD = D.m_f - D.m_p;
    // The quotient's shape: K digits, qint of them above the point.
    const int32_t K = 1 + fp + std::abs(fD - fY);
    const int32_t t = iD - fY;
    const int32_t qint = t >= 0 ? t + 1 : 1;
    Rec Q;
    Q.m_n = n;
    Q.m_f = K;
    Q.m_nf.assign(static_cast<size_t>(K), 0);
    Q.m_p = K - qint;
    Q.m_s = 1;
    Q.m_fp = D.m_fp;
    Q.m_ef = 0;
    // First phase: leading digits of D are brought down into R while R is below |D|.
    const Rec radix = small(n, n, D.m_fp);
    const Rec absD = abs(D);
    Rec R = small(n, 0, D.m_fp);
    int32_t c = 0;
    int32_t cf = 0;  // how many of them are fraction digits of D
    for (int32_t i = 0; i < fY; ++i) {
        if (!op_LessThan(abs(R), absD)) break;
        const int32_t k = fD - 1 - i;
        R = opr_add(opr_mul(R, radix), small(n, k >= 0 ? D.m_nf[k] : 0, D.m_fp));
        ++c;
        if (i >= iD) ++cf;
    }
    // Second phase: one quotient digit per step, the largest trial digit from n - 1 down to 1
    // whose product with Y does not exceed R.
    const Rec zero = make(n, "0", D.m_fp);
    for (int32_t i = 0; i < K - cf; ++i) {
        for (int32_t q = n - 1; q >= 1; --q) {
            const Rec T = opr_mul(Y, small(n, q, D.m_fp));
            if (op_LessThanOrEqual(abs(T), abs(R))) {
                Q.m_nf[K - 1 - cf - i] = q;
                R = opr_add(R, opr_mns(T));
                break;
            }
        }
        if (i == K - 1) break;
        R = opr_mul(R, radix);
        const int32_t k = fD - 1 - c - i;
        if (k >= 0) {
            R = opr_add(R, small(n, D.m_nf[k], D.m_fp));
            continue;
        }
        if (op_Equality(R, zero)) break;
    }
    // The sign.
    Q.m_s = ((D.m_s == -1) != (Y.m_s == -1)) ? -1 : 1;
    normalization(Q);
    // The remainder from the integer part of the quotient and the operands as passed.
    const Rec I = getInteger(Q);
    const Rec T2 = abs(opr_mul(obj, I));
    if (op_LessThan(make(n, "0", D.m_fp), me))
        mod = opr_sub(me, T2);
    else
        mod = opr_add(me, T2);
    return Q;
}

// ---- Radix conversion.

Rec cardinal(const Rec& me, int32_t n) {
    if (n < 2 || n > 36) return err(1);
    return x102n(xn210(me, me.m_n), n);
}

Rec xn210(const Rec& obj, int32_t n) {
    const int32_t P = obj.m_fp;
    const Rec radix = make(10, std::to_string(n), P);
    // D = n^m_p, the place value of the last fraction digit.
    Rec D = make(10, "1", P);
    for (int32_t k = 0; k < obj.m_p; ++k) D = opr_mul(D, radix);
    // All digits as one integer by Horner's rule, most significant first. The digit vector
    // is read, not the text: a parsed number may hold more fraction digits than it prints.
    Rec A = make(10, "0", P);
    for (int32_t i = obj.m_f - 1; i >= 1; --i) A = opr_mul(opr_add(A, make(10, std::to_string(obj.m_nf[i]), P)), radix);
    if (obj.m_f >= 1) A = opr_add(A, make(10, std::to_string(obj.m_nf[0]), P));
    // The value is that integer divided by D, cut to the precision, with obj's sign.
    Rec mod;
    Rec Q = opr_div(A, D, mod);
    Q.m_s = obj.m_s;
    normalization(Q);
    return Q;
}

Rec x102n(const Rec& obj, int32_t n) {
    const int32_t P = obj.m_fp;
    const Rec zero10 = make(10, "0", 0);
    // The magnitudes of the integer and fraction parts.
    const Rec ip = getInteger(obj);
    const Rec dp = getDecimal(obj);
    const Rec I = opr_mul(ip, sgn(ip));
    const Rec F = opr_mul(dp, sgn(dp));
    // Integer digits by repeated division by n, least significant first.
    Rec result;
    Rec Iw = make(10, I.m_str, 0);
    if (op_Equality(Iw, zero10)) {
        result = make(n, "0", P);
    } else {
        const Rec radix = make(10, std::to_string(n), 0);
        const Rec one = make(10, "1", 0);
        std::string text;
        while (op_GreaterThanOrEqual(Iw, one)) {
            Rec r;
            Rec q = opr_div(Iw, radix, r);
            text += treal2char(r);
            Iw = q;
        }
        std::reverse(text.begin(), text.end());
        result = make(n, text, P);
        normalization(result);
    }
    // Fraction digits by repeated multiplication by n, at most P of them.
    Rec Fw = make(10, F.m_str, P);
    if (!op_Equality(Fw, zero10)) {
        const Rec radix = make(10, std::to_string(n), P);
        std::string text = "0.";
        for (int32_t k = 0; k < std::max(P, 0); ++k) {
            if (op_Equality(Fw, zero10)) break;
            Fw = opr_mul(Fw, radix);
            text += treal2char(getInteger(Fw));
            Fw = getDecimal(Fw);
        }
        result = opr_add(result, make(n, text, P));
        normalization(result);
    }
    // obj's sign, also on a zero.
    result.m_s = obj.m_s;
    normalization(result);
    return result;
}

std::string xn210(const std::string& str, int32_t n) {
    if (str.empty()) return "0";
    // 32-bit arithmetic, meant for a few digits only; an overflow wraps, which unsigned words
    // make defined.
    uint32_t acc = 0;
    for (size_t k = 0; k + 1 < str.size(); ++k) acc = (acc + static_cast<uint32_t>(char2int(str[k]))) * static_cast<uint32_t>(n);
    acc += static_cast<uint32_t>(char2int(str.back()));
    return std::to_string(static_cast<int32_t>(acc));
}

int32_t treal2int(const Rec& a) { return static_cast<int32_t>(std::stol(xn210(a.m_str, a.m_n))); }

char treal2char(const Rec& a) {
    const int32_t v = treal2int(a);
    if (v < 10) return static_cast<char>('0' + v);
    if (v < 36) return static_cast<char>('A' + (v - 10));
    return '\0';
}

int32_t char2int(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 0;
}

std::string dump(const Rec& r) {
    std::ostringstream os;
    os << "{n=" << r.m_n << " f=" << r.m_f << " s=" << r.m_s << " p=" << r.m_p << " fp=" << r.m_fp << " ef=" << r.m_ef << " str=\"" << r.m_str
       << "\" nf=[";
    for (size_t i = 0; i < r.m_nf.size(); ++i) os << (i ? "," : "") << r.m_nf[i];
    os << "]}";
    return os.str();
}

}  // namespace talvex::literal
