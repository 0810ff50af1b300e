#include "rilo/gcd.h"

namespace rilo {

int gcd(int a, int b) {
    if (a == 0 || b == 0) return 1;
    for (;;) {
        // INT_MIN % -1 faults on x86; the remainder by -1 is 0 anyway.
        int r = (b == -1) ? 0 : a % b;
        if (r == 0) return b;
        a = b;
        b = r;
    }
}

} // namespace rilo
