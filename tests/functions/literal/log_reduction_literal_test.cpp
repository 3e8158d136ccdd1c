// calcLog of arguments far above e against its literal transcription, record for record: there
// the reduction by powers of e is some ln X steps that the library takes in blocks. Arguments
// from 10^50 to 10^5000 in several radices, with fraction digits beyond the working precision,
// equal to a power of e as the loop forms it, and working precisions from 2 places (where an
// intermediate power repeats its fraction digit every few hundred steps) up past 50 (where e is
// summed).
#include <talvex/treal.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/functions/literal/literal_functions.h"
#include "tests/support/record.h"

namespace talvex {
namespace {

namespace L = literal_functions;

TRealPtr num(int32_t n, const std::string& text, int32_t fp) { return std::make_shared<TReal>(n, text, fp); }

struct Row {
    int32_t n;
    std::string x;  // in radix n; after "#" the exponent of the radix, in its digits too
    int32_t xfp, fp;
};

void expect_same(const Row& r) {
    SCOPED_TRACE(r.x.substr(0, 40) + "(" + std::to_string(r.n) + ")/" + std::to_string(r.xfp) + " at fp " + std::to_string(r.fp));
    const TRealPtr x = num(r.n, r.x, r.xfp), cnt = num(10, "20", 0), eps = TReal::EPSILON(r.fp + 6, r.fp + 6);
    const std::string before = support::describe(*x);
    const TRealPtr got = TReal::calcLog(x, cnt, eps, r.fp);
    EXPECT_EQ(support::describe(*got), support::describe(*L::calcLog(x, cnt, eps, r.fp)));
    EXPECT_EQ(support::describe(*x), before);
}

TEST(LiteralLogReduction, LargeArguments) {
    std::vector<Row> rows;
    for (const char* x : {"5#50", "1#120", "31415926535897932384626433832795#400", "2#1000", "9.99#2500", "7#5000"})
        for (int32_t fp : {-4, -2, 0, 3, 8, 17, 40}) rows.push_back({10, x, 0, fp});
    // e summed at the working precision, past 50 places.
    rows.push_back({10, "3#700", 0, 46});
    rows.push_back({10, "123#300", 3, 52});
    // Other radices: the argument converts to radix 10 first, the result goes back.
    for (int32_t fp : {0, 5, 20}) {
        rows.push_back({16, "F#400", 0, fp});          // 15 * 16^1024
        rows.push_back({2, "1#101110111000", 0, fp});  // 2^3000
        rows.push_back({7, "6.5#2424", 2, fp});        // 6.5 * 7^900
        rows.push_back({36, "Z.Z#8C", 4, fp});         // 35.97 * 36^300
    }
    // Fraction digits beyond the working precision: the bound on p is X 10^w rounded up.
    rows.push_back({10, std::string(300, '7') + ".12345678901234567890", 20, 0});
    rows.push_back({10, "1" + std::string(299, '0') + ".0000000000000000001", 19, 8});
    for (const Row& r : rows) expect_same(r);
}

// X equal to a power of e as the loop forms it, and a unit of its last place above: the loop
// ends on the power itself, or one step later.
TEST(LiteralLogReduction, ArgumentOnAPowerOfE) {
    for (int32_t fp : {-3, 0, 8}) {
        const int32_t w = fp + 6;
        const TRealPtr Ev = num(10, "2.71828182845904523536028747135266249775724709369995", w);
        TRealPtr p = TReal::op_Division(num(10, "1", w), Ev);
        for (int i = 0; i < 1500; ++i) p = TReal::op_Multiply(p, Ev);
        const TRealPtr above = TReal::op_Addition(p, TReal::EPSILON(w, w));
        expect_same({10, p->m_str, w, fp});
        expect_same({10, above->m_str, w, fp});
    }
}

}  // namespace
}  // namespace talvex
