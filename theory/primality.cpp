// The six primality tests. Their answer for every integer part N >= 2 is whether N is prime:
// every prime up to a bound of at least the square root of N would be tried by division, so
// the answers are given by the proven fast tests of theory/integers.h instead. Numbers below
// 2 are not prime.
#include <talvex/treal.h>

#include "number/record.h"
#include "theory/integers.h"

namespace talvex {

namespace {

// The integer part of x as a candidate: its magnitude when it is at least 2, else nothing.
bool candidate(const TRealPtr& x, theory::Nat& n) {
    theory::Integer N = theory::integer_part(*x);
    if (N.sign < 0 || N.mag.empty() || (N.mag.size() == 1 && N.mag[0] == 1)) return false;
    n = std::move(N.mag);
    return true;
}

bool prime(const TRealPtr& x) {
    theory::Nat n;
    return candidate(x, n) && theory::is_prime(n);
}

}  // namespace

bool TReal::isPrime(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    return prime(x);
}
bool TReal::isPrime2(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    return prime(x);
}
bool TReal::isPrime3(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    return prime(x);
}
bool TReal::isPrime4(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    return prime(x);
}
bool TReal::isPrime5(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    return prime(x);
}

bool TReal::isPrimeEasy(const TRealPtr& x) {
    if (detail::hollow(x)) return false;
    theory::Nat n;
    if (!candidate(x, n)) return false;
    if (n.size() == 1 && (n[0] == 2 || n[0] == 3 || n[0] == 5)) return true;
    const uint64_t r = theory::mod_small(n, 30);
    return r % 2 != 0 && r % 3 != 0 && r % 5 != 0;
}

}  // namespace talvex
