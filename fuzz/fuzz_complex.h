// The complex operations in the fuzz target: values built from the two operands (one
// rectangular, one polar, and one with a part never given), every operator and conversion on
// them, with the record checks on both parts of each result. Included by fuzz_core.cpp after
// its helpers. Operands stay small so that every series ends quickly: parts below 16 in
// magnitude (an exponent's part d enters as e^(d t)) and precisions of at most 4 places. The
// logarithm's series needs up to 1/eps terms where its reduced argument falls just below 2
// (ln 0.5 does, at some precisions), and the tolerance of the conversions is 10^-f.
#include <talvex/tcplx.h>

namespace {

using talvex::TCplx;
using talvex::TCplxPtr;

struct CSnapshot {
    Snapshot re, im;
    const TReal* im_object;
    bool polar;
    explicit CSnapshot(const TCplx& z) : re(z), im(*z.mc_im), im_object(z.mc_im.get()), polar(z.mc_phasor) {}
    bool same(const TCplx& z) const { return re.same(z) && im.same(*z.mc_im) && im_object == z.mc_im.get() && polar == z.mc_phasor; }
};

// A part the complex operations may take: readable, small, at a bounded precision.
bool small_part(const TReal& x) {
    if (impossible(x) || x.m_fp > 4) return false;
    if (x.m_n < 2) {
        for (int32_t d : x.m_nf)
            if (d != 0) return false;
        return true;
    }
    if (x.m_nf.empty()) return true;
    if (static_cast<int64_t>(x.m_nf.size()) - x.m_p > 4) return false;
    return TReal::op_LessThan(TReal::abs(std::make_shared<TReal>(x)), std::make_shared<TReal>(10, "16", 0));
}

// A part of a result: a sound record; the code is 0, or 1 from a division by zero or a logarithm
// of a zero modulus, or 256 from a real power of a negative modulus. Never the marker of an
// unset part on a part with digits.
void check_part(const TReal& x, const std::string& what) {
    check_record(x, what, x.m_s);
    require(x.m_ef == 0 || x.m_ef == 1 || x.m_ef == 256, what + ": unexpected code", &x);
    require(!(x.m_ef == 256 && x.m_nf.empty()), what + ": an unset part reached a result", &x);
}

void check_complex_result(const TCplxPtr& r, const std::string& what, const std::vector<const TCplx*>& operands) {
    for (const TCplx* o : operands) {
        require(r.get() != o, what + ": returned an operand");
        require(r->mc_im.get() != o->mc_im.get() || what.rfind("log", 0) == 0, what + ": shares an operand's part");
    }
    check_part(*r, what + " (real part)");
    check_part(*r->mc_im, what + " (imaginary part)");
}

std::string cname(const TCplxPtr& z) { return describe(*z) + (z->mc_phasor ? " at angle " : " + i ") + describe(*z->mc_im); }

void check_complex_pair(const TCplxPtr& a, const TCplxPtr& b, const TRealPtr& real) {
    const CSnapshot sa(*a), sb(*b);
    const Snapshot sr(*real);
    const std::string who = cname(a) + " and " + cname(b);
    using Fn = TCplxPtr (*)(const TCplxPtr&, const TCplxPtr&);
    using FnR = TCplxPtr (*)(const TCplxPtr&, const TRealPtr&);
    struct COp {
        const char* name;
        Fn fn;
        FnR fr;
    };
    const COp ops[] = {{"+", &TCplx::op_Addition, &TCplx::op_Addition},
                       {"-", &TCplx::op_Subtraction, &TCplx::op_Subtraction},
                       {"*", &TCplx::op_Multiply, &TCplx::op_Multiply},
                       {"/", &TCplx::op_Division, &TCplx::op_Division},
                       {"^", &TCplx::op_ExclusiveOr, &TCplx::op_ExclusiveOr}};
    for (const COp& op : ops) {
        const TCplxPtr r = op.fn(a, b);
        const std::string what = std::string("complex ") + op.name + " of " + who;
        check_complex_result(r, what, {a.get(), b.get()});
        require(r->mc_phasor == a->mc_phasor, what + ": not in the form of the left operand");
        const TCplxPtr rr = op.fr(a, real);
        check_complex_result(rr, what + " (real right operand)", {a.get()});
        require(rr->mc_phasor == a->mc_phasor, what + ": real right operand, not in the form of the left operand");
    }
    // A divisor whose squared modulus is zero fails in both parts, whatever the form of me. The
    // division measures the divisor in rectangular form: a polar one is converted first, and its
    // parts may then hold more places than its cut modulus (0.1(2) at angle -1.23(16), precision 1:
    // the modulus squared cuts to 0, the rectangular parts' squares sum to 0.35(16)).
    const TCplxPtr rb = b->mc_phasor ? TCplx::ToOrthogonal(b) : b;
    if (TReal::op_Equality(TCplx::sqabs(rb), std::make_shared<TReal>(10, "0", 0))) {
        const TCplxPtr q = a / b;
        require(q->m_ef == 1 && q->mc_im->m_ef == 1, "complex / by zero of " + who + ": codes lost");
    }
    const bool eq = a == b, ne = a != b, lt = a<b, le = a <= b, gt = a> b, ge = a >= b;
    require(eq == !ne && lt == !ge && gt == !le, "complex comparisons disagree: " + who);
    require(eq == (b == a), "complex == not symmetric: " + who);
    require(eq == (TReal::op_Equality(a, b) && TReal::op_Equality(a->mc_im, b->mc_im)), "complex == not on the stored pairs: " + who);
    require(sa.same(*a) && sb.same(*b) && sr.same(*real), "complex operation changed an operand: " + who);
}

void check_complex_unary(const TCplxPtr& a) {
    const CSnapshot sa(*a);
    const std::string who = cname(a);
    const TCplxPtr n = -a;
    check_complex_result(n, "complex -a of " + who, {a.get()});
    require(n->mc_phasor == a->mc_phasor, "complex -a: form changed: " + who);
    const TCplxPtr p = TCplx::ToPhasor(a), o = TCplx::ToOrthogonal(a);
    require(p->mc_phasor && !o->mc_phasor, "conversion to the wrong form: " + who);
    if (!a->mc_phasor) {
        check_complex_result(p, "ToPhasor of " + who, {a.get()});
        // The angle lies in [-pi, pi] for pi at the modulus' precision.
        const int32_t f = prec(*p);
        const TRealPtr pi = f <= 50 ? TReal::PI50(f) : TReal::calcPI(f);
        require(TReal::op_LessThanOrEqual(TReal::abs(p->mc_im), pi), "ToPhasor: angle beyond pi: " + who, p->mc_im.get());
    } else {
        check_complex_result(o, "ToOrthogonal of " + who, {a.get()});
        require(TCplx::abs(a).get() == static_cast<const TReal*>(a.get()), "abs of a polar value is not the value");
    }
    const TCplxPtr l = TCplx::calcLog(a, std::make_shared<TReal>(10, "20", 0), TReal::EPSILON(4, 4), 4);
    check_complex_result(l, "log of " + who, {a.get()});
    require(!l->mc_phasor, "log not rectangular: " + who);
    auto t = std::make_shared<TCplx>(*a);
    TCplx::setTheta(t);
    require(t->mc_phasor && sa.re.same(*t), "setTheta changed the modulus or the form: " + who);
    require(sa.same(*a), "complex unary operation changed its operand: " + who);
}

// Complex values from the two operands, when both are small enough.
void check_complex(const TRealPtr& a, const TRealPtr& b) {
    if (!small_part(*a) || !small_part(*b)) return;
    const auto z1 = std::make_shared<TCplx>(a, b);
    const auto z2 = std::make_shared<TCplx>(b, a, true);
    auto z3 = std::make_shared<TCplx>();
    TCplx::opr_eql(z3, a);
    for (const TCplxPtr& z : {z1, z2, z3}) check_complex_unary(z);
    check_complex_pair(z1, z2, b);
    check_complex_pair(z2, z1, a);
    check_complex_pair(z1, z3, a);
    check_complex_pair(z3, z1, b);
    check_complex_pair(z2, z2, b);
}

}  // namespace
