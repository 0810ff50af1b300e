#ifndef RILO_SRC_SHORTESTDOUBLE_H
#define RILO_SRC_SHORTESTDOUBLE_H

namespace rilo {

/// Room formatShortestDouble needs, terminating zero included.
const int shortestDoubleCapacity = 32;

/// Writes the "%.Ng" text ("C" locale, two-digit exponents at least) of a finite
/// double for the smallest N from 6 to 17 whose text reads back to the same double,
/// and answers its length. buffer holds shortestDoubleCapacity chars.
int formatShortestDouble(double value, char* buffer);

} // namespace rilo

#endif
