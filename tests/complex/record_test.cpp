// The complex record: constructors, the sharing of the imaginary part by copies and
// assignments, the form flag, the printed form and unset parts.
#include <gtest/gtest.h>

#include "tests/complex/cx.h"

namespace talvex::test {
namespace {

TEST(ComplexRecord, Constructors) {
    const TCplx d;
    EXPECT_EQ(d.m_n, 0);
    EXPECT_EQ(d.m_fp, 3);
    EXPECT_TRUE(d.m_nf.empty());
    EXPECT_EQ(d.mc_im->m_n, 0);
    EXPECT_TRUE(d.mc_im->m_nf.empty());
    EXPECT_EQ(d.mc_im->m_ef, 0);
    EXPECT_FALSE(d.mc_phasor);
    EXPECT_NE(TCplx().mc_im.get(), d.mc_im.get());

    const TCplx h(16);
    EXPECT_EQ(h.m_n, 16);
    EXPECT_EQ(h.mc_im->m_n, 16);
    EXPECT_FALSE(h.mc_phasor);

    // Both parts are deep copies: editing the sources afterwards changes nothing.
    auto re = num("1.5(10)"), im = num("-2(16)");
    auto z = std::make_shared<TCplx>(re, im);
    const TCplx byref(*re, *im);
    re->m_nf[0] = 7;
    im->m_nf[0] = 3;
    EXPECT_EQ(text(z), "1.5(10) - 2(16)i");
    EXPECT_EQ(text(std::make_shared<TCplx>(byref)), "1.5(10) - 2(16)i");
    EXPECT_NE(z->mc_im.get(), im.get());
}

// Copies share the imaginary-part object; the real part is always copied.
TEST(ComplexRecord, CopiesShareTheImaginaryPart) {
    auto c1 = cx("3", "4");
    auto c2 = std::make_shared<TCplx>(*c1);
    auto c3 = std::make_shared<TCplx>(c1);
    auto c4 = std::make_shared<TCplx>();
    *c4 = *c1;
    auto c5 = std::make_shared<TCplx>();
    auto r5 = TCplx::opr_eql(c5, c1);
    auto c6 = std::make_shared<TCplx>();
    TCplxPtr r6;
    TCplx::op_Assign(c6, c1, r6);
    for (const auto& c : {c2, c3, c4, c5, r5, c6, r6}) EXPECT_EQ(c->mc_im.get(), c1->mc_im.get());

    c2->mc_im->m_nf[0] = 9;
    TReal::normalization(c2->mc_im);
    EXPECT_EQ(text(c1), "3(10) + 9(10)i");
    c2->m_nf[0] = 8;
    TReal::normalization(*c2);
    EXPECT_EQ(text(c1), "3(10) + 9(10)i");
    EXPECT_EQ(text(c2), "8(10) + 9(10)i");

    // The form comes along.
    auto p = cx("2", "0.5", 3, true);
    auto q = std::make_shared<TCplx>();
    TCplx::op_Assign(q, p);
    EXPECT_TRUE(q->mc_phasor);
}

TEST(ComplexRecord, SelfAssignment) {
    auto a = cx("3", "4", 3, true);
    const auto im = a->mc_im;
    const std::string before = text(a);
    *a = *a;
    auto r = TCplx::opr_eql(a, a);
    EXPECT_EQ(text(a), before);
    EXPECT_EQ(a->mc_im.get(), im.get());
    EXPECT_TRUE(a->mc_phasor);
    EXPECT_EQ(text(r), before);
}

// A real number assigned to a complex one: the imaginary part is a fresh default number
// marked as not given, and the value is rectangular.
TEST(ComplexRecord, AssignmentFromAReal) {
    auto c = cx("1", "2", 3, true);
    const auto old_im = c->mc_im;
    auto r = TCplx::opr_eql(c, num("5(10)"));
    for (const auto& z : {c, r}) {
        EXPECT_EQ(TReal::str(z), "5(10)");
        EXPECT_EQ(z->mc_im->m_n, 0);
        EXPECT_TRUE(z->mc_im->m_nf.empty());
        EXPECT_EQ(z->mc_im->m_ef, TReal::kErrNoRealResult);
        EXPECT_FALSE(z->mc_phasor);
    }
    EXPECT_NE(c->mc_im.get(), r->mc_im.get());
    EXPECT_NE(c->mc_im.get(), old_im.get());
    EXPECT_EQ(TReal::str(old_im), "2(10)");

    // The value's own real part as the source.
    auto s = cx("7", "1");
    TCplx::op_Assign(s, TRealPtr(s));
    EXPECT_EQ(TReal::str(s), "7(10)");
    EXPECT_EQ(s->mc_im->m_ef, TReal::kErrNoRealResult);
}

TEST(ComplexRecord, SetPhasorReadsThePairTheOtherWay) {
    auto z = cx("3", "4");
    const auto im = z->mc_im;
    TCplx::setPhasor(z, true);
    EXPECT_EQ(text(z), "3(10) at angle 4(10)");
    EXPECT_EQ(z->mc_im.get(), im.get());
    TCplx::setPhasor(z, false);
    EXPECT_EQ(text(z), "3(10) + 4(10)i");
}

TEST(ComplexRecord, PrintedForm) {
    EXPECT_EQ(text(cx("3", "4")), "3(10) + 4(10)i");
    EXPECT_EQ(text(cx("-1.5", "-0.25")), "-1.5(10) - 0.25(10)i");
    EXPECT_EQ(text(std::make_shared<TCplx>(num("1A(16)"), num("-0(10)"))), "1A(16) - 0(10)i");
    auto p = std::make_shared<TCplx>(num("5(10)"), num("0.927(10)"));
    TCplx::setPhasor(p, true);
    EXPECT_EQ(text(p), "5(10) at angle 0.927(10)");
    EXPECT_EQ(text(std::make_shared<TCplx>()), "0(0) + 0(0)i");
}

}  // namespace
}  // namespace talvex::test
