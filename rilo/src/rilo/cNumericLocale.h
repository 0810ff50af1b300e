#ifndef RILO_SRC_CNUMERICLOCALE_H
#define RILO_SRC_CNUMERICLOCALE_H

#include <locale.h>

namespace rilo {

/// The C runtime's locale object whose numeric category is "C"; made once on first
/// use (thread-safe) and shared for the life of the process.
_locale_t cNumericLocale();

} // namespace rilo

#endif
