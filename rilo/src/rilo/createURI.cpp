#include "rilo/createURI.h"

#include "rilo/CURI.h"

namespace rilo {

P<IURI>& createURI(P<IURI>& out, const String& scheme, const String& path, const String& host,
                   const String& portText, const String& userInfo, const String& query,
                   const String& fragment) {
    out = adopt<IURI>(new CURI(scheme, path, host, portText, userInfo, query, fragment));
    return out;
}

P<IURI>& createURI(P<IURI>& out, const IURI& base, const IURI& reference) {
    out = adopt<IURI>(new CURI(base, reference));
    return out;
}

} // namespace rilo
