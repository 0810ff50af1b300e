#include "rilo/charEncodings.h"

#include "rilo/CCPCharEncoding.h"
#include "rilo/CGlobalObjFactory.h"
#include "rilo/CLatin1CharEncoding.h"
#include "rilo/CUTF16CharEncoding.h"
#include "rilo/CUTF32CharEncoding.h"
#include "rilo/CUTF8CharEncoding.h"

namespace rilo {

namespace {

template <class E>
P<ICharEncoding>& createEncoding(P<ICharEncoding>& out) {
    out = P<ICharEncoding>(new E, adoptRef);
    return out;
}

} // namespace

P<ICharEncoding>& getCPEncoding() {
    static char key;
    return getGlobalObject<ICharEncoding>(&key, &createEncoding<CCPCharEncoding>);
}

P<ICharEncoding>& getUTF16Encoding() {
    static char key;
    return getGlobalObject<ICharEncoding>(&key, &createEncoding<CUTF16CharEncoding>);
}

P<ICharEncoding>& getUTF8Encoding() {
    static char key;
    return getGlobalObject<ICharEncoding>(&key, &createEncoding<CUTF8CharEncoding>);
}

P<ICharEncoding>& getLatin1Encoding() {
    static char key;
    return getGlobalObject<ICharEncoding>(&key, &createEncoding<CLatin1CharEncoding>);
}

P<ICharEncoding>& getUTF32Encoding() {
    static char key;
    return getGlobalObject<ICharEncoding>(&key, &createEncoding<CUTF32CharEncoding>);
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
