#include "rilo/charEncodings.h"

#include "rilo/CCPCharEncoding.h"
#include "rilo/CLatin1CharEncoding.h"
#include "rilo/CUTF16CharEncoding.h"
#include "rilo/CUTF32CharEncoding.h"
#include "rilo/CUTF8CharEncoding.h"
#include "rilo/globalInstance.h"

namespace rilo {

P<ICharEncoding>& getCPEncoding() {
    return globalInstance<ICharEncoding, CCPCharEncoding>();
}

P<ICharEncoding>& getUTF16Encoding() {
    return globalInstance<ICharEncoding, CUTF16CharEncoding>();
}

P<ICharEncoding>& getUTF8Encoding() {
    return globalInstance<ICharEncoding, CUTF8CharEncoding>();
}

P<ICharEncoding>& getLatin1Encoding() {
    return globalInstance<ICharEncoding, CLatin1CharEncoding>();
}

P<ICharEncoding>& getUTF32Encoding() {
    return globalInstance<ICharEncoding, CUTF32CharEncoding>();
}

ICharEncoding* cpEncoding() {
    static ICharEncoding* const encoding = getCPEncoding().get();
    return encoding;
}

ICharEncoding* utf16Encoding() {
    static ICharEncoding* const encoding = getUTF16Encoding().get();
    return encoding;
}

ICharEncoding* utf8Encoding() {
    static ICharEncoding* const encoding = getUTF8Encoding().get();
    return encoding;
}

ICharEncoding* latin1Encoding() {
    static ICharEncoding* const encoding = getLatin1Encoding().get();
    return encoding;
}

ICharEncoding* utf32Encoding() {
    static ICharEncoding* const encoding = getUTF32Encoding().get();
    return encoding;
}

} // namespace rilo
