#include "rilo/CObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "rilo/String.h"

namespace rilo {

std::string demangledTypeName(const std::type_info& type) {
    // GCC's type names are mangled; the readable form carries the namespaces.
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || !readable) return type.name();
    std::string result(readable);
    std::free(readable);
    return result;
}

String CObject::toString() const {
    std::string text = demangledTypeName(typeid(*this)) + " object";
    return String(text.c_str());
}

bool CObject::queryCast(const std::type_info& /*wanted*/, IBase** /*delegate*/, CastChain** /*chain*/) const {
    return true;
}

} // namespace rilo
