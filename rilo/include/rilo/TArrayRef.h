#ifndef RILO_TARRAYREF_H
#define RILO_TARRAYREF_H

namespace rilo {

/// An array argument of the string operations: needles (texts) or a character set.
/// A count of -1 means "up to the first zero element"; the count found is stored back.
template <class T>
struct TArrayRef {
    T* items;
    mutable int count;

    TArrayRef() : items(nullptr), count(0) {}
    TArrayRef(T* items_, int count_ = -1) : items(items_), count(count_) {}
    template <int N>
    TArrayRef(T (&array)[N]) : items(array), count(N) {}

    int resolveCount() const {
        if (count < 0) {
            int n = 0;
            if (items) {
                while (items[n]) ++n;
            }
            count = n;
        }
        return count;
    }
};

} // namespace rilo

#endif
