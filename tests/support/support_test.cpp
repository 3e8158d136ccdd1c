// The shared record checks must catch each fault they name: a check that passes everything
// would let every test that leans on it pass as well.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/record.h"
#include "tests/support/seed.h"

namespace talvex::support {
namespace {

// -12.5 in radix 10 at precision 3, written field by field.
TReal twelve_and_a_half() {
    TReal x;
    x.m_n = 10;
    x.m_s = -1;
    x.m_p = 1;
    x.m_fp = 3;
    x.m_nf = {5, 2, 1};
    x.m_f = 3;
    x.m_str = "-12.5";
    return x;
}

TEST(SupportChecks, EachFaultIsNamed) {
    ASSERT_EQ(canonical_fault(twelve_and_a_half()), nullptr);
    struct Edit {
        const char* fault;  // the fault canonical_fault names
        std::function<void(TReal&)> edit;
    };
    const std::vector<Edit> edits = {
        {"m_f differs from the digit count", [](TReal& x) { x.m_f = 2; }},
        {"m_p outside 0..m_f", [](TReal& x) { x.m_p = -1; }},
        {"sign is neither +1 nor -1", [](TReal& x) { x.m_s = 0; }},
        {"digit outside the radix", [](TReal& x) { x.m_nf[1] = 10; }},
        {"digits in a radix above 36", [](TReal& x) { x.m_n = 37; }},
        {"no integer digit", [](TReal& x) { x.m_p = 3; }},
        {"stale text", [](TReal& x) { x.m_str.push_back('0'); }},
        {"a leading integer zero", [](TReal& x) { x.m_nf.push_back(0), ++x.m_f, x.m_str.insert(1, 1, '0'); }},
        {"a trailing fraction zero", [](TReal& x) { x.m_nf.insert(x.m_nf.begin(), 0), ++x.m_f, ++x.m_p, x.m_str.push_back('0'); }},
        {"more fraction digits than the precision", [](TReal& x) { x.m_fp = 0; }},
        {"no digits", [](TReal& x) { x.m_nf.clear(), x.m_f = 0, x.m_p = 0, x.m_s = 1, x.m_str.clear(); }},
    };
    for (const Edit& e : edits) {
        TReal x = twelve_and_a_half();
        e.edit(x);
        const char* fault = canonical_fault(x);
        EXPECT_STREQ(fault, e.fault) << describe(x);
    }
}

TEST(SupportChecks, PrinterAndErrorValue) {
    TReal x = twelve_and_a_half();
    x.m_fp = 0;  // a parsed number may hold one fraction digit beyond its precision, and shows it
    EXPECT_EQ(printed(x), "-12.5");
    x.m_p = 3;  // no integer digit: every digit, no point
    EXPECT_EQ(printed(x), "-125");

    TReal e;
    e.m_n = 10;
    e.m_nf = {0};
    e.m_f = 1;
    e.m_fp = 0;
    e.m_ef = TReal::kErrNoRealResult;
    EXPECT_TRUE(is_error_value(e, TReal::kErrNoRealResult));
    EXPECT_EQ(record_fault(e), nullptr);
    EXPECT_FALSE(is_error_value(e, TReal::kErrInvalid));
    e.m_fp = 3;
    EXPECT_FALSE(is_error_value(e, TReal::kErrNoRealResult));
}

TEST(SupportSeeds, SaltsGiveDifferentSeeds) {
    EXPECT_NE(seed_for(1), seed_for(2));
    EXPECT_NE(seed_for("add"), seed_for("mul"));
    EXPECT_EQ(seed_for("add"), seed_for("add"));
    EXPECT_NE(seed_note().find("TALVEX_SEED=" + std::to_string(base_seed()) + " "), std::string::npos) << seed_note();
}

}  // namespace
}  // namespace talvex::support
