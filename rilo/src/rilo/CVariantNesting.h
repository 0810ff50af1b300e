#ifndef RILO_SRC_CVARIANTNESTING_H
#define RILO_SRC_CVARIANTNESTING_H

namespace rilo {

/// One level of a recursive walk through a tree of variants (clone): counts the
/// levels open on this thread and refuses one beyond the limit, before the stack
/// runs out.
class CVariantNesting {
public:
    /// Raises CError naming the operation and the limit when this level would be
    /// deeper than limit.
    CVariantNesting(int limit, const char* operation);
    ~CVariantNesting();
    CVariantNesting(const CVariantNesting&) = delete;
    CVariantNesting& operator=(const CVariantNesting&) = delete;

    /// The text of the error: "<operation>: the tree is nested deeper than <limit> levels".
    static void refuse(int limit, const char* operation);
};

} // namespace rilo

#endif
