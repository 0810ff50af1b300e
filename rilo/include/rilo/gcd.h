#ifndef RILO_GCD_H
#define RILO_GCD_H

namespace rilo {

/// The greatest common divisor of two signed integers by Euclid's algorithm; 1 when
/// either is 0 (worker intervals of 0 mean "no preference").
int gcd(int a, int b);

} // namespace rilo

#endif
